/*
 * Drives the small controls without a running message loop: times are passed to flashAt, tick and
 * advanceHoverFade as plain numbers, and mouse events are built by hand and sent straight to the
 * handlers. Fades are checked at chosen moments, halfway and exactly at the end. The delay control
 * is wired to a float and a log, so the order of its begin, set and end callbacks can be compared
 * with what a host should see. Rendering checks sample a few telling pixels.
 */
#include "GuiTestSupport.h"

#include "gui/EphemeralOverlay.h"
#include "gui/HoverFade.h"
#include "gui/InfoPanel.h"
#include "gui/MsDelayForPhaseControl.h"
#include "gui/NolvikPanelToggleHitboxButton.h"
#include "gui/ToggleImageButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using GuiTest::leftButton;
using GuiTest::mouseAt;

namespace
{
constexpr float byte = 1.0f / 255.0f; // component opacity is stored as a byte

//==============================================================================
TEST (EphemeralOverlay, DefaultFlashFadesInThenOutAndHides)
{
    EphemeralOverlay overlay;
    EXPECT_FALSE (overlay.isVisible());
    // Fade-in of 50 ms, fade-out of 300 ms, peak opacity 0.2, one flash, starting at time 1000.
    overlay.flashAt (50, 300, 0.2f, 1, 1000);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getAlpha(), 0.0f);

    // Both fades are linear. At 1025, 25 of 50 ms give half the peak, 0.1; at 1050 the peak is
    // reached and the phase turns at once. At 1200, 150 of 300 ms have passed, and at 1350 the
    // overlay hides.
    const std::tuple<juce::uint32, int, float, bool> steps[] {
        { 1025, EphemeralOverlay::fadingIn, 0.1f, true },
        { 1050, EphemeralOverlay::fadingOut, 0.2f, true },
        { 1200, EphemeralOverlay::fadingOut, 0.1f, true },
        { 1350, EphemeralOverlay::fadingOut, 0.0f, false },
    };

    for (const auto& [now, phase, alpha, visible] : steps)
    {
        overlay.tick (now);
        EXPECT_EQ (overlay.phase, phase) << now;
        EXPECT_NEAR (overlay.getAlpha(), alpha, byte) << now;
        EXPECT_EQ (overlay.isVisible(), visible) << now;
    }

    overlay.tick (5000); // hidden at opacity 0: nothing more happens
    EXPECT_FALSE (overlay.isVisible());
}

TEST (EphemeralOverlay, FlashArgumentsAreLimited)
{
    EphemeralOverlay overlay;
    // Durations of 0 become 1 ms, which keeps the elapsed share from dividing by zero, and a peak
    // of 1.5 is cut to 1.
    overlay.flashAt (0, 0, 1.5f, 0, 100);
    EXPECT_EQ (overlay.fadeInMs, 1);
    EXPECT_EQ (overlay.fadeOutMs, 1);
    EXPECT_EQ (overlay.peakAlpha, 1.0f);
    EXPECT_EQ (overlay.repeatsLeft, 1);

    // With fades of 1 ms each, the peak falls on 101 and the end on 102.
    overlay.tick (101);
    EXPECT_EQ (overlay.getAlpha(), 1.0f);
    overlay.tick (102);
    EXPECT_FALSE (overlay.isVisible());
}

TEST (EphemeralOverlay, RepeatsFlashAgainBeforeHiding)
{
    EphemeralOverlay overlay;
    overlay.flashAt (50, 300, 0.2f, 2, 0);
    // Each tick lands on the end of a phase: the peak at 50, then the end of the first flash at
    // 350. There the overlay stays visible, starts fading in again and has one flash left.
    overlay.tick (50);
    overlay.tick (350);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.phase, EphemeralOverlay::fadingIn);
    EXPECT_EQ (overlay.repeatsLeft, 1);
    // The second flash is timed from 350, so 375 is halfway through its fade-in; its peak comes at
    // 400 and its end at 700.
    overlay.tick (375);
    EXPECT_NEAR (overlay.getAlpha(), 0.1f, byte);
    overlay.tick (400);
    overlay.tick (700);
    EXPECT_FALSE (overlay.isVisible());
}

