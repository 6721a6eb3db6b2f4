/*
 * Builds a dialog body with a title, a message, a text field and two buttons, for one line or
 * several. The constructor configures the children and sizes the component last, which triggers
 * the layout. Placement is computed by a layout function and applied by applyLayout, so a derived
 * class can supply other bounds for the same children.
 */
#include "gui/dialogs/TextInputContent.h"

#include "gui/UiColours.h"
#include "gui/UiFonts.h"
#include "gui/dialogs/DialogLayout.h"

namespace VeyDialog
{
TextInputContent::TextInputContent (const juce::String& title, const juce::String& message,
                                    const juce::String& initialText, bool isSingleLine)
    : confirmButton ("CONFIRM", UiFonts::regular (16.0f)),
      cancelButton ("CANCEL", UiFonts::regular (16.0f)),
      singleLine (isSingleLine)
{
    setUpLabels (brandLabel, titleLabel, messageLabel, title, message);

    for (auto* label : { &brandLabel, &titleLabel, &messageLabel })
        addAndMakeVisible (*label);

    addAndMakeVisible (textEditor);
    // The second argument is word wrap, so a single-line field neither wraps nor, with the next
    // call, takes line breaks.
    textEditor.setMultiLine (! singleLine, ! singleLine);
    textEditor.setReturnKeyStartsNewLine (! singleLine);
    textEditor.setPopupMenuEnabled (true);
    // Keeps Escape and Return in the field instead of passing them on to parent components.
    textEditor.setEscapeAndReturnKeysConsumed (true);
    // Must come before setText, because a text editor applies its font to text added later.
    textEditor.setFont (UiFonts::regular (16.0f));
    textEditor.setJustification (juce::Justification::centred);
    textEditor.setText (initialText, true);

    const auto white = juce::Colours::white;
    textEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour::fromString (UiColours::panelDark));
    textEditor.setColour (juce::TextEditor::textColourId, white);
    textEditor.setColour (juce::TextEditor::highlightedTextColourId, white);
    textEditor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    textEditor.setColour (juce::TextEditor::highlightColourId, juce::Colour (UiColours::accent).withAlpha (static_cast<juce::uint8> (0x42)));
    textEditor.setColour (juce::CaretComponent::caretColourId, juce::Colour (UiColours::accent));
    textEditor.setColour (juce::ScrollBar::thumbColourId, white.withAlpha (static_cast<juce::uint8> (0x80)));
    textEditor.setColour (juce::ScrollBar::trackColourId, juce::Colour::fromString (UiColours::panel));

    // In the multi-line form Return starts a new line, so submitting by key is left out. onSubmit
    // is tested at the key press, so it may be assigned after construction or stay empty.
    if (singleLine)
        textEditor.onReturnPressed = [this]
        {
            if (onSubmit)
                onSubmit();
        };

    addAndMakeVisible (confirmButton);
    addAndMakeVisible (cancelButton);
    setDialogButtonStyle (confirmButton);
    setDialogButtonStyle (cancelButton);

    // During construction this calls the resized() of this class, not a derived override, so a
    // derived class with its own layout has to set a size again.
    setSize (480, 384);
}

void TextInputContent::resized()
{
    applyLayout (textInputLayout (getWidth(), getHeight(), brandTextWidth(), singleLine));
}

void TextInputContent::applyLayout (const DialogLayout& layout)
{
    brandLabel.setBounds (layout.brandLabel);
    titleLabel.setBounds (layout.titleLabel);
    messageLabel.setBounds (layout.messageLabel);
    textEditor.setBounds (layout.textEditor);
    confirmButton.setBounds (layout.confirmButton);
    cancelButton.setBounds (layout.cancelButton);
}
}
