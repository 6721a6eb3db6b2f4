#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace VeyDialog
{
/**
    Whatever shows embedded dialogs: a component that owns a stack of full-size dialog
    components, the last one pushed on top with the keyboard focus.

    The dialog functions (showModal and the show functions built on it) take one of these and
    know nothing else about the component behind it; a dialog's completion reaches it again
    through a weak reference, so a dialog closes wherever it is shown, and does nothing once its
    stack is gone. EmbeddedDialogStack is the implementation the editor uses; tests use their
    own.
*/
class DialogStack
{
public:
    virtual ~DialogStack() = default;

    /** Takes ownership of a dialog and shows it on top with the keyboard focus. Message thread
        only: anywhere else the dialog is deleted without being shown. */
    virtual void pushEmbeddedDialog (std::unique_ptr<juce::Component> dialog) = 0;

    /** Removes and deletes a dialog wherever it stands in the stack, then re-establishes the
        top. Callable from any thread: off the message thread the removal is posted there, and
        dropped when the stack or the dialog is gone by then. A component that is not on the
        stack is left alone. */
    virtual void removeEmbeddedDialog (juce::Component* dialog) = 0;

    /** Recounts the stack and brings its top dialog to front with the keyboard focus. */
    virtual void updateTopEmbeddedDialog() = 0;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (DialogStack)
};
}
