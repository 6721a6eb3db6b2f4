#include "HostFixture.h"

#include "RegressionInputs.h"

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

TEST (Vst3Presets, ANewInstanceRefusesAHostileDefaultAndStartsSound)
{
    // One planted "Default.vey" reaches every new instance. The first instance installs the
    // factory files and keeps the module loaded, so the planted files are not reinstalled.
    auto keeper = HostFixture::loadRyxPlugin();
    ASSERT_NE (keeper, nullptr);

    const auto defaultFile = factoryFolder().getChildFile ("Default.vey");
    const auto original = defaultFile.loadFileAsString();
    ASSERT_TRUE (original.isNotEmpty());

    // The planted file does reach a new instance.
    ASSERT_TRUE (defaultFile.replaceWithText (original.replace ("id=\"ryxDriveDb\" value=\"18.0\"",
                                                                "id=\"ryxDriveDb\" value=\"30.0\""), false, false, "\n"));
    auto control = HostFixture::loadRyxPlugin();
    ASSERT_NE (control, nullptr);
    EXPECT_EQ (HostFixture::findParameter (*control, "RYX Drive")->getCurrentValueAsText(), "30.0 dB");

    const auto inputs = RegressionInputs::forWayIn ("preset");
    ASSERT_GE (inputs.size(), 5u);

    for (const auto& input : inputs)
    {
        ASSERT_TRUE (defaultFile.replaceWithData (input.bytes.getData(), input.bytes.getSize()));

        auto instance = HostFixture::loadRyxPlugin();
        ASSERT_NE (instance, nullptr) << input.name;

        // Nothing was loaded: the parameters keep their defaults.
        for (const auto& [name, text] : { std::pair<const char*, const char*> { "RYX Drive", "18.0 dB" },
                                          { "Input", "0.00" }, { "Phase Flip", "Off" } })
        {
            auto* parameter = HostFixture::findParameter (*instance, name);
            ASSERT_NE (parameter, nullptr) << name;
            EXPECT_EQ (parameter->getCurrentValueAsText(), text) << input.name << ": " << name;
        }

        const auto check = HostFixture::processNoise (*instance, 2, 512, 8);
        EXPECT_EQ (check.nonFinite, 0) << input.name;
        EXPECT_GT (check.peak, 0.01f) << input.name;
    }

    ASSERT_TRUE (defaultFile.replaceWithText (original, false, false, "\n"));
}
