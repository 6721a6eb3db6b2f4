#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "TemporaryHome.h"

/** Runs the tests on the message thread of a real JUCE application, so JUCE installs its
    handlers (X error handlers under a display) as it does in a host. */
class HostTestApplication : public juce::JUCEApplicationBase
{
public:
    const juce::String getApplicationName() override    { return "RyxVst3HostTests"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override           { return true; }
    void anotherInstanceStarted (const juce::String&) override {}
    void systemRequestedQuit() override                  { quit(); }
    void suspended() override {}
    void resumed() override {}
    void shutdown() override {}
    void unhandledException (const std::exception*, const juce::String&, int) override { std::abort(); }

    void initialise (const juce::String&) override
    {
        // The plug-in writes its preset folders below the user's config folder: keep them in a
        // temporary home for the run.
        const TemporaryHome home ("ryx-host-home");

        auto args = juce::JUCEApplicationBase::getCommandLineParameterArray();
        std::vector<std::string> storage { "RyxVst3HostTests" };

        for (auto& a : args)
            storage.push_back (a.toStdString());

        std::vector<char*> argv;
        for (auto& s : storage)
            argv.push_back (s.data());

        auto argc = (int) argv.size();
        testing::InitGoogleTest (&argc, argv.data());
        setApplicationReturnValue (RUN_ALL_TESTS());
        quit();
    }
};

START_JUCE_APPLICATION (HostTestApplication)
