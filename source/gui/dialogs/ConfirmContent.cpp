/*
 * Builds the labels and buttons once in the constructor and leaves their positions to
 * confirmLayout. The closing setSize triggers resized, which reads the cancel button's visibility,
 * so that has to be settled before it.
 */
#include "gui/dialogs/ConfirmContent.h"

#include "gui/UiFonts.h"
#include "gui/dialogs/DialogLayout.h"

namespace VeyDialog
{
namespace
{
juce::String orDefault (const juce::String& text, const char* fallback)
{
    return text.isEmpty() ? juce::String (fallback) : text;
}
}

ConfirmContent::ConfirmContent (const juce::String& title, const juce::String& message,
                                const juce::String& confirmText, const juce::String& cancelText)
    : confirmButton (orDefault (confirmText, "OK"), UiFonts::regular (16.0f)),
      cancelButton (orDefault (cancelText, "CANCEL"), UiFonts::regular (16.0f))
{
    setUpLabels (brandLabel, titleLabel, messageLabel, title, message);

    for (auto* label : { &brandLabel, &titleLabel, &messageLabel })
        addAndMakeVisible (*label);

    addAndMakeVisible (confirmButton);
    addAndMakeVisible (cancelButton);

    confirmButton.setButtonText (orDefault (confirmText, "OK").toUpperCase());
    cancelButton.setButtonText (orDefault (cancelText, "CANCEL").toUpperCase());
    setDialogButtonStyle (confirmButton);
    setDialogButtonStyle (cancelButton);

    // Tests the raw argument, since the button's own text has already been defaulted to "CANCEL".
    // It must follow addAndMakeVisible, which would show the button again.
    if (cancelText.isEmpty())
        cancelButton.setVisible (false);

    setSize (480, 180);
}

void ConfirmContent::resized()
{
    // A hidden cancel button still gets bounds; its visibility only moves the confirm button.
    const auto layout = confirmLayout (getWidth(), getHeight(), brandTextWidth(), cancelButton.isVisible());

    brandLabel.setBounds (layout.brandLabel);
    titleLabel.setBounds (layout.titleLabel);
    messageLabel.setBounds (layout.messageLabel);
    confirmButton.setBounds (layout.confirmButton);
    cancelButton.setBounds (layout.cancelButton);
}
}
