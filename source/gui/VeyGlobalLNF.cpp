/*
 * Answers JUCE's typeface lookups from UiFonts, with Montserrat Medium as second choice.
 */
#include "VeyGlobalLNF.h"

#include "UiFonts.h"

juce::Typeface::Ptr VeyGlobalLNF::getTypefaceForFont (const juce::Font& font)
{
    if (auto typeface = UiFonts::findTypefaceForFont (font))
        return typeface;

    return UiFonts::getMediumTypeface();
}
