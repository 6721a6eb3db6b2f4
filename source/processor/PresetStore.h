#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

/** Preset folders and files. This first version creates nothing and loads nothing. */
class PresetStore
{
public:
    PresetStore (juce::AudioProcessorValueTreeState&, const juce::String&, const juce::String&,
                 std::atomic<bool>*, std::atomic<bool>*, std::function<void (const juce::String&)>) {}

    /** Loads the factory preset "Default" when it exists. */
    void loadDefaultPreset() {}
};
