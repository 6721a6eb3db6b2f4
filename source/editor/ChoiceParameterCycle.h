#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The limiter button's three-way cycle over a choice parameter (Off, Safe, Aggro, Off, ...). */

/** The parameter's current index: a choice's index, otherwise its rounded plain value; clamped
    to 0..2, and 0 when the tree holds no such parameter. */
int getChoiceParameterIndex (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId);

/** The index after `index` in a three-way cycle: (index + 1) mod 3. */
int nextChoiceIndex (int index) noexcept;

/** Moves the parameter to its next index inside one change gesture (so the host records one
    step) and returns that index; a missing parameter is left alone (the result is still 1). */
int cycleChoiceParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId);
