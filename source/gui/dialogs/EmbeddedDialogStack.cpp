#include "gui/dialogs/EmbeddedDialogStack.h"

#include <algorithm>

namespace VeyDialog
{
EmbeddedDialogStack::EmbeddedDialogStack (juce::Component& ownerComponent)
    : owner (ownerComponent), selfReference (this)
{
}

EmbeddedDialogStack::~EmbeddedDialogStack()
{
    // The owner normally empties the stack in its own destructor, while its members still exist;
    // this is the fallback for one that did not.
    clearEmbeddedDialogs();
}

void EmbeddedDialogStack::pushEmbeddedDialog (std::unique_ptr<juce::Component> dialog)
{
    if (dialog == nullptr || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    owner.addAndMakeVisible (*dialog, -1);
    embeddedDialogs.push_back (std::move (dialog));
    updateTopEmbeddedDialog();
}

void EmbeddedDialogStack::removeEmbeddedDialog (juce::Component* dialog)
{
    if (dialog == nullptr || juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;

    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        // Both weak holders already exist (the stack's since construction, the dialog's since it
        // was pushed and became the top), so building these copies here races with nothing.
        juce::MessageManager::callAsync ([stack = selfReference,
                                          target = juce::Component::SafePointer<juce::Component> (dialog)]
                                         {
                                             if (auto* s = stack.get())
                                                 if (auto* d = target.getComponent())
                                                     s->removeEmbeddedDialog (d);
                                         });
        return;
    }

    const auto entry = std::find_if (embeddedDialogs.begin(), embeddedDialogs.end(),
                                     [dialog] (const auto& d) { return d.get() == dialog; });

    if (entry == embeddedDialogs.end())
        return;

    // Take the entry out before deleting the dialog, so nothing the deletion triggers finds it
    // on the stack any more.
    auto removed = std::move (*entry);
    embeddedDialogs.erase (entry);
    owner.removeChildComponent (removed.get());
    removed.reset();

    updateTopEmbeddedDialog();
}

void EmbeddedDialogStack::updateTopEmbeddedDialog()
{
    recordedCount = static_cast<int> (embeddedDialogs.size());
    recordedTop = embeddedDialogs.empty() ? nullptr : embeddedDialogs.back().get();
    bringTopEmbeddedDialogToFront();
}

void EmbeddedDialogStack::bringTopEmbeddedDialogToFront()
{
    if (recordedCount <= 0)
        return;

    auto* top = recordedTop.getComponent();

    if (top == nullptr)
        return;

    top->setBounds (owner.getLocalBounds());
    top->toFront (false);

    if (! top->hasKeyboardFocus (true))
        top->grabKeyboardFocus();
}

void EmbeddedDialogStack::clearEmbeddedDialogs()
{
    if (juce::MessageManager::existsAndIsLockedByCurrentThread())
    {
        // Move the dialogs out first: deleting one may run code that asks the stack.
        auto dialogs = std::move (embeddedDialogs);
        embeddedDialogs.clear();
        dialogs.clear();
        updateTopEmbeddedDialog();
        return;
    }

    recordedTop = nullptr;
    embeddedDialogs.clear();
    recordedCount = 0;
}
}
