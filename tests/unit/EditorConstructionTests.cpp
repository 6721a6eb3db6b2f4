// The editor as construction leaves it: every child's parent and bounds, the z-order before and
// after restacking, the attachments by parameter ID, the knobs' reset values, the first state.
#include "EditorFixture.h"

#include "editor/NolvikWhiteSmallKnobVectorLNF.h"

namespace
{
// The pointers refer to members of one editor, so a table is valid only as long as that editor
// lives.
struct Placement
{
    const char* name;
    juce::Component* child;
    juce::Component* parent;
    juce::Rectangle<int> bounds;
};

// Bounds are relative to the parent in the same row: manualButton at { 56, 152 } inside infoPanel
// at { 8, 72 } appears at { 64, 224 } in the editor. The two flash overlays are listed with empty
// bounds, as they start without any area.
std::vector<Placement> expectedLayout (RyxAudioProcessorEditor& e)
{
    juce::Component* editor = &e;
    return {
        { "prevPresetButton", &e.prevPresetButton, editor, { 136, 15, 32, 34 } },
        { "nextPresetButton", &e.nextPresetButton, editor, { 344, 15, 32, 34 } },
        { "presetDisplayButton", &e.presetDisplayButton, editor, { 168, 15, 176, 34 } },
        { "slotAButton", &e.slotAButton, editor, { 382, 15, 34, 34 } },
        { "slotBButton", &e.slotBButton, editor, { 422, 15, 34, 34 } },
        { "advancedButton", &e.advancedButton, editor, { 462, 15, 34, 34 } },
        { "driveKnob", &e.driveKnob, editor, { 152, 104, 80, 80 } },
        { "amountKnob", &e.amountKnob, editor, { 280, 104, 80, 80 } },
        { "freqKnob", &e.freqKnob, editor, { 216, 184, 80, 80 } },
        { "ledImageComponent", &e.ledImageComponent, editor, { 216, 280, 80, 80 } },
        { "bypassButton", &e.bypassButton, editor, { 232, 344, 48, 48 } },
        { "inputMeter", &e.inputMeter, editor, { 64, 176, 8, 176 } },
        { "outputMeter", &e.outputMeter, editor, { 440, 176, 8, 176 } },
        { "inputSlider", &e.inputSlider, editor, { 38, 162, 60, 266 } },
        { "outputSlider", &e.outputSlider, editor, { 414, 162, 60, 266 } },
        { "panelHitbox", &e.panelHitbox, editor, { 16, 0, 128, 64 } },
        { "infoPanel", &e.infoPanel, editor, { 8, 72, 240, 288 } },
        { "manualButton", &e.manualButton, &e.infoPanel, { 56, 152, 128, 32 } },
        { "websiteButton", &e.websiteButton, &e.infoPanel, { 56, 192, 128, 32 } },
        { "shortcutsButton", &e.shortcutsButton, &e.infoPanel, { 56, 232, 128, 32 } },
        { "advancedPanel", &e.advancedPanel, editor, { 256, 72, 240, 344 } },
        { "channelModeButton", &e.channelModeButton, &e.advancedPanel, { 56, 24, 128, 32 } },
        { "limiterModeButton", &e.limiterModeButton, &e.advancedPanel, { 56, 64, 128, 32 } },
        { "polarityButton", &e.polarityButton, &e.advancedPanel, { 56, 104, 60, 32 } },
        { "delayControl", &e.delayControl, &e.advancedPanel, { 124, 104, 60, 32 } },
        { "filterPlacementButton", &e.filterPlacementButton, &e.advancedPanel, { 56, 144, 128, 32 } },
        { "hpfKnob", &e.hpfKnob, &e.advancedPanel, { 16, 200, 64, 64 } },
        { "mixKnob", &e.mixKnob, &e.advancedPanel, { 88, 200, 64, 64 } },
        { "lpfKnob", &e.lpfKnob, &e.advancedPanel, { 160, 200, 64, 64 } },
        { "hpfText", &e.hpfText, &e.advancedPanel, { 16, 272, 64, 16 } },
        { "mixText", &e.mixText, &e.advancedPanel, { 88, 272, 64, 16 } },
        { "lpfText", &e.lpfText, &e.advancedPanel, { 160, 272, 64, 16 } },
        { "versionLabel", &e.versionLabel, &e.advancedPanel, { 16, 304, 208, 16 } },
        { "bypassOverlay", &e.bypassOverlay, editor, { 0, 64, 512, 464 } },
        { "presetFlashOverlay", &e.presetFlashOverlay, editor, {} },
        { "buttonFlashOverlay", &e.buttonFlashOverlay, editor, {} },
    };
}

/** The editor's children from the bottom up, by name, for readable failures. */
std::vector<std::string> namesOf (RyxAudioProcessorEditor& e, const std::vector<juce::Component*>& order)
{
    // The names come from the same table as the layout checks, so a new child needs its row there
    // before it has a name here.
    const auto layout = expectedLayout (e);
    std::vector<std::string> names;

    for (auto* c : order)
    {
        // A child that is not in the table stays in the list as "?", so it fails the comparison
        // visibly instead of being dropped.
        std::string name = "?";
        for (const auto& p : layout)
            if (p.child == c)
                name = p.name;
        names.push_back (name);
    }

    return names;
}
}

