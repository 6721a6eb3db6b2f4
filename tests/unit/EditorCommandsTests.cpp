// The editor's input dispatch: the keys of the seven shortcuts, the command table through
// handleCommandMessage, the key listener's refusals (switch off, a dialog open), what each bar
// button does (its flash, the browser links, the shortcut switch, the limiter cycle, the
// channel-mode update), and the information panel's closing by clicks elsewhere.
#include "SlotEditorFixture.h"

#include "editor/ChoiceParameterCycle.h"
#include "gui/dialogs/VeyDialog.h"

namespace
{
namespace Ids = ParameterIds;

/** Counts the change gestures and value changes of one parameter. */
struct GestureCounter final : juce::AudioProcessorParameter::Listener
{
    // The parameter keeps a pointer to this listener until the destructor removes it, so a counter
    // must not outlive its parameter. Declared as a local of a test body, it is gone before the
    // fixture is torn down.
    explicit GestureCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureCounter() override { parameter.removeListener (this); }

    // JUCE calls parameter listeners synchronously, so the counts are up to date as soon as the
    // call that changed the parameter returns.
    void parameterValueChanged (int, float) override { ++changes; }
    // Both branches are ints that can be assigned to, so the conditional yields the counter itself
    // and the increment lands in begins or ends.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0, changes = 0;
};

// An arrow key types no character, hence the text character 0; only the key code and the shift
// modifier identify the key.
const juce::KeyPress shiftRight { juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0 };
const juce::KeyPress shiftLeft { juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, 0 };
}

class EditorCommands : public SlotEditorFixture
{
protected:
    /** A key as it reaches the editor's shortcut listener. */
    bool press (const juce::KeyPress& key) { return editor->keyListener->keyPressed (key, editor.get()); }

    // The normalised value: on reads as 1.0f and off as 0.0f, which the tests compare exactly.
    float bypass() { return parameter (Ids::bypassOn).getValue(); }
};

//==============================================================================
TEST (EditorShortcutKeys, EachKeyInEitherCaseAndShiftedArrowsOnly)
{
    using Id = EditorCommandID;
    // An empty optional means that the key belongs to no command. The capital rows carry both the
    // shift modifier and the capital character, as a keyboard sends them.
    const struct
    {
        juce::KeyPress key;
        std::optional<Id> command;
    } keys[] {
        { juce::KeyPress ('i', {}, 'i'), Id::toggleAdvancedPanel }, { juce::KeyPress ('I', juce::ModifierKeys::shiftModifier, 'I'), Id::toggleAdvancedPanel },
        { juce::KeyPress ('a', {}, 'a'), Id::switchABSlot },        { juce::KeyPress ('A', juce::ModifierKeys::shiftModifier, 'A'), Id::switchABSlot },
        { juce::KeyPress ('b', {}, 'b'), Id::toggleBypass },        { juce::KeyPress ('B', juce::ModifierKeys::shiftModifier, 'B'), Id::toggleBypass },
        { juce::KeyPress ('c', {}, 'c'), Id::copySlotToOther },     { juce::KeyPress ('C', juce::ModifierKeys::shiftModifier, 'C'), Id::copySlotToOther },
        { juce::KeyPress ('p', {}, 'p'), Id::togglePresetMenu },    { juce::KeyPress ('P', juce::ModifierKeys::shiftModifier, 'P'), Id::togglePresetMenu },
        { shiftRight, Id::nextPreset },
        { shiftLeft, Id::previousPreset },
        { juce::KeyPress (juce::KeyPress::rightKey), std::nullopt },
        { juce::KeyPress (juce::KeyPress::leftKey), std::nullopt },
        { juce::KeyPress ('x', {}, 'x'), std::nullopt },
        { juce::KeyPress (juce::KeyPress::spaceKey, {}, ' '), std::nullopt },
        { juce::KeyPress (juce::KeyPress::returnKey), std::nullopt },
    };

    // commandForKey is static, so the whole table is checked without building an editor.
    for (const auto& k : keys)
        EXPECT_EQ (RyxAudioProcessorEditor::commandForKey (k.key), k.command) << k.key.getTextDescription();

    // Seven distinct codes.
    std::set<int> codes;
    // The set drops duplicates: two commands sharing one integer would leave six entries and fail
    // the size check.
    for (auto id : { Id::toggleAdvancedPanel, Id::switchABSlot, Id::toggleBypass, Id::copySlotToOther,
                     Id::togglePresetMenu, Id::nextPreset, Id::previousPreset })
        codes.insert ((int) id);
    EXPECT_EQ (codes.size(), 7u);
}

