/*
 * Paints the panel behind a dialog's content and gives the derived contents shared helpers for
 * labels, buttons and the brand's width.
 */
#include "gui/dialogs/VeyModalContent.h"

#include "gui/BarButton.h"
#include "gui/PanelStyle.h"
#include "gui/UiColours.h"
#include "gui/UiFonts.h"
#include "gui/dialogs/VeyDialog.h"

namespace VeyDialog
{
VeyModalContent::VeyModalContent()
{
    // The rounded corners leave pixels that paint does not cover, so JUCE has to draw what lies
    // behind the content first.
    setOpaque (false);
}

void VeyModalContent::paint (juce::Graphics& g)
{
    auto style = defaultPanelStyle();
    style.cornerRadius = 12.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

namespace
{
// Both the label and its measurement read this one text, so the two cannot drift apart.
const char* const brandText = "Nolvik  |";
}

void VeyModalContent::setUpLabels (juce::Label& brand, juce::Label& title, juce::Label& message,
                                   const juce::String& titleText, const juce::String& messageText)
{
    const auto cream = juce::Colour::fromString (UiColours::cream);

    brand.setText (brandText, juce::dontSendNotification);
    brand.setFont (UiFonts::bold (16.0f));
    brand.setColour (juce::Label::textColourId, cream);
    brand.setJustificationType (juce::Justification::centredLeft);
    // The label is exactly as wide as its text; the usual 5 px side insets would squeeze it.
    brand.setBorderSize ({ 1, 0, 1, 0 });

    title.setText (titleText, juce::dontSendNotification);
    title.setFont (UiFonts::regular (16.0f));
    title.setColour (juce::Label::textColourId, cream);
    title.setJustificationType (juce::Justification::centredLeft);

    message.setText (messageText, juce::dontSendNotification);
    message.setFont (UiFonts::regular (16.0f));
    message.setColour (juce::Label::textColourId, juce::Colours::white);
    message.setJustificationType (juce::Justification::centred);
}

void VeyModalContent::setDialogButtonStyle (BarButton& button)
{
    button.filledStyle = true;
    button.accentHover = true;
    button.darkOutline = false;
    button.forceLightText = true;
    // Comes after the four flags, so that a button already on screen is redrawn with all of them.
    button.repaint();
}

int VeyModalContent::brandTextWidth()
{
    // The font must stay the one setUpLabels gives the brand label, or the width no longer fits
    // the text. It is rounded up: 61.2 px gives 62.
    return measureTextWidth (brandText, UiFonts::bold (16.0f));
}
}
