// The editor's A/B side: the buttons follow the processor's live slot, the state menu's rows and
// what each one does to the processor, the state clipboard between two processors, hostile
// clipboard contents, the flashes that confirm an action (and their absence after a failure),
// and the mirror after a host restore.
#include "SlotEditorFixture.h"

#include "RegressionInputs.h"

namespace
{
namespace Ids = ParameterIds;

juce::MemoryBlock snapshotOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (xml, blob);
    return blob;
}

/** Every parameter of a slot's stored tree but the bypass, by ID. */
std::map<juce::String, float> storedValuesButBypass (RyxAudioProcessor& p, int slot)
{
    std::map<juce::String, float> values;
    juce::ValueTree tree;

    if (p.getSlotState (slot, tree))
        for (const auto& child : tree)
            if (child.getProperty ("id").toString() != Ids::bypassOn)
                values[child.getProperty ("id").toString()] = (float) child.getProperty ("value");

    return values;
}
}

class EditorSlots : public SlotEditorFixture
{
};

//==============================================================================
TEST_F (EditorSlots, ButtonsShowTheSlotTheProcessorMadeLiveNotTheOneClicked)
{
    // Before the first prepareToPlay slot B holds nothing: the processor stays on A.
    processor.setSlotPresetName (0, "User/Alpha");
    editor->refreshSlotFromProcessor (0);

    const auto expectOnA = [this] (const char* after)
    {
        EXPECT_TRUE (processor.isStateA.load()) << after;
        EXPECT_EQ (editor->activeSlot, 0) << after;
        EXPECT_TRUE (editor->slotAButton.active) << after;
        EXPECT_FALSE (editor->slotBButton.active) << after;
        EXPECT_EQ (editor->presetDisplayButton.getButtonText(), " Alpha ") << after;
        // Nothing may take a baseline for the empty slot from A's live values.
        EXPECT_FALSE (processor.hasSlotBaseline (1)) << after;
    };

    click (editor->slotBButton);
    expectOnA ("a click on B");
    editor->switchToOtherSlot();
    expectOnA ("the switch key");

    // Once the slots are filled the switch happens, and the buttons follow it both ways.
    fillSlots (processor);
    processor.setSlotPresetName (1, "User/Beta");
    click (editor->slotBButton);
    EXPECT_FALSE (processor.isStateA.load());
    EXPECT_EQ (editor->activeSlot, 1);
    EXPECT_TRUE (editor->slotBButton.active);
    EXPECT_FALSE (editor->slotAButton.active);
    EXPECT_EQ (editor->presetDisplayButton.getButtonText(), " Beta ");

    editor->switchToOtherSlot();
    EXPECT_TRUE (processor.isStateA.load());
    EXPECT_EQ (editor->activeSlot, 0);
    EXPECT_TRUE (editor->slotAButton.active);
    EXPECT_FALSE (editor->slotBButton.active);
}

