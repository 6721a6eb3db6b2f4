/*
 * Adapts the single-line text dialog to a preset name by giving it a smaller message font, size
 * and layout.
 */
#include "gui/dialogs/PresetNameContent.h"

#include "gui/UiFonts.h"
#include "gui/dialogs/DialogLayout.h"

namespace VeyDialog
{
PresetNameContent::PresetNameContent (const juce::String& title, const juce::String& message,
                                      const juce::String& initialText)
    : TextInputContent (title, message, initialText, true)
{
    messageLabel.setFont (UiFonts::regular (15.0f));
    // The base constructor laid the dialog out at its own size; this second sizing reaches the
    // override below.
    setSize (480, 192);
}

void PresetNameContent::resized()
{
    applyLayout (presetNameLayout (getWidth(), getHeight(), brandTextWidth()));
}
}
