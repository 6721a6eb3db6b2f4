// Preset names from the disk and from the save dialog: broken UTF-8 and characters XML cannot
// carry never reach the path code or a slot, the name cleaner and the look-up agree, and every
// name that is listed or saved comes back through the host chunk in another instance.
#include "PresetTestSupport.h"
#include "SlotFixture.h"

#include "PresetNameWalk.h"
#include "RegressionInputs.h"

#include "editor/PresetMenuRules.h"

#include <filesystem>

namespace
{
using PresetNameWalk::rawText;

/** The reproducers: a folder "C3" (broken UTF-8) with a preset in it; a folder holding U+0003;
    files holding U+FFFF and a sequence decoding above U+10FFFF. */
const std::string brokenFolder ("\xc3/"), controlFolder ("a\x03" "b/x"), nonCharacter ("x\xef\xbf\xbfy"),
                  aboveUnicode ("\xf4\xbf\x8f\xbf");

/** Names any user may have, and what the store lists for each when it lies below "User". */
const std::vector<std::pair<std::string, std::string>> ordinaryNames {
    { "My Bass", "User/My Bass" },
    { "~Draft", "User/~Draft" },
    { "~/x", "User/~/x" },
    { u8"Ünïcødé/Grïnd", u8"User/Ünïcødé/Grïnd" },
    { "a&b<c>'d", "User/a&b<c>'d" },
    { "\xf0\x9f\x98\x80 Fuzz", "User/\xf0\x9f\x98\x80 Fuzz" },
    { "Tab\there", "User/Tab\there" },
};

class PresetNames : public testing::Test
{
protected:
    static void SetUpTestSuite() { useUpFactoryInstallation(); }

    PresetStoreHarness h;
    PresetStore& store = *h.store;
};
}

TEST_F (PresetNames, ListingSkipsNamesXmlCannotCarryAndTheStoreRefusesThemEverywhere)
{
    const PresetNameWalk::ScopedClearFolder clearUser { store.getUserFolder() };

    for (const auto& bytes : { brokenFolder, controlFolder, nonCharacter, aboveUnicode })
        ASSERT_TRUE (PresetNameWalk::plantPreset (store.getUserFolder(), bytes)) << bytes;

    juce::StringArray expected { "Factory/Default" };

    for (const auto& [bytes, listed] : ordinaryNames)
    {
        ASSERT_TRUE (PresetNameWalk::plantPreset (store.getUserFolder(), bytes)) << bytes;
        expected.add (rawText (listed));
    }

    expected.sort (true);
    EXPECT_EQ (store.listPresetNames(), expected);

    // The names the listing used to hand out: resolving one recursed without end, loading one
    // named the slot so that the next chunk could not be read.
    const std::pair<std::string, std::string> hostile[] {
        { brokenFolder + "Preset", brokenFolder + "Preset.vey" },
        { controlFolder, controlFolder + ".vey" },
        { nonCharacter, nonCharacter + ".vey" },
        { aboveUnicode, aboveUnicode + ".vey" },
    };

    for (const auto& [name, relativePath] : hostile)
    {
        EXPECT_EQ (store.resolvePresetFile (rawText ("User/" + name)), juce::File()) << name;
        EXPECT_EQ (store.resolvePresetFile (rawText (name)), juce::File()) << name;
        EXPECT_EQ (store.getUserPresetFile (rawText (name)), juce::File()) << name;

        const juce::File onDisk (store.getUserFolder().getFullPathName() + "/" + rawText (relativePath));
        ASSERT_TRUE (std::filesystem::exists (std::filesystem::path (onDisk.getFullPathName().toStdString()))) << name;
        EXPECT_FALSE (store.loadPreset (onDisk)) << name;

        juce::String error;
        EXPECT_FALSE (store.savePreset (onDisk, error)) << name;
        EXPECT_EQ (error, juce::String (PresetStore::invalidNameReason)) << name;
    }

    EXPECT_TRUE (h.loadedNames.isEmpty()) << h.loadedNames.joinIntoString (" | ");
    EXPECT_FLOAT_EQ (h.plain ("ryxDriveDb"), 18.0f);
}

