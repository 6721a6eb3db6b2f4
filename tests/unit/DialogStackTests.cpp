// The embedded-dialog stack: order, removal from anywhere and from other threads, the top
// dialog kept in front, and the focus rule.
#include "DialogTestSupport.h"

#include <thread>

using DialogTest::StackOwner;

namespace
{
using Watch = juce::Component::SafePointer<juce::Component>;

/** Pushes a plain component named name and returns a weak pointer to it. */
Watch push (VeyDialog::EmbeddedDialogStack& stack, const juce::String& name)
{
    auto dialog = std::make_unique<juce::Component> (name);
    dialog->setWantsKeyboardFocus (true);
    Watch watch (dialog.get());
    stack.pushEmbeddedDialog (std::move (dialog));
    return watch;
}

juce::Component* topChild (juce::Component& owner)
{
    return owner.getChildComponent (owner.getNumChildComponents() - 1);
}
}

TEST (EmbeddedDialogStack, PushesAndRemovesInOrderFromAnywhereInTheStack)
{
    StackOwner owner;
    juce::Component other;
    owner.addAndMakeVisible (other);

    const auto first = push (owner, "first");
    const auto second = push (owner, "second");
    const auto third = push (owner, "third");

    EXPECT_EQ (owner.embeddedDialogCount(), 3);
    EXPECT_EQ (owner.topEmbeddedDialog(), third.getComponent());
    EXPECT_EQ (topChild (owner), third.getComponent());

    for (auto* d : { first.getComponent(), second.getComponent(), third.getComponent() })
    {
        EXPECT_EQ (d->getParentComponent(), &owner);
        EXPECT_TRUE (d->isVisible());
        EXPECT_EQ (d->getBounds(), owner.getLocalBounds());
    }

    // The middle one goes; the top stays.
    owner.removeEmbeddedDialog (second);
    EXPECT_EQ (second.getComponent(), nullptr);
    EXPECT_EQ (owner.embeddedDialogCount(), 2);
    EXPECT_EQ (owner.topEmbeddedDialog(), third.getComponent());

    // Components the stack does not hold, and null, change nothing.
    owner.removeEmbeddedDialog (&other);
    owner.removeEmbeddedDialog (nullptr);
    EXPECT_EQ (other.getParentComponent(), &owner);
    EXPECT_EQ (owner.embeddedDialogCount(), 2);

    // The top goes; the one below becomes the top.
    owner.removeEmbeddedDialog (third);
    EXPECT_EQ (third.getComponent(), nullptr);
    EXPECT_EQ (owner.embeddedDialogCount(), 1);
    EXPECT_EQ (owner.topEmbeddedDialog(), first.getComponent());

    owner.removeEmbeddedDialog (first);
    EXPECT_EQ (owner.embeddedDialogCount(), 0);
    EXPECT_EQ (owner.topEmbeddedDialog(), nullptr);
    EXPECT_EQ (owner.getNumChildComponents(), 1);
}

TEST (EmbeddedDialogStack, RestackBringsTheTopDialogBackAboveNewerChildren)
{
    StackOwner owner;
    const auto lower = push (owner, "lower");
    const auto top = push (owner, "top");

    // Something the owner shows later (a flash, a panel, a menu) lands above the dialog...
    juce::Component flash;
    owner.addAndMakeVisible (flash);
    ASSERT_EQ (topChild (owner), &flash);

    // ...until the restack step puts the top dialog, covering the owner, back in front.
    top->setBounds (0, 0, 10, 10);
    owner.bringTopEmbeddedDialogToFront();
    EXPECT_EQ (topChild (owner), top.getComponent());
    EXPECT_EQ (top->getBounds(), owner.getLocalBounds());

    // With no dialog open it leaves the order alone.
    owner.removeEmbeddedDialog (top);
    owner.removeEmbeddedDialog (lower);
    owner.addAndMakeVisible (flash);
    owner.bringTopEmbeddedDialogToFront();
    EXPECT_EQ (topChild (owner), &flash);
}

TEST (EmbeddedDialogStack, RemovalFromAnotherThreadHappensOnTheMessageThread)
{
    StackOwner owner;
    const auto lower = push (owner, "lower");
    const auto top = push (owner, "top");

    std::thread other ([&owner, dialog = lower.getComponent()] { owner.removeEmbeddedDialog (dialog); });
    other.join();

    // Posted, not done on the calling thread.
    EXPECT_NE (lower.getComponent(), nullptr);
    EXPECT_EQ (owner.embeddedDialogCount(), 2);

    EXPECT_TRUE (DialogTest::pumpUntil ([&] { return lower == nullptr; }));
    EXPECT_EQ (owner.embeddedDialogCount(), 1);
    EXPECT_EQ (owner.topEmbeddedDialog(), top.getComponent());
}

