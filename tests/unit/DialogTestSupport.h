#pragma once

#include <gtest/gtest.h>

#include "gui/dialogs/EmbeddedDialogStack.h"

#include <functional>

/** Test fixtures for the embedded dialogs: a stack owner in place of the editor, message-loop
    pumping, and a real window for focus, keys and clicks (under Xvfb). */
namespace DialogTest
{
/** Runs the message loop for about the given time. */
inline void pump (int milliseconds = 20)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Runs the message loop until the condition holds or the time is up; returns the condition. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (! condition() && juce::Time::getMillisecondCounter() < end)
        pump (2);

    return condition();
}

/** Records the keys that reach it; stands for the editor's shortcut listener. */
struct KeyRecorder : juce::KeyListener
{
    bool keyPressed (const juce::KeyPress& key, juce::Component*) override
    {
        keys.add (key);
        return false;
    }

    juce::Array<juce::KeyPress> keys;
};

/** A component that owns an embedded-dialog stack the way the editor does: deriving from it and
    emptying it in its own destructor. */
class StackOwner : public juce::Component,
                   public VeyDialog::EmbeddedDialogStack
{
public:
    StackOwner() : EmbeddedDialogStack (static_cast<juce::Component&> (*this))
    {
        setSize (512, 528);
        setWantsKeyboardFocus (true);
        addKeyListener (&shortcuts);
    }

    ~StackOwner() override
    {
        clearEmbeddedDialogs();
        removeKeyListener (&shortcuts);
    }

    KeyRecorder shortcuts;
};

/** Makes JUCE read the X events already waiting for the window (see DialogTestSupport.cpp). */
void wakeWindow (juce::ComponentPeer& peer);

/** True when a display is there to show windows on (tools/test.sh runs under Xvfb). */
inline bool haveDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/** A StackOwner shown in a real window that holds the keyboard focus. Tests that use it skip
    themselves without a display. */
class ShownOwner
{
public:
    ShownOwner()
    {
        if (! haveDisplay())
            return;

        owner->setVisible (true);
        owner->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        pumpUntil ([this] { return owner->isShowing(); });

        // The window takes the focus only once it is mapped, so keep asking until it has it.
        // JUCE hands the focus to the owner when it reads the window's focus-in event; once the
        // owner has it, that event is behind us and cannot take the focus back from a dialog.
        if (auto* peer = owner->getPeer())
        {
            pumpUntil ([peer]
                       {
                           peer->grabFocus();
                           return peer->isFocused();
                       });
            pumpUntil ([this, peer]
                       {
                           wakeWindow (*peer);
                           return owner->hasKeyboardFocus (false);
                       });
        }
    }

    ~ShownOwner()
    {
        if (owner != nullptr && owner->isOnDesktop())
            owner->removeFromDesktop();
    }

    /** Whether the window came up focused, so that focus and key tests can run. */
    bool ready() const
    {
        return owner->getPeer() != nullptr && owner->getPeer()->isFocused() && owner->hasKeyboardFocus (false);
    }

    /** A key as the window system delivers it: to the focused component, then up its parents. */
    bool press (const juce::KeyPress& key) { return owner->getPeer()->handleKeyPress (key); }

    /** A left click at the centre of a component, through the window's mouse events. */
    void click (juce::Component& target)
    {
        auto* peer = owner->getPeer();
        const auto at = peer->getComponent().getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        auto time = juce::Time::currentTimeMillis();

        for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    time += 20);
    }

    std::unique_ptr<StackOwner> owner = std::make_unique<StackOwner>();
};

/** Skips a test that needs a window without a display; fails it when the window is there but
    did not get the keyboard focus. */
#define SKIP_WITHOUT_FOCUSED_WINDOW(shown)                                  \
    if (! DialogTest::haveDisplay())                                        \
        GTEST_SKIP() << "needs a display (tools/test.sh runs under Xvfb)";  \
    ASSERT_TRUE ((shown).ready()) << "the test window did not get the keyboard focus"
}
