#pragma once

#include "gui/dialogs/VeyModalContent.h"

#include <functional>
#include <memory>

namespace VeyDialog
{
/** The full-size overlay that shows one dialog content: a half-transparent black backdrop that
    takes every click, the content centred on it, Escape and Return answered through onClose one
    message after the key. Lives on a dialog stack, which deletes it. */
class EmbeddedDialogHost : public juce::Component,
                           private juce::Timer
{
public:
    /** Takes ownership of the content and the completion; starts the 16 ms content tick. */
    EmbeddedDialogHost (std::unique_ptr<VeyModalContent> content, std::function<void (int)> onClose);

    /** Stops the tick and lets go of the content's look-and-feel before deleting the content. */
    ~EmbeddedDialogHost() override;

    /** Posts onClose with the result; the host itself never removes anything. */
    void close (int result);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Escape (any modifiers) closes with 0; Return closes with 1 when the content confirms on
        Return or Ctrl is held; every other key passes on. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** The dialog content. */
    std::unique_ptr<VeyModalContent> content;

    /** The completion to run with a result. */
    std::function<void (int)> onClose;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmbeddedDialogHost)
};
}
