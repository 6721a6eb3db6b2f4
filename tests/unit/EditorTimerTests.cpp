// The editor's timer with synthetic times: the bypass dim's timeline, the mode buttons' texts and
// colours over the parameter states, the slow step's 33 ms, the preset display's dirty mark.
#include "EditorFixture.h"

namespace Ids = ParameterIds;

// Drives the editor by handing it times as arguments, so a test can jump seconds ahead without
// waiting and each expected value follows from the offsets alone.
class EditorTimer : public EditorFixture
{
protected:
    // Base for the millisecond offsets the tests add; fades and steps are measured as differences
    // from it.
    static constexpr juce::uint32 t0 = 1000000;

    // The overlay's fill is opaque black, so this component alpha alone decides how dark the
    // editor looks.
    float dimAlpha() const { return editor->bypassOverlay.getAlpha(); }
};

TEST_F (EditorTimer, BypassDimFadesInHoldsAndFadesOutOverTwoHundredMilliseconds)
{
    // Setting the parameter does not start the fade by itself; the refresh notices the change and
    // takes its time argument as the fade's start.
    setNormalised (Ids::bypassOn, 1.0f);
    editor->refreshControlsFromParameters (t0);

    // The LED goes at once; the dim starts from nothing below the top bar.
    EXPECT_FALSE (editor->ledImageComponent.isVisible());
    EXPECT_TRUE (editor->bypassOverlay.isVisible());
    EXPECT_TRUE (editor->bypassOverlayShown);
    // The rectangle starts at y = 64 and ends at 528, so the 64 pixels above it stay undimmed.
    EXPECT_EQ (editor->bypassOverlay.getBounds(), juce::Rectangle<int> (0, 64, 512, 464));
    EXPECT_EQ (editor->bypassOverlay.fillColour, juce::Colour (0xff000000));

    // The alpha rises linearly to 0.72 over 200 ms: at 50 ms it is 0.72 * 50 / 200 = 0.18. The
    // 5000 ms row checks that it holds there rather than running past the end.
    const struct
    {
        juce::uint32 atMs;
        float alpha;
    } fadeIn[] { { 0, 0.0f }, { 50, 0.18f }, { 100, 0.36f }, { 200, 0.72f }, { 5000, 0.72f } };

    for (const auto& step : fadeIn)
    {
        editor->tickAnimations (t0 + step.atMs);
        EXPECT_NEAR (dimAlpha(), step.alpha, 0.01f) << "+" << step.atMs << " ms";
        EXPECT_TRUE (editor->bypassOverlay.isVisible());
    }

    // A refresh without a change starts nothing again.
    editor->refreshControlsFromParameters (t0 + 6000);
    // A fade-in restarted from zero at +6000 would read about 0.36 here.
    editor->tickAnimations (t0 + 6100);
    EXPECT_NEAR (dimAlpha(), 0.72f, 0.01f);

    const auto t1 = t0 + 10000;
    setNormalised (Ids::bypassOn, 0.0f);
    editor->refreshControlsFromParameters (t1);
    EXPECT_TRUE (editor->ledImageComponent.isVisible());

    // Halfway out the alpha is 0.72 * (1 - 100 / 200) = 0.36. The overlay has to stay visible
    // until the fade ends, or the dim would vanish in one jump.
    editor->tickAnimations (t1 + 100);
    EXPECT_NEAR (dimAlpha(), 0.36f, 0.01f);
    EXPECT_TRUE (editor->bypassOverlay.isVisible());
    editor->tickAnimations (t1 + 200);
    EXPECT_FLOAT_EQ (dimAlpha(), 0.0f);
    // Reaching zero also hides the component, instead of leaving it in place fully transparent.
    EXPECT_FALSE (editor->bypassOverlay.isVisible());
}

// A reversal takes a full 200 ms from whatever alpha was reached, not the time left at the old
// speed. From 0.36 it reads 0.18 after 100 ms; at the fade-in's speed it would already be 0 by
// then.
TEST_F (EditorTimer, BypassOffWhileFadingInFadesOutFromTheAlphaReached)
{
    setNormalised (Ids::bypassOn, 1.0f);
    editor->refreshControlsFromParameters (t0);
    editor->tickAnimations (t0 + 100);
    ASSERT_NEAR (dimAlpha(), 0.36f, 0.01f);

    setNormalised (Ids::bypassOn, 0.0f);
    editor->refreshControlsFromParameters (t0 + 100);
    editor->tickAnimations (t0 + 200);
    EXPECT_NEAR (dimAlpha(), 0.18f, 0.01f);
    editor->tickAnimations (t0 + 300);
    EXPECT_FALSE (editor->bypassOverlay.isVisible());

    // And on again straight after: a fresh fade-in from nothing.
    setNormalised (Ids::bypassOn, 1.0f);
    editor->refreshControlsFromParameters (t0 + 400);
    editor->tickAnimations (t0 + 500);
    EXPECT_NEAR (dimAlpha(), 0.36f, 0.01f);
}

