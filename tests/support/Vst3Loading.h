#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** A built VST3 bundle loaded through JUCE's VST3 hosting, as a DAW loads it: for the VST3 host
    tests' fixture and the boundary benchmark, so without GoogleTest (failures come back as text). */
namespace Vst3Loading
{
    /** The RYX bundle under test: the RYX_VST3 environment variable, else RYX_VST3_BUNDLE at build
        time. */
    juce::File ryxBundle();

    /** The first plug-in the VST3 format finds in the bundle; false, with the error, when it finds
        none. */
    bool describe (const juce::File& bundle, juce::PluginDescription& description, juce::String& error);

    /** A new instance of the bundle's first plug-in, prepared for the rate and block size; null,
        with the error, when it cannot be made. */
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle, double sampleRate, int blockSize,
                                                     juce::String& error);

    /** The first hosted parameter with this display name, or null. */
    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name);
}
