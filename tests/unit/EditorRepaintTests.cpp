// What the editor repaints tick by tick, in a window that collects repaints and paints them as a
// desktop window does: whatever holds still paints nothing, the bypass dim held at its peak
// included.
#include "EditorFixture.h"
#include "OffscreenWindow.h"

class EditorRepaint : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        window = std::make_unique<OffscreenWindow> (*editor);
        now = editor->lastSlowTickMs;

        // The first slow step repaints the meters once (their sources are new), then the editor
        // is as a host's window shows it.
        for (int i = 0; i < 3; ++i)
            editor->timerTick (now += 16);

        window->paintAll();
    }

    void TearDown() override
    {
        window.reset();
        EditorFixture::TearDown();
    }

    /** One 16 ms tick of the editor's timer and the paint of what it repainted: true when it
        painted anything. */
    bool tickPaints()
    {
        now += 16;
        editor->timerTick (now);
        return window->paintPending() > 0;
    }

    /** How many of this many ticks painted anything. */
    int ticksThatPaint (int ticks)
    {
        int painted = 0;

        for (int i = 0; i < ticks; ++i)
            painted += tickPaints() ? 1 : 0;

        return painted;
    }

    static constexpr int ticksPerSecond = 63;

    std::unique_ptr<OffscreenWindow> window;
    juce::uint32 now = 0;
};

TEST_F (EditorRepaint, TheBypassDimHeldAtItsPeakPaintsNothing)
{
    ASSERT_TRUE (editor->isShowing());
    EXPECT_EQ (ticksThatPaint (ticksPerSecond), 0) << "idle";

    // The fade-in (200 ms) paints on every tick until the dim reaches its peak...
    setNormalised (ParameterIds::bypassOn, 1.0f);
    EXPECT_GE (ticksThatPaint (14), 12);
    EXPECT_NEAR (editor->bypassOverlay.getAlpha(), 0.72f, 1.0f / 255.0f);

    // ... and the held dim paints nothing for a second, neither itself nor anything under it.
    EXPECT_EQ (ticksThatPaint (ticksPerSecond), 0) << "held at the peak";
    EXPECT_TRUE (editor->bypassOverlay.isVisible());

    // Off again: the fade-out paints until the dim is hidden, then nothing.
    setNormalised (ParameterIds::bypassOn, 0.0f);
    EXPECT_GE (ticksThatPaint (14), 12);
    EXPECT_FALSE (editor->bypassOverlay.isVisible());
    EXPECT_EQ (ticksThatPaint (ticksPerSecond), 0) << "after the fade-out";
}

TEST_F (EditorRepaint, EveryTickedChildPaintsNothingOnceItHoldsStill)
{
    // Every animation the timer runs, started at once; the meters at a steady level with audio.
    processor.audioActive = true;
    processor.inputMeterPosition = 0.6f;
    processor.outputMeterPosition = 0.4f;
    editor->advancedPanel.setVisible (true);
    editor->advancedPanel.setAlpha (1.0f);
    editor->restackOverlays();

    editor->flashButton (editor->slotAButton, 0.4f);
    editor->presetFlashOverlay.flashAt (60, 260, 0.3f, 1, now);
    editor->panelHitbox.startHoverFadeAt (1.0f, now);
    editor->delayControl.startHoverFadeAt (1.0f, now);
    editor->inputSlider.showValue = true;   // released after a drag: the value held, then faded
    editor->inputSlider.readoutState = IOVerticalSlider::readoutHolding;
    editor->inputSlider.readoutStartMs = now;
    editor->mixText.beginInteraction();
    editor->mixText.endInteraction (now);

    // Everything is still moving in the first second...
    EXPECT_GE (ticksThatPaint (ticksPerSecond), 10);

    // ... and has ended after three: the slider's readout (1.5 s + 0.5 s), the knob's text
    // (1.5 s + 0.15 s), the flashes, the hover fades and the meters' rise.
    ticksThatPaint (2 * ticksPerSecond);
    EXPECT_EQ (ticksThatPaint (ticksPerSecond), 0);
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible());
    EXPECT_EQ (editor->inputSlider.readoutState, IOVerticalSlider::readoutIdle);
    EXPECT_EQ (editor->mixText.state, SmallKnobTextOverlay::idle);
    EXPECT_GT (editor->inputMeter.displayLevel, 0.55f);
}
