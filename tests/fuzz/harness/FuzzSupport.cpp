/*
 * Builds one processor on first use, keeps it until the process ends, and puts it back to a
 * recorded state between inputs. Whichever of processor(), resetToKnownState() or
 * checkStillSound() runs first triggers the Instance constructor, which redirects HOME, creates
 * the message manager, edits both slots and records the chunk later resets restore. The checks
 * look at the parameters, then a save, then one audio block, and end the process through fail() at
 * the first bad result.
 */
#include "FuzzSupport.h"

#include "processor/CheckedXmlReader.h"
#include "processor/ParameterIds.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace FuzzSupport
{
namespace
{
    [[noreturn]] void fail (const char* afterWhat, const char* what)
    {
        std::fprintf (stderr, "RYX fuzz check failed after %s: %s\n", afterWhat, what);
        std::abort();
    }

    // The process id in the folder name keeps fuzzers running side by side out of each other's
    // presets.
    const juce::File& privateHome()
    {
        // Never destroyed, so that the exit handler can still remove it.
        static const auto* home = new juce::File (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                                      .getChildFile ("ryx-fuzz-home-" + juce::String ((int) getpid())));
        return *home;
    }

    // Takes the value in the parameter's own units, such as 300 for 300 Hz, because
    // setValueNotifyingHost expects 0 to 1.
    void setPlain (RyxAudioProcessor& p, const char* id, float value)
    {
        auto* parameter = p.parameterState.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    struct Instance
    {
        Instance()
        {
            // Before anything asks JUCE for the application data folder.
            privateHome().createDirectory();
            setenv ("HOME", privateHome().getFullPathName().toRawUTF8(), 1);
            unsetenv ("XDG_CONFIG_HOME");
            std::atexit ([] { privateHome().deleteRecursively(); });

            // This thread is the message thread; nothing dispatches, so at most one change
            // message waits in the queue.
            juce::MessageManager::getInstance();

            processor = std::make_unique<RyxAudioProcessor>();
            processor->setRateAndBufferSizeDetails (48000.0, 64);
            processor->prepareToPlay (48000.0, 64);

            namespace Ids = ParameterIds;
            // Each edit lands in the slot that is live at that moment, so the switches between
            // them make the two slots differ. The chunk is saved last, when both hold their
            // values.
            setPlain (*processor, Ids::ryxDriveDb, 27.0f);
            processor->switchToStateB();
            setPlain (*processor, Ids::hpfHz, 300.0f);
            setPlain (*processor, Ids::filterButton, 1.0f);
            processor->setSlotPresetName (1, "User/Fuzz");
            processor->switchToStateA();
            setPlain (*processor, Ids::limiterButton, 1.0f);
            processor->getStateInformation (knownChunk);
        }

        std::unique_ptr<RyxAudioProcessor> processor;
        juce::MemoryBlock knownChunk;
    };

    // Never destroyed: the fuzzer may exit from any input, and the message manager outlives it.
    Instance& instance()
    {
        static auto* i = new Instance();
        return *i;
    }
}

RyxAudioProcessor& processor()
{
    return *instance().processor;
}

void resetToKnownState()
{
    auto& i = instance();
    i.processor->setStateInformation (i.knownChunk.getData(), (int) i.knownChunk.getSize());
    // Set separately after the restore, so an input that turned bypass on cannot carry it over to
    // the next one.
    i.processor->parameterState.getParameter (ParameterIds::bypassOn)->setValueNotifyingHost (0.0f);
}

void checkStillSound (const char* afterWhat)
{
    auto& p = processor();

    for (auto* parameter : p.getParameters())
        if (! std::isfinite (parameter->getValue()))
            fail (afterWhat, "a parameter is not finite");

    // Our own writer's chunk must be one our own reader takes.
    juce::MemoryBlock saved;
    p.getStateInformation (saved);

    if (CheckedXmlReader::readBinary (saved.getData(), saved.getSize(), CheckedXmlReader::Rules::stateChunk()).element == nullptr)
        fail (afterWhat, "the saved chunk does not read back");

    // 64 samples match the block length given to prepareToPlay.
    juce::AudioBuffer<float> buffer (2, 64);

    // A sine of peak 0.5, with the second channel 7 samples ahead so the channels differ: at
    // sample 0 they hold 0 and about 0.32.
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 64; ++s)
            buffer.setSample (c, s, 0.5f * std::sin (0.1f * (float) (s + 7 * c)));

    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);

    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 64; ++s)
            if (! std::isfinite (buffer.getSample (c, s)))
                fail (afterWhat, "the audio is not finite");
}
}
