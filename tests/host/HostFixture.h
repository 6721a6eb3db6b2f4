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

    /** What came out of a run of noise blocks. */
    struct OutputCheck
    {
        int nonFinite = 0, subnormal = 0;
        float peak = 0.0f;
    };

    /** Runs blocks of full-scale noise through the instance and looks at every output sample. */
    OutputCheck processNoise (juce::AudioPluginInstance& instance, int channels, int blockSize, int blocks);

    /** One silent stereo block of 512, so that changes made through the host reach the processor. */
    void processSilentBlock (juce::AudioPluginInstance& instance);
}
