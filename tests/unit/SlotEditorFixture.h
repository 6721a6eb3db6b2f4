#pragma once

#include "EditorFixture.h"

#include "DialogTestSupport.h"
#include "EditorDriver.h"
#include "XWindowTree.h"
#include "editor/StateClipboard.h"

/** An editor with helpers for the A/B, state-menu and command tests: filling the slots as the
    first prepareToPlay does, reading a slot's stored values, the state menu's rows, clicks that
    go through the buttons' own click path, and the button flash. The state clipboard is emptied
    before and after each test (it is shared by the whole process). */
class SlotEditorFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        StateClipboard::getInstance().clear();
        EditorFixture::SetUp();
    }

    void TearDown() override
    {
        EditorFixture::TearDown();
        StateClipboard::getInstance().clear();
    }

    /** Fills both slots with the live state, as a host's first prepareToPlay does. */
    static void fillSlots (RyxAudioProcessor& p) { p.prepareToPlay (48000.0, 512); }

    /** A plain parameter value stored in a slot (the live values for the live slot); NaN when
        the slot holds no acceptable snapshot or no such parameter. */
    static float slotValue (RyxAudioProcessor& p, int slot, const char* id)
    {
        juce::ValueTree tree;

        if (p.getSlotState (slot, tree))
            for (const auto& child : tree)
                if (child.getProperty ("id").toString() == id)
                    return (float) child.getProperty ("value");

        return std::numeric_limits<float>::quiet_NaN();
    }

    static juce::String slotName (const RyxAudioProcessor& p, int slot)
    {
        juce::String a, b;
        p.getSlotPresetNames (a, b);
        return slot == 0 ? a : b;
    }

    /** The open state menu's rows, top to bottom; empty when no menu is open. */
    static std::vector<BarButton*> stateMenuRows (RyxAudioProcessorEditor& e)
    {
        std::vector<BarButton*> rows;

        if (auto* box = e.stateMenu.getComponent())
            for (auto* content : box->getChildren())
                for (auto* c : content->getChildren())
                    if (auto* row = dynamic_cast<BarButton*> (c))
                        rows.push_back (row);

        return rows;
    }

    static juce::StringArray rowTexts (RyxAudioProcessorEditor& e)
    {
        juce::StringArray texts;

        for (auto* row : stateMenuRows (e))
            texts.add (row->getButtonText());

        return texts;
    }

    /** Right-clicks a slot's button (its right-click callback, as BarButton calls it), then
        clicks the menu row with this text through the button's own click path. */
    static void chooseFromStateMenu (RyxAudioProcessorEditor& e, int slot, const juce::String& rowText)
    {
        auto& button = slot == 0 ? e.slotAButton : e.slotBButton;
        ASSERT_TRUE (button.onRightClick != nullptr);
        button.onRightClick ({ juce::Desktop::getInstance().getMainMouseSource(), {}, juce::ModifierKeys::rightButtonModifier,
                               0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &button, &button, juce::Time::getCurrentTime(), {},
                               juce::Time::getCurrentTime(), 1, false });

        for (auto* row : stateMenuRows (e))
            if (row->getButtonText() == rowText)
            {
                row->triggerClick();
                pump (40);
                return;
            }

        FAIL() << "no state-menu row \"" << rowText << "\" in " << rowTexts (e).joinIntoString (", ");
    }

    /** A click on one of the editor's buttons through the button's own click path. */
    static void click (juce::Button& button)
    {
        button.triggerClick();
        pump (30);
    }

    /** A flash under way over this component, in its colour. */
    static ::testing::AssertionResult flashing (const RyxAudioProcessorEditor& e, const juce::Component& over,
                                                juce::uint32 colour, float peak, int repeats)
    {
        const auto& overlay = e.buttonFlashOverlay;

        if (! overlay.isVisible())
            return ::testing::AssertionFailure() << "no flash is showing";

        if (overlay.getParentComponent() != over.getParentComponent() || overlay.getBounds() != over.getBounds())
            return ::testing::AssertionFailure() << "the flash is over " << overlay.getBounds().toString()
                                                 << " instead of " << over.getBounds().toString();

        if (overlay.fillColour.getARGB() != colour || std::abs (overlay.peakAlpha - peak) > 1.0e-6f || overlay.repeatsLeft != repeats)
            return ::testing::AssertionFailure() << "flash colour " << overlay.fillColour.toString() << ", peak "
                                                 << overlay.peakAlpha << ", repeats " << overlay.repeatsLeft;

        return ::testing::AssertionSuccess();
    }

    /** Lets a running flash end (through the editor's own animation step) so the next can be seen. */
    void endFlash()
    {
        for (int i = 0; i < 8 && editor->buttonFlashOverlay.isVisible(); ++i)
            editor->tickAnimations (editor->buttonFlashOverlay.phaseStartMs + 1000);
    }

    static constexpr juce::uint32 white = 0xffffffff, red = 0xffb84444;
};

/** The same editor in a focused window of its own, for real X pointer and key events and for
    the change messages that reach the editor only while it is showing. */
class ShownSlotEditorFixture : public SlotEditorFixture
{
protected:
    void SetUp() override
    {
        SlotEditorFixture::SetUp();

        if (! DialogTest::haveDisplay())
            return;

        editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        editor->setTopLeftPosition (60, 60);
        editor->setVisible (true);
        DialogTest::pumpUntil ([this] { return editor->isShowing(); });

        if (auto* peer = editor->getPeer())
        {
            DialogTest::pumpUntil ([peer] { peer->grabFocus(); return peer->isFocused(); });
            waitFor ([this] { return editor->hasKeyboardFocus (true); }, 2000);
        }
    }

    void TearDown() override
    {
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();

        SlotEditorFixture::TearDown();
    }

    bool ready() const { return editor->getPeer() != nullptr && editor->getPeer()->isFocused(); }

    unsigned long window() const { return (unsigned long) (juce::pointer_sized_uint) editor->getPeer()->getNativeHandle(); }

    /** Runs the message loop until the condition holds, waking the window so that it reads the X
        events already queued for it. The wake goes through a connection of its own that ignores
        X errors, so a window going away cannot end the run. */
    bool waitFor (const std::function<bool()>& condition, int timeoutMs = 3000)
    {
        return DialogTest::pumpUntil ([&]
                                      {
                                          if (editor->getPeer() != nullptr)
                                              XWindowTree::wake (window());
                                          return condition();
                                      }, timeoutMs);
    }
};

/** Skips a shown test without a display; fails it when the window did not get the focus or
    xdotool is missing. */
#define RYX_SHOWN_EDITOR_READY()                                                                     \
    if (! DialogTest::haveDisplay())                                                                 \
        GTEST_SKIP() << "needs a display (tools/test.sh runs under Xvfb)";                           \
    ASSERT_TRUE (ready()) << "the editor's window did not get the keyboard focus";                   \
    ASSERT_TRUE (EditorDriver::hasTool ("xdotool")) << "tools/install-deps.sh installs xdotool"