// Each row sets one parameter, refreshes, and compares the button's text and both colours.
TEST_F (EditorTimer, ModeButtonTextsAndColoursFollowTheParameters)
{
    const struct
    {
        const char* id;
        float plain;
        // A reference into the open editor, so the table must not outlive that editor.
        BarButton& button;
        const char* text;
        juce::uint32 fill, textColour;
    } cases[] {
        { Ids::filterButton, 1.0f, editor->filterPlacementButton, "FILTERS: POST", 0xffe6e7e8, 0xffffffff },
        { Ids::filterButton, 0.0f, editor->filterPlacementButton, "FILTERS: PRE", 0xff2d2d2d, 0xffffffff },
        { Ids::wetPolarity, 1.0f, editor->polarityButton, "PH 180", 0xffe6e7e8, 0xffffffff },
        { Ids::wetPolarity, 0.0f, editor->polarityButton, "PH 0", 0xff2d2d2d, 0xffffffff },
        { Ids::limiterButton, 0.0f, editor->limiterModeButton, "OFF", 0xff2d2d2d, 0xffffffff },
        { Ids::limiterButton, 1.0f, editor->limiterModeButton, "SAFE", 0xffe6e7e8, 0xffffffff },
        { Ids::limiterButton, 2.0f, editor->limiterModeButton, "AGGRO", 0xffe6e7e8, 0xff2d2d2d },
        { Ids::channelMode, 1.0f, editor->channelModeButton, "DUAL MONO", 0xffe6e7e8, 0xff000000 },
        { Ids::channelMode, 0.0f, editor->channelModeButton, "STEREO", 0xff2d2d2d, 0xffffffff },
    };

    auto t = t0;
    for (const auto& c : cases)
    {
        setPlain (c.id, c.plain);
        // The time moves on 16 ms before each refresh, so no two rows share a timestamp.
        editor->refreshControlsFromParameters (t += 16);
        EXPECT_EQ (c.button.getButtonText(), juce::String (c.text)) << c.id << " = " << c.plain;
        EXPECT_TRUE (c.button.hasCustomColours) << c.text;
        EXPECT_EQ (c.button.customFillColour, juce::Colour (c.fill)) << c.text;
        EXPECT_EQ (c.button.customTextColour, juce::Colour (c.textColour)) << c.text;
    }

    // The shortcut button keeps its text and shows the processor's switch.
    for (const auto on : { false, true })
    {
        // This switch is a processor field rather than a parameter, so the test calls the button's
        // own update instead of the parameter refresh.
        processor.uiShortcutsEnabled = on;
        editor->updateShortcutsButton();
        EXPECT_EQ (editor->shortcutsButton.getButtonText(), "SHORTCUTS");
        EXPECT_EQ (editor->shortcutsButton.getToggleState(), on);
        EXPECT_EQ (editor->shortcutsButton.customFillColour, juce::Colour (on ? 0xffd368acu : 0xff2d2d2du));
        EXPECT_EQ (editor->shortcutsButton.customTextColour, juce::Colour (0xffffffff));
    }
}

