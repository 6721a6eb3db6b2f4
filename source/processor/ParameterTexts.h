#pragma once

#include <juce_core/juce_core.h>

/** The value-to-text and text-to-value rules of the parameters that do not use the framework's
    defaults. Pure functions; the host's maximum-length argument is ignored on purpose. */
namespace ParameterTexts
{
    /** "18.0 dB": one decimal. */
    juce::String driveToText (float decibels);
    /** The leading number of the text, in dB. */
    float textToDrive (const juce::String& text);

    /** "1.00 kHz" at or above 1000 Hz, else the whole hertz truncated towards zero, "999 Hz". */
    juce::String frequencyToText (float hertz);
    /** Reads both forms the formatter writes; "1.50 kHz" is 1500. */
    float textToFrequency (const juce::String& text);

    /** The amount as a rounded percentage, "50 %". */
    juce::String amountToText (float amount);
    /** The leading number of the text divided by 100. */
    float textToAmount (const juce::String& text);
}
