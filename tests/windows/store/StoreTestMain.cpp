#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** JUCE initialised for the whole run. The preset folders lie in the Wine prefix's application
    data, which is the run's own (tools/test-windows.sh makes a fresh prefix). */
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI initialiser;
    return RUN_ALL_TESTS();
}
