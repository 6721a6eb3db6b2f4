/*
 * Pins down PresetStore from three sides: the static rules that turn typed names into file names
 * and paths, the writer that drops carriage returns, and a store working on real folders. The name
 * and path rules are pure, so they run as tables without a harness. The disk tests go through
 * PresetStoreHarness, whose loading flags and list of loaded names show what a load did besides
 * changing parameters. Factory installation has to be used up before a store is built, because the
 * listing and resolving tests count on a Factory folder with nothing but "Default.vey" in it.
 */
#include "PresetTestSupport.h"

#include <vector>

namespace
{
//==============================================================================
// Name rules: pure functions, tables of cases.

struct CleanCase
{
    const char* input;
    const char* expected;
    // A key rather than the message itself: the loop turns "invalid" and "reserved" into the
    // store's own texts. Any other word, a misspelt key included, ends up as the empty reason that
    // stands for success.
    const char* reason;
};

// A refused name gives an empty result plus a reason, an accepted one gives the cleaned name and
// an empty reason. Characters that may not stand in a file name become spaces and runs of spaces
// shrink to one, so the four between x and y in the sixth case leave "x y".
TEST (PresetStoreNames, SanitiseCleansOrRefusesNames)
{
    const juce::String invalid = PresetStore::invalidNameReason;
    const juce::String reserved = PresetStore::reservedNameReason;
    // One character short of the limit of 64, so that the character appended next is the last one
    // kept by the cut.
    const juce::String a63 = juce::String::repeatedString ("A", 63);

    const std::vector<CleanCase> cases {
        { "My Bass", "My Bass", "" },
        { "  My Bass \t", "My Bass", "" },
        { "Drive: Hot?.vey", "Drive Hot", "" },
        { "Drive: Hot?.VEY", "Drive Hot", "" },
        { "a/b\\c|d", "a b c d", "" },
        { "x\"*<>y", "x y", "" },
        { "Tab\x01Inside", "Tab Inside", "" },
        // Cleaned until nothing changes, so no ".vey" is left at the end for the look-up to drop.
        { "Name.vey.vey", "Name", "" },
        { "Name.vey.", "Name", "" },
        { "..Mcon.VEY\x14", "Mcon", "" },
        // A leading dot would make a hidden file, which the listing never shows.
        { ".hidden", "hidden", "" },
        { "..\\x", "x", "" },
        { "con.vey.", "", "reserved" },
        { "Hot...", "Hot", "" },
        { "Hot . .", "Hot", "" },
        { "...", "", "invalid" },
        { ".vey", "", "invalid" },
        { ".", "", "invalid" },
        { "..", "", "invalid" },
        { "", "", "invalid" },
        { "   ", "", "invalid" },
        { "???", "", "invalid" },
        { "con", "", "reserved" },
        { "Con", "", "reserved" },
        { "nul.vey", "", "reserved" },
        { "LPT9", "", "reserved" },
        { "COM1", "", "reserved" },
        { "COM 3", "", "reserved" },
        { "COM0", "COM0", "" },
        { "COM10", "COM10", "" },
        { "CONSOLE", "CONSOLE", "" },
        { "LPT", "LPT", "" },
        // Windows takes a device name before any extension for the device: no such preset could
        // be a file there, and saving one would write into the device.
        { "con.txt", "", "reserved" },
        { "Com1.Bass", "", "reserved" },
        { "NUL .x", "", "reserved" },
        { "lpt1.old.vey", "", "reserved" },
        { "aux.", "", "reserved" },
        { "CONSOLE.x", "CONSOLE.x", "" },
        { "x.con", "x.con", "" },
        { "COM10.x", "COM10.x", "" },
        { ".con", "", "reserved" },
    };

    for (const auto& c : cases)
    {
        // Filled beforehand so that success has to clear it: a function that wrote the reason only
        // on failure would leave "stale" here and fail the accepted cases.
        juce::String reason = "stale";
        const auto result = PresetStore::sanitisePresetName (c.input, reason);
        const juce::String wantedReason = juce::String (c.reason) == "invalid" ? invalid
                                        : juce::String (c.reason) == "reserved" ? reserved
                                                                                : juce::String();
        EXPECT_EQ (result, juce::String (c.expected)) << "input: " << c.input;
        EXPECT_EQ (reason, wantedReason) << "input: " << c.input;
    }

    // Windows reads the superscript digits of Latin-1 as COM and LPT numbers too.
    juce::String reason;
    // The two bytes are the UTF-8 form of the superscript one. They need fromUTF8, because the
    // plain const char* constructor of juce::String expects ASCII, which is also why this case
    // cannot stand in the table above.
    EXPECT_EQ (PresetStore::sanitisePresetName (juce::String::fromUTF8 ("COM\xc2\xb9"), reason), juce::String());
    EXPECT_EQ (reason, reserved);

    // Long names keep 64 characters; a space or dot left at the cut goes as well.
    EXPECT_EQ (PresetStore::sanitisePresetName (juce::String::repeatedString ("A", 70), reason),
               juce::String::repeatedString ("A", 64));
    // The kept part is 63 letters and the space, 64 characters in all; dropping the space at its
    // end leaves the 63 letters. The next call does the same with a dot.
    EXPECT_EQ (PresetStore::sanitisePresetName (a63 + " BBBBBB", reason), a63);
    EXPECT_EQ (PresetStore::sanitisePresetName (a63 + ".BBBBBB", reason), a63);
    // The superscript case left the reserved text in this variable, so it can be empty here only
    // if successful calls reset it.
    EXPECT_TRUE (reason.isEmpty());
}

// This check is case-sensitive: "con" is not reserved here although sanitisePresetName refuses it,
// so a caller has to pass upper case. For COM and LPT the number after the letters decides, and
// only 1 to 9 count: "COM1X" reads as 1 and is reserved, "COM10" reads as 10 and is not. A number
// too large for an int must not end up as one of the nine.
TEST (PresetStoreNames, ReservedDeviceNames)
{
    const std::vector<std::pair<const char*, bool>> cases {
        { "CON", true }, { "PRN", true }, { "AUX", true }, { "NUL", true },
        { "COM1", true }, { "COM9", true }, { "LPT1", true }, { "LPT9", true },
        { "COM 3", true }, { "COM+5", true }, { "COM1X", true }, // read the way atoi reads
        { "COM0", false }, { "COM10", false }, { "COM-1", false }, { "COM", false }, { "LPT", false },
        { "CONSOLE", false }, { "con", false }, { "", false }, { "COM99999999999999", false },
    };

    for (const auto& [name, reservedName] : cases)
        EXPECT_EQ (PresetStore::isReservedDeviceName (name), reservedName) << name;
}

// Takes a whole file name in any case, unlike isReservedDeviceName. What counts is the part before
// the first dot, without the spaces at its end: "con .vey" is the device, while " con.vey" with
// its leading space is not. A superscript digit counts only when nothing follows it, so
// "COM\xc2\xb9x.vey" is an ordinary file.
TEST (PresetStoreNames, FileNamesWindowsTakesForDevices)
{
    // One path segment each, as the disk would hold it.
    const std::vector<std::pair<const char*, bool>> cases {
        { "con.vey", true }, { "CON", true }, { "con.txt.vey", true }, { "con .vey", true }, { "Con  .x", true },
        { "nul.vey", true }, { "aux.vey", true }, { "prn.vey", true }, { "com1.vey", true }, { "LPT9.vey", true },
        { "com1.x_temp5a.vey", true }, { "COM\xc2\xb9.vey", true }, { "lpt\xc2\xb3", true }, { "COM 3.vey", true },
        { "console.vey", false }, { "x.con", false }, { ".con", false }, { "COM0.vey", false }, { "COM10.vey", false },
        { "COM\xc2\xb9x.vey", false }, { "Bass.vey", false }, { "", false }, { "conx.vey", false }, { " con.vey", false },
    };

    for (const auto& [name, device] : cases)
        EXPECT_EQ (PresetStore::isWindowsDeviceFileName (juce::String::fromUTF8 (name)), device) << name;

    // Any segment of a relative path.
    const std::vector<std::pair<const char*, bool>> paths {
        { "User/con.vey", true }, { "User/Drums/lpt1.vey", true }, { "User/nul/Kick.vey", true }, { "con", true },
        { "User/Drums/Kick.vey", false }, { "User/console/x.vey", false }, { "", false },
    };

    // The device may sit in a folder's place too: "User/nul/Kick.vey" is refused for its middle
    // segment although the file name is harmless by itself.
    for (const auto& [path, device] : paths)
        EXPECT_EQ (PresetStore::isPathToAWindowsDevice (path), device) << path;
}

TEST (PresetStoreNames, ContainedRelativePaths)
{
    // The check works on the text alone. Both slashes separate segments, and a segment of nothing
    // but dots and spaces is refused, so "..." and ". ." fail while "a..b" and ".hidden" pass. A
    // leading slash or a colon is refused as well, even in "a:b". The empty path counts as
    // contained, so a caller that needs a name has to test for that separately.
    const std::vector<std::pair<const char*, bool>> cases {
        { "My Bass", true }, { "Drums/Kick", true }, { "User/My.vey", true }, { "a..b", true },
        { ".hidden", true }, { "", true },
        { "..", false }, { ".", false }, { "...", false }, { "../x", false }, { "./x", false },
        { "User/../../x", false }, { "..\\x", false }, { "User\\..\\..\\x", false }, { "User/. ./x", false },
        { "/etc/x", false }, { "\\x", false }, { "C:/x", false }, { "C:\\x", false }, { "a:b", false },
        // childFile keeps these below the folder: "~" is an ordinary character of a name.
        { "~", true }, { "~/x", true }, { "~root/x", true }, { "~Draft", true },
    };

    for (const auto& [path, contained] : cases)
        EXPECT_EQ (PresetStore::isContainedRelativePath (path), contained) << path;

    // Nothing is created at this path; the loop only compares path texts.
    const juce::File folder ("/some/Presets/User");

    for (const auto* path : { "~", "~/x.vey", "~root/x.vey", "~Draft.vey", "Drums/Kick.vey" })
    {
        // On macOS and Linux, juce::File::getChildFile takes a leading "~" for an absolute path
        // and would answer with a place in the home folder. childFile has to append the text
        // literally instead, or the paths that isContainedRelativePath accepts above would leave
        // the folder.
        const auto file = PresetStore::childFile (folder, path);
        EXPECT_EQ (file.getFullPathName(), folder.getFullPathName() + "/" + path) << path;
        EXPECT_TRUE (file.isAChildOf (folder)) << path;
    }
}

// A preset's name is its path relative to the presets folder with a single ".vey" cut from the
// end, so "User/a.vey.vey" becomes "User/a.vey". The folder stays part of the name, and a file
// lying directly in the presets folder has a name without one.
TEST (PresetStoreNames, PresetNameOfFile)
{
    const auto presets = juce::File ("/some/Presets");
    const std::vector<std::pair<const char*, const char*>> cases {
        { "Factory/Default.vey", "Factory/Default" },
        { "User/Drums/Kick.vey", "User/Drums/Kick" },
        { "User/a.vey.vey", "User/a.vey" },
        { "User/Up.VEY", "User/Up.VEY" }, // the cut is case-sensitive
        { "Loose.vey", "Loose" },
        { ".vey", "" },
    };

    for (const auto& [relative, name] : cases)
        EXPECT_EQ (PresetStore::presetNameForFile (presets.getChildFile (relative), presets), juce::String (name)) << relative;
}

//==============================================================================
// Writing without carriage returns (factory installation).

/** Accepts a fixed number of bytes, then refuses every write. */
class RefusingStream : public juce::OutputStream
{
public:
    explicit RefusingStream (int bytesToAccept) : remaining (bytesToAccept) {}