TEST_F (EditorSlots, StateMenuRowsOfEachSlotAndPasteOnlyForASnapshotThisProcessorTakes)
{
    EXPECT_EQ (rowTexts (*editor), juce::StringArray());

    editor->showStateMenu (0, editor->slotAButton);
    EXPECT_EQ (rowTexts (*editor), juce::StringArray ({ "Copy A to B", "Copy state", "Paste state", "Reset to default" }));
    auto rows = stateMenuRows (*editor);
    ASSERT_EQ (rows.size(), 4u);
    EXPECT_FALSE (rows[2]->isEnabled()) << "an empty clipboard";

    // The box stands inside the editor, over the button it belongs to, above the bar's other controls.
    auto* box = editor->stateMenu.getComponent();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), editor.get());
    const auto menuArea = editor->getLocalArea (rows[0]->getParentComponent(), rows[0]->getParentComponent()->getLocalBounds());
    EXPECT_EQ (menuArea.getWidth(), 160);
    EXPECT_EQ (menuArea.getHeight(), 128);
    EXPECT_TRUE (editor->getLocalBounds().contains (menuArea)) << menuArea.toString();
    EXPECT_TRUE (menuArea.getX() < editor->slotAButton.getX() && menuArea.getRight() > editor->slotAButton.getRight()) << menuArea.toString();
    EXPECT_EQ (menuArea.getY(), editor->slotAButton.getBottom() + 6) << "the menu must not cover its button: " << menuArea.toString();
    for (auto* row : rows)
        EXPECT_EQ (row->getHeight(), 32);

    // The longest row's text fits between its insets.
    EXPECT_LE (juce::GlyphArrangement::getStringWidth (rows[3]->font, rows[3]->getButtonText()), 160.0f - 2 * 16.0f);

    // Opening the menu again (here for B) replaces the first one. (Read before the message loop
    // runs: in a process with no window in front a call-out box closes itself after 200 ms.)
    juce::Component::SafePointer<juce::CallOutBox> first (box);
    editor->showStateMenu (1, editor->slotBButton);
    rows = stateMenuRows (*editor);
    ASSERT_EQ (rows.size(), 4u);
    EXPECT_EQ (rows[0]->getButtonText(), "Copy B to A");
    const auto* menuB = rows[0]->getParentComponent();
    EXPECT_EQ (editor->getLocalArea (menuB, menuB->getLocalBounds()), juce::Rectangle<int> (336, 55, 160, 128))
        << "kept inside the bar's margins, below B";
    pump (40);
    EXPECT_EQ (first.getComponent(), nullptr);

    // "Paste state" is offered for a snapshot of this processor's tree only.
    juce::MemoryBlock valid;
    ASSERT_TRUE (processor.getSlotBlob (0, valid));
    juce::XmlElement foreign ("OtherParamsV1");
    foreign.createNewChildElement ("PARAM")->setAttribute ("id", "ryxDriveDb");
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
        bool offered;
    } clipboards[] {
        { "a snapshot of this processor", valid, true },
        { "another tree type", snapshotOf (foreign), false },
        { "bytes that are no snapshot", juce::MemoryBlock ("VC2!garbage", 11), false },
    };

    for (const auto& c : clipboards)
    {
        StateClipboard::getInstance().store ({ c.bytes, "User/X", false, false, {} });
        editor->showStateMenu (1, editor->slotBButton);
        rows = stateMenuRows (*editor);
        ASSERT_EQ (rows.size(), 4u);
        EXPECT_EQ (rows[2]->isEnabled(), c.offered) << c.what;
    }

    editor->closeStateMenu();
    pump (40);
    EXPECT_EQ (editor->stateMenu.getComponent(), nullptr);
}

TEST_F (EditorSlots, CopyAToBCopiesValuesAndNameAndFlashesBRedTwice)
{
    fillSlots (processor);
    setPlain (Ids::ryxDriveDb, 30.0f);
    setPlain (Ids::hpfHz, 250.0f);
    processor.setSlotPresetName (0, "User/Crunch");
    editor->refreshSlotFromProcessor (0);

    chooseFromStateMenu (*editor, 0, "Copy A to B");
    EXPECT_FLOAT_EQ (slotValue (processor, 1, Ids::ryxDriveDb), 30.0f);
    EXPECT_FLOAT_EQ (slotValue (processor, 1, Ids::hpfHz), 250.0f);
    EXPECT_EQ (slotName (processor, 1), "User/Crunch");
    EXPECT_EQ (editor->slotPresetNames[1], "User/Crunch");
    EXPECT_TRUE (processor.isStateA.load());
    EXPECT_TRUE (flashing (*editor, editor->slotBButton, red, 0.4f, 2));
    EXPECT_EQ (editor->stateMenu.getComponent(), nullptr) << "a row closes the menu";

    // The copy key does the same from the live slot, whichever that is.
    endFlash();
    click (editor->slotBButton);
    ASSERT_FALSE (processor.isStateA.load());
    setPlain (Ids::ryxDriveDb, 6.0f);
    endFlash();
    EXPECT_TRUE (editor->copyLiveSlotToOther());
    EXPECT_FLOAT_EQ (slotValue (processor, 0, Ids::ryxDriveDb), 6.0f);
    EXPECT_TRUE (flashing (*editor, editor->slotAButton, red, 0.4f, 2));
}