TEST (EphemeralOverlay, HoldAndHideModesStopAtThePeak)
{
    for (const auto mode : { EphemeralOverlay::holdAtPeak, EphemeralOverlay::hideAfterFadeOut })
    {
        EphemeralOverlay overlay;
        overlay.flashAt (200, 1, 0.72f, 1, 0);
        // The mode is set after flashAt and before the first tick, so it is in force when the peak
        // is reached.
        overlay.mode = mode;
        overlay.tick (200);
        // Long after the peak nothing has moved: in these modes the phase stays at fadingIn and
        // does not turn by itself.
        overlay.tick (10000);
        EXPECT_EQ (overlay.phase, EphemeralOverlay::fadingIn) << mode;
        EXPECT_NEAR (overlay.getAlpha(), 0.72f, byte) << mode;
        EXPECT_TRUE (overlay.isVisible()) << mode;

        // The owner starts the fade-out from where the overlay is.
        overlay.fadeOutMs = 200;
        // All the fields of a fade-out have to be set together. The opacity falls from fromAlpha,
        // so 100 of 200 ms take 0.72 to 0.36; a stale start time would make the fade jump.
        overlay.phase = EphemeralOverlay::fadingOut;
        overlay.fromAlpha = overlay.getAlpha();
        overlay.phaseStartMs = 20000;
        overlay.tick (20100);
        EXPECT_NEAR (overlay.getAlpha(), 0.36f, byte) << mode;
        overlay.tick (20200);
        // The modes differ only at the end of the fade-out: holdAtPeak leaves the overlay visible,
        // hideAfterFadeOut hides it.
        EXPECT_EQ (overlay.isVisible(), mode == EphemeralOverlay::holdAtPeak) << mode;
    }
}

TEST (EphemeralOverlay, PaintsItsColourInTheRoundedCornersItHas)
{
    EphemeralOverlay overlay;
    overlay.setBounds (0, 0, 40, 40);
    overlay.fillColour = juce::Colours::white;
    overlay.setAlpha (1.0f);
    overlay.roundTopLeft = false;

    const auto image = GuiTest::render (overlay);
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::white);          // square corner
    EXPECT_EQ (image.getPixelAt (39, 0).getAlpha(), 0);                 // rounded corner
    EXPECT_EQ (image.getPixelAt (20, 20), juce::Colours::white);
}

//==============================================================================
struct ImageButtonFixture : testing::Test
{
    // Makes a small image of one colour, so that a single pixel is enough to tell which image was
    // chosen.
    static juce::Image solid (juce::Colour c)
    {
        juce::Image image (juce::Image::ARGB, 4, 4, true);
        image.clear (image.getBounds(), c);
        return image;
    }

    ToggleImageButton button { "bypassOn" };
    juce::Image red = solid (juce::Colours::red), blue = solid (juce::Colours::blue);
};

TEST_F (ImageButtonFixture, ImageByStateWithFallback)
{
    // One row per combination of state and available images; expected is null where nothing should
    // be drawn.
    struct Case
    {
        bool on, haveOn, haveOff, noFallback;
        const juce::Image* expected;
    };

    // The fallback works in both directions: the off state borrows the on image when it has no
    // image of its own, as the fifth row shows. With noImageFallback set, the missing image stays
    // missing.
    const Case cases[] {
        { true, true, true, false, &red },
        { false, true, true, false, &blue },
        { true, false, true, false, &blue },   // missing on image: the off image
        { true, false, true, true, nullptr },
        { false, true, false, false, &red },
        { false, false, false, false, nullptr },
    };

    for (const auto& c : cases)
    {
        button.onImage = c.haveOn ? red : juce::Image();
        button.offImage = c.haveOff ? blue : juce::Image();
        button.noImageFallback = c.noFallback;
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto* image = button.imageToDraw();
        // Whether there is an image at all is compared first, so the pixel check below never
        // follows a null pointer.
        EXPECT_EQ (image == nullptr, c.expected == nullptr);

        if (image != nullptr && c.expected != nullptr)
            EXPECT_EQ (image->getPixelAt (0, 0), c.expected->getPixelAt (0, 0));
    }
}

