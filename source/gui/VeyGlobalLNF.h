#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Base look-and-feel of the dialogs and the preset callout: JUCE's default dark V4 scheme, with
    every font routed to the embedded typefaces.

    JUCE resolves a font that has no typeface of its own through the default look-and-feel only,
    so this routing reaches such fonts while a VeyGlobalLNF is the default; the toolkit's own text
    is drawn in UiFonts' fonts, which carry their typeface already. */
class VeyGlobalLNF : public juce::LookAndFeel_V4
{
public:
    /** UiFonts::findTypefaceForFont, or Montserrat Medium when that gives none. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
};