TEST_F (EditorTimer, ChannelModeButtonGoesDeadOnAMonoLayoutWithinOneSlowStep)
{
    // Starts in DUAL MONO so that the return to two channels later has a parameter value to bring
    // back.
    setNormalised (Ids::channelMode, 1.0f);
    editor->refreshControlsFromParameters (t0);
    ASSERT_EQ (editor->channelModeButton.getButtonText(), "DUAL MONO");

    setLayout (1);
    // Set by hand so the test can see that going dead also clears a highlight already lit.
    editor->channelModeButton.hoverLevel = 1.0f;

    // No slow step yet: 32 ms after the last one changes nothing.
    editor->timerTick (editor->lastSlowTickMs + 32);
    EXPECT_EQ (editor->channelModeButton.getButtonText(), "DUAL MONO");

    slowTick();
    auto& b = editor->channelModeButton;
    EXPECT_EQ (b.getButtonText(), "MONO");
    // The same dark fill as an idle button at alpha 0x8c, which is 140 / 255 or about 0.55.
    EXPECT_EQ (b.customFillColour, juce::Colour (0x8c2d2d2d));
    EXPECT_EQ (b.customTextColour, juce::Colour (0xff8e8e8e));
    EXPECT_FALSE (b.getClickingTogglesState());
    // Both start as true, so the false read below must come from the call.
    bool self = true, children = true;
    b.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FLOAT_EQ (b.hoverLevel, 0.0f);
    EXPECT_FALSE (b.hoverAnimating);
    // The parameter keeps its value; the button only stops offering it.
    EXPECT_GT (parameter (Ids::channelMode).getValue(), 0.5f);

    setLayout (2);
    slowTick();
    // The text comes back from the untouched parameter; nothing had to be written to restore it.
    EXPECT_EQ (b.getButtonText(), "DUAL MONO");
    EXPECT_TRUE (b.getClickingTogglesState());
    b.getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self);
}

TEST_F (EditorTimer, SlowStepRunsOnlyMoreThanThirtyTwoMillisecondsApart)
{
    const auto last = editor->lastSlowTickMs;
    // Flipped against what the editor shows, so the first slow step has a visible change to make.
    processor.audioActive = ! editor->audioActiveShown;
    const auto expected = processor.audioActive.load();

    editor->timerTick (last + 16);
    editor->timerTick (last + 32);
    EXPECT_NE (editor->audioActiveShown, expected);
    // Early ticks must not move the mark. If they did, each tick would restart the wait and a fast
    // timer would never reach a slow step.
    EXPECT_EQ (editor->lastSlowTickMs, last);

    editor->timerTick (last + 33);
    EXPECT_EQ (editor->audioActiveShown, expected);
    EXPECT_EQ (editor->lastSlowTickMs, last + 33);

    // The meters advance only there, and read the processor's positions.
    processor.inputMeterPosition = 0.8f;
    processor.outputMeterPosition = 0.4f;
    // The flip above may have left this false, so it is set before the meters are checked.
    processor.audioActive = true;
    const auto level = editor->inputMeter.displayLevel;
    // This is 7 ms after the slow step at +33, too soon for another, so the level stays put.
    editor->timerTick (last + 40);
    EXPECT_FLOAT_EQ (editor->inputMeter.displayLevel, level);
    // Ticks 40 ms apart each exceed the 32 ms limit, giving 23 slow steps for the levels to climb.
    // The bounds below are loose and don't pin the meter's exact speed.
    for (juce::uint32 t = last + 80; t < last + 1000; t += 40)
        editor->timerTick (t);
    EXPECT_GT (editor->inputMeter.displayLevel, 0.5f);
    EXPECT_GT (editor->outputMeter.displayLevel, 0.2f);
    EXPECT_LT (editor->outputMeter.displayLevel, editor->inputMeter.displayLevel);
}

TEST_F (EditorTimer, PresetDisplayShowsTheDirtyMarkOfTheActiveSlot)
{
    // The name and baseline are set before the editor opens, so its first text is already the
    // clean one.
    processor.setSlotPresetName (0, "User/Bass/Grind");
    processor.captureSlotBaseline (0);
    openEditor();
    // Just the last part of the preset path is shown, with a space on either side.
    ASSERT_EQ (editor->presetDisplayButton.getButtonText(), " Grind ");

    const auto original = getPlain (Ids::ryxDriveDb);
    // Picks a value at least 10 away from the original on either side of 20, so the change cannot
    // be lost in rounding.
    setPlain (Ids::ryxDriveDb, original > 20.0f ? 5.0f : 30.0f);
    ASSERT_TRUE (processor.isSlotDirty (0));
    editor->timerTick (t0);
    EXPECT_EQ (editor->presetDisplayButton.getButtonText(), " Grind * ");

    setPlain (Ids::ryxDriveDb, original);
    // Dirtiness is a comparison with the baseline, not a latch, so restoring the value clears the
    // mark. Two ticks 16 ms apart cannot both be slow steps, so the text is also updated outside
    // them.
    editor->timerTick (t0 + 16);
    EXPECT_EQ (editor->presetDisplayButton.getButtonText(), " Grind ");
}
