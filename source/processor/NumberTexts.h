#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Number texts from outside (preset files, slot snapshots, the host chunk), read without the
    framework's conversions: juce::String's text-to-number readers overflow a signed integer on a
    long exponent or digit run, and read "nan" and "inf" as numbers. Pure functions. */
namespace NumberTexts
{
    /** Most exponent digits a strict number may have; more are never needed for a float. */
    inline constexpr int maxExponentDigits = 4;

    /** The value of a text in the strict number form: optional XML white space, an optional sign,
        digits with an optional fraction (or a fraction alone), an optional exponent of 1 to
        maxExponentDigits digits, optional white space; nothing else. Empty unless the value is
        finite as a float. A text that passes can be given to the framework's readers safely. */
    std::optional<double> readStrictNumber (const juce::String& text);

    /** The leading number of a text the way juce::String::getDoubleValue reads it (white space,
        sign, digits, fraction, exponent; reading stops at the first character that does not fit),
        but 0 when there is no number or the number is not finite as a float ("nan", "inf", 1e39,
        an exponent of any length). */
    double readLeadingNumber (const juce::String& text);

    /** Whether the leading integer of a text (white space, an optional '-', digits, as
        juce::String::getIntValue reads it) is not 0, for any length of digits. */
    bool readsAsNonZeroInteger (const juce::String& text);
}
