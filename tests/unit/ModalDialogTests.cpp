// The modal dialogs shown on a dialog stack that is not the editor: one result per dialog,
// callbacks that open or close things, threads, and (in a real window) keys, clicks and focus.
#include "DialogTestSupport.h"

#include "gui/dialogs/ConfirmContent.h"
#include "gui/dialogs/EmbeddedDialogHost.h"
#include "gui/dialogs/PresetNameContent.h"
#include "gui/dialogs/VeyDialog.h"
#include "gui/UiFonts.h"

#include <thread>

using DialogTest::StackOwner;

namespace
{
/** Every result a dialog reported, with its text. */
struct Results
{
    // The callback keeps a pointer to this object, so the Results must stay in place for as long
    // as a dialog may still report.
    std::function<void (int)> confirm()
    {
        return [this] (int result) { codes.add (result); };
    }

    std::function<void (int, juce::String)> text()
    {
        // Code and text are added together, so equal indexes in the two arrays belong to the same
        // report.
        return [this] (int result, juce::String entered)
        {
            codes.add (result);
            texts.add (entered);
        };
    }

    juce::Array<int> codes;
    juce::StringArray texts;
};

// Null when the top component is not an EmbeddedDialogHost, so a caller that only expects a dialog
// must check before using it.
VeyDialog::EmbeddedDialogHost* topHost (StackOwner& owner)
{
    return dynamic_cast<VeyDialog::EmbeddedDialogHost*> (owner.topEmbeddedDialog());
}

// The cast doubles as a check of which dialog is on top: content of another type gives null. A
// base type matches its derived contents too. The pointer is borrowed from the host and ends with
// it.
template <typename ContentType>
ContentType* topContent (StackOwner& owner)
{
    auto* host = topHost (owner);
    return host != nullptr ? dynamic_cast<ContentType*> (host->content.get()) : nullptr;
}

const juce::KeyPress returnKey (juce::KeyPress::returnKey);
const juce::KeyPress ctrlReturn (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0);
const juce::KeyPress escapeKey (juce::KeyPress::escapeKey);
}

TEST (ModalDialogs, ConfirmationShowsItsTextsAndOneCentredButtonWithoutCancelText)
{
    StackOwner owner;
    VeyDialog::showConfirm (&owner, "Delete Preset", "Really?", "Delete", "Cancel", nullptr);
    // This dialog goes on top of the first. Its empty confirm text falls back to "OK", and its
    // empty cancel text hides the second button.
    VeyDialog::showConfirm (&owner, "Invalid Name", "Enter a preset name to continue.", "", "", nullptr);

    ASSERT_EQ (owner.embeddedDialogCount(), 2);
    auto* message = topContent<VeyDialog::ConfirmContent> (owner);
    ASSERT_NE (message, nullptr);

    EXPECT_EQ (message->titleLabel.getText(), "Invalid Name");
    EXPECT_EQ (message->confirmButton.getButtonText(), "OK");
    EXPECT_FALSE (message->cancelButton.isVisible());
    // Centred in the 480 wide content: (480 - 128) / 2 = 176.
    EXPECT_EQ (message->confirmButton.getBounds(), juce::Rectangle<int> (176, 136, 128, 32));
    EXPECT_EQ (message->getBounds(), juce::Rectangle<int> (16, 174, 480, 180));

    // The host draws with the dialog's look-and-feel.
    EXPECT_EQ (&topHost (owner)->getLookAndFeel(), &message->lookAndFeel);

    // Taking the top dialog away uncovers the first, which kept its own texts. Its button labels
    // are shown in capitals. The message pointer is not used beyond this point.
    owner.removeEmbeddedDialog (topHost (owner));
    auto* confirm = topContent<VeyDialog::ConfirmContent> (owner);
    ASSERT_NE (confirm, nullptr);
    EXPECT_EQ (confirm->confirmButton.getButtonText(), "DELETE");
    EXPECT_EQ (confirm->cancelButton.getButtonText(), "CANCEL");
    EXPECT_TRUE (confirm->cancelButton.isVisible());
}

