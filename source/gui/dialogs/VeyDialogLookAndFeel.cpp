/*
 * Paints the dialogs' text boxes as rounded fills with an outline that depends on the focus, and
 * supplies the window colour and the menu font.
 */
#include "gui/dialogs/VeyDialogLookAndFeel.h"

#include "gui/UiColours.h"
#include "gui/UiFonts.h"

namespace VeyDialog
{
LookAndFeel::LookAndFeel()
{
    setColour (juce::ResizableWindow::backgroundColourId, juce::Colour::fromString (UiColours::panelLight));
}

juce::Font LookAndFeel::getPopupMenuFont()
{
    return UiFonts::regular (17.0f);
}

void LookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // The colour is looked up through the editor, so one set on a single field takes precedence
    // over the look-and-feel's.
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height), 12.0f);
}

void LookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (editor.hasKeyboardFocus (true))
        drawFocusOutline (g, width, height);
}

void LookAndFeel::drawFocusOutline (juce::Graphics& g, int width, int height)
{
    juce::Path outline;
    // The path runs along the middle of the stroke: for a width of 100 it goes from 0.5 to 99.5.
    outline.addRoundedRectangle (0.5f, 0.5f, static_cast<float> (width) - 1.0f, static_cast<float> (height) - 1.0f, 12.0f);
    g.setColour (juce::Colours::white);
    g.strokePath (outline, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
}