TEST_F (EditorCommands, CommandTableThroughHandleCommandMessage)
{
    fillSlots (processor);
    // Calls the handler directly instead of posting a message, so each effect can be checked on
    // the next line. It also goes round the key listener, whose refusals have a test of their own.
    const auto command = [this] (EditorCommandID id) { editor->handleCommandMessage ((int) id); };

    // I: the advanced panel and "+" turning into "-", and back.
    command (EditorCommandID::toggleAdvancedPanel);
    // The panel's visibility, the button's toggle state and its text are three separate pieces of
    // state that must move together, so all three are checked in both directions.
    EXPECT_TRUE (editor->advancedPanel.isVisible());
    EXPECT_TRUE (editor->advancedButton.getToggleState());
    EXPECT_EQ (editor->advancedButton.getButtonText(), "-");
    command (EditorCommandID::toggleAdvancedPanel);
    EXPECT_FALSE (editor->advancedPanel.isVisible());
    EXPECT_FALSE (editor->advancedButton.getToggleState());
    EXPECT_EQ (editor->advancedButton.getButtonText(), "+");

    // B: the bypass, each time inside a gesture of its own.
    {
        // The block limits the counter to these two toggles. One gesture held over both would
        // count 1 and 1, and a gesture left open would make begins and ends differ.
        GestureCounter gestures (parameter (Ids::bypassOn));
        command (EditorCommandID::toggleBypass);
        EXPECT_EQ (bypass(), 1.0f);
        command (EditorCommandID::toggleBypass);
        EXPECT_EQ (bypass(), 0.0f);
        EXPECT_EQ (gestures.begins, 2);
        EXPECT_EQ (gestures.ends, 2);
    }

    // A: the other slot; C: the live slot copied into the other, which flashes.
    setPlain (Ids::ryxDriveDb, 30.0f);
    // Drive was just set to 30 in slot A. After the switch it reads 18, slot B's own value, so the
    // edit stayed behind in A.
    command (EditorCommandID::switchABSlot);
    EXPECT_FALSE (processor.isStateA.load());
    EXPECT_TRUE (editor->slotBButton.active);
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 18.0f);
    // B is live here, so A (index 0) is the target: its drive must become B's 18 and lose the 30
    // set before the switch.
    command (EditorCommandID::copySlotToOther);
    EXPECT_FLOAT_EQ (slotValue (processor, 0, Ids::ryxDriveDb), 18.0f);
    // The flash belongs on A, the slot written to, and not on the live B. It is red with a 2 here,
    // where the button clicks below expect white with a 1.
    EXPECT_TRUE (flashing (*editor, editor->slotAButton, red, 0.4f, 2));
    // Back to slot A, because the preset steps below read the name of slot 0.
    command (EditorCommandID::switchABSlot);
    EXPECT_TRUE (processor.isStateA.load());

    // P: the preset menu, open and closed again.
    command (EditorCommandID::togglePresetMenu);
    EXPECT_NE (editor->presetMenu.getComponent(), nullptr);
    command (EditorCommandID::togglePresetMenu);
    // Opening is checked at once, but closing gets about 30 ms of message loop before the menu is
    // looked up again.
    pump (30);
    EXPECT_EQ (editor->presetMenu.getComponent(), nullptr);

    // Shift+arrows: exactly a click on ">" or "<", flash included.
    const auto startName = slotName (processor, 0);
    // The flash of the step before may still be showing; ending it makes sure that the next check
    // sees a new one.
    endFlash();
    command (EditorCommandID::nextPreset);
    EXPECT_TRUE (flashing (*editor, editor->nextPresetButton, white, 0.4f, 1));
    EXPECT_NE (slotName (processor, 0), startName);
    endFlash();
    // One step forward must change the name and one step back must restore it, so the two commands
    // undo each other.
    command (EditorCommandID::previousPreset);
    EXPECT_TRUE (flashing (*editor, editor->prevPresetButton, white, 0.4f, 1));
    EXPECT_EQ (slotName (processor, 0), startName);

    // Codes that are no command change nothing.
    endFlash();
    // Comparing the whole saved state catches a change to any saved value without naming each one.
    // The overlay and the panel are view state and are checked separately below.
    const auto chunkBefore = [this] { juce::MemoryBlock m; processor.getStateInformation (m); return m; }();
    for (int code : { 0, 1, -1, (int) EditorCommandID::previousPreset + 1 })
        editor->handleCommandMessage (code);
    juce::MemoryBlock chunkAfter;
    processor.getStateInformation (chunkAfter);
    EXPECT_EQ (chunkAfter, chunkBefore);
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible());
    EXPECT_FALSE (editor->advancedPanel.isVisible());
}