//==============================================================================
class EditorConstruction : public EditorFixture
{
};

TEST_F (EditorConstruction, EveryChildHasItsParentAndFixedBounds)
{
    EXPECT_EQ (editor->getWidth(), 512);
    EXPECT_EQ (editor->getHeight(), 528);
    EXPECT_FALSE (editor->isResizable());

    const auto layout = expectedLayout (*editor);
    for (const auto& p : layout)
    {
        // The parent is checked along with the bounds, since equal numbers under another parent
        // would be another place on screen.
        EXPECT_EQ (p.child->getParentComponent(), p.parent) << p.name;
        EXPECT_EQ (p.child->getBounds(), p.bounds) << p.name;
    }

    // Nothing else hangs in the editor or its panels.
    EXPECT_EQ (editor->getNumChildComponents(), 21);
    // The loop sees only the children it lists; the counts catch the rest. The table's 36 rows are
    // 21 in the editor, 3 in the information panel and 12 in the advanced panel.
    EXPECT_EQ (editor->infoPanel.getNumChildComponents(), 3);
    EXPECT_EQ (editor->advancedPanel.getNumChildComponents(), 12);

    // The layout never scales: another resize leaves every bound where it was.
    editor->resized();
    // resized was called directly, because JUCE does not call it when a component is set to the
    // size it already has.
    for (const auto& p : layout)
        EXPECT_EQ (p.child->getBounds(), p.bounds) << p.name;
}

TEST_F (EditorConstruction, ZOrderFromTheBottomAfterConstructionAndAfterRestacking)
{
    const std::vector<std::string> expected {
        "driveKnob", "amountKnob", "freqKnob", "inputMeter", "inputSlider", "outputMeter", "outputSlider",
        "ledImageComponent", "bypassButton", "panelHitbox",
        "bypassOverlay", "infoPanel", "advancedPanel",
        "prevPresetButton", "nextPresetButton", "presetDisplayButton", "slotAButton", "slotBButton", "advancedButton",
        "presetFlashOverlay", "buttonFlashOverlay",
    };
    // Here the whole order is compared, all 21 children, so a missing, extra or misplaced one
    // fails.
    EXPECT_EQ (namesOf (*editor, zOrder()), expected);

    // Scramble the order, open both panels and dim for bypass: the restack puts the dim above the
    // main controls, the panels above the dim, the preset bar and the flashes above the panels.
    editor->bypassOverlay.toBack();
    editor->buttonFlashOverlay.toBack();
    editor->advancedPanel.toBack();
    // The argument false brings the knob forward without giving it the keyboard focus.
    editor->driveKnob.toFront (false);
    editor->prevPresetButton.toBack();
    editor->advancedPanel.setVisible (true);
    editor->infoPanel.setVisible (true);
    setNormalised (ParameterIds::bypassOn, 1.0f);
    // The refresh is the step under test: it has to show the dim for the new bypass value and put
    // the scrambled layers back.
    editor->refreshControlsFromParameters();
    ASSERT_TRUE (editor->bypassOverlay.isVisible());

    const auto names = namesOf (*editor, zOrder());
    // The last eleven are the dim, the two panels, the six bar buttons and the two flash overlays.
    // The ten main controls below are left out: driveKnob was moved among them, and their order
    // relative to each other is not part of the check.
    EXPECT_EQ (std::vector<std::string> (names.end() - 11, names.end()),
               std::vector<std::string> (expected.end() - 11, expected.end()));

    // The dim never covers the top bar.
    EXPECT_EQ (editor->bypassOverlay.getY(), 64);
}