TEST_F (PresetNames, FoldersLinkedBackUpAreNotWalkedRoundAgain)
{
    const PresetNameWalk::ScopedClearFolder clearUser { store.getUserFolder() };
    ASSERT_TRUE (PresetNameWalk::plantPreset (store.getUserFolder(), "Kick"));
    const auto user = PresetNameWalk::pathOf (store.getUserFolder());
    std::filesystem::create_directory_symlink (user, user / "Loop");
    std::filesystem::create_directory_symlink (user.parent_path(), user / "Up");

    // A link to a folder off the way down is followed like any folder.
    const auto elsewhere = PresetNameWalk::pathOf (store.getPresetsFolder().getParentDirectory().getChildFile ("Elsewhere"));
    std::filesystem::create_directory (elsewhere);
    std::ofstream (elsewhere / "Snare.vey") << PresetNameWalk::plantedPresetText().toStdString();
    std::filesystem::create_directory_symlink (elsewhere, user / "Shared");

    EXPECT_EQ (store.listPresetNames(), (juce::StringArray { "Factory/Default", "User/Kick", "User/Shared/Snare" }));

    // Two folders linked to each other: each is walked once through the other, never round again.
    ASSERT_TRUE (PresetNameWalk::plantPreset (store.getUserFolder(), "A/InA"));
    ASSERT_TRUE (PresetNameWalk::plantPreset (store.getUserFolder(), "B/InB"));
    std::filesystem::create_directory_symlink (user / "B", user / "A" / "ToB");
    std::filesystem::create_directory_symlink (user / "A", user / "B" / "ToA");

    EXPECT_EQ (store.listPresetNames(), (juce::StringArray { "Factory/Default", "User/A/InA", "User/A/ToB/InB", "User/B/InB",
                                                             "User/B/ToA/InA", "User/Kick", "User/Shared/Snare" }));
}

TEST (PresetNameCleaning, EveryNameTheCleanerPassesIsOneTheLookUpTakes)
{
    const juce::String invalid = PresetStore::invalidNameReason;
    const juce::String nonCharacter = juce::String ("x") + juce::String::charToString ((juce::juce_wchar) 0xffff) + "y";

    const struct
    {
        juce::String typed, cleaned, reason;
    } cases[] {
        { "~Draft", "~Draft", {} },
        { "~/x", "~/x", {} },
        { " ~ Draft .vey", "~ Draft", {} },
        { "Bass/~old", "Bass/~old", {} },
        { rawText ("a\x03" "b"), "a b", {} }, // control characters become spaces, as before
        { "Name.vey.", "Name", {} },
        { "Bass/Name.vey.vey", "Bass/Name", {} },
        { nonCharacter, {}, invalid },
        { juce::String ("x") + juce::String::charToString ((juce::juce_wchar) 0xfffe), {}, invalid },
        { rawText ("\xc3/"), {}, invalid },
        { rawText ("Bass/\xc3"), {}, invalid },
        { rawText ("ok\xf4"), {}, invalid },
        { rawText ("\xf4\xbf\x8f\xbf"), {}, invalid },
        { rawText ("\xed\xa0\x80"), {}, invalid },
    };

    PresetStoreHarness h;

    for (const auto& c : cases)
    {
        juce::String reason = "stale";
        const auto cleaned = PresetMenuRules::cleanUserPresetPath (c.typed, reason);
        EXPECT_EQ (cleaned, c.cleaned) << c.typed;
        EXPECT_EQ (reason, c.reason) << c.typed;

        if (cleaned.isNotEmpty())
        {
            const auto file = h.store->getUserPresetFile (cleaned);
            EXPECT_TRUE (file.isAChildOf (h.store->getUserFolder())) << c.typed << ": " << file.getFullPathName();
            EXPECT_EQ (file.getFullPathName(), h.store->getUserFolder().getFullPathName() + "/" + cleaned + ".vey");
            EXPECT_EQ (h.store->resolvePresetFile ("User/" + cleaned), file) << c.typed;
        }

        // The store's cleaner alone, as for a name without folders.
        if (! c.typed.containsChar ('/') || c.reason.isNotEmpty())
        {
            const auto single = PresetStore::sanitisePresetName (c.typed, reason);
            EXPECT_EQ (reason.isEmpty(), single.isNotEmpty()) << c.typed;

            if (single.isNotEmpty())
                EXPECT_NE (h.store->getUserPresetFile (single), juce::File()) << c.typed;
        }
    }
}

