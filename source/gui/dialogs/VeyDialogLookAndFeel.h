#pragma once

#include "gui/VeyGlobalLNF.h"

namespace VeyDialog
{
/** The dialogs' look-and-feel: the embedded typefaces (from VeyGlobalLNF), the grey window
    background, rounded text boxes whose white outline shows only while they hold the keyboard
    focus, the text fields' pop-up menu in the embedded typeface, and no window border or title
    bar. */
class LookAndFeel : public VeyGlobalLNF
{
public:
    /** Sets the window background to UiColours::panelLight. */
    LookAndFeel();

    /** Fills the rounded box (corner 12) in the text editor's background colour. */
    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;

    /** A 2 px white rounded outline (corner 12) while the text editor or a child of it has the
        keyboard focus; nothing otherwise. */
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;

    /** The outline of a focused text box of the given size. */
    static void drawFocusOutline (juce::Graphics& g, int width, int height);

    /** The text field's pop-up menu (cut, copy, paste) in Montserrat: the menu's own font has no
        typeface, and JUCE would resolve it through the host's default look-and-feel. */
    juce::Font getPopupMenuFont() override;

    /** Draws nothing. */
    void drawResizableWindowBorder (juce::Graphics&, int, int, const juce::BorderSize<int>&, juce::ResizableWindow&) override {}

    /** Draws nothing. */
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int, const juce::Image*, bool) override {}
};
}