TEST_F (EditorCommands, KeysActOnlyWhileTheSwitchIsOnAndNoDialogIsOpen)
{
    fillSlots (processor);
    // The listener's answer tells JUCE whether the key was used: true stops it here, false lets it
    // travel on.
    EXPECT_TRUE (press (juce::KeyPress ('b', {}, 'b')));
    EXPECT_EQ (bypass(), 1.0f);
    EXPECT_FALSE (press (juce::KeyPress ('x', {}, 'x'))) << "other keys go on to the host";

    // A confirmation open over the editor: the shortcut keys do nothing under it (the slot
    // switch would change which preset "Delete Preset" refers to), and go on unused.
    int results = 0;
    VeyDialog::showConfirm (editor.get(), "Delete Preset", "Are you sure?", "Delete", "Cancel", [&] (int) { ++results; });
    // With no dialog open the refusals below would prove nothing, so the test stops here if it is
    // missing.
    ASSERT_EQ (editor->embeddedDialogCount(), 1);

    // Each key is pressed once only, since a second press of a toggle would undo the first and
    // hide a key that acted.
    for (auto key : { juce::KeyPress ('a', {}, 'a'), juce::KeyPress ('b', {}, 'b'), juce::KeyPress ('c', {}, 'c'),
                      juce::KeyPress ('i', {}, 'i'), juce::KeyPress ('p', {}, 'p'), shiftRight, shiftLeft })
        EXPECT_FALSE (press (key)) << key.getTextDescription();

    // Bypass still holds the 1 from the first B. A copy or a preset step would leave no mark on
    // these toggles, but would show in the flash overlay.
    EXPECT_EQ (bypass(), 1.0f);
    EXPECT_TRUE (processor.isStateA.load());
    EXPECT_FALSE (editor->advancedPanel.isVisible());
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible());
    EXPECT_EQ (editor->presetMenu.getComponent(), nullptr);

    // The dialog is taken off the stack without pressing either of its buttons, so its callback
    // never runs and results is still 0 at the end.
    editor->removeEmbeddedDialog (editor->topEmbeddedDialog());
    // The refusal depends on a dialog being open at this moment, so the first key after its
    // removal acts again.
    EXPECT_TRUE (press (juce::KeyPress ('a', {}, 'a')));
    EXPECT_FALSE (processor.isStateA.load());

    // The shortcut switch off: no key acts; its button turns it back on.
    click (editor->shortcutsButton);
    // The switch is a flag in the processor, and the button's toggle state has to agree with it
    // after each click.
    EXPECT_FALSE (processor.uiShortcutsEnabled.load());
    EXPECT_FALSE (editor->shortcutsButton.getToggleState());
    EXPECT_FALSE (press (juce::KeyPress ('b', {}, 'b')));
    // Bypass was left at 1 by the first B, so the refused key leaves 1 and the accepted one below
    // brings it to 0.
    EXPECT_EQ (bypass(), 1.0f);
    click (editor->shortcutsButton);
    EXPECT_TRUE (processor.uiShortcutsEnabled.load());
    EXPECT_TRUE (editor->shortcutsButton.getToggleState());
    EXPECT_TRUE (press (juce::KeyPress ('b', {}, 'b')));
    EXPECT_EQ (bypass(), 0.0f);
    EXPECT_EQ (results, 0);
}

