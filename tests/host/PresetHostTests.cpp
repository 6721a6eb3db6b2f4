#include "HostFixture.h"

namespace
{
juce::File factoryFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Nolvik/RYX/Presets/Factory");
}
}

TEST (Vst3Presets, NewInstanceInstallsTheFactoryPresetsAndStartsFromDefault)
{
    auto first = HostFixture::loadRyxPlugin();
    ASSERT_NE (first, nullptr);

    const auto folder = factoryFolder();
    ASSERT_TRUE (folder.isDirectory()) << folder.getFullPathName();
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*.vey"), 14);
    EXPECT_TRUE (folder.getParentDirectory().getChildFile ("User").isDirectory());

    for (const auto* name : { "Default.vey", "Rat Parade.vey", "El Basico.vey", "Bass But Bigger.vey" })
        EXPECT_TRUE (folder.getChildFile (name).existsAsFile()) << name;

    // Factory files are installed once per process, so an edited Default now reaches the next
    // instance: it proves the instance loads "Default" when it starts.
    auto defaultFile = folder.getChildFile ("Default.vey");
    const auto original = defaultFile.loadFileAsString();
    auto edited = original.replace ("id=\"ryxDriveDb\" value=\"18.0\"", "id=\"ryxDriveDb\" value=\"30.0\"");
    ASSERT_NE (edited, original) << original;
    ASSERT_TRUE (defaultFile.replaceWithText (edited, false, false, "\n"));

    auto second = HostFixture::loadRyxPlugin();
    ASSERT_NE (second, nullptr);
    auto* drive = HostFixture::findParameter (*second, "RYX Drive");
    ASSERT_NE (drive, nullptr);
    EXPECT_EQ (drive->getCurrentValueAsText(), "30.0 dB");

    ASSERT_TRUE (defaultFile.replaceWithText (original, false, false, "\n"));
}
