// Factory installation runs once per process, so these tests start this test executable again as a
// child process that constructs one store (with the plug-in's company and product names) in a
// HOME of the parent's choosing, and then look at what it left on disk.

#include "PresetTestSupport.h"
#include "processor/RyxIdentity.h"

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace
{
/** The child's side: only runs when started by runStoreInChild. */
TEST (PresetStoreChild, ConstructStore)
{
    if (std::getenv ("RYX_PRESET_CHILD") == nullptr)
        GTEST_SKIP() << "runs only as a child process of the installation tests";

    // A file-size limit stands in for a full disk: writes beyond it come up short.
    if (const char* limit = std::getenv ("RYX_PRESET_CHILD_FILE_LIMIT"))
    {
        std::signal (SIGXFSZ, SIG_IGN);
        const rlimit fileLimit { (rlim_t) std::atoll (limit), (rlim_t) std::atoll (limit) };
        ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &fileLimit), 0);
    }

    PresetStoreHarness harness (RyxIdentity::companyName, RyxIdentity::productName);
    EXPECT_TRUE (harness.store->getFactoryFolder().isDirectory());
}

struct ChildResult
{
    bool passed = false;
    juce::String output;
};

ChildResult runStoreInChild (const juce::File& home, const juce::StringArray& extraEnvironment = {})
{
    juce::StringArray command { "/usr/bin/env", "-u", "XDG_CONFIG_HOME", "HOME=" + home.getFullPathName(),
                                "RYX_KEEP_HOME=1", "RYX_PRESET_CHILD=1" };
    command.addArray (extraEnvironment);
    command.add (juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName());
    command.add ("--gtest_filter=PresetStoreChild.ConstructStore");

    juce::ChildProcess child;
    ChildResult result;

    if (! child.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return result;

    result.output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    result.passed = child.getExitCode() == 0 && result.output.contains ("[       OK ] PresetStoreChild.ConstructStore");
    return result;
}

/** A fresh HOME for one test, removed afterwards. */
struct ScopedHome
{
    ScopedHome()  { folder.createDirectory(); }
    ~ScopedHome() { folder.deleteRecursively(); }

    juce::File factory() const { return folder.getChildFile (".config/Nolvik/RYX/Presets/Factory"); }
    juce::File user() const    { return folder.getChildFile (".config/Nolvik/RYX/Presets/User"); }

    juce::File folder = juce::File::createTempFile ("ryx-child-home");
};

/** The factory files with their embedded sizes; presets 0 to 7 are embedded with CRLF lines,
    which installation leaves out (18 lines each). */
const std::vector<std::pair<const char*, int>>& factoryFiles()
{
    static const std::vector<std::pair<const char*, int>> files {
        { "Bass But Bigger.vey", 665 - 18 }, { "Bass Grind.vey", 654 - 18 }, { "Clanky Bass.vey", 654 - 18 },
        { "Fat Snare.vey", 638 - 18 }, { "Guitar Presence.vey", 666 - 18 }, { "Huge Drum Rooms.vey", 652 - 18 },
        { "Kick Click.vey", 654 - 18 }, { "Kick Drum Enlarger.vey", 639 - 18 }, { "Default.vey", 623 },
        { "Rat Parade.vey", 624 }, { "Ryxageddon.vey", 624 }, { "Push Dem Mids.vey", 623 },
        { "Low End Mess.vey", 623 }, { "El Basico.vey", 622 },
    };
    return files;
}

TEST (PresetStoreInstallation, InstallsAtProcessStartRestoresEditsAndKeepsUserFiles)
{
    ScopedHome home;

    const auto first = runStoreInChild (home.folder);
    ASSERT_TRUE (first.passed) << first.output;

    EXPECT_TRUE (home.user().isDirectory());
    EXPECT_EQ (home.factory().getNumberOfChildFiles (juce::File::findFiles), (int) factoryFiles().size()); // hidden ones too

    for (const auto& [name, size] : factoryFiles())
    {
        const auto file = home.factory().getChildFile (name);
        const auto text = file.loadFileAsString();
        EXPECT_EQ (file.getSize(), size) << name;
        EXPECT_FALSE (text.containsChar ('\r')) << name;
        EXPECT_EQ (presetParameterIds (text), allPresetParameterIds()) << name;
    }

    EXPECT_EQ (home.factory().getChildFile ("Default.vey").loadFileAsString(), juce::String (defaultPresetText()));

    // The user edits a factory file, deletes another and keeps a user file of the same name.
    const auto fatSnare = home.factory().getChildFile ("Fat Snare.vey");
    const auto installedFatSnare = fatSnare.loadFileAsString();
    const juce::String userText = juce::String (defaultPresetText()).replace ("value=\"18.0\"", "value=\"9.0\"");
    ASSERT_TRUE (fatSnare.replaceWithText ("edited", false, false, nullptr));
    ASSERT_TRUE (home.factory().getChildFile ("Default.vey").deleteFile());
    ASSERT_TRUE (home.user().getChildFile ("Fat Snare.vey").replaceWithText (userText, false, false, nullptr));

    const auto second = runStoreInChild (home.folder);
    ASSERT_TRUE (second.passed) << second.output;

    EXPECT_EQ (fatSnare.loadFileAsString(), installedFatSnare);
    EXPECT_EQ (home.factory().getChildFile ("Default.vey").loadFileAsString(), juce::String (defaultPresetText()));
    EXPECT_EQ (home.user().getChildFile ("Fat Snare.vey").loadFileAsString(), userText);
}

TEST (PresetStoreInstallation, FullDiskLeavesFactoryFilesAsTheyWere)
{
    ScopedHome home;
    ASSERT_TRUE (home.factory().createDirectory());

    const juce::String oldDefault = juce::String (defaultPresetText()).replace ("value=\"18.0\"", "value=\"4.0\"");
    ASSERT_TRUE (home.factory().getChildFile ("Default.vey").replaceWithText (oldDefault, false, false, nullptr));
    ASSERT_TRUE (home.factory().getChildFile ("Fat Snare.vey").replaceWithText ("old fat snare", false, false, nullptr));

    // Every factory file is larger than the limit, so each write comes up short.
    const auto child = runStoreInChild (home.folder, { "RYX_PRESET_CHILD_FILE_LIMIT=64" });
    ASSERT_TRUE (child.passed) << child.output;

    EXPECT_EQ (home.factory().getChildFile ("Default.vey").loadFileAsString(), oldDefault);
    EXPECT_EQ (home.factory().getChildFile ("Fat Snare.vey").loadFileAsString(), juce::String ("old fat snare"));
    EXPECT_EQ (home.factory().getNumberOfChildFiles (juce::File::findFiles), 2); // no partial or temporary files
}
} // namespace