TEST_F (EditorConstruction, ControlsAreAttachedByParameterId)
{
    namespace Ids = ParameterIds;
    // The table holds references, so each row works on the editor's live control.
    const struct
    {
        juce::Slider& control;
        const char* id;
    } sliders[] {
        { editor->driveKnob, Ids::ryxDriveDb },  { editor->amountKnob, Ids::ryxAmount },     { editor->freqKnob, Ids::ryxFreq },
        { editor->inputSlider, Ids::inputGain }, { editor->outputSlider, Ids::outputGain }, { editor->hpfKnob, Ids::hpfHz },
        { editor->lpfKnob, Ids::lpfHz },         { editor->mixKnob, Ids::globalMix },
    };

    for (const auto& s : sliders)
    {
        auto& p = parameter (s.id);
        // No message loop is run after this: on the message thread JUCE's attachment passes the
        // new value to the slider at once.
        p.setValueNotifyingHost (0.25f);
        // The tolerance is a thousandth of the control's range, so one rule suits both narrow and
        // wide ranges: a span of 100 allows 0.1.
        EXPECT_NEAR (s.control.getValue(), p.convertFrom0to1 (0.25f), 1.0e-3 * (s.control.getMaximum() - s.control.getMinimum())) << s.id;

        // And back: the control's range is the parameter's.
        s.control.setValue (p.convertFrom0to1 (0.75f), juce::sendNotificationSync);
        // The slider was moved to the 0.75 position while the parameter stood at 0.25, so a value
        // that did not travel back cannot pass.
        EXPECT_NEAR (p.getValue(), 0.75f, 2.0e-3f) << s.id;
    }

    // These are the two-state controls. The limiter button has three choices, which a toggle state
    // cannot hold, so it is not among them.
    const struct
    {
        juce::Button& control;
        const char* id;
    } buttons[] {
        { editor->bypassButton, Ids::bypassOn },              { editor->polarityButton, Ids::wetPolarity },
        { editor->filterPlacementButton, Ids::filterButton }, { editor->channelModeButton, Ids::channelMode },
    };

    for (const auto& b : buttons)
    {
        setNormalised (b.id, 1.0f);
        EXPECT_TRUE (b.control.getToggleState()) << b.id;
        // The synchronous notification lets the attachment hear of the change before the next
        // line; without one the parameter would stay at 1.
        b.control.setToggleState (false, juce::sendNotificationSync);
        EXPECT_LT (parameter (b.id).getValue(), 0.5f) << b.id;
    }

    // The delay control reaches its parameter through its callbacks, clamped to 0..6 ms.
    setPlain (Ids::msDelayForPhase, 2.5f);
    // Calling an empty function object would throw, so the test stops here if the callback was not
    // set.
    ASSERT_TRUE (editor->delayControl.getValue != nullptr);
    EXPECT_NEAR (editor->delayControl.getValue(), 2.5f, 1.0e-4f);
    // 9 is beyond the upper end, so the parameter must stop at 6 instead of taking it or keeping
    // the earlier 2.5.
    editor->delayControl.setValue (9.0f);
    EXPECT_NEAR (getPlain (Ids::msDelayForPhase), 6.0f, 1.0e-4f);
}