TEST_F (EditorCommands, EveryBarButtonButThePresetDisplayFlashesWhenClicked)
{
    fillSlots (processor);
    // An opener that does nothing keeps the MANUAL and WEBSITE clicks from starting a real
    // browser.
    editor->openInBrowser = [] (const juce::URL&) {};
    // Some of the buttons below sit in the two panels, so both are opened first.
    editor->setAdvancedPanelVisible (true);
    editor->toggleInfoPanel();

    BarButton* flashed[] { &editor->slotAButton, &editor->slotBButton, &editor->prevPresetButton, &editor->nextPresetButton,
                           &editor->advancedButton, &editor->manualButton, &editor->websiteButton, &editor->shortcutsButton,
                           &editor->limiterModeButton, &editor->channelModeButton, &editor->polarityButton,
                           &editor->filterPlacementButton };

    for (auto* button : flashed)
    {
        // Without this, the flash left by the previous button could be mistaken for this one's.
        endFlash();
        // Only the editor's own click handler runs: no mouse event is sent and the button's toggle
        // state is not changed by a press.
        editor->buttonClicked (button);
        EXPECT_TRUE (flashing (*editor, *button, white, 0.4f, 1)) << button->getButtonText();
        // Runs the message loop between buttons, so that work one click has posted is not left
        // over for the next.
        pump (20);
    }

    // The last button's flash would still be up and would fail the check that the preset display
    // causes none.
    endFlash();
    editor->buttonClicked (&editor->presetDisplayButton);
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible()) << "the preset display does not flash";
}

TEST_F (EditorCommands, ManualAndWebsiteOpenTheMakersPagesThroughTheOpener)
{
    juce::StringArray opened;
    // Records addresses instead of opening them; false leaves any query parameters out of the
    // text.
    editor->openInBrowser = [&] (const juce::URL& url) { opened.add (url.toString (false)); };
    editor->toggleInfoPanel();

    click (editor->manualButton);
    click (editor->websiteButton);
    // Comparing the full list checks the order as well, and that each click opened exactly one
    // page.
    EXPECT_EQ (opened, juce::StringArray ({ "https://nolvik.com/ryx/manual", "https://nolvik.com" }));
}

TEST_F (EditorCommands, LimiterButtonCyclesOffSafeAggroInOneGestureEach)
{
    editor->setAdvancedPanelVisible (true);
    // Normalised 0 is the first choice, index 0. The refresh brings the button into line with it
    // before the clicks start.
    setNormalised (Ids::limiterButton, 0.0f);
    editor->refreshControlsFromParameters();
    GestureCounter gestures (parameter (Ids::limiterButton));
    // The cast gives access to getIndex, which the general parameter type does not have.
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter (Ids::limiterButton));
    ASSERT_NE (choice, nullptr);

    juce::StringArray texts;
    juce::Array<int> indices;
    // From index 0 the clicks give 1, 2 and then wrap to 0. The text is read after each click, so
    // the list starts with SAFE, the mode reached, and ends with OFF.
    for (int i = 0; i < 3; ++i)
    {
        click (editor->limiterModeButton);
        texts.add (editor->limiterModeButton.getButtonText());
        indices.add (choice->getIndex());
    }

    EXPECT_EQ (texts, juce::StringArray ({ "SAFE", "AGGRO", "OFF" }));
    EXPECT_EQ (indices, juce::Array<int> ({ 1, 2, 0 }));
    // The counter was attached after the set-up, so these three pairs come from the clicks alone.
    EXPECT_EQ (gestures.begins, 3);
    EXPECT_EQ (gestures.ends, 3);

    // A parameter the tree does not hold is left alone; the cycle still answers 1.
    const auto chunkBefore = [this] { juce::MemoryBlock m; processor.getStateInformation (m); return m; }();
    // A missing parameter reads as index 0 and one step on from 0 is 1, which is why the cycle
    // answers 1 although there is nothing to write.
    EXPECT_EQ (getChoiceParameterIndex (processor.parameterState, "missing"), 0);
    EXPECT_EQ (cycleChoiceParameter (processor.parameterState, "missing"), 1);
    juce::MemoryBlock chunkAfter;
    processor.getStateInformation (chunkAfter);
    EXPECT_EQ (chunkAfter, chunkBefore);
}

