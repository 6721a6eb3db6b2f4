#pragma once

#include "gui/BarButton.h"
#include "gui/dialogs/DialogLayout.h"
#include "gui/dialogs/VeyDialogTextEditor.h"
#include "gui/dialogs/VeyModalContent.h"

namespace VeyDialog
{
/** The text input box, 480 x 384: brand and title, a message, a text field and the "CONFIRM"
    and "CANCEL" buttons. A single-line field submits on Return; a multi-line one takes Return as
    a line break and confirms only with Ctrl+Return. */
class TextInputContent : public VeyModalContent
{
public:
    TextInputContent (const juce::String& title, const juce::String& message,
                      const juce::String& initialText, bool singleLine);

    /** Plain Return confirms only a single-line field. */
    bool confirmsOnReturn() const override { return singleLine; }

    void resized() override;

    /** Called (one message after the key) by Return in a single-line field. */
    std::function<void()> onSubmit;

    juce::Label brandLabel, titleLabel, messageLabel;
    VeyDialogTextEditor textEditor;
    BarButton confirmButton, cancelButton;
    const bool singleLine;

protected:
    /** Puts every child where the layout says. */
    void applyLayout (const DialogLayout& layout);
};
}