TEST_F (ImageButtonFixture, PressedImageIsDrawnAtReducedOpacity)
{
    button.setBounds (0, 0, 8, 8);
    button.offImage = red;

    juce::Image image (juce::Image::ARGB, 8, 8, true);
    {
        juce::Graphics g (image);
        // The two flags are highlighted and down, so this is a pressed button without hover.
        button.paintButton (g, false, true);
    }
    // An opaque image drawn at 0.85 gives an alpha of 216.75, hence the tolerance of one step.
    EXPECT_NEAR (image.getPixelAt (4, 4).getAlpha(), 0.85f * 255.0f, 1.0f);

    button.drawOnlyWhenDown = true;
    juce::Image idle (juce::Image::ARGB, 8, 8, true);
    {
        juce::Graphics g (idle);
        // Hover without a press must not count as down, so nothing may be drawn.
        button.paintButton (g, true, false);
    }
    EXPECT_TRUE (GuiTest::isBlank (idle));
}

//==============================================================================
TEST (MsDelayForPhaseControl, QuantiseClampsAndRoundsHalfAwayFromZero)
{
    // The range is 0 to 6 ms in steps of 0.01. A half step such as 0.005 rounds up to 0.01, while
    // 0.0049 falls to 0. Infinities go to the nearer end of the range, and NaN, which has no
    // nearer end, becomes 0.
    const std::pair<float, float> cases[] {
        { 0.0f, 0.0f }, { -1.0f, 0.0f }, { 7.0f, 6.0f }, { 2.345f, 2.35f }, { 0.005f, 0.01f },
        { 0.0049f, 0.0f }, { 1.004f, 1.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { std::numeric_limits<float>::infinity(), 6.0f },
        { -std::numeric_limits<float>::infinity(), 0.0f },
    };

    for (const auto& [in, out] : cases)
        EXPECT_NEAR (MsDelayForPhaseControl::quantiseMs (in), out, 1.0e-6f) << in;

    // Negative zero compares equal to 0, so the table could not catch it; only the sign bit tells
    // them apart.
    EXPECT_FALSE (std::signbit (MsDelayForPhaseControl::quantiseMs (-0.0f)));
}

TEST (MsDelayForPhaseControl, ValueTextNeverShowsNegativeZero)
{
    // A small negative value such as -0.004 would print as minus zero with two decimals, so the
    // sign has to be gone before the text is made.
    const std::pair<float, const char*> cases[] {
        { 0.0f, "0.00ms" },
        { -0.0f, "0.00ms" },       // read "-0.00ms" before the mend
        { -0.004f, "0.00ms" },
        { 2.35f, "2.35ms" },
        { 6.0f, "6.00ms" },
        { 1.0f, "1.00ms" },
        { std::numeric_limits<float>::quiet_NaN(), "0.00ms" },
    };

    for (const auto& [value, text] : cases)
        EXPECT_EQ (MsDelayForPhaseControl::valueText (value), juce::String (text)) << value;
}

/** A delay control wired to a plain float "parameter", logging the callbacks. */
struct DelayFixture : testing::Test
{
    // The setter stores the value as well as logging it, so the control reads back what it wrote,
    // as it would from a real parameter.
    DelayFixture()
    {
        control.setBounds (0, 0, 60, 32);
        control.setCallbacks ([this] { return parameter; },
                              [this] (float ms) { parameter = ms; log.push_back ("set " + juce::String (ms, 2)); },
                              [this] { log.push_back ("begin"); },
                              [this] { log.push_back ("end"); });
    }

    // These helpers keep x fixed because only vertical movement matters. Modifiers can be given
    // for the press alone.
    void press (float y, int mods = 0) { control.mouseDown (mouseAt (control, { 30.0f, y }, leftButton (mods))); }
    void drag (float y) { control.mouseDrag (mouseAt (control, { 30.0f, y })); }
    void release (float y) { control.mouseUp (mouseAt (control, { 30.0f, y })); }
    void scroll (float deltaY, int mods = 0, bool reversed = false)
    {
        control.mouseWheelMove (mouseAt (control, { 30.0f, 16.0f }, juce::ModifierKeys (mods)), GuiTest::wheel (deltaY, reversed));
    }

    MsDelayForPhaseControl control;
    float parameter = 0.0f;
    std::vector<juce::String> log;
};

// The value is the one at the press plus the distance moved upwards, at 125 pixels per
// millisecond.
TEST_F (DelayFixture, DragMapsPixelsToMilliseconds)
{
    press (200.0f);
    drag (75.0f);  // 125 px up: 1.00 ms
    EXPECT_EQ (control.value, 1.0f);
    EXPECT_TRUE (control.dragging);
    // Overshoots are clamped to 6 and 0. Returning to 75 gives 1.00 again, so the value follows
    // the distance from the press point and keeps no excess from the overshoot.
    drag (-5000.0f);
    EXPECT_EQ (control.value, 6.0f);
    drag (5000.0f);
    EXPECT_EQ (control.value, 0.0f);
    drag (75.0f);
    release (75.0f);
    EXPECT_FALSE (control.dragging);

    // The release sets the value once more before it ends the gesture, hence the repeated 1.00.
    const std::vector<juce::String> expected { "begin", "set 1.00", "set 6.00", "set 0.00", "set 1.00", "set 1.00", "end" };
    EXPECT_EQ (log, expected);

    // With Shift, 1000 pixels make the same millisecond.
    log.clear();
    // Starts from the 1.00 left by the first drag. Shift is given with the press only, and the
    // whole drag uses the fine scale: 1000 pixels add 1 ms, giving 2.
    press (1000.0f, juce::ModifierKeys::shiftModifier);
    drag (0.0f);
    release (0.0f);
    EXPECT_NEAR (control.value, 2.0f, 1.0e-6f);
}

TEST_F (DelayFixture, AltClickResetsInOneGestureOnlyWhenNotZero)
{
    // The parameter changes without the control being told, so the press has to read it to find
    // that there is something to reset.
    parameter = 2.5f;
    press (10.0f, juce::ModifierKeys::altModifier);
    EXPECT_EQ (control.value, 0.0f);
    EXPECT_FALSE (control.dragging);
    const std::vector<juce::String> reset { "begin", "set 0.00", "end" };
    EXPECT_EQ (log, reset);

    // The reset wrote 0 to the parameter, so a second Alt-click has nothing to do and must not
    // open an empty gesture.
    log.clear();
    press (10.0f, juce::ModifierKeys::altModifier);
    EXPECT_TRUE (log.empty());
}

TEST_F (DelayFixture, DoubleClickResetsInAGestureOfItsOwnAfterTheSecondRelease)
{
    // JUCE's order for a double-click: press, release, press, release, then the double-click.
    parameter = 2.0f;
    press (10.0f);
    // A click without movement still writes the current value on release, which puts "set 2.00" in
    // both click gestures.
    release (10.0f);
    press (10.0f);
    release (10.0f);
    control.mouseDoubleClick (mouseAt (control, { 30.0f, 10.0f }, leftButton(), 2));

    // A host sees each press as a gesture of its own and then one gesture for the reset; none
    // inside another.
    const std::vector<juce::String> expected { "begin", "set 2.00", "end",
                                               "begin", "set 2.00", "end",
                                               "begin", "set 0.00", "end" };
    EXPECT_EQ (log, expected);
    EXPECT_FALSE (control.dragging);
    EXPECT_EQ (MsDelayForPhaseControl::valueText (control.value), "0.00ms");
}

TEST_F (DelayFixture, WheelStepsMakeOneGestureThatTickCloses)
{
    scroll (0.1f);
    EXPECT_NEAR (control.value, 0.01f, 1.0e-6f);   // 6/750 = 0.008 rounds to 0.01
    scroll (0.0f);                                  // a zero delta counts as upward
    EXPECT_NEAR (control.value, 0.02f, 1.0e-6f);
    scroll (0.1f, 0, true);                          // reversed
    EXPECT_NEAR (control.value, 0.01f, 1.0e-6f);
    scroll (-0.1f, juce::ModifierKeys::shiftModifier);  // Shift only counts when a gesture opens
    EXPECT_NEAR (control.value, 0.0f, 1.0e-6f);

    // The wheel handler takes its time from the clock, so the test reads the stored time and
    // counts from there.
    const auto last = control.lastWheelMs;
    // The gesture stays open at exactly 250 ms after the last step and closes at 251.
    control.tick (last + 250);
    EXPECT_TRUE (control.wheelGestureOpen);
    control.tick (last + 251);
    EXPECT_FALSE (control.wheelGestureOpen);

    // Four steps share one begin and one end, so a host sees a single edit.
    const std::vector<juce::String> expected { "begin", "set 0.01", "set 0.02", "set 0.01", "set 0.00", "end" };
    EXPECT_EQ (log, expected);

    // A fine gesture's step of 0.001 ms rounds back to the current value.
    log.clear();
    scroll (0.1f, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (control.value, 0.0f);
    // The gesture has been opened, but no set follows because the rounded value did not change.
    const std::vector<juce::String> fine { "begin" };
    EXPECT_EQ (log, fine);

    // A press closes the open wheel gesture first.
    press (10.0f);
    // The end comes before the second begin, which keeps the wheel gesture from overlapping the
    // one the press opens.
    const std::vector<juce::String> closed { "begin", "end", "begin" };
    EXPECT_EQ (log, closed);
}

TEST_F (DelayFixture, TickFollowsTheParameterOutsideGestures)
{
    // Fixes the time of the last poll. At 32 ms the control still shows its old value; at 33 ms it
    // reads the parameter again.
    control.lastPollMs = 1000;
    parameter = 3.0f;
    control.tick (1032);
    EXPECT_EQ (control.value, 0.0f);
    control.tick (1033);
    EXPECT_EQ (control.value, 3.0f);

    // While the button is held, polling must not replace the value in the user's hand, even though
    // far more than 33 ms have passed.
    press (10.0f);
    parameter = 4.0f;
    control.tick (2000);
    EXPECT_EQ (control.value, 3.0f);
    release (10.0f);

    // NaN from the parameter has to show as a normal zero, not as text made from NaN.
    parameter = std::numeric_limits<float>::quiet_NaN();
    control.tick (3000);
    EXPECT_EQ (MsDelayForPhaseControl::valueText (control.value), "0.00ms");
}

TEST_F (DelayFixture, BodyAndTextColoursFollowTheValue)
{
    // Samples the body near the left edge at half height, and the alpha of the outermost corner.
    const auto centreAndCorner = [this]
    {
        const auto image = GuiTest::render (control);
        return std::pair (image.getPixelAt (4, 16), image.getPixelAt (0, 0).getAlpha());
    };

    auto [body, corner] = centreAndCorner();
    EXPECT_EQ (body, juce::Colour::fromString ("FF2D2D2D"));  // dark at zero
    EXPECT_EQ (corner, 0);                                     // rounded corners

    control.value = 2.35f;
    std::tie (body, corner) = centreAndCorner();
    EXPECT_EQ (body, juce::Colour::fromString ("FFE6E7E8"));

    // The non-zero value is still set, so full hover takes the body from light grey to white.
    control.hoverLevel = 1.0f;
    std::tie (body, corner) = centreAndCorner();
    EXPECT_EQ (body, juce::Colours::white);

    // The hover level is still 1 here, so the dragging colour has to win over the hover colour.
    control.dragging = true;
    std::tie (body, corner) = centreAndCorner();
    EXPECT_EQ (body, juce::Colour::fromString ("FF4C4C4C"));
}

//==============================================================================
TEST (HoverFade, SmoothstepFadeContinuesFromWhereItIs)
{
    // Input is limited to 0..1 before the curve t² (3 - 2t) is applied: 0.25 gives 0.0625 * 2.5 =
    // 0.15625.
    EXPECT_EQ (smoothstep (-1.0f), 0.0f);
    EXPECT_EQ (smoothstep (0.5f), 0.5f);
    EXPECT_EQ (smoothstep (2.0f), 1.0f);
    EXPECT_NEAR (smoothstep (0.25f), 0.15625f, 1.0e-7f);

    HoverFadeState fade;
    // With no fade started there is nothing to advance, and the return value says so.
    EXPECT_FALSE (fade.advanceHoverFade (0));
    fade.startHoverFadeAt (1.0f, 1000);
    // 75 of 150 ms is halfway, where the curve is exactly 0.5.
    ASSERT_TRUE (fade.advanceHoverFade (1075));
    EXPECT_NEAR (fade.hoverLevel, 0.5f, 1.0e-6f);

    // Reversed midway: from 0.5 back to 0 over a full 150 ms.
    fade.startHoverFadeAt (-3.0f, 1075);
    // The target of -3 was clamped to 0, so the fade cannot run below the valid range.
    EXPECT_EQ (fade.hoverTarget, 0.0f);
    // Half of the new 150 ms has passed, so the level is half of the 0.5 it started from. A fade
    // that restarted at 1 would show 0.5 here.
    fade.advanceHoverFade (1150);
    EXPECT_NEAR (fade.hoverLevel, 0.25f, 1.0e-6f);
    EXPECT_TRUE (fade.hoverAnimating);
    // At the end the level is exactly the target and the animation flag is cleared, so the state
    // comes to rest.
    fade.advanceHoverFade (1225);
    EXPECT_EQ (fade.hoverLevel, 0.0f);
    EXPECT_FALSE (fade.hoverAnimating);
}

TEST (NolvikPanelToggleHitboxButton, MouseStartsFadesThatTickAdvances)
{
    NolvikPanelToggleHitboxButton hitbox;
    hitbox.setBounds (0, 0, 128, 64);

    hitbox.mouseEnter (mouseAt (hitbox, { 10.0f, 10.0f }, juce::ModifierKeys()));
    EXPECT_TRUE (hitbox.hoverAnimating);
    EXPECT_EQ (hitbox.hoverTarget, 1.0f);
    // The handlers take the start time from the clock, so the tick is placed 150 ms after the
    // stored start, exactly at the end of the fade.
    hitbox.tick (hitbox.hoverStartMs + 150);
    EXPECT_EQ (hitbox.hoverLevel, 1.0f);
    EXPECT_FALSE (hitbox.hoverAnimating);

    hitbox.mouseExit (mouseAt (hitbox, { 200.0f, 10.0f }, juce::ModifierKeys()));
    EXPECT_EQ (hitbox.hoverTarget, 0.0f);
    // A press also raises the target to 1, even when it follows an exit with no new enter.
    hitbox.mouseDown (mouseAt (hitbox, { 10.0f, 10.0f }));
    EXPECT_EQ (hitbox.hoverTarget, 1.0f);
}

TEST (InfoPanel, PaintsThePanelInsideItsRoundedOutline)
{
    InfoPanel panel;
    panel.setBounds (0, 0, 240, 288);
    const auto image = GuiTest::render (panel);
    // The centre must be nearly opaque, while opposite corner pixels stay clear because they lie
    // outside the rounded outline.
    EXPECT_GT (image.getPixelAt (120, 144).getAlpha(), 200);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (239, 287).getAlpha(), 0);
}
}