TEST_F (EditorCommands, ChannelModeButtonShowsTheModeItsAttachmentSet)
{
    setLayout (2);
    slowTick();
    editor->setAdvancedPanelVisible (true);
    // Fixes the starting label, so that the later DUAL MONO is known to come from the click.
    ASSERT_EQ (editor->channelModeButton.getButtonText(), "STEREO");

    click (editor->channelModeButton);
    // Gives the message loop time to run before the parameter and the label are read.
    pump (30);
    EXPECT_EQ (parameter (Ids::channelMode).getValue(), 1.0f);
    EXPECT_EQ (editor->channelModeButton.getButtonText(), "DUAL MONO");
}

TEST_F (EditorCommands, InformationPanelClosesOnlyForAClickElsewhereWhileNoDialogIsOpen)
{
    // Nothing is open yet, so there is nothing to close and the answer is false.
    EXPECT_FALSE (editor->shouldCloseInfoPanelAt ({ 400, 400 })) << "a closed panel";
    editor->toggleInfoPanel();
    ASSERT_TRUE (editor->infoPanel.isVisible());
    // The closer is registered while the panel is open and removed when it closes, as the end of
    // this test checks.
    EXPECT_TRUE (editor->globalMouseCloserRegistered);

    // shouldCloseInfoPanelAt takes screen coordinates, while the table below is written in the
    // editor's own.
    const auto onScreen = [this] (juce::Point<int> p) { return editor->localPointToGlobal (p); };
    // The panel covers x 8 to 247 and y 72 to 359, so { 100, 100 } is inside and { 320, 144 } is
    // not. The MANUAL button, at { 56, 152 } in the panel, starts at { 64, 224 } in the editor, so
    // { 120, 240 } falls on it.
    const struct
    {
        const char* where;
        juce::Point<int> at;
        // The logo's hit box lies outside the panel and still answers false, because it toggles
        // the panel itself: if the closer shut the panel first, the toggle would open it again.
        bool closes;
    } clicks[] {
        { "the amount knob", { 320, 144 }, true },
        { "the editor's background", { 500, 520 }, true },
        { "the A button", { 399, 32 }, true },
        { "inside the panel", { 100, 100 }, false },
        { "the panel's MANUAL button", { 120, 240 }, false },
        { "the logo's hit box", { 80, 32 }, false },
    };

    for (const auto& c : clicks)
        EXPECT_EQ (editor->shouldCloseInfoPanelAt (onScreen (c.at)), c.closes) << c.where;

    int results = 0;
    VeyDialog::showConfirm (editor.get(), "Delete Preset", "Are you sure?", "Delete", "Cancel", [&] (int) { ++results; });
    // The same point answered true above, so the open dialog is what changes the answer.
    EXPECT_FALSE (editor->shouldCloseInfoPanelAt (onScreen ({ 320, 144 }))) << "under a dialog";
    editor->removeEmbeddedDialog (editor->topEmbeddedDialog());

    // The hit box closes it too, and the closer goes with it.
    editor->toggleInfoPanel();
    EXPECT_FALSE (editor->infoPanel.isVisible());
    EXPECT_FALSE (editor->globalMouseCloserRegistered);
    EXPECT_EQ (results, 0);
}

//==============================================================================
class EditorCommandsShown : public ShownSlotEditorFixture
{
protected:
    bool bypassOn() { return parameter (Ids::bypassOn).getValue() > 0.5f; }
};

