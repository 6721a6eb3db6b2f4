/*
 * Maps parameter states to button texts and colours, without touching a button or the parameter
 * itself.
 */
#include "EditorButtonLooks.h"

namespace EditorButtonLooks
{
namespace
{
// Colours are ARGB. The disabled fill is the dark one at alpha 0x8c, about 55 %, so the background
// shows through.
constexpr juce::uint32 lit = 0xffe6e7e8, dark = 0xff2d2d2d, white = 0xffffffff, black = 0xff000000;
constexpr juce::uint32 accent = 0xffd368ac, disabledFill = 0x8c2d2d2d, disabledText = 0xff8e8e8e;
}

Look filterPlacement (bool post) { return post ? Look { "FILTERS: POST", lit, white } : Look { "FILTERS: PRE", dark, white }; }
Look polarity (bool flipped)     { return flipped ? Look { "PH 180", lit, white } : Look { "PH 0", dark, white }; }
Look shortcuts (bool on)         { return on ? Look { "SHORTCUTS", accent, white } : Look { "SHORTCUTS", dark, white }; }

Look limiter (int index)
{
    switch (juce::jlimit (0, 2, index))
    {
        case 0:  return { "OFF", dark, white };
        case 1:  return { "SAFE", lit, white };
        // After the clamp only 2, or anything above it, arrives here. Its text is dark where SAFE
        // has white, since both share the lit fill.
        default: return { "AGGRO", lit, dark };
    }
}

Look channelMode (bool stereo, bool dualMono)
{
    // Tested first, so dualMono has no effect unless the layout is stereo.
    if (! stereo)
        return { "MONO", disabledFill, disabledText };

    return dualMono ? Look { "DUAL MONO", lit, black } : Look { "STEREO", dark, white };
}

// The choice takes precedence when both pointers are given. Any other parameter is converted to
// its plain value and rounded, so 1.6 becomes 2.
int limiterIndex (const juce::RangedAudioParameter* parameter, const juce::AudioParameterChoice* choice)
{
    float index = 0.0f;

    if (choice != nullptr)
        index = (float) choice->getIndex();
    else if (parameter != nullptr)
        index = parameter->convertFrom0to1 (parameter->getValue());

    return juce::jlimit (0, 2, juce::roundToInt (index));
}
}
