#pragma once

#include <juce_core/juce_core.h>

/** Value texts shared by the widgets' readouts. Pure functions. */
namespace ValueTextRules
{
    /** Drops the sign of a text that reads as negative zero ("-0.00 dB" -> "0.00 dB", "-0" ->
        "0"): the text must start with '-', and the number after it (the run of digits, '.' and
        ',') must start with '0' and hold only zeros and separators. "-0.01" and "-.0" stay. */
    juce::String stripNegativeZeroSign (const juce::String& text);
}
