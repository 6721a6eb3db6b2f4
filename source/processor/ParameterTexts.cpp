/*
 * Formats drive, frequency and amount as text with a unit, and parses text back from its leading
 * number, undoing any scaling.
 */
#include "ParameterTexts.h"

namespace ParameterTexts
{
juce::String driveToText (float decibels)
{
    return juce::String (decibels, 1) + " dB";
}

float textToDrive (const juce::String& text)
{
    return text.getFloatValue();
}

juce::String frequencyToText (float hertz)
{
    if (hertz >= 1000.0f)
        return juce::String (hertz / 1000.0f, 2) + " kHz";

    return juce::String ((int) hertz) + " Hz";
}

float textToFrequency (const juce::String& text)
{
    const auto value = text.getFloatValue();
    // Case and trailing spaces do not matter: "1.5 KHZ " gives 1500, while "440 Hz" or a bare
    // "440" stays 440.
    return text.trimEnd().endsWithIgnoreCase (" kHz") ? value * 1000.0f : value;
}

juce::String amountToText (float amount)
{
    return juce::String (juce::roundToInt (amount * 100.0f)) + " %";
}

float textToAmount (const juce::String& text)
{
    return text.getFloatValue() * 0.01f;
}
}
