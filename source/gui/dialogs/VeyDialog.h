#pragma once

#include "gui/dialogs/DialogStack.h"
#include "gui/dialogs/VeyModalContent.h"

#include <atomic>
#include <functional>
#include <memory>

/** The plug-in's modal dialogs, drawn inside a dialog stack (the editor) rather than as windows.

    A show function builds a content and hands it to showModal, which wraps it in an
    EmbeddedDialogHost, pushes the host onto the stack and wires the content's buttons and keys
    to the dialog's finish. The first finish reports the result (1 confirmed, 0 cancelled) once,
    on the message thread, while the dialog is still on the stack, and then removes the dialog; a
    dialog opened by the result callback therefore stays on top. Nothing is reported once the
    stack or the dialog is gone. Everything here is called on the message thread. */
namespace VeyDialog
{
/** A dialog's finish: 1 confirms, 0 cancels; every call after the first is ignored. */
using Finish = std::function<void (int result)>;

/** Wires a content to its host and finish (buttons, focus, look-and-feel). */
using AttachStep = std::function<void (VeyModalContent* content, juce::Component* host, const Finish& finish)>;

/** Reports a result; runs while the content still exists, so it can read the typed text. */
using ResultStep = std::function<void (VeyModalContent* content, int result)>;

/** What a dialog's finish reports to. It does not own the dialog. */
struct Completion
{
    /** Set by the first finish; shared by every copy of the dialog's finish. */
    std::shared_ptr<std::atomic<bool>> done;
    juce::WeakReference<DialogStack> editor;
    juce::Component::SafePointer<juce::Component> host;
    /** Valid while the host lives: the host owns it. */
    VeyModalContent* content = nullptr;
    ResultStep onFinished;
};

/** Shows a content on the stack and returns at once; the result arrives through onFinished.
    With a null stack or content, or off the message thread, the content is deleted and nothing
    is shown or reported. */
void showModal (DialogStack* editor, std::unique_ptr<VeyModalContent> content, AttachStep attach, ResultStep onFinished);

/** A message or confirmation box (ConfirmContent). An empty cancel text gives one button,
    labelled with the confirm text or "OK". */
void showConfirm (DialogStack* editor, const juce::String& title, const juce::String& message,
                  const juce::String& confirmText, const juce::String& cancelText,
                  std::function<void (int result)> callback);

/** The single-line preset-name input (PresetNameContent); the callback gets the result and the
    text in the field. */
void showPresetName (DialogStack* editor, const juce::String& title, const juce::String& message,
                     const juce::String& initialText, std::function<void (int result, juce::String text)> callback);

/** The multi-line text input (TextInputContent); Return makes a new line, Ctrl+Return confirms. */
void showTextInput (DialogStack* editor, const juce::String& title, const juce::String& message,
                    const juce::String& initialText, std::function<void (int result, juce::String text)> callback);

/** Attach step of a ConfirmContent: buttons to finish, the host to the content's look-and-feel. */
void attachConfirmContent (VeyModalContent* content, juce::Component* host, const Finish& finish);

/** Attach step of a TextInputContent: as for a confirmation, and the field editable and
    focused; a single-line field submits with finish (1). */
void attachTextInputContent (VeyModalContent* content, juce::Component* host, const Finish& finish);

/** Attach step of a PresetNameContent: as for a text input, with all its text selected. */
void attachPresetNameContent (VeyModalContent* content, juce::Component* host, const Finish& finish);

/** Finishes the dialog once: the first call marks it done and runs finishDialog (posted there
    when called off the message thread); later calls do nothing. */
void finishOnce (std::shared_ptr<const Completion> completion, int result);

/** Reports the result and removes the dialog, unless the stack or the host is gone. */
void finishDialog (std::shared_ptr<const Completion> completion, int result);

/** The width of the text on one line in the font, rounded up to a whole pixel. */
int measureTextWidth (const juce::String& text, const juce::Font& font);
}