TEST_F (EditorCommandsShown, ClicksElsewhereCloseTheInformationPanelOnceAndClicksOnItDoNot)
{
    RYX_SHOWN_EDITOR_READY();
    EditorDriver::XInput input (window());

    // The logo's hit box opens it; a click inside the panel leaves it open.
    ASSERT_TRUE (input.click ({ 80, 32 }));
    // Real clicks travel through the X server and arrive later, so their effects are waited for
    // instead of being read at once.
    ASSERT_TRUE (waitFor ([this] { return editor->infoPanel.isVisible(); }));
    ASSERT_TRUE (input.click ({ 100, 110 }));
    // The condition never holds, so this simply lets 150 ms pass, time enough for a wrong close to
    // show.
    waitFor ([] { return false; }, 150);
    EXPECT_TRUE (editor->infoPanel.isVisible()) << "a click inside the panel";

    // A click on the editor's background reaches both the closer and the editor: it closes the
    // panel once, so the panel stays closed.
    ASSERT_TRUE (input.click ({ 500, 520 }));
    EXPECT_TRUE (waitFor ([this] { return ! editor->infoPanel.isVisible(); }));
    // If the click were handled twice, the second time would reopen the panel. Checking right
    // after the first close could miss that, hence the extra wait.
    waitFor ([] { return false; }, 300);
    EXPECT_FALSE (editor->infoPanel.isVisible());
    EXPECT_FALSE (editor->globalMouseCloserRegistered);

    // A click on a knob closes it the same way.
    ASSERT_TRUE (input.click ({ 80, 32 }));
    ASSERT_TRUE (waitFor ([this] { return editor->infoPanel.isVisible(); }));
    ASSERT_TRUE (input.click ({ 320, 144 }));
    EXPECT_TRUE (waitFor ([this] { return ! editor->infoPanel.isVisible(); }));

    // While a dialog is open no click closes it.
    ASSERT_TRUE (input.click ({ 80, 32 }));
    ASSERT_TRUE (waitFor ([this] { return editor->infoPanel.isVisible(); }));
    VeyDialog::showConfirm (editor.get(), "Delete Preset", "Are you sure?", "Delete", "Cancel", nullptr);
    // The same background point closed the panel earlier in this test, so the dialog is the only
    // difference.
    ASSERT_TRUE (input.click ({ 500, 520 }));
    waitFor ([] { return false; }, 300);
    EXPECT_TRUE (editor->infoPanel.isVisible()) << "closed under a dialog";
}

TEST_F (EditorCommandsShown, RealShortcutKeysActAndDoNothingUnderADialog)
{
    RYX_SHOWN_EDITOR_READY();
    fillSlots (processor);
    EditorDriver::XInput keys (window());

    ASSERT_TRUE (keys.key ("b"));
    EXPECT_TRUE (waitFor ([this] { return bypassOn(); }));
    ASSERT_TRUE (keys.key ("a"));
    EXPECT_TRUE (waitFor ([this] { return ! processor.isStateA.load(); }));
    // Shift+i opens the panel and plain i closes it, so both cases are shown to reach the same
    // command.
    ASSERT_TRUE (keys.key ("shift+i"));
    EXPECT_TRUE (waitFor ([this] { return editor->advancedPanel.isVisible(); }));
    ASSERT_TRUE (keys.key ("i"));
    EXPECT_TRUE (waitFor ([this] { return ! editor->advancedPanel.isVisible(); }));

    VeyDialog::showConfirm (editor.get(), "Delete Preset", "Are you sure?", "Delete", "Cancel", nullptr);
    // The keys must go to the dialog, so its focus is awaited first; sent too early they could
    // still reach the editor. The argument true also accepts focus on one of the dialog's
    // children.
    ASSERT_TRUE (waitFor ([this] { return editor->topEmbeddedDialog() != nullptr && editor->topEmbeddedDialog()->hasKeyboardFocus (true); }));
    // At this point bypass is on, slot B is live and the panel is closed. Each key is sent once,
    // so a toggle that acted would be left in the opposite state.
    ASSERT_TRUE (keys.key ("b"));
    ASSERT_TRUE (keys.key ("a"));
    ASSERT_TRUE (keys.key ("c"));
    ASSERT_TRUE (keys.key ("i"));
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives the
    // keys time to arrive.
    waitFor ([] { return false; }, 200);
    EXPECT_TRUE (bypassOn()) << "B toggled the bypass under the dialog";
    EXPECT_FALSE (processor.isStateA.load()) << "A switched the slot under the dialog";
    EXPECT_FALSE (editor->advancedPanel.isVisible());
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible()) << "C copied under the dialog";
    // The dialog must also survive: none of these letters may dismiss it.
    EXPECT_EQ (editor->embeddedDialogCount(), 1);
}