// A key only posts its result, while a button finishes the dialog during the click. Whichever
// finish runs first decides, and later ones are dropped.
TEST (ModalDialogs, ReportsOneResultWhateverIsQueued)
{
    enum Action { pressReturn, pressEscape, clickConfirm, clickCancel };

    struct Case
    {
        const char* name;
        // Carried out in order with no message pump in between, so results posted by keys are
        // still waiting when the next action comes.
        std::vector<Action> actions;
        int expected;
    };

    const Case cases[] {
        { "Return twice", { pressReturn, pressReturn }, 1 },
        { "Return then Escape", { pressReturn, pressEscape }, 1 },
        { "Escape twice", { pressEscape, pressEscape }, 0 },
        { "OK clicked while an Escape is queued", { pressEscape, clickConfirm }, 1 },
        { "both buttons", { clickCancel, clickConfirm }, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StackOwner owner;
        Results results;
        VeyDialog::showConfirm (&owner, "Title", "Message", "OK", "Cancel", results.confirm());
        auto* host = topHost (owner);
        auto* content = topContent<VeyDialog::ConfirmContent> (owner);
        ASSERT_NE (content, nullptr);
        // Becomes null when the host is deleted. The host and content pointers are plain, so this
        // is what tells the loop that they have ended.
        const juce::Component::SafePointer<juce::Component> watch (host);

        for (const auto action : c.actions)
        {
            if (watch == nullptr)
                break;  // a click closes the dialog at once; the rest would hit nothing

            switch (action)
            {
                // The key goes straight to the host's handler, so this needs neither a window nor
                // the keyboard focus.
                case pressReturn:  host->keyPressed (returnKey); break;
                case pressEscape:  host->keyPressed (escapeKey); break;
                // Calling the handler directly closes the dialog inside this call, after which
                // content must not be touched.
                case clickConfirm: content->confirmButton.onClick(); break;
                case clickCancel:  content->cancelButton.onClick(); break;
            }
        }

        DialogTest::pump();
        // Comparing the whole array checks the count as well as the value: a second report would
        // make it longer.
        EXPECT_EQ (results.codes, juce::Array<int> { c.expected });
        EXPECT_EQ (watch.getComponent(), nullptr);
        EXPECT_EQ (owner.embeddedDialogCount(), 0);
    }
}

TEST (ModalDialogs, TextDialogsReportTheTextWithEitherButton)
{
    // Cancel hands over the entered text too, so a callback has to look at the code, not at
    // whether the text is empty.
    for (const int button : { 1, 0 })
    {
        StackOwner owner;
        Results results;
        VeyDialog::showPresetName (&owner, "Save Preset", "Enter a name for the new preset", "My Preset", results.text());
        auto* content = topContent<VeyDialog::PresetNameContent> (owner);
        ASSERT_NE (content, nullptr);
        content->textEditor.setText ("Crunch 2");

        (button == 1 ? content->confirmButton : content->cancelButton).onClick();

        // No pump is needed, as a button reports before its handler returns.
        EXPECT_EQ (results.codes, juce::Array<int> { button });
        EXPECT_EQ (results.texts, juce::StringArray { "Crunch 2" });
    }
}

// The second dialog is opened while the first is still finishing, so closing has to remove the
// dialog that finished and not whichever one is on top by then.
TEST (ModalDialogs, CallbackThatOpensASecondDialogLeavesItOnTop)
{
    StackOwner owner;
    Results second;

    VeyDialog::showPresetName (&owner, "Save Preset", "Enter a name", "",
                               [&owner, &second] (int, juce::String)
                               {
                                   VeyDialog::showConfirm (&owner, "Invalid Name", "Enter a preset name to continue.",
                                                           "OK", "", second.confirm());
                               });

    // Taken before the click, because afterwards the top of the stack is the other dialog.
    const juce::Component::SafePointer<juce::Component> first (owner.topEmbeddedDialog());
    topContent<VeyDialog::PresetNameContent> (owner)->confirmButton.onClick();

    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_EQ (owner.embeddedDialogCount(), 1);
    auto* message = topContent<VeyDialog::ConfirmContent> (owner);
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->titleLabel.getText(), "Invalid Name");

    // The new dialog is fully working and not just drawn: it reports its own result and empties
    // the stack.
    message->confirmButton.onClick();
    EXPECT_EQ (second.codes, juce::Array<int> { 1 });
    EXPECT_EQ (owner.embeddedDialogCount(), 0);
}