    // A block larger than what remains is refused whole and uses up none of the allowance. The
    // call is counted before that decision, so writeCalls includes refused writes and shows
    // whether a caller carried on after a failure.
    bool write (const void* data, size_t numBytes) override
    {
        ++writeCalls;

        if ((int) numBytes > remaining)
            return false;

        written.append (data, numBytes);
        remaining -= (int) numBytes;
        return true;
    }

    void flush() override {}
    juce::int64 getPosition() override         { return (juce::int64) written.getSize(); }
    bool setPosition (juce::int64) override    { return false; }

    juce::MemoryBlock written;
    int writeCalls = 0;

private:
    int remaining;
};

TEST (PresetStoreInstallWrite, StripsCarriageReturnsAndReportsEveryFailure)
{
    juce::MemoryOutputStream memory;
    EXPECT_TRUE (PresetStore::writeWithoutCarriageReturns (memory, "<a>\r\n  <b/>\r\n</a>\r\n"));
    EXPECT_EQ (memory.toString(), juce::String ("<a>\n  <b/>\n</a>\n"));

    // Stops at the first refused byte.
    RefusingStream refusing (5);
    // The five accepted bytes are "<a>", the line feed and the first of two spaces; the second
    // space is refused. Six calls therefore mean one call per byte, none for the skipped carriage
    // return and none after the refusal.
    EXPECT_FALSE (PresetStore::writeWithoutCarriageReturns (refusing, "<a>\r\n  <b/>\r\n</a>\r\n"));
    EXPECT_EQ (refusing.written.toString(), juce::String ("<a>\n "));
    EXPECT_EQ (refusing.writeCalls, 6);
}

TEST (PresetStoreInstallWrite, FullDeviceIsAFailure)
{
    // A Linux device that opens normally but fails each write for lack of space. Other systems
    // have no such file, hence the skip.
    const juce::File full ("/dev/full");

    if (! full.exists())
        GTEST_SKIP() << "no /dev/full";

    // The bytes fit the stream's buffer; only the flush meets the full device.
    juce::FileOutputStream stream (full, 16384);
    ASSERT_TRUE (stream.openedOk());
    // Getting false here requires the writer to flush before it judges the outcome.
    // FileOutputStream::flush returns nothing, so the error has to be read from the stream's
    // status; adding up the results of the single writes would report success.
    EXPECT_FALSE (PresetStore::writeWithoutCarriageReturns (stream, defaultPresetText()));
}

TEST (PresetStoreInstallWrite, ReplacesTargetAndLeavesNoTemporaryFile)
{
    // createTempFile only picks an unused path and creates nothing, so the folder has to be made
    // in the next step.
    const auto folder = juce::File::createTempFile ("ryx-replace");
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("Fat Snare.vey");
    ASSERT_TRUE (target.replaceWithText ("old", false, false, nullptr));

    EXPECT_TRUE (PresetStore::replaceFileWithText (target, "<x>\r\n</x>\r\n"));
    EXPECT_EQ (target.loadFileAsString(), juce::String ("<x>\n</x>\n"));
    // Without the ignoreHiddenFiles flag the count includes hidden files, so a temporary file left
    // beside the target would make it 2.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1); // hidden temporary gone too

    folder.deleteRecursively();
}

//==============================================================================
// The store on disk. The process's factory installation is used up first, so a fresh store holds
// only the "Default.vey" it writes itself (installation runs in child processes, see
// PresetStoreProcessTests.cpp).

class PresetStoreTest : public testing::Test
{
protected:
    // Runs once, before the first test object and so before its harness builds a store. Done in
    // the constructor or in SetUp it would come too late, since the members below exist by then.
    static void SetUpTestSuite() { useUpFactoryInstallation(); }

