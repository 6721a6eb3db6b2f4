#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The texts and colours of the editor's mode buttons for each parameter state. */
namespace EditorButtonLooks
{
    /** A button's text with its fill and text colours (ARGB). */
    struct Look
    {
        juce::String text;
        juce::uint32 fill = 0;
        juce::uint32 textColour = 0;
    };

    /** "FILTERS: POST" or "FILTERS: PRE". */
    Look filterPlacement (bool post);
    /** "PH 180" or "PH 0". */
    Look polarity (bool flipped);
    /** "OFF", "SAFE", "AGGRO" for the limiter mode index 0..2 (clamped). */
    Look limiter (int index);
    /** The shortcut button's colours (its text never changes). */
    Look shortcuts (bool on);
    /** "DUAL MONO" or "STEREO" on a stereo bus layout, a disabled-looking "MONO" otherwise. */
    Look channelMode (bool stereo, bool dualMono);

    /** The limiter mode index: the choice's index, or the rounded plain value of another
        parameter, 0 without one; clamped to 0..2. */
    int limiterIndex (const juce::RangedAudioParameter* parameter, const juce::AudioParameterChoice* choice);
}
