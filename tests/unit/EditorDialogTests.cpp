// The editor as the dialog stack: an open dialog covers it above everything through every restack,
// keeps the keyboard focus and the keys typed into it (real X key events in a shown editor), and
// goes without a result when the editor goes.
#include "EditorFixture.h"

#include "DialogTestSupport.h"
#include "EditorDriver.h"
#include "gui/dialogs/PresetNameContent.h"
#include "gui/dialogs/VeyDialog.h"

#include <thread>

namespace
{
struct Results
{
    juce::Array<int> codes;
    juce::StringArray texts;

    std::function<void (int)> confirm()
    {
        return [this] (int r) { codes.add (r); };
    }

    std::function<void (int, juce::String)> text()
    {
        return [this] (int r, juce::String t) { codes.add (r); texts.add (t); };
    }
};

juce::Component* topChild (juce::Component& c)
{
    return c.getNumChildComponents() > 0 ? c.getChildComponent (c.getNumChildComponents() - 1) : nullptr;
}

VeyDialog::PresetNameContent* nameContentOf (juce::Component* dialog)
{
    if (dialog != nullptr)
        for (auto* c : dialog->getChildren())
            if (auto* content = dynamic_cast<VeyDialog::PresetNameContent*> (c))
                return content;

    return nullptr;
}
}

class EditorDialogs : public EditorFixture
{
};

TEST_F (EditorDialogs, TopDialogCoversTheEditorAboveEverythingThroughEveryRestack)
{
    Results results;
    VeyDialog::showConfirm (editor.get(), "Delete Preset", "Really?", "Delete", "Cancel", results.confirm());
    ASSERT_EQ (editor->embeddedDialogCount(), 1);
    auto* first = editor->topEmbeddedDialog();
    ASSERT_NE (first, nullptr);

    const auto expectOnTop = [this] (juce::Component* dialog, const char* after)
    {
        EXPECT_EQ (topChild (*editor), dialog) << after;
        EXPECT_EQ (dialog->getBounds(), editor->getLocalBounds()) << after;
    };

    expectOnTop (first, "push");

    // Panels, the bypass dim and a resize each restack; the dialog stays above them all.
    editor->setAdvancedPanelVisible (true);
    expectOnTop (first, "advanced panel");
    editor->toggleInfoPanel();
    expectOnTop (first, "information panel");
    setNormalised (ParameterIds::bypassOn, 1.0f);
    editor->refreshControlsFromParameters();
    expectOnTop (first, "bypass dim");
    editor->buttonFlashOverlay.toFront (false);
    editor->restackPanels();
    expectOnTop (first, "restackPanels");

    // A second dialog covers the first; removing it brings the first back on top.
    VeyDialog::showConfirm (editor.get(), "Overwrite Preset", "Again?", "Overwrite", "Cancel", results.confirm());
    auto* second = editor->topEmbeddedDialog();
    ASSERT_NE (second, first);
    editor->resized();
    expectOnTop (second, "second dialog");
    editor->removeEmbeddedDialog (second);
    EXPECT_EQ (editor->embeddedDialogCount(), 1);
    expectOnTop (first, "second removed");
    EXPECT_TRUE (results.codes.isEmpty());
}

TEST_F (EditorDialogs, ClosingTheEditorDeletesItsDialogsWithoutAResult)
{
    Results results;
    VeyDialog::showConfirm (editor.get(), "Delete Preset", "Really?", "Delete", "Cancel", results.confirm());
    VeyDialog::showPresetName (editor.get(), "Save Preset", "Enter a name", "My Preset", results.text());
    juce::Component::SafePointer<juce::Component> dialog (editor->topEmbeddedDialog());
    ASSERT_EQ (editor->embeddedDialogCount(), 2);

    editor.reset();
    pump (50);
    EXPECT_EQ (dialog.getComponent(), nullptr);
    EXPECT_TRUE (results.codes.isEmpty());

    // The same when the host deletes the editor on its own thread under the message lock.
    openEditor();
    VeyDialog::showConfirm (editor.get(), "Delete Preset", "Really?", "Delete", "Cancel", results.confirm());
    dialog = editor->topEmbeddedDialog();
    std::atomic<bool> done { false };
    std::thread host ([&]
                      {
                          const juce::MessageManagerLock lock;
                          editor.reset();
                          done = true;
                      });
    while (! done)
        pump (5);
    host.join();
    pump (50);
    EXPECT_EQ (dialog.getComponent(), nullptr);
    EXPECT_TRUE (results.codes.isEmpty());
}

