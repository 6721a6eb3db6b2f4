/*
 * Wraps one dialog content in an overlay and turns keys into results: keyPressed calls close,
 * which posts the completion to the message queue. Meanwhile the timer hands the current time to
 * the content's tick, and resized recentres the content at its own size.
 */
#include "gui/dialogs/EmbeddedDialogHost.h"

#include "gui/dialogs/DialogLayout.h"

namespace VeyDialog
{
EmbeddedDialogHost::EmbeddedDialogHost (std::unique_ptr<VeyModalContent> contentToShow,
                                        std::function<void (int)> completion)
    : content (std::move (contentToShow)), onClose (std::move (completion))
{
    // The backdrop is half transparent, so JUCE has to keep painting what lies beneath.
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    setMouseClickGrabsKeyboardFocus (false);

    if (content != nullptr)
        addAndMakeVisible (*content);

    setWantsKeyboardFocus (true);
    startTimer (16);
}

EmbeddedDialogHost::~EmbeddedDialogHost()
{
    stopTimer();
    setLookAndFeel (nullptr);
    onClose = nullptr;
    content.reset();
}

void EmbeddedDialogHost::close (int result)
{
    if (! onClose || juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;

    // The lambda holds a copy of the completion and no pointer to the host, so it can still run
    // after the host is deleted, or delete the host itself.
    juce::MessageManager::callAsync ([completion = onClose, result] { completion (result); });
}

void EmbeddedDialogHost::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x80)));
}

void EmbeddedDialogHost::resized()
{
    if (content != nullptr)
        content->setBounds (centredContentBounds (getWidth(), getHeight(), content->getWidth(), content->getHeight()));
}

bool EmbeddedDialogHost::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        close (0);
        return true;
    }

    if (key.getKeyCode() == juce::KeyPress::returnKey
        && content != nullptr
        && (content->confirmsOnReturn() || key.getModifiers().isCtrlDown()))
    {
        close (1);
        return true;
    }

    return false;
}

void EmbeddedDialogHost::timerCallback()
{
    if (content != nullptr)
        content->tick (juce::Time::getMillisecondCounter());
}
}