TEST (ModalDialogs, NoCallbackOnceTheStackOwnerIsGone)
{
    // A key's result is posted; the owner closes before it arrives.
    auto owner = std::make_unique<StackOwner>();
    Results results;
    VeyDialog::showConfirm (owner.get(), "Title", "Message", "OK", "Cancel", results.confirm());
    // The result 0 is now waiting in the message queue, and nothing has been reported yet.
    topHost (*owner)->keyPressed (escapeKey);

    // A finish kept beyond the dialog runs after the owner is gone.
    VeyDialog::Finish kept;
    // The second callback of showModal receives the dialog's finish function. A copy of it can
    // outlive the dialog, as it does here.
    VeyDialog::showModal (owner.get(), std::make_unique<VeyDialog::ConfirmContent> ("T", "M", "", ""),
                          [&kept] (VeyDialog::VeyModalContent*, juce::Component*, const VeyDialog::Finish& finish) { kept = finish; },
                          [&results] (VeyDialog::VeyModalContent*, int result) { results.codes.add (result); });

    // Order matters: the owner goes first, then the pump delivers the posted key result, and last
    // the kept copy is called. Both must notice that the stack is gone and report nothing.
    owner.reset();
    DialogTest::pump();
    kept (1);

    EXPECT_TRUE (results.codes.isEmpty());
}

TEST (ModalDialogs, CallbackThatDeletesTheStackOwnerEndsCleanly)
{
    // The completion must outlive its own call: the callback takes the owner, its dialogs, their
    // buttons and every other copy of the finish with it.
    auto owner = std::make_unique<StackOwner>();
    Results results;
    VeyDialog::showConfirm (owner.get(), "Title", "Message", "OK", "Cancel",
                            [&] (int result)
                            {
                                // Recorded before the reset, in an object outside the owner, so
                                // the result can still be read once the dialog is gone.
                                results.codes.add (result);
                                owner.reset();
                            });

    // Must be taken while the owner exists, since the click leaves the owner pointer null.
    const juce::Component::SafePointer<juce::Component> host (owner->topEmbeddedDialog());
    topContent<VeyDialog::ConfirmContent> (*owner)->confirmButton.onClick();

    EXPECT_EQ (results.codes, juce::Array<int> { 1 });
    EXPECT_EQ (host.getComponent(), nullptr);
}

// Finishing off the message thread posts the result instead of running the callback there, so the
// callback can touch components.
TEST (ModalDialogs, FinishFromAnotherThreadReportsOnTheMessageThread)
{
    StackOwner owner;
    VeyDialog::Finish finish;
    bool onMessageThread = false;
    int reported = -1;

    VeyDialog::showModal (&owner, std::make_unique<VeyDialog::ConfirmContent> ("T", "M", "", ""),
                          [&finish] (VeyDialog::VeyModalContent*, juce::Component*, const VeyDialog::Finish& f) { finish = f; },
                          [&] (VeyDialog::VeyModalContent*, int result)
                          {
                              reported = result;
                              onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
                          });

    // The thread gets its own copy of the finish and calls it twice. The first call decides, so 1
    // is expected and the 0 is dropped.
    std::thread other ([finish] { finish (1); finish (0); });
    other.join();
    // The thread has ended but no message has been pumped, so a changed value here would mean the
    // callback ran on that thread.
    EXPECT_EQ (reported, -1);

    // Waits for the dialog to close rather than for a fixed time.
    EXPECT_TRUE (DialogTest::pumpUntil ([&] { return owner.embeddedDialogCount() == 0; }));
    EXPECT_EQ (reported, 1);
    EXPECT_TRUE (onMessageThread);
}