    PresetStoreHarness h;
    // Bound through h, so h has to stay declared before it: members are initialised in the order
    // of their declaration. Each test gets a new fixture object and with it a store of its own.
    PresetStore& store = *h.store;
};

TEST_F (PresetStoreTest, ConstructionCreatesFoldersAndWritesMissingDefault)
{
    const auto presets = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    EXPECT_TRUE (store.getPresetsFolder().isAChildOf (presets));
    EXPECT_EQ (store.getPresetsFolder().getFileName(), juce::String ("Presets"));
    EXPECT_EQ (store.getPresetsFolder().getParentDirectory().getFileName(), juce::String ("RYX"));
    EXPECT_TRUE (store.getFactoryFolder().isDirectory());
    EXPECT_TRUE (store.getUserFolder().isDirectory());

    // Written from the tree's defaults with the framework's CRLF layout.
    const auto defaultFile = store.getFactoryFolder().getChildFile ("Default.vey");
    ASSERT_TRUE (defaultFile.existsAsFile());
    EXPECT_EQ (presetParameterIds (defaultFile.loadFileAsString()), allPresetParameterIds());

    // Moves the drive away from the default of 18, so that the 18 expected below can only come
    // from the load.
    h.setPlain ("ryxDriveDb", 3.0f);
    EXPECT_TRUE (store.loadDefaultPreset());
    EXPECT_FLOAT_EQ (h.plain ("ryxDriveDb"), 18.0f);
    EXPECT_EQ (h.loadedNames, juce::StringArray ("Factory/Default"));
}

// A plain TEST, because the files have to be in place before the store is constructed, and the
// fixture would build one first. The fixture's suite setup does not run for it, so it uses up the
// factory installation itself.
TEST (PresetStoreConstruction, KeepsAnExistingDefaultAndSurvivesAFolderInItsPlace)
{
    useUpFactoryInstallation();
    const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

    {
        // A fresh company name gives each block its own folder tree. The harness receives the same
        // name, so its store finds what was prepared there.
        const juce::String company = "RyxTest-" + juce::Uuid().toString();
        const auto factory = appData.getChildFile (company).getChildFile ("RYX/Presets/Factory");
        ASSERT_TRUE (factory.createDirectory());
        const auto text = juce::String (defaultPresetText()).replace ("value=\"18.0\"", "value=\"5.0\"");
        // The nullptr keeps the line ends as they are. The default argument would convert them to
        // "\r\n", and the comparison with text below could then fail without the store having
        // touched the file.
        ASSERT_TRUE (factory.getChildFile ("Default.vey").replaceWithText (text, false, false, nullptr));

        PresetStoreHarness h (company);
        EXPECT_EQ (factory.getChildFile ("Default.vey").loadFileAsString(), text);
        EXPECT_TRUE (h.store->loadDefaultPreset());
        EXPECT_FLOAT_EQ (h.plain ("ryxDriveDb"), 5.0f);
    }

    {
        // A folder named "Default.vey" that holds something cannot be replaced or loaded; nothing
        // is reported.
        const juce::String company = "RyxTest-" + juce::Uuid().toString();
        const auto folder = appData.getChildFile (company).getChildFile ("RYX/Presets/Factory/Default.vey");
        ASSERT_TRUE (folder.createDirectory());
        // The content matters: juce::File::deleteFile removes an empty folder, so only a folder
        // that holds something shows that the store leaves it in place.
        ASSERT_TRUE (folder.getChildFile ("keep").create());

        PresetStoreHarness h (company);
        EXPECT_FALSE (h.store->loadDefaultPreset());
        EXPECT_TRUE (h.loadedNames.isEmpty());
        EXPECT_TRUE (folder.getChildFile ("keep").existsAsFile());
    }
}

TEST_F (PresetStoreTest, ListingFindsPresetFilesSortedIgnoringCase)
{
    h.writePresetsFile ("User/Drums/Kick.vey", defaultPresetText());
    h.writePresetsFile ("User/a.vey.vey", defaultPresetText());
    h.writePresetsFile ("User/gamma.vey", defaultPresetText());
    h.writePresetsFile ("User/Beta.vey", defaultPresetText());
    h.writePresetsFile ("User/alpha.vey", defaultPresetText());
    h.writePresetsFile ("Loose.vey", defaultPresetText());
    h.writePresetsFile ("User/notes.txt", "not a preset");
    // A folder whose name ends like a preset; the listing must go by files and not by the ending
    // alone.
    store.getUserFolder().getChildFile ("Folder.vey").createDirectory();

    // Leftovers of an interrupted installation are hidden files and not presets.
    h.writePresetsFile ("Factory/.Fat Snare_temp1a2b3c4d.vey", defaultPresetText());
    h.writePresetsFile ("User/.hidden.vey", defaultPresetText());

    // Ignoring case puts "User/Beta" after "User/alpha"; by character codes the capital would come
    // first. "User/a.vey" precedes "User/alpha" because the dot sorts before the letter l.
    const juce::StringArray expected { "Factory/Default", "Loose", "User/a.vey", "User/alpha", "User/Beta",
                                       "User/Drums/Kick", "User/gamma" };
    EXPECT_EQ (store.listPresetNames(), expected);
}

TEST_F (PresetStoreTest, ResolvingNames)
{
    const auto presets = store.getPresetsFolder();
    const auto user = store.getUserFolder();
    const auto factory = store.getFactoryFolder();

    // A short name: the user file, else the factory file, else the user file by name.
    EXPECT_EQ (store.resolvePresetFile ("Fat Snare"), user.getChildFile ("Fat Snare.vey"));
    // The order of the two writes matters: with the user file in place first, it would win both
    // times and the fall-back to the factory file would never be seen.
    h.writePresetsFile ("Factory/Fat Snare.vey", defaultPresetText());
    EXPECT_EQ (store.resolvePresetFile ("Fat Snare"), factory.getChildFile ("Fat Snare.vey"));
    h.writePresetsFile ("User/Fat Snare.vey", defaultPresetText());
    EXPECT_EQ (store.resolvePresetFile ("Fat Snare"), user.getChildFile ("Fat Snare.vey"));

    // Names are tidied before they are resolved: outer spaces go, a backslash counts as a
    // separator, and the ending is dropped whatever its case, so "User\\My.VEY" leads to "My.vey"
    // in the user folder. A name that gives its folder is not checked for existence, as
    // "User/Missing" shows.
    const std::vector<std::pair<const char*, juce::File>> cases {
        { "Default", factory.getChildFile ("Default.vey") },
        { "Factory/Fat Snare", factory.getChildFile ("Fat Snare.vey") },
        { "User\\My.VEY", user.getChildFile ("My.vey") },
        { "  User/Drums/Kick.vey  ", user.getChildFile ("Drums/Kick.vey") },
        { "User/Missing", user.getChildFile ("Missing.vey") },
    };

    for (const auto& [name, file] : cases)
        EXPECT_EQ (store.resolvePresetFile (name), file) << name;

    EXPECT_EQ (store.getUserPresetFile (" My Bass "), user.getChildFile ("My Bass.vey"));
    EXPECT_EQ (store.getUserPresetFile ("Drums/Kick"), user.getChildFile ("Drums/Kick.vey"));
    EXPECT_TRUE (store.resolvePresetFile ("Factory/Default").isAChildOf (presets));
}

// Refusal happens in the resolving functions, which answer with an empty juce::File; loadPreset
// and savePreset then have to cope with that value. The bait carries a drive of 3, so a load that
// got through would move the parameter off 18.
TEST_F (PresetStoreTest, NamesLeavingThePresetsFolderAreRefused)
{
    // A valid preset waits at each place the names below would reach.
    const auto evilText = juce::String (defaultPresetText()).replace ("value=\"18.0\"", "value=\"3.0\"");
    // Two levels above "Presets", which is where "../../evil" would lead. "User/../../../evil"
    // ends there too, since its first ".." merely undoes "User", and so does the save name
    // "../../../evil", which starts from the user folder.
    const auto companyFolder = store.getPresetsFolder().getParentDirectory().getParentDirectory();
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const juce::File bait[] = { companyFolder.getChildFile ("evil.vey"), home.getChildFile ("evil.vey"),
                                store.getPresetsFolder().getChildFile ("Factory/evil.vey") };

    struct BaitRemover
    {
        const juce::File* files;
        // Cleaning up in a destructor also covers the early return of a failed ASSERT, which
        // matters because one bait lies in the real home folder. The 3 has to match the number of
        // bait files, and the array must be declared earlier so that it outlives this object.
        ~BaitRemover() { for (int i = 0; i < 3; ++i) files[i].deleteFile(); }
    } baitRemover { bait };

    for (const auto& file : bait)
        ASSERT_TRUE (file.replaceWithText (evilText, false, false, nullptr));

    // Taken before the attempts, as the save name "../Factory/Default" aims at this very file.
    const auto defaultText = store.getFactoryFolder().getChildFile ("Default.vey").loadFileAsString();
    const juce::String loadNames[] = { "../../evil", "User/../../../evil", "..\\..\\evil",
                                       companyFolder.getChildFile ("evil").getFullPathName(), "Factory/./evil", ".." };

    for (const auto& name : loadNames)
    {
        const auto file = store.resolvePresetFile (name);
        EXPECT_EQ (file, juce::File()) << name;
        store.loadPreset (file);
        EXPECT_FLOAT_EQ (h.plain ("ryxDriveDb"), 18.0f) << name;
    }

    // A leading "~" is no way home: such names stay below their folder, where no file waits.
    for (const juce::String name : { "~/evil", "~/evil.vey", "~" })
    {
        const auto file = store.resolvePresetFile (name);
        EXPECT_TRUE (file.isAChildOf (store.getPresetsFolder())) << name << ": " << file.getFullPathName();
        // The load fails simply because no such file exists below the presets folder. Had "~" been
        // expanded, the bait in the home folder would have loaded.
        EXPECT_FALSE (store.loadPreset (file)) << name;
        EXPECT_TRUE (store.getUserPresetFile (name).isAChildOf (store.getUserFolder())) << name;
    }

    EXPECT_TRUE (h.loadedNames.isEmpty());

    // Saving: a user name may not leave "User", not even for another place inside "Presets".
    const char* const saveNames[] = { "../Factory/Default", "../../../evil", "Drums/../../x", "..\\x", "/tmp/evil",
                                      "..", "C:\\evil" };

    for (const auto* name : saveNames)
    {
        juce::String error;
        EXPECT_EQ (store.getUserPresetFile (name), juce::File()) << name;
        EXPECT_FALSE (store.savePreset (store.getUserPresetFile (name), error)) << name;
        EXPECT_EQ (error, juce::String (PresetStore::invalidNameReason)) << name;
    }

    for (const auto& file : bait)
        EXPECT_EQ (file.loadFileAsString(), evilText);

    EXPECT_EQ (store.getFactoryFolder().getChildFile ("Default.vey").loadFileAsString(), defaultText);
}

//==============================================================================
// Load and save.

/** Records the store's flags each time a parameter changes while a preset is applied. */
struct FlagRecorder : juce::AudioProcessorValueTreeState::Listener
{
    FlagRecorder (PresetStoreHarness& harness) : h (harness) {}

