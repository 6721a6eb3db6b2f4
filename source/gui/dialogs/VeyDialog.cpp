#include "gui/dialogs/VeyDialog.h"

#include "gui/dialogs/ConfirmContent.h"
#include "gui/dialogs/EmbeddedDialogHost.h"
#include "gui/dialogs/PresetNameContent.h"

#include <cmath>

namespace VeyDialog
{
namespace
{
/** A handler that finishes with the result. It copies the finish into a local first: the
    finish closes the dialog, which deletes the button or content holding this handler while the
    call is still running. */
std::function<void()> finishWith (const Finish& finish, int result)
{
    return [finish, result]
    {
        const auto keep = finish;
        keep (result);
    };
}

/** What every attach step does: the buttons to the finish, the host to the content's
    look-and-feel. Null unless the content has the expected class and the host exists. */
template <typename ContentType>
ContentType* attachButtonsAndLook (VeyModalContent* content, juce::Component* host, const Finish& finish)
{
    auto* typed = dynamic_cast<ContentType*> (content);

    if (typed == nullptr || host == nullptr)
        return nullptr;

    typed->confirmButton.onClick = finishWith (finish, 1);
    typed->cancelButton.onClick = finishWith (finish, 0);

    if (&host->getLookAndFeel() != &typed->lookAndFeel)
        host->setLookAndFeel (&typed->lookAndFeel);

    return typed;
}

/** The text of a text dialog's field; empty for any other content. */
juce::String enteredText (VeyModalContent* content)
{
    if (auto* input = dynamic_cast<TextInputContent*> (content))
        return input->textEditor.getText();

    return {};
}
}

void showModal (DialogStack* editor, std::unique_ptr<VeyModalContent> content, AttachStep attach, ResultStep onFinished)
{
    if (editor == nullptr || content == nullptr || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    auto completion = std::make_shared<Completion>();
    completion->done = std::make_shared<std::atomic<bool>> (false);
    completion->content = content.get();
    completion->onFinished = std::move (onFinished);

    auto host = std::make_unique<EmbeddedDialogHost> (std::move (content), nullptr);
    auto* contentPointer = host->content.get();
    completion->editor = editor;
    completion->host = host.get();

    const Finish finish = [completion = std::shared_ptr<const Completion> (completion)] (int result)
    {
        finishOnce (completion, result);
    };

    host->onClose = finish;

    const juce::Component::SafePointer<juce::Component> shown (host.get());
    editor->pushEmbeddedDialog (std::move (host));

    // A stack that refuses the dialog deletes it; then there is nothing to wire.
    if (shown == nullptr)
        return;

    // After the push, so that a text field focused here takes the focus from the host.
    if (attach)
        attach (contentPointer, shown.getComponent(), finish);
}

void showConfirm (DialogStack* editor, const juce::String& title, const juce::String& message,
                  const juce::String& confirmText, const juce::String& cancelText,
                  std::function<void (int)> callback)
{
    showModal (editor, std::make_unique<ConfirmContent> (title, message, confirmText, cancelText),
               attachConfirmContent,
               [callback = std::move (callback)] (VeyModalContent*, int result)
               {
                   if (callback)
                       callback (result);
               });
}

void showPresetName (DialogStack* editor, const juce::String& title, const juce::String& message,
                     const juce::String& initialText, std::function<void (int, juce::String)> callback)
{
    showModal (editor, std::make_unique<PresetNameContent> (title, message, initialText),
               attachPresetNameContent,
               [callback = std::move (callback)] (VeyModalContent* content, int result)
               {
                   const auto text = dynamic_cast<PresetNameContent*> (content) != nullptr ? enteredText (content) : juce::String();

                   if (callback)
                       callback (result, text);
               });
}

void showTextInput (DialogStack* editor, const juce::String& title, const juce::String& message,
                    const juce::String& initialText, std::function<void (int, juce::String)> callback)
{
    showModal (editor, std::make_unique<TextInputContent> (title, message, initialText, false),
               attachTextInputContent,
               [callback = std::move (callback)] (VeyModalContent* content, int result)
               {
                   if (callback)
                       callback (result, enteredText (content));
               });
}

void attachConfirmContent (VeyModalContent* content, juce::Component* host, const Finish& finish)
{
    attachButtonsAndLook<ConfirmContent> (content, host, finish);
}

void attachTextInputContent (VeyModalContent* content, juce::Component* host, const Finish& finish)
{
    auto* input = attachButtonsAndLook<TextInputContent> (content, host, finish);

    if (input == nullptr)
        return;

    input->textEditor.setReadOnly (false);
    input->textEditor.setPopupMenuEnabled (true);
    input->textEditor.grabKeyboardFocus();

    if (input->confirmsOnReturn())
        input->onSubmit = finishWith (finish, 1);
}

void attachPresetNameContent (VeyModalContent* content, juce::Component* host, const Finish& finish)
{
    auto* input = attachButtonsAndLook<PresetNameContent> (content, host, finish);

    if (input == nullptr)
        return;

    input->textEditor.grabKeyboardFocus();
    input->textEditor.selectAll();
    input->onSubmit = finishWith (finish, 1);
}

void finishOnce (std::shared_ptr<const Completion> completion, int result)
{
    if (completion == nullptr || completion->done->exchange (true))
        return;

    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;

    if (juce::MessageManager::existsAndIsCurrentThread())
        finishDialog (std::move (completion), result);
    else
        juce::MessageManager::callAsync ([completion, result] { finishDialog (completion, result); });
}

void finishDialog (std::shared_ptr<const Completion> completion, int result)
{
    // completion is a local copy: the removal below deletes the buttons and the host that hold
    // the other copies, and the result callback may close the dialog or its stack itself.
    if (completion == nullptr || completion->editor == nullptr || completion->host == nullptr)
        return;

    if (completion->onFinished && completion->content != nullptr)
        completion->onFinished (completion->content, result);

    // Ask again: the callback may have closed the dialog or the stack.
    if (auto* stack = completion->editor.get())
        if (auto* host = completion->host.getComponent())
            stack->removeEmbeddedDialog (host);
}

int measureTextWidth (const juce::String& text, const juce::Font& font)
{
    juce::AttributedString line;
    line.setText (text);
    line.setFont (font);
    line.setWordWrap (juce::AttributedString::none);

    juce::TextLayout layout;
    layout.createLayout (line, 1.0e10f);
    return static_cast<int> (std::ceil (layout.getWidth()));
}
}
