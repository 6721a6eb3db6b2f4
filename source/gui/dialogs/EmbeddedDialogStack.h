#pragma once

#include "gui/dialogs/DialogStack.h"

#include <memory>
#include <vector>

namespace VeyDialog
{
/**
    The embedded-dialog stack of a component: the dialogs in the order they were pushed, the
    last one on top, each covering the whole owner and owned by the stack while it is shown.

    How the editor uses it: derive from it after juce::AudioProcessorEditor and construct it with
    the editor itself,

        class RyxAudioProcessorEditor : public juce::AudioProcessorEditor, ...,
                                        public VeyDialog::EmbeddedDialogStack
        RyxAudioProcessorEditor::RyxAudioProcessorEditor (RyxAudioProcessor& p)
            : AudioProcessorEditor (p), EmbeddedDialogStack (static_cast<juce::Component&> (*this))

    so that pushEmbeddedDialog, removeEmbeddedDialog, updateTopEmbeddedDialog,
    embeddedDialogCount and topEmbeddedDialog are the editor's own, and pass the editor (`this`)
    wherever a VeyDialog show function asks for its dialog stack. Then:
    - restackOverlays, restackPanels, the button flashes, the preset-load flash and showStateMenu
      end with bringTopEmbeddedDialogToFront();
    - shouldCloseInfoPanelAt and anything else that asks whether a dialog is open reads
      embeddedDialogCount() > 0;
    - the destructor calls clearEmbeddedDialogs() in its step that forgets menus and dialogs,
      on and off the message thread alike (the stack picks the safe path itself).

    The vector and the two recorded values are touched on the message thread only (or by a
    thread that holds the message-manager lock, when the owner is destroyed there).
*/
class EmbeddedDialogStack : public DialogStack
{
public:
    /** The stack adds its dialogs to owner as children; owner must outlive the stack. */
    explicit EmbeddedDialogStack (juce::Component& owner);

    /** Deletes any dialog still on the stack, without a result (see clearEmbeddedDialogs). */
    ~EmbeddedDialogStack() override;

    /** Adds the dialog as the owner's top child covering it, appends it to the stack and makes it
        the top dialog with the keyboard focus. A null pointer is ignored; off the message
        thread, or without a message manager, the dialog is deleted unshown. */
    void pushEmbeddedDialog (std::unique_ptr<juce::Component> dialog) override;

    /** Removes the first entry holding this dialog from the owner's children and the stack (which
        deletes it), then updateTopEmbeddedDialog. Off the message thread the removal is posted
        and done only when both the stack and the dialog still exist. */
    void removeEmbeddedDialog (juce::Component* dialog) override;

    /** Records the stack's size and its top dialog, then brings that dialog to the front as
        bringTopEmbeddedDialogToFront does. */
    void updateTopEmbeddedDialog() override;

    /** The step that every restack, flash and menu ends with while a dialog is open: the
        recorded top dialog, when there is one and it still exists, covers the owner again and
        comes to the front. It takes the keyboard focus only when neither it nor anything inside
        it holds the focus already, so a dialog's focused text field keeps its focus (taking it
        would turn the next letters typed into the owner's key shortcuts). */
    void bringTopEmbeddedDialogToFront();

    /** Deletes every dialog on the stack without a result. With the message manager locked by
        this thread (the message thread, or a host deleting its editor under the lock) the top is
        then re-established; on any other thread only the records are reset. */
    void clearEmbeddedDialogs();

    /** The stack's size as of the last updateTopEmbeddedDialog: above 0 while a dialog is
        open. */
    int embeddedDialogCount() const noexcept { return recordedCount; }

    /** The top dialog as of the last updateTopEmbeddedDialog; null when the stack is empty or
        that dialog is gone. */
    juce::Component* topEmbeddedDialog() const noexcept { return recordedTop.getComponent(); }

private:
    juce::Component& owner;
    std::vector<std::unique_ptr<juce::Component>> embeddedDialogs;
    int recordedCount = 0;
    juce::Component::SafePointer<juce::Component> recordedTop;

    // Made on the message thread at construction, so that a removal posted from another thread
    // only copies it (an atomic count) instead of creating the weak-reference holder there.
    juce::WeakReference<DialogStack> selfReference;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedDialogStack)
};
}