    void parameterChanged (const juce::String&, float) override
    {
        ++changes;
        allRaised = allRaised && h.isLoadingState.load() && h.ignoreParameterChanges.load();
    }

    PresetStoreHarness& h;
    int changes = 0;
    // Latches: one change seen with a flag down makes it false for good. It also stays true when
    // no change arrives at all, so it says something only together with the counter.
    bool allRaised = true;
};

TEST_F (PresetStoreTest, SaveAndLoadRoundTrip)
{
    h.setPlain ("ryxDriveDb", 27.5f);
    h.setPlain ("ryxFreq", 1400.0f);
    h.setPlain ("ryxAmount", 0.68f);
    h.setPlain ("limiterButton", 2.0f);
    h.setPlain ("bypassOn", 1.0f);
    h.setPlain ("globalMix", 50.0f);
    // Slot metadata placed in the live state by hand: saving must leave it out of the file, and
    // the later load must clear it from the state.
    h.processor.parameterState.state.setProperty ("isStateA", true, nullptr);
    h.processor.parameterState.state.setProperty ("presetName", "User/Old", nullptr);

    const auto file = store.getUserPresetFile ("My Bass");
    juce::String error = "stale";
    ASSERT_TRUE (store.savePreset (file, error));
    EXPECT_TRUE (error.isEmpty());

    // The framework's layout with CRLF line ends, and no slot metadata.
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<RYXParamsV1>\r\n  <PARAM id=\""));
    EXPECT_TRUE (text.endsWith ("\r\n</RYXParamsV1>\r\n"));
    // With the CRLF pairs taken out, a line feed still found would be one without its carriage
    // return.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfChar ('\n'), -1);
    // The XML declaration, the blank line, the opening tag, 14 parameters and the closing tag make
    // 18.
    EXPECT_EQ (juce::StringArray::fromLines (text.trimEnd()).size(), 18);
    EXPECT_FALSE (text.contains ("isStateA"));
    EXPECT_FALSE (text.contains ("presetName"));
    EXPECT_EQ (presetParameterIds (text), allPresetParameterIds());

    // Back to the defaults, so that the values checked after the load must have come from the
    // file. Both calls use the normalised range from 0 to 1, so no conversion is needed.
    for (auto* id : { "ryxDriveDb", "ryxFreq", "ryxAmount", "limiterButton", "bypassOn", "globalMix" })
    {
        auto* parameter = h.processor.parameterState.getParameter (id);
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
    }

    FlagRecorder recorder (h);
    // Registered after the reset, so the recorder counts only what the load changes, and removed
    // again before it goes out of scope.
    h.processor.parameterState.addParameterListener ("ryxDriveDb", &recorder);
    store.loadPreset (store.resolvePresetFile ("My Bass"));
    h.processor.parameterState.removeParameterListener ("ryxDriveDb", &recorder);

    EXPECT_FLOAT_EQ (h.plain ("ryxDriveDb"), 27.5f);
    EXPECT_FLOAT_EQ (h.plain ("ryxFreq"), 1400.0f);
    EXPECT_NEAR (h.plain ("ryxAmount"), 0.68f, 1.0e-6f);
    EXPECT_FLOAT_EQ (h.plain ("limiterButton"), 2.0f);
    EXPECT_FLOAT_EQ (h.plain ("bypassOn"), 1.0f); // a preset sets the bypass too
    EXPECT_FLOAT_EQ (h.plain ("globalMix"), 50.0f);
    EXPECT_EQ (h.loadedNames, juce::StringArray ("User/My Bass"));

    EXPECT_EQ (recorder.changes, 1);
    EXPECT_TRUE (recorder.allRaised);
    EXPECT_FALSE (h.isLoadingState.load());
    EXPECT_FALSE (h.ignoreParameterChanges.load());
    // The file has neither property, so they vanish only if the load replaces the state's
    // properties instead of merging into them.
    EXPECT_FALSE (h.processor.parameterState.state.hasProperty ("isStateA"));
    EXPECT_FALSE (h.processor.parameterState.state.hasProperty ("presetName"));
}