TEST (ModalDialogs, NothingIsShownWithoutStackContentOrMessageThread)
{
    StackOwner owner;
    bool called = false;
    const auto onFinished = [&called] (VeyDialog::VeyModalContent*, int) { called = true; };

    auto content = std::make_unique<VeyDialog::ConfirmContent> ("T", "M", "", "");
    // Set before the content is moved away. It turning null shows that showModal deletes content
    // it took over but could not show.
    const juce::Component::SafePointer<juce::Component> watch (content.get());
    VeyDialog::showModal (nullptr, std::move (content), nullptr, onFinished);
    EXPECT_EQ (watch.getComponent(), nullptr);

    VeyDialog::showModal (&owner, nullptr, nullptr, onFinished);

    // Called off the message thread, where it must show nothing rather than put the dialog off
    // until later. The pump below would bring up a dialog that had been posted.
    std::thread other ([&] { VeyDialog::showModal (&owner, std::make_unique<VeyDialog::ConfirmContent> ("T", "M", "", ""), nullptr, onFinished); });
    other.join();

    DialogTest::pump();
    EXPECT_EQ (owner.embeddedDialogCount(), 0);
    // Counts the plain children as well, in case a host was added to the owner without being put
    // on the stack.
    EXPECT_EQ (owner.getNumChildComponents(), 0);
    EXPECT_FALSE (called);
}

TEST (ModalDialogs, EmptyAttachLeavesTheKeysWorking)
{
    StackOwner owner;
    int reported = -1;
    // With no attach function nobody outside is given the finish, yet Escape must still report 0
    // through the host.
    VeyDialog::showModal (&owner, std::make_unique<VeyDialog::ConfirmContent> ("T", "M", "", ""), nullptr,
                          [&reported] (VeyDialog::VeyModalContent*, int result) { reported = result; });

    topHost (owner)->keyPressed (escapeKey);
    DialogTest::pump();

    EXPECT_EQ (reported, 0);
    EXPECT_EQ (owner.embeddedDialogCount(), 0);
}

//==============================================================================
// In a real window: keys go to the focused component and up its parents, clicks through the
// window's mouse events.

