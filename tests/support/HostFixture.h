#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "Vst3Loading.h"

#include <map>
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

    /** Sets the main input and output buses; whether the plug-in took the layout. */
    bool setLayout (juce::AudioPluginInstance& instance, const juce::AudioChannelSet& in, const juce::AudioChannelSet& out);

    /** The hosted parameter with this display name, or null. */
    using Vst3Loading::findParameter;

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

    //==============================================================================
    // The plug-in's state chunk as the host saves it: JUCE's VST3 host keeps the component state
    // (the chunk, with JUCE's trailer after it) base64-encoded in an "IComponent" element.

    /** The plug-in's "RYXStateV1" element inside the state the host saves; null when none reads. */
    std::unique_ptr<juce::XmlElement> savedChunk (juce::AudioPluginInstance& instance);

    /** The component state the host saves, as the module wrote it (the chunk and JUCE's trailer):
        the bytes a session file keeps. */
    juce::MemoryBlock savedComponentState (juce::AudioPluginInstance& instance);

    /** The binary form of a chunk element, as the plug-in writes it. */
    juce::MemoryBlock chunkBytes (const juce::XmlElement& chunk);

    /** Restores these bytes as the component state inside the host's own state, as a host
        restoring a session does. */
    void restoreChunk (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk);

    /** A slot's stored values by parameter ID ("STATE_A" or "STATE_B"; the bypass belongs to no
        slot and is left out). */
    std::map<juce::String, double> slotValues (const juce::XmlElement& chunk, const char* slotTag);

    /** Sets one stored value inside a slot's text; fails the test when the slot or the value is
        not there. */
    void setSlotValue (juce::XmlElement& chunk, const char* slotTag, const char* id, double value);

    /** The plain values the processor holds now, by parameter ID: the live slot of a saved chunk,
        with "bypassOn" from the host's parameter (no slot stores it). */
    std::map<juce::String, double> heldValues (juce::AudioPluginInstance& instance);
}