// The text is spelled out instead of being saved by the store, so a change of format that saving
// and loading share would pass the round trip but fail here. It also has bare line feeds, which
// the loader must accept as readily as the CRLF that savePreset writes.
TEST_F (PresetStoreTest, LoadsAFrozenPresetAndDropsSlotMetadata)
{
    // Rat Parade as this version ships it, with slot metadata a hand-edited copy might carry.
    const auto file = h.writePresetsFile ("User/Drums/Rat.vey",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<RYXParamsV1 isStateA=\"0\" presetName=\"User/Else\">\n"
        "  <PARAM id=\"bypassOn\" value=\"0.0\"/>\n  <PARAM id=\"channelMode\" value=\"0.0\"/>\n"
        "  <PARAM id=\"filterButton\" value=\"0.0\"/>\n  <PARAM id=\"globalMix\" value=\"100.0\"/>\n"
        "  <PARAM id=\"hpfHz\" value=\"25.0\"/>\n  <PARAM id=\"inputGain\" value=\"2.0\"/>\n"
        "  <PARAM id=\"limiterButton\" value=\"0.0\"/>\n  <PARAM id=\"lpfHz\" value=\"19000.0\"/>\n"
        "  <PARAM id=\"msDelayForPhase\" value=\"0.00\"/>\n  <PARAM id=\"outputGain\" value=\"-1.0\"/>\n"
        "  <PARAM id=\"ryxDriveDb\" value=\"27.0\"/>\n  <PARAM id=\"ryxFreq\" value=\"1400.0\"/>\n"
        "  <PARAM id=\"ryxAmount\" value=\"0.680\"/>\n  <PARAM id=\"wetPolarity\" value=\"0.0\"/>\n"
        "</RYXParamsV1>\n");

    store.loadPreset (file);

    EXPECT_FLOAT_EQ (h.plain ("hpfHz"), 25.0f);
    EXPECT_FLOAT_EQ (h.plain ("inputGain"), 2.0f);
    EXPECT_FLOAT_EQ (h.plain ("lpfHz"), 19000.0f);
    EXPECT_FLOAT_EQ (h.plain ("outputGain"), -1.0f);
    EXPECT_FLOAT_EQ (h.plain ("ryxDriveDb"), 27.0f);
    EXPECT_FLOAT_EQ (h.plain ("ryxFreq"), 1400.0f);
    EXPECT_NEAR (h.plain ("ryxAmount"), 0.68f, 1.0e-6f);
    EXPECT_EQ (h.loadedNames, juce::StringArray ("User/Drums/Rat"));
    EXPECT_FALSE (h.processor.parameterState.state.hasProperty ("isStateA"));
    EXPECT_FALSE (h.processor.parameterState.state.hasProperty ("presetName"));
}