TEST (EmbeddedDialogStack, RemovalPostedFromAnotherThreadIsDroppedOnceTheOwnerIsGone)
{
    auto owner = std::make_unique<StackOwner>();
    const auto dialog = push (*owner, "dialog");

    std::thread other ([stack = owner.get(), d = dialog.getComponent()] { stack->removeEmbeddedDialog (d); });
    other.join();

    owner.reset();
    EXPECT_EQ (dialog.getComponent(), nullptr);
    DialogTest::pump();  // the posted removal finds neither stack nor dialog, and does nothing
}

TEST (EmbeddedDialogStack, PushOffTheMessageThreadDeletesTheDialogUnshown)
{
    StackOwner owner;
    auto dialog = std::make_unique<juce::Component>();
    const Watch watch (dialog.get());

    std::thread other ([&owner, &dialog] { owner.pushEmbeddedDialog (std::move (dialog)); });
    other.join();

    EXPECT_EQ (watch.getComponent(), nullptr);
    EXPECT_EQ (owner.embeddedDialogCount(), 0);
    EXPECT_EQ (owner.getNumChildComponents(), 0);
}

TEST (EmbeddedDialogStack, OwnerDestroyedOffTheMessageThreadDeletesItsDialogs)
{
    // JUCE's Linux VST3 wrapper deletes the editor on another thread holding the message-manager
    // lock; other hosts may not lock at all. Either way the dialogs go with the owner.
    for (const bool locked : { true, false })
    {
        SCOPED_TRACE (locked ? "with the message-manager lock" : "without a lock");
        auto owner = std::make_unique<StackOwner>();
        const auto lower = push (*owner, "lower");
        const auto top = push (*owner, "top");

        std::atomic<bool> done { false };
        std::thread other ([&]
                           {
                               if (locked)
                               {
                                   const juce::MessageManagerLock lock;
                                   owner.reset();
                               }
                               else
                               {
                                   owner.reset();
                               }

                               done = true;
                           });

        // The lock is granted by the message thread, so keep it dispatching.
        DialogTest::pumpUntil ([&] { return done.load(); }, 5000);
        other.join();

        EXPECT_EQ (lower.getComponent(), nullptr);
        EXPECT_EQ (top.getComponent(), nullptr);
    }
}

TEST (EmbeddedDialogStackShown, TopDialogTakesTheFocusAndGivesItBackWhenRemoved)
{
    DialogTest::ShownOwner shown;
    SKIP_WITHOUT_FOCUSED_WINDOW (shown);
    auto& owner = *shown.owner;

    const auto first = push (owner, "first");
    EXPECT_TRUE (first->hasKeyboardFocus (false));

    const auto second = push (owner, "second");
    EXPECT_TRUE (second->hasKeyboardFocus (false));

    // Removing the lower one leaves the top in place and focused.
    const auto third = push (owner, "third");
    owner.removeEmbeddedDialog (second);
    EXPECT_TRUE (third->hasKeyboardFocus (false));

    // Removing the top gives the focus back to the one below.
    owner.removeEmbeddedDialog (third);
    EXPECT_TRUE (first->hasKeyboardFocus (false));
}

TEST (EmbeddedDialogStackShown, RestackLeavesTheFocusWhereItIsInsideTheTopDialog)
{
    DialogTest::ShownOwner shown;
    SKIP_WITHOUT_FOCUSED_WINDOW (shown);
    auto& owner = *shown.owner;

    // A dialog with a text field that holds the focus, as the preset-name dialog has.
    auto dialog = std::make_unique<juce::Component>();
    dialog->setWantsKeyboardFocus (true);
    juce::TextEditor field;
    dialog->addAndMakeVisible (field);
    field.setBounds (10, 10, 200, 30);
    owner.pushEmbeddedDialog (std::move (dialog));
    field.grabKeyboardFocus();
    ASSERT_TRUE (field.hasKeyboardFocus (false));

    // A flash or panel comes to the front; the restack step brings the dialog back.
    juce::Component flash;
    owner.addAndMakeVisible (flash);
    owner.bringTopEmbeddedDialogToFront();
    owner.updateTopEmbeddedDialog();

    EXPECT_TRUE (field.hasKeyboardFocus (false));

    // So a typed letter lands in the field, not in the owner's shortcuts.
    shown.press (juce::KeyPress ('c', {}, 'c'));
    EXPECT_EQ (field.getText(), "c");
    EXPECT_TRUE (owner.shortcuts.keys.isEmpty());
}