TEST_F (EditorSlots, ResetToDefaultOnTheOtherSlotLeavesTheSoundAndFlashesWhite)
{
    fillSlots (processor);
    setPlain (Ids::ryxDriveDb, 30.0f);
    chooseFromStateMenu (*editor, 0, "Copy A to B");
    processor.setSlotPresetName (1, "User/Crunch");
    endFlash();

    chooseFromStateMenu (*editor, 1, "Reset to default");
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 30.0f) << "the live slot A keeps its sound";
    EXPECT_FLOAT_EQ (slotValue (processor, 1, Ids::ryxDriveDb), 18.0f);
    EXPECT_EQ (slotName (processor, 1), "Factory/Default");
    EXPECT_EQ (editor->slotPresetNames[1], "Factory/Default");
    EXPECT_TRUE (flashing (*editor, editor->slotBButton, white, 0.3f, 1));

    // On the live slot it changes the sound at once, the bypass aside.
    setPlain (Ids::bypassOn, 1.0f);
    endFlash();
    chooseFromStateMenu (*editor, 0, "Reset to default");
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 18.0f);
    EXPECT_FLOAT_EQ (getPlain (Ids::bypassOn), 1.0f);
    EXPECT_EQ (editor->presetDisplayButton.getButtonText(), " Default ");
    EXPECT_TRUE (flashing (*editor, editor->slotAButton, white, 0.3f, 1));
}

TEST_F (EditorSlots, CopyStateInOneEditorPastesIntoAnotherProcessorsSlot)
{
    // The source: slot A of this processor, changed after its baseline (dirty) and named.
    fillSlots (processor);
    processor.setSlotPresetName (0, "User/Lead");
    processor.captureSlotBaseline (0);
    setPlain (Ids::ryxDriveDb, 30.0f);
    setPlain (Ids::ryxAmount, 0.8f);
    setPlain (Ids::channelMode, 1.0f);
    ASSERT_TRUE (processor.isSlotDirty (0));
    editor->refreshSlotFromProcessor (0);
    const auto sourceValues = storedValuesButBypass (processor, 0);
    const auto sourceBaseline = processor.getSlotBaseline (0);

    chooseFromStateMenu (*editor, 0, "Copy state");
    EXPECT_TRUE (flashing (*editor, editor->slotAButton, white, 0.3f, 1));

    // The target: another processor with an editor of its own, in the same process.
    RyxAudioProcessor target;
    fillSlots (target);
    target.parameterState.getParameter (Ids::bypassOn)->setValueNotifyingHost (1.0f);
    RyxAudioProcessorEditor targetEditor (target);
    const auto liveBefore = storedValuesButBypass (target, 0);

    chooseFromStateMenu (targetEditor, 1, "Paste state");
    EXPECT_EQ (storedValuesButBypass (target, 1), sourceValues);
    EXPECT_EQ (slotName (target, 1), "User/Lead");
    EXPECT_TRUE (target.isSlotDirty (1));
    EXPECT_TRUE (target.hasSlotBaseline (1));
    EXPECT_EQ (target.getSlotBaseline (1), sourceBaseline);
    EXPECT_EQ (targetEditor.slotPresetNames[1], "User/Lead");
    EXPECT_TRUE (flashing (targetEditor, targetEditor.slotBButton, white, 0.35f, 1));
    EXPECT_EQ (storedValuesButBypass (target, 0), liveBefore) << "pasting into B leaves the live slot alone";

    // Into the live slot the paste is heard at once; the target's own bypass stays.
    chooseFromStateMenu (targetEditor, 0, "Paste state");
    EXPECT_FLOAT_EQ (target.parameterState.getParameter (Ids::ryxDriveDb)->convertFrom0to1 (
                         target.parameterState.getParameter (Ids::ryxDriveDb)->getValue()), 30.0f);
    EXPECT_EQ (target.parameterState.getParameter (Ids::bypassOn)->getValue(), 1.0f);
    EXPECT_EQ (targetEditor.presetDisplayButton.getButtonText(), " Lead * ");
}

