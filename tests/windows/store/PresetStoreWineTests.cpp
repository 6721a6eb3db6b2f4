// The preset store of the shared code on Windows paths, under Wine: every name a user can type
// into the save dialog or a session can bring is refused, or saved as a file of its own inside
// "User"; none leaves the presets folder, lands on another drive or a server, or opens a device
// (the console, a serial or a printer port), which Windows makes of a reserved name with or
// without an extension.
#include <gtest/gtest.h>

#include "PresetTestSupport.h"

#include "editor/PresetMenuRules.h"

#include <windows.h>

#include <optional>

namespace
{
/** True when the path opens as a file on a disk, not as a device or not at all. */
bool opensAsADiskFile (const juce::File& file)
{
    const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return false;

    const auto type = GetFileType (handle);
    CloseHandle (handle);
    return type == FILE_TYPE_DISK;
}

/** Every file below the folder, by its full path. */
juce::StringArray filesBelow (const juce::File& folder)
{
    juce::StringArray paths;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles | juce::File::ignoreHiddenFiles))
        paths.add (entry.getFile().getFullPathName());

    paths.sort (true);
    return paths;
}

class PresetStoreOnWindows : public testing::Test
{
protected:
    PresetStoreHarness h { "Nolvik" };
    PresetStore& store = *h.store;
};
}

TEST_F (PresetStoreOnWindows, TypedNamesAreRefusedOrSavedAsFilesOfTheirOwnInUser)
{
    struct Typed
    {
        const char* typed;
        std::optional<const char*> savedAs;   // none: refused
    };

    const Typed names[] = {
        { "..\\x", "x" },             { "C:\\x", "C x" },             { "\\\\server\\x", "server x" },
        { "../x", std::nullopt },     { "con", std::nullopt },        { "nul", std::nullopt },
        { "com1", std::nullopt },     { "lpt1", std::nullopt },       { "Bass.", "Bass" },
        { "Bass ", "Bass" },          { "Bass. .", "Bass" },          { "<>:\"|?*", std::nullopt },
        { "a<b>c:d\"e|f?g*h", "a b c d e f g h" },
        { "con.txt", std::nullopt },  { "NUL .x", std::nullopt },     { "aux.old", std::nullopt },
        { "com1.bass", std::nullopt }, { "Drums/com1", std::nullopt }, { "con/Kick", std::nullopt },
        { "Drums. /Kick ", "Drums/Kick" }, { ".Bass", "Bass" },
    };

    const auto company = store.getPresetsFolder().getParentDirectory().getParentDirectory();
    const auto root = juce::File ("C:\\");
    const auto filesBefore = filesBelow (company);
    const auto rootBefore = root.findChildFiles (juce::File::findFiles, false, "*");

    for (const auto& [typed, savedAs] : names)
    {
        SCOPED_TRACE (typed);
        juce::String reason;
        const auto clean = PresetMenuRules::cleanUserPresetPath (typed, reason);

        if (! savedAs.has_value())
        {
            EXPECT_EQ (clean, juce::String());
            EXPECT_TRUE (reason == PresetStore::invalidNameReason || reason == PresetStore::reservedNameReason) << reason;
            continue;
        }

        ASSERT_EQ (clean, juce::String (*savedAs)) << reason;
        const auto file = store.getUserPresetFile (clean);
        ASSERT_TRUE (file.isAChildOf (store.getUserFolder())) << file.getFullPathName();

        juce::String error;
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (store.savePreset (file, error)) << error;
        EXPECT_TRUE (opensAsADiskFile (file)) << file.getFullPathName();
        EXPECT_TRUE (store.listPresetNames().contains ("User/" + clean));
        EXPECT_EQ (store.resolvePresetFile ("User/" + clean), file);
        EXPECT_TRUE (store.loadPreset (file));

        auto expected = filesBefore;
        expected.add (file.getFullPathName());
        expected.sort (true);
        EXPECT_EQ (filesBelow (company), expected) << "a file landed elsewhere";
        EXPECT_TRUE (file.deleteFile());
    }

    EXPECT_EQ (root.findChildFiles (juce::File::findFiles, false, "*").size(), rootBefore.size());
}

TEST_F (PresetStoreOnWindows, NamesFromASessionThatLeaveTheFolderOrNameADeviceResolveToNothing)
{
    // A session's slot names, or names a hand put together: the look-up hands out no file for
    // any of them, so nothing loads, nothing is deleted and no device is opened.
    for (const auto* name : { "User/..\\..\\x", "..\\x", "C:\\x", "C:/x", "\\\\server\\share\\x", "//server/share/x",
                              "User/con", "User/com1", "User/lpt1", "User/nul", "User/aux", "con", "nul", "com1",
                              "User/con.txt", "User/Drums/lpt1.old", "User/nul/Kick", "Factory/prn" })
    {
        const auto file = store.resolvePresetFile (name);
        EXPECT_EQ (file, juce::File()) << name << ": " << file.getFullPathName();
        EXPECT_FALSE (store.loadPreset (file)) << name;
        EXPECT_EQ (store.getUserPresetFile (name), juce::File()) << name;
    }

    EXPECT_TRUE (h.loadedNames.isEmpty());
}
