#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "TemporaryHome.h"

#include <cstdlib>
#include <memory>

namespace
{
/** One JUCE initialiser (message manager) for the whole run, and a fresh HOME so that preset
    folders and factory files land in a temporary place, never in the user's own config. */
class RyxTestEnvironment : public testing::Environment
{
public:
    RyxTestEnvironment()
    {
        // Must happen before anything asks JUCE for the application data folder.
        if (std::getenv ("RYX_KEEP_HOME") == nullptr)
            home = std::make_unique<TemporaryHome> ("ryx-home");
    }

    void SetUp() override    { initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    testing::AddGlobalTestEnvironment (new RyxTestEnvironment());
    return RUN_ALL_TESTS();
}