TEST_F (EditorSlots, HostileClipboardContentsArePastedNowhereAndFlashNothing)
{
    fillSlots (processor);
    setPlain (Ids::ryxDriveDb, 30.0f);
    chooseFromStateMenu (*editor, 0, "Copy A to B");
    endFlash();
    const auto storedBefore = storedValuesButBypass (processor, 1);
    const auto liveBefore = storedValuesButBypass (processor, 0);

    juce::XmlElement foreign ("OtherParamsV1");
    juce::XmlElement huge ("RYXParamsV1");
    huge.setAttribute ("padding", juce::String::repeatedString ("x", 1100000));
    std::vector<RegressionInputs::Input> clipboards {
        { "nothing copied", {} },
        { "bytes that are no snapshot", juce::MemoryBlock ("VC2!\x05\0\0\0<abc", 13) },
        { "another tree type", snapshotOf (foreign) },
        { "a snapshot over 1 MiB", snapshotOf (huge) },
    };

    // And every snapshot that once broke the readers of outside text.
    const auto regressions = RegressionInputs::forWayIn ("slot");
    EXPECT_GE (regressions.size(), 5u) << RYX_REGRESSIONS_DIR;
    clipboards.insert (clipboards.end(), regressions.begin(), regressions.end());

    for (const auto& c : clipboards)
    {
        StateClipboard::getInstance().store ({ c.bytes, "User/Evil", true, true, { 0.5f } });

        for (int slot : { 1, 0 })
            EXPECT_FALSE (editor->pasteStateFromClipboard (slot)) << c.name << ", slot " << slot;

        // Chosen from a menu opened before the clipboard went bad: nothing changes, nothing flashes.
        editor->showStateMenu (1, editor->slotBButton);
        auto rows = stateMenuRows (*editor);
        ASSERT_EQ (rows.size(), 4u);
        EXPECT_FALSE (rows[2]->isEnabled()) << c.name;
        rows[2]->setEnabled (true);
        rows[2]->triggerClick();
        pump (40);

        EXPECT_EQ (storedValuesButBypass (processor, 1), storedBefore) << c.name;
        EXPECT_EQ (storedValuesButBypass (processor, 0), liveBefore) << c.name;
        EXPECT_EQ (slotName (processor, 1), "Factory/Default") << c.name;
        EXPECT_EQ (editor->slotPresetNames[1], "Factory/Default") << c.name;
        EXPECT_FALSE (editor->buttonFlashOverlay.isVisible()) << c.name;
    }
}

TEST_F (EditorSlots, AFailedCopyFlashesNothing)
{
    // Slot B is still empty: copying from it, or copying it to the clipboard, fails.
    chooseFromStateMenu (*editor, 1, "Copy B to A");
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible()) << "Copy B to A from an empty slot";
    chooseFromStateMenu (*editor, 1, "Copy state");
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible()) << "Copy state of an empty slot";
    EXPECT_TRUE (StateClipboard::getInstance().readStateData().isEmpty());

    // The copy key with a live slot that no longer makes an acceptable snapshot (its tree has
    // grown past 1 MiB): nothing is copied and nothing flashes, neither button.
    fillSlots (processor);
    const auto before = storedValuesButBypass (processor, 1);
    processor.parameterState.state.setProperty ("padding", juce::String::repeatedString ("x", 1100000), nullptr);
    EXPECT_FALSE (editor->copyLiveSlotToOther());
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible()) << "the copy key";
    EXPECT_EQ (storedValuesButBypass (processor, 1), before);

    editor->handleCommandMessage ((int) EditorCommandID::copySlotToOther);
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible()) << "the copy command";
    processor.parameterState.state.removeProperty ("padding", nullptr);
}

//==============================================================================
/** Change messages from the processor reach the editor only while it is showing. */
class EditorSlotsShown : public ShownSlotEditorFixture
{
};

