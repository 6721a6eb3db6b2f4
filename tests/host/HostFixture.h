#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Loads the built RYX.vst3 through JUCE's VST3 hosting, as a DAW would. */
namespace HostFixture
{
    /** The bundle under test (RYX_VST3_BUNDLE at build time, or the RYX_VST3 environment variable). */
    juce::File getBundle();

    /** The plug-in's description as the VST3 format scans it. */
    juce::PluginDescription describePlugin();

    /** A new instance, prepared for the given rate and block size; fails the test on error. */
    std::unique_ptr<juce::AudioPluginInstance> loadRyxPlugin (double sampleRate = 48000.0, int blockSize = 512);

    /** The hosted parameter with this display name, or null. */
    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name);
}