TEST_F (PresetStoreTest, UnusableFilesChangeNothingAndCallNothing)
{
    h.setPlain ("ryxDriveDb", 7.0f);
    // copyState first brings the tree up to date with the parameters, so the 7 set above is part
    // of the snapshot.
    const auto before = h.processor.parameterState.copyState();

    // The unparsable file breaks off after a drive of 1, so applying the readable part would show
    // up against the 7. The last one is well-formed and complete apart from its root tag, so that
    // tag alone must get it refused.
    const std::vector<std::pair<const char*, juce::File>> cases {
        { "invalid file", juce::File() },
        { "missing file", store.getUserFolder().getChildFile ("Missing.vey") },
        { "folder", [&] { auto f = store.getUserFolder().getChildFile ("Dir.vey"); f.createDirectory(); return f; }() },
        { "empty file", h.writePresetsFile ("User/Empty.vey", "") },
        { "unparsable", h.writePresetsFile ("User/Broken.vey", "<RYXParamsV1><PARAM id=\"ryxDriveDb\" value=\"1.0\"") },
        { "other root", h.writePresetsFile ("User/Other.vey", juce::String (defaultPresetText()).replace ("RYXParamsV1", "RYXStateV1")) },
    };

    for (const auto& [what, file] : cases)
    {
        store.loadPreset (file);
        EXPECT_TRUE (h.processor.parameterState.copyState().isEquivalentTo (before)) << what;
        // Both flags must be down on the failing paths too; a load that raised them and returned
        // early would be caught here.
        EXPECT_FALSE (h.isLoadingState.load()) << what;
        EXPECT_FALSE (h.ignoreParameterChanges.load()) << what;
    }

    EXPECT_TRUE (h.loadedNames.isEmpty());
}

// savePreset does not create missing parent folders, so a name with a subfolder needs that folder
// to exist already. The path itself is allowed, which is why the error is the one for a failed
// write and not invalidNameReason.
TEST_F (PresetStoreTest, SaveIntoAMissingFolderFails)
{
    juce::String error;
    EXPECT_FALSE (store.savePreset (store.getUserFolder().getChildFile ("No Such Folder/X.vey"), error));
    EXPECT_EQ (error, juce::String ("Save failed (writeTo returned false)."));
}
} // namespace
