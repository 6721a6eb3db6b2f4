#pragma once

#include "gui/VeyGlobalLNF.h"

namespace VeyDialog
{
/** The dialogs' look-and-feel: the embedded typefaces (from VeyGlobalLNF), the grey window
    background, rounded text boxes whose white outline shows only while they hold the keyboard
    focus, and no window border or title bar. */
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

    /** Draws nothing. */
    void drawResizableWindowBorder (juce::Graphics&, int, int, const juce::BorderSize<int>&, juce::ResizableWindow&) override {}

    /** Draws nothing. */
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int, const juce::Image*, bool) override {}
};
}