TEST (ModalDialogsShown, KeysRouteByDialogKind)
{
    enum Kind { confirmation, presetName, multiLine };
    // Differs from both real results, 0 for cancel and 1 for confirm.
    constexpr int stillOpen = -1;

    struct Case
    {
        const char* name;
        Kind kind;
        juce::KeyPress key;
        int expected;
        const char* text;  // the text reported, or left in the field
    };

    // Return confirms except in the multi-line field, which takes it as text, so Ctrl+Return
    // confirms there. Escape cancels a confirmation, but a focused text field uses it up and the
    // dialog stays open.
    const Case cases[] {
        { "confirmation, Return", confirmation, returnKey, 1, "" },
        { "confirmation, Ctrl+Return", confirmation, ctrlReturn, 1, "" },
        { "confirmation, Escape", confirmation, escapeKey, 0, "" },
        { "preset name, Return", presetName, returnKey, 1, "Lead" },
        { "preset name, Ctrl+Return", presetName, ctrlReturn, 1, "Lead" },
        { "preset name, Escape stays with the field", presetName, escapeKey, stillOpen, "Lead" },
        { "multi-line, Return makes a new line", multiLine, returnKey, stillOpen, "Lead\n" },
        { "multi-line, Ctrl+Return", multiLine, ctrlReturn, 1, "Lead" },
        { "multi-line, Escape stays with the field", multiLine, escapeKey, stillOpen, "Lead" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DialogTest::ShownOwner shown;
        SKIP_WITHOUT_FOCUSED_WINDOW (shown);
        auto& owner = *shown.owner;
        Results results;

        if (c.kind == confirmation)
            VeyDialog::showConfirm (&owner, "Title", "Message", "OK", "Cancel", results.confirm());
        else if (c.kind == presetName)
            VeyDialog::showPresetName (&owner, "Save Preset", "Enter a name", "Lead", results.text());
        else
            VeyDialog::showTextInput (&owner, "Notes", "Enter text", "Lead", results.text());

        // The field's initial text is set with a change notification, which sets it once more a
        // message later; a user types after that.
        DialogTest::pump();
        // Null for a confirmation, which has no text field. Both text dialogs are reached through
        // this one type.
        auto* field = topContent<VeyDialog::TextInputContent> (owner);

        if (field != nullptr)
        {
            // Without the focus the key would go to another component, and the case would test the
            // wrong route.
            ASSERT_TRUE (field->textEditor.hasKeyboardFocus (false));
            // Clears any selection, so that Return in the multi-line field adds to "Lead" and
            // gives "Lead\n" instead of replacing text.
            field->textEditor.moveCaretToEnd();
        }

        shown.press (c.key);
        // Key results are posted, so the dialog closes during this pump and not during the press.
        DialogTest::pump (50);

        if (c.expected == stillOpen)
        {
            EXPECT_TRUE (results.codes.isEmpty());
            ASSERT_EQ (owner.embeddedDialogCount(), 1);
            EXPECT_EQ (field->textEditor.getText(), c.text);
            EXPECT_TRUE (field->textEditor.hasKeyboardFocus (false));
        }
        else
        {
            EXPECT_EQ (results.codes, juce::Array<int> { c.expected });
            EXPECT_EQ (owner.embeddedDialogCount(), 0);

            // A confirmation reports only a code, so there is no text to compare.
            if (c.kind != confirmation)
                EXPECT_EQ (results.texts, juce::StringArray { c.text });
        }

        // Dialog keys never reach the owner's shortcuts.
        EXPECT_TRUE (owner.shortcuts.keys.isEmpty());
    }
}

TEST (ModalDialogsShown, ReturnInTheNameFieldConfirmsAfterTheFieldsKeyHandlerReturns)
{
    // Confirming at once deleted the field inside juce::TextEditor::keyPressed, which reads the
    // field again afterwards (a heap use-after-free under AddressSanitizer).
    DialogTest::ShownOwner shown;
    SKIP_WITHOUT_FOCUSED_WINDOW (shown);
    auto& owner = *shown.owner;
    Results results;
    VeyDialog::showPresetName (&owner, "Save Preset", "Enter a name", "Lead", results.text());
    const juce::Component::SafePointer<juce::Component> field (&topContent<VeyDialog::PresetNameContent> (owner)->textEditor);

    EXPECT_TRUE (shown.press (returnKey));
    // The second press arrives before any message is delivered, so the field is still there to
    // take it. It must not lead to a second result.
    EXPECT_TRUE (shown.press (returnKey));
    EXPECT_NE (field.getComponent(), nullptr);
    EXPECT_TRUE (results.codes.isEmpty());

    // The posted confirmation runs here, outside the field's key handler, and the field can now be
    // deleted.
    DialogTest::pump (50);
    EXPECT_EQ (results.codes, juce::Array<int> { 1 });
    EXPECT_EQ (results.texts, juce::StringArray { "Lead" });
    EXPECT_EQ (field.getComponent(), nullptr);
}

// A real mouse click deletes the button while its own click is still being handled, for confirm
// (1) and for cancel (0).
TEST (ModalDialogsShown, ClickedButtonThatClosesItsOwnDialog)
{
    for (const int button : { 1, 0 })
    {
        DialogTest::ShownOwner shown;
        SKIP_WITHOUT_FOCUSED_WINDOW (shown);
        auto& owner = *shown.owner;
        Results results;
        VeyDialog::showConfirm (&owner, "Delete Preset", "Really?", "Delete", "Cancel", results.confirm());
        auto* content = topContent<VeyDialog::ConfirmContent> (owner);

        shown.click (button == 1 ? content->confirmButton : content->cancelButton);

        EXPECT_EQ (results.codes, juce::Array<int> { button });
        EXPECT_EQ (owner.embeddedDialogCount(), 0);
    }
}

TEST (ModalDialogsShown, PresetNameFieldTakesTheFocusWithItsTextSelected)
{
    DialogTest::ShownOwner shown;
    SKIP_WITHOUT_FOCUSED_WINDOW (shown);
    auto& owner = *shown.owner;
    VeyDialog::showPresetName (&owner, "Save Preset", "Enter a name", "My Preset", nullptr);
    // Lets the repeated setting of the initial text pass first, so the selection checked below is
    // the one a user would meet.
    DialogTest::pump();
    auto& field = topContent<VeyDialog::PresetNameContent> (owner)->textEditor;

    EXPECT_TRUE (field.hasKeyboardFocus (false));
    EXPECT_EQ (field.getHighlightedText(), "My Preset");

    // Typing replaces the selection; the owner's shortcuts see none of it, even after a restack.
    owner.bringTopEmbeddedDialogToFront();
    // The first letter replaces the selected text and the second follows it, which gives "ab".
    for (const auto ch : juce::String ("ab"))
        shown.press (juce::KeyPress (ch, {}, ch));

    EXPECT_EQ (field.getText(), "ab");
    EXPECT_TRUE (owner.shortcuts.keys.isEmpty());
}

TEST (ModalDialogsShown, SecondDialogFromACallbackIsOnTopWithTheFocus)
{
    DialogTest::ShownOwner shown;
    SKIP_WITHOUT_FOCUSED_WINDOW (shown);
    auto& owner = *shown.owner;

    VeyDialog::showPresetName (&owner, "Save Preset", "Enter a name", "",
                               [&owner] (int, juce::String)
                               {
                                   VeyDialog::showConfirm (&owner, "Invalid Name", "Enter a preset name to continue.", "OK", "", nullptr);
                               });

    // Return only posts the result, so the callback opens the second dialog during the pump that
    // follows.
    shown.press (returnKey);
    DialogTest::pump (50);

    ASSERT_EQ (owner.embeddedDialogCount(), 1);
    auto* top = owner.topEmbeddedDialog();
    ASSERT_NE (topContent<VeyDialog::ConfirmContent> (owner), nullptr);
    // Passing true also accepts the focus on a child, such as a button inside the dialog.
    EXPECT_TRUE (top->hasKeyboardFocus (true));
    // JUCE draws children in order, so the last child is the one in front.
    EXPECT_EQ (owner.getChildComponent (owner.getNumChildComponents() - 1), top);

    // And it answers the keys.
    shown.press (escapeKey);
    DialogTest::pump (50);
    EXPECT_EQ (owner.embeddedDialogCount(), 0);
}

TEST (ModalDialogsShown, TextBoxOutlineShowsOnlyWhileTheFieldHasTheFocus)
{
    DialogTest::ShownOwner shown;
    SKIP_WITHOUT_FOCUSED_WINDOW (shown);
    auto& owner = *shown.owner;
    VeyDialog::showPresetName (&owner, "Save Preset", "Enter a name", "", nullptr);
    auto& field = topContent<VeyDialog::PresetNameContent> (owner)->textEditor;

    // A pixel on the outline, halfway along the top edge.
    const auto outlinePixel = [&field]
    {
        // The snapshot paints the field afresh on each call, so no pending repaint has to be
        // waited for.
        const auto image = field.createComponentSnapshot (field.getLocalBounds());
        return image.getPixelAt (field.getWidth() / 2, 0);
    };

    ASSERT_TRUE (field.hasKeyboardFocus (false));
    EXPECT_GT (outlinePixel().getBrightness(), 0.9f);

    // Moves the focus to the host around the field. The dialog stays open, so only the focus
    // differs between the two pixels.
    topHost (owner)->grabKeyboardFocus();
    ASSERT_FALSE (field.hasKeyboardFocus (false));
    EXPECT_LT (outlinePixel().getBrightness(), 0.3f);
}

TEST (ModalDialogs, TextFieldMenuUsesTheEmbeddedTypeface)
{
    // The pop-up menu's font carries no typeface of its own; left to JUCE it would be resolved
    // through the host's default look-and-feel, in a system font.
    VeyDialog::LookAndFeel look;
    // Compares the typeface objects themselves, so a system font that merely looks alike or shares
    // the name would fail.
    EXPECT_EQ (look.getPopupMenuFont().getTypefacePtr().get(), UiFonts::getMediumTypeface().get());
}