TEST_F (EditorConstruction, DoubleClickAndAltClickReturnEveryKnobToItsDefault)
{
    // The defaults are in the knobs' own units, not normalised.
    const struct
    {
        InteractiveSlider& knob;
        double value;
    } knobs[] {
        { editor->driveKnob, 18.0 }, { editor->amountKnob, 0.5 }, { editor->freqKnob, 1000.0 },
        { editor->hpfKnob, 10.0 },   { editor->mixKnob, 100.0 },  { editor->lpfKnob, 20000.0 },
    };

    for (const auto& k : knobs)
    {
        // This reads the knob's settings and sends no mouse click.
        EXPECT_TRUE (k.knob.isDoubleClickReturnEnabled());
        // The tolerance is relative: 20000 may be off by 20, but 0.5 by only 0.0005.
        EXPECT_NEAR (k.knob.getDoubleClickReturnValue(), k.value, 1.0e-3 * k.value);
        EXPECT_EQ (k.knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        // A knob that took the focus when clicked would take it away from the editor.
        EXPECT_FALSE (k.knob.getWantsKeyboardFocus());
    }

    // The small knobs draw with the one shared vector look-and-feel, the main ones with the editor's.
    for (auto* knob : { &editor->hpfKnob, &editor->mixKnob, &editor->lpfKnob })
        EXPECT_EQ (&knob->getLookAndFeel(), &NolvikWhiteSmallKnobVectorLNF::shared());
    // Addresses are compared, so it must be this very object and not just another of the same
    // kind.
    EXPECT_EQ (&editor->driveKnob.getLookAndFeel(), &editor->davoLookAndFeel);
}

TEST_F (EditorConstruction, FirstStateComesFromTheProcessor)
{
    EXPECT_FALSE (editor->infoPanel.isVisible());
    EXPECT_FALSE (editor->advancedPanel.isVisible());
    // The "+" goes with the closed panel; the button shows "-" while it is open.
    EXPECT_EQ (editor->advancedButton.getButtonText(), "+");
    EXPECT_EQ (editor->versionLabel.getText(), "RYX v1.2.0");
    // The preset display reacts to the press itself and does not wait for the release.
    EXPECT_TRUE (editor->presetDisplayButton.getTriggeredOnMouseDown());
    EXPECT_FALSE (editor->prevPresetButton.getWantsKeyboardFocus());
    EXPECT_FALSE (editor->nextPresetButton.getWantsKeyboardFocus());
    EXPECT_FALSE (editor->panelHitbox.getWantsKeyboardFocus());
    // The editor itself wants the focus, while the controls checked above must leave it alone.
    EXPECT_TRUE (editor->getWantsKeyboardFocus());
    EXPECT_TRUE (editor->ledImageComponent.isVisible());
    EXPECT_FALSE (editor->bypassOverlay.isVisible());
    EXPECT_EQ (editor->presetDisplayButton.getButtonText(), " Default ");
    EXPECT_TRUE (editor->slotAButton.active);
    EXPECT_FALSE (editor->slotBButton.active);
    EXPECT_EQ (editor->activeSlot, 0);

    // An editor opened while slot B is live, bypassed, named after a user preset in a sub-folder.
    processor.setRateAndBufferSizeDetails (48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    processor.switchToStateB();
    // Everything below is about slot B, so the test stops if the switch did not take effect.
    ASSERT_FALSE (processor.isStateA.load());
    processor.setSlotPresetName (1, "User/Bass/Grind");
    setNormalised (ParameterIds::bypassOn, 1.0f);
    // The slot, its name and the bypass are all set before the editor is opened, so what it shows
    // must have been read during construction and not through a later change.
    openEditor();

    EXPECT_EQ (editor->activeSlot, 1);
    EXPECT_TRUE (editor->slotBButton.active);
    EXPECT_FALSE (editor->slotAButton.active);
    // The slot keeps the full path while the button shows only the last part, so the display text
    // cannot stand in for the name.
    EXPECT_EQ (editor->slotPresetNames[1], "User/Bass/Grind");
    EXPECT_EQ (editor->presetDisplayButton.getButtonText(), " Grind ");
    // The LED and the dim are opposites: bypass hides the first and shows the second.
    EXPECT_FALSE (editor->ledImageComponent.isVisible());
    EXPECT_TRUE (editor->bypassOverlay.isVisible());
}

TEST (EditorPresetDisplay, TextRules)
{
    // Outer spaces go first, and an empty result becomes Default. Then the part after the last
    // slash is shown: "  User/Kick  " gives "Kick", framed by one space on each side. A slash at
    // the very start or end does not split a folder from a name, so "/Leading" and "Trailing/" are
    // shown whole. A dirty preset adds an asterisk before the closing space.
    const struct
    {
        const char* name;
        bool dirty;
        const char* shown;
    } cases[] {
        { "", false, " Default " },
        { "   ", true, " Default * " },
        { "Factory/Default", false, " Default " },
        { "User/Bass/Grind", true, " Grind * " },
        { "  User/Kick  ", false, " Kick " },
        { "NoFolder", false, " NoFolder " },
        { "/Leading", false, " /Leading " },
        { "Trailing/", false, " Trailing/ " },
    };

    // The expected text is made a juce::String, so that the characters are compared and not an
    // address.
    for (const auto& c : cases)
        EXPECT_EQ (presetDisplayText (c.name, c.dirty), juce::String (c.shown)) << c.name;
}
