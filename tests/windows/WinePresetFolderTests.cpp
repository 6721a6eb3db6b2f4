// Where the Windows RYX.vst3 keeps its presets: below the user's roaming application data
// (%APPDATA%\Nolvik\RYX\Presets), with the factory presets the module wrote there. The Wine prefix
// is the run's own, so nothing but the module has written there.
#include "HostFixture.h"

TEST (Vst3PresetsWine, TheFoldersAreInTheRoamingApplicationData)
{
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);

    const juce::File roaming (juce::SystemStats::getEnvironmentVariable ("APPDATA", {}));
    ASSERT_TRUE (roaming.isDirectory()) << roaming.getFullPathName();
    EXPECT_TRUE (roaming.getFullPathName().endsWithIgnoreCase ("\\AppData\\Roaming")) << roaming.getFullPathName();

    const auto presets = roaming.getChildFile ("Nolvik\\RYX\\Presets");
    EXPECT_EQ (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory), roaming);
    EXPECT_EQ (presets.getChildFile ("Factory").getNumberOfChildFiles (juce::File::findFiles, "*.vey"), 14);
    EXPECT_TRUE (presets.getChildFile ("Factory\\Default.vey").existsAsFile());
    EXPECT_TRUE (presets.getChildFile ("User").isDirectory());
}