//==============================================================================
/** The editor in a window of its own on the display, holding the keyboard focus. */
class EditorDialogsShown : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();

        if (! DialogTest::haveDisplay())
            return;

        editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        editor->setVisible (true);
        DialogTest::pumpUntil ([this] { return editor->isShowing(); });

        if (auto* peer = editor->getPeer())
        {
            DialogTest::pumpUntil ([peer] { peer->grabFocus(); return peer->isFocused(); });
            DialogTest::pumpUntil ([this, peer] { DialogTest::wakeWindow (*peer); return editor->hasKeyboardFocus (true); });
        }
    }

    void TearDown() override
    {
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();

        EditorFixture::TearDown();
    }

    bool ready() const
    {
        return editor->getPeer() != nullptr && editor->getPeer()->isFocused() && editor->hasKeyboardFocus (true);
    }

    unsigned long window() const { return (unsigned long) (juce::pointer_sized_uint) editor->getPeer()->getNativeHandle(); }

    /** Keeps the window reading its X events until the condition holds (a slow run, under a
        sanitizer, can leave typed keys waiting in Xlib's queue). */
    bool waitFor (const std::function<bool()>& condition)
    {
        return DialogTest::pumpUntil ([&]
                                      {
                                          if (auto* peer = editor->getPeer())
                                              DialogTest::wakeWindow (*peer);
                                          return condition();
                                      }, 5000);
    }

    DialogTest::KeyRecorder shortcuts;
};

TEST_F (EditorDialogsShown, RealKeysReachTheFocusedNameFieldAndNoShortcut)
{
    if (! DialogTest::haveDisplay())
        GTEST_SKIP() << "needs a display (tools/test.sh runs under Xvfb)";
    ASSERT_TRUE (ready()) << "the editor's window did not get the keyboard focus";
    ASSERT_TRUE (EditorDriver::hasTool ("xdotool")) << "tools/install-deps.sh installs xdotool";
    editor->addKeyListener (&shortcuts);

    Results results;
    VeyDialog::showPresetName (editor.get(), "Save Preset", "Enter a name", "My Preset", results.text());
    auto* content = nameContentOf (editor->topEmbeddedDialog());
    ASSERT_NE (content, nullptr);
    DialogTest::pump (50);
    ASSERT_TRUE (content->textEditor.hasKeyboardFocus (false));

    // The letters are the editor's shortcut keys (A, B, C, P, I); typed into the field they stay
    // there, also after the bypass dim restacks the editor in between.
    EditorDriver::XInput keys (window());
    auto& field = content->textEditor;
    ASSERT_TRUE (keys.type ("Ba"));
    EXPECT_TRUE (waitFor ([&] { return field.getText() == "Ba"; })) << field.getText();
    setNormalised (ParameterIds::bypassOn, 1.0f);
    editor->refreshControlsFromParameters();
    ASSERT_TRUE (keys.type ("Cp"));
    EXPECT_TRUE (waitFor ([&] { return field.getText().length() >= 4 || ! shortcuts.keys.isEmpty(); }));
    EXPECT_TRUE (field.hasKeyboardFocus (false));
    EXPECT_EQ (field.getText(), "BaCp");

    ASSERT_TRUE (keys.key ("Return"));
    waitFor ([&] { return ! results.codes.isEmpty(); });
    EXPECT_EQ (results.codes, juce::Array<int> { 1 });
    EXPECT_EQ (results.texts, juce::StringArray { "BaCp" });
    EXPECT_EQ (editor->embeddedDialogCount(), 0);
    EXPECT_TRUE (shortcuts.keys.isEmpty()) << shortcuts.keys.size() << " keys reached the editor";

    // With the dialog gone the keys reach the editor again.
    ASSERT_TRUE (keys.type ("b"));
    EXPECT_TRUE (waitFor ([&] { return ! shortcuts.keys.isEmpty(); }));
    editor->removeKeyListener (&shortcuts);
}

TEST_F (EditorDialogsShown, PicturesOfTheDialogsAndTheMonoPanelInTheEditorsWindow)
{
    if (! DialogTest::haveDisplay())
        GTEST_SKIP() << "needs a display (tools/test.sh runs under Xvfb)";
    ASSERT_TRUE (EditorDriver::hasTool ("import")) << "tools/install-deps.sh installs imagemagick";
    const auto folder = EditorDriver::screenshotFolder();
    const auto picture = [&] (const char* name)
    {
        DialogTest::pump (300);
        const auto file = folder.getChildFile (juce::String (name) + ".png");
        EXPECT_TRUE (EditorDriver::screenshot (window(), file)) << file.getFullPathName();
        const auto image = juce::ImageFileFormat::loadFrom (file);
        EXPECT_EQ (image.getWidth(), 512);
        EXPECT_EQ (image.getHeight(), 528);
    };

    // A mono track: the channel-mode button reads MONO and looks disabled.
    setLayout (1);
    slowTick();
    editor->advancedButton.setToggleState (true, juce::sendNotificationSync);
    picture ("editor-mono-advanced-panel");
    editor->advancedButton.setToggleState (false, juce::sendNotificationSync);

    VeyDialog::showConfirm (editor.get(), "Delete Preset", "Are you sure you want to permanently delete\n\"User/Bass Grind\"?",
                            "Delete", "Cancel", nullptr);
    picture ("editor-dialog-confirm");
    VeyDialog::showPresetName (editor.get(), "Save Preset", "Enter a name for the new preset", "My Preset", nullptr);
    picture ("editor-dialog-preset-name");
}
