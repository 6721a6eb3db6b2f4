#pragma once

#include "gui/BarButton.h"
#include "gui/dialogs/VeyModalContent.h"

namespace VeyDialog
{
/** The message and confirmation box, 480 x 180: brand and title, a message, and a confirm and
    a cancel button. An empty cancel text hides the cancel button, which makes a message box. */
class ConfirmContent : public VeyModalContent
{
public:
    /** Empty button texts become "OK" and "CANCEL"; the buttons show their texts in upper case. */
    ConfirmContent (const juce::String& title, const juce::String& message,
                    const juce::String& confirmText, const juce::String& cancelText);

    void resized() override;

    juce::Label brandLabel, titleLabel, messageLabel;
    BarButton confirmButton, cancelButton;
};
}