TEST (PresetNameCleaning, EveryNameTheCleanerPassesSavesWhereTheListingShowsIt)
{
    // The listing skips hidden entries (a crash may leave the installation's temporary files), so
    // a cleaned name may not begin with a dot: the preset would be saved and never shown.
    PresetStoreHarness h;
    const PresetNameWalk::ScopedClearFolder clearUser { h.store->getUserFolder() };

    for (const juce::String typed : { "..\\x", ".hidden", "..Mcon", ". . x", "Drums/.Kick", ".Drums/Kick", "~Draft", "C:\\x" })
    {
        juce::String reason;
        const auto cleaned = PresetMenuRules::cleanUserPresetPath (typed, reason);
        ASSERT_TRUE (cleaned.isNotEmpty()) << typed << ": " << reason;

        const auto file = h.store->getUserPresetFile (cleaned);
        file.getParentDirectory().createDirectory();
        juce::String error;
        ASSERT_TRUE (h.store->savePreset (file, error)) << typed << ": " << error;
        EXPECT_TRUE (h.store->listPresetNames().contains ("User/" + cleaned)) << typed << " saved as " << cleaned;
        EXPECT_TRUE (file.deleteFile());
    }
}

//==============================================================================
namespace
{
class PresetNameRoundTrip : public SlotFixture
{
protected:
    void SetUp() override
    {
        SlotFixture::SetUp();
        prepare (48000.0, 512);
    }

    /** What a new instance holds after restoring the chunk. */
    static PresetNameWalk::Held restoreInNewInstance (const juce::MemoryBlock& chunk)
    {
        RyxAudioProcessor fresh;
        fresh.setStateInformation (chunk.getData(), (int) chunk.getSize());
        return PresetNameWalk::heldBy (fresh);
    }
};
}

TEST_F (PresetNameRoundTrip, SlotsNeverTakeANameXmlCannotCarrySoTheChunkAlwaysReadsBack)
{
    const juce::String hostile[] = { rawText ("User/a\x03" "b/x"), rawText ("User/x\xef\xbf\xbfy"), rawText ("User/\xc3/Preset"),
                                     rawText ("User/\xf4\xbf\x8f\xbf"), rawText ("User/ok\xf4") };

    for (const auto& name : hostile)
    {
        processor.setSlotPresetName (0, "User/Before");
        processor.setSlotPresetName (0, name);
        processor.setSlotPresetNames ("User/Keep", name);
        processor.setSlotMeta (0, name, false, false, {});

        juce::String a, b;
        processor.getSlotPresetNames (a, b);
        EXPECT_EQ (a, "Factory/Default");
        EXPECT_EQ (b, "Factory/Default");

        EXPECT_EQ (restoreInNewInstance (save()), PresetNameWalk::heldBy (processor));
    }
}

TEST_F (PresetNameRoundTrip, EveryListedOrTypedNameSavesAndRestoresInANewInstance)
{
    // Each name on disk below "User" (loaded through the listing) and typed into the save dialog.
    std::vector<std::pair<juce::String, std::string>> inputs;

    for (const auto& input : RegressionInputs::forWayIn ("name"))
        inputs.emplace_back (input.name, std::string (static_cast<const char*> (input.bytes.getData()), input.bytes.getSize()));

    EXPECT_GE (inputs.size(), 6u) << "the name regressions in " << RYX_REGRESSIONS_DIR;

    for (const auto& [bytes, listed] : ordinaryNames)
        inputs.emplace_back (rawText (listed), bytes);

    for (const auto& [what, bytes] : inputs)
        EXPECT_EQ (PresetNameWalk::walkBoth (processor, bytes.data(), bytes.size(), restoreInNewInstance), juce::String())
            << what;

    // The walks ran: the live slot carries the last typed name.
    juce::String a, b;
    processor.getSlotPresetNames (a, b);
    EXPECT_EQ (a, "User/Tab here") << "control characters typed become spaces";
}
