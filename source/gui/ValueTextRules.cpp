/*
 * Scans the number behind a leading minus and drops the sign if no nonzero digit turns up.
 */
#include "ValueTextRules.h"

namespace ValueTextRules
{
juce::String stripNegativeZeroSign (const juce::String& text)
{
    if (! text.startsWithChar ('-') || text[1] != '0')
        return text;

    for (auto p = text.getCharPointer() + 1; ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        // In "-0.00 dB" the space ends the scan.
        if (c != '.' && c != ',' && ! juce::CharacterFunctions::isDigit (c))
            break;

        if (c != '0' && c != '.' && c != ',')
            return text;
    }

    return text.substring (1);
}
}