TEST_F (EditorSlotsShown, HostRestoreBringsTheLiveSlotNamesFlagsAndBaselinesIntoTheEditor)
{
    RYX_SHOWN_EDITOR_READY();

    // A saved state from another instance: B live and dirty, its baseline taken at other values;
    // A without a baseline.
    RyxAudioProcessor saved;
    fillSlots (saved);
    saved.switchToStateB();
    auto* drive = saved.parameterState.getParameter (Ids::ryxDriveDb);
    drive->setValueNotifyingHost (drive->convertTo0to1 (6.0f));
    saved.setSlotPresetName (1, "User/Restored");
    saved.captureSlotBaseline (1);
    drive->setValueNotifyingHost (drive->convertTo0to1 (33.0f));
    ASSERT_TRUE (saved.isSlotDirty (1));
    juce::MemoryBlock chunk;
    saved.getStateInformation (chunk);
    auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (xml, nullptr);
    xml->setAttribute ("slotHasBaselineA", 0);
    chunk = snapshotOf (*xml);

    fillSlots (processor);
    editor->refreshSlotFromProcessor (0);
    ASSERT_TRUE (editor->slotHasBaseline[0]);
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    ASSERT_FALSE (processor.isStateA.load());
    ASSERT_FALSE (processor.hasSlotBaseline (0));

    waitFor ([this] { return editor->activeSlot == 1; }, 1000);
    EXPECT_EQ (editor->activeSlot, 1);
    EXPECT_TRUE (editor->slotBButton.active);
    EXPECT_FALSE (editor->slotAButton.active);
    EXPECT_EQ (editor->slotPresetNames[1], "User/Restored");
    EXPECT_EQ (editor->presetDisplayButton.getButtonText(), " Restored * ");

    for (int slot = 0; slot < 2; ++slot)
    {
        EXPECT_EQ (editor->slotHasBaseline[slot], processor.hasSlotBaseline (slot)) << slot;
        EXPECT_EQ (editor->slotDirty[slot], processor.isSlotDirty (slot)) << slot;
    }

    const auto baseline = processor.getSlotBaseline (1);
    for (size_t i = 0; i < baseline.size(); ++i)
        EXPECT_FLOAT_EQ (editor->slotBaselines[1][i], baseline[i]) << i;

    // So a later "Copy state" carries the restored baseline, not the one from before.
    ASSERT_TRUE (editor->copyStateToClipboard (1));
    EXPECT_EQ (StateClipboard::getInstance().read().baseline, baseline);
}

TEST_F (EditorSlotsShown, ARestoreWhileHiddenIsShownWhenTheEditorShowsAgain)
{
    RYX_SHOWN_EDITOR_READY();

    // A saved state with B live and both slots named otherwise.
    RyxAudioProcessor saved;
    fillSlots (saved);
    saved.setSlotPresetName (0, juce::String ("User/Alpha"));
    saved.switchToStateB();
    saved.setSlotPresetName (1, juce::String ("User/Beta"));
    juce::MemoryBlock chunk;
    saved.getStateInformation (chunk);

    fillSlots (processor);
    ASSERT_EQ (editor->activeSlot, 0);

    // A host hides the editor instead of deleting it, restores, and shows the same editor again;
    // the change message arrives while it is hidden.
    editor->setVisible (false);
    ASSERT_FALSE (editor->isShowing());
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    ASSERT_FALSE (processor.isStateA.load());
    pump (100);

    editor->setVisible (true);
    ASSERT_TRUE (waitFor ([this] { return editor->isShowing(); }));
    pump (100);

    EXPECT_EQ (editor->activeSlot, 1);
    EXPECT_TRUE (editor->slotBButton.active);
    EXPECT_FALSE (editor->slotAButton.active);
    EXPECT_EQ (editor->slotPresetNames[0], juce::String ("User/Alpha"));
    EXPECT_EQ (editor->slotPresetNames[1], juce::String ("User/Beta"));
    EXPECT_EQ (editor->presetDisplayButton.getButtonText().trim(), juce::String ("Beta"));

    // So a save names the live slot B, not A.
    const auto file = processor.presetStore->getUserPresetFile ("Shown Again");
    ASSERT_TRUE (editor->writeUserPreset ("Shown Again"));
    EXPECT_EQ (slotName (processor, 1), juce::String ("User/Shown Again"));
    EXPECT_EQ (slotName (processor, 0), juce::String ("User/Alpha"));
    EXPECT_EQ (editor->slotPresetNames[0], juce::String ("User/Alpha"));
    file.deleteFile();
}
