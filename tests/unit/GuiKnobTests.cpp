/*
 * Tests the knobs: their value text, how they are dragged and drawn, and the overlay that swaps
 * name and value. The drag tests feed hand-made mouse events to a real slider, where a plain drag
 * covers the range in 500 pixels and a Shift drag in 4000. Changing the rate in mid-drag must go
 * on from the current value. The overlay expects beginInteraction, then refreshValueText while
 * dragging, then endInteraction, after which tick times the hold and the fade.
 */
#include "GuiTestSupport.h"

#include "gui/DavoLookAndFeel.h"
#include "gui/FineDragRebase.h"
#include "gui/InteractiveSlider.h"
#include "gui/SmallKnobTextOverlay.h"
#include "gui/UiFonts.h"
#include "gui/ValueTextRules.h"

#include <gtest/gtest.h>

using GuiTest::leftButton;
using GuiTest::mouseAt;

namespace
{
constexpr int shift = juce::ModifierKeys::shiftModifier;

TEST (ValueTextRules, StripNegativeZeroSignOnlyFromZeros)
{
    // The minus goes only when a 0 digit follows it and the digits up to the first space are all
    // zero. In "-0.00 1" the 1 comes after the space, so the sign is dropped; in "-0.01" the 1
    // belongs to the number, so it stays.
    const std::pair<const char*, const char*> cases[] {
        { "-0.00 dB", "0.00 dB" },
        { "-0", "0" },
        { "-0,000", "0,000" },
        { "-00.0%", "00.0%" },
        { "-0.01", "-0.01" },
        { "-0.00 1", "0.00 1" },  // the number ends at the space
        { "-.0", "-.0" },         // must start with a 0 digit
        { "-", "-" },
        { "-x", "-x" },
        { "0.00", "0.00" },
        { "-10", "-10" },
        { "", "" },
    };

    for (const auto& [in, out] : cases)
        EXPECT_EQ (ValueTextRules::stripNegativeZeroSign (in), juce::String (out)) << in;
}

//==============================================================================
struct DragCase
{
    juce::Slider::SliderStyle style;
    // The linear styles are run with snapping off, as a linear slider that snaps takes its value
    // from the mouse position and has no drag rate to change.
    bool snaps;
    juce::Point<float> step; // one pixel in the direction that raises the value
};

/** 100 px of plain drag from 0 gives 0.2 (500 px per range); with Shift each further pixel adds
    1/4000, and after Shift is released 1/500 again, continuing from where the value is. */
void expectShiftRebases (juce::Slider& slider, juce::Point<float> step)
{
    slider.setRange (0.0, 1.0);
    slider.setValue (0.0);
    slider.setBounds (0, 0, 80, 80);

    const juce::Point<float> start (40.0f, 40.0f);
    slider.mouseDown (mouseAt (slider, start));
    slider.mouseDrag (mouseAt (slider, start + step * 100.0f));
    EXPECT_NEAR (slider.getValue(), 0.2, 1.0e-9);

    // Before the mend this read 101/4000 = 0.02525: the whole travel was rescaled.
    slider.mouseDrag (mouseAt (slider, start + step * 101.0f, leftButton (shift)));
    // Only the one pixel moved since the last event counts at the fine rate: 0.2 + 0.00025 =
    // 0.20025.
    EXPECT_NEAR (slider.getValue(), 0.2 + 1.0 / 4000.0, 1.0e-9);
    slider.mouseDrag (mouseAt (slider, start + step * 141.0f, leftButton (shift)));
    EXPECT_NEAR (slider.getValue(), 0.2 + 41.0 / 4000.0, 1.0e-9);

    // Releasing Shift must take the current 0.21025 as the new base: one coarse pixel on gives
    // 0.21225, and one back returns to the base.
    slider.mouseDrag (mouseAt (slider, start + step * 142.0f));
    EXPECT_NEAR (slider.getValue(), 0.2 + 41.0 / 4000.0 + 1.0 / 500.0, 1.0e-9);
    slider.mouseDrag (mouseAt (slider, start + step * 141.0f));
    EXPECT_NEAR (slider.getValue(), 0.2 + 41.0 / 4000.0, 1.0e-9);
    slider.mouseUp (mouseAt (slider, start + step * 141.0f));
}

TEST (InteractiveSlider, ShiftDuringADragContinuesFromTheCurrentValue)
{
    const DragCase cases[] {
        { juce::Slider::RotaryHorizontalVerticalDrag, true, { 0.0f, -1.0f } },
        { juce::Slider::RotaryHorizontalVerticalDrag, true, { 1.0f, 0.0f } },
        { juce::Slider::RotaryVerticalDrag, true, { 0.0f, -1.0f } },
        { juce::Slider::RotaryHorizontalDrag, true, { 1.0f, 0.0f } },
        { juce::Slider::LinearHorizontal, false, { 1.0f, 0.0f } },
        { juce::Slider::LinearVertical, false, { 0.0f, -1.0f } },
    };

    for (const auto& c : cases)
    {
        // Failures inside the helper are reported at its own lines, so the trace names the row. A
        // new slider for each row keeps the drag state of one style out of the next.
        SCOPED_TRACE (testing::Message() << "style " << (int) c.style << " step " << c.step.x << "," << c.step.y);
        InteractiveSlider slider;
        slider.setSliderStyle (c.style);
        slider.setSliderSnapsToMousePosition (c.snaps);
        expectShiftRebases (slider, c.step);
    }
}

TEST (InteractiveSlider, ShiftHeldFromThePressDragsEightTimesFiner)
{
    InteractiveSlider slider;
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5);
    slider.setBounds (0, 0, 80, 80);

    slider.mouseDown (mouseAt (slider, { 40.0f, 40.0f }, leftButton (shift)));
    slider.mouseDrag (mouseAt (slider, { 40.0f, 40.0f + 400.0f }, leftButton (shift)));
    EXPECT_NEAR (slider.getValue(), 0.4, 1.0e-9);
    EXPECT_EQ (slider.getMouseDragSensitivity(), 4000);
    slider.mouseUp (mouseAt (slider, { 40.0f, 440.0f }));

    // A new plain drag starts at the coarse rate from wherever the value is.
    slider.mouseDown (mouseAt (slider, { 40.0f, 40.0f }));
    slider.mouseDrag (mouseAt (slider, { 40.0f, 90.0f }));
    EXPECT_NEAR (slider.getValue(), 0.3, 1.0e-9);
    slider.mouseUp (mouseAt (slider, { 40.0f, 90.0f }));
}

TEST (InteractiveSlider, DisabledKnobIgnoresDragsAndDoubleClicks)
{
    InteractiveSlider slider;
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5);
    slider.setDoubleClickReturnValue (true, 0.1);
    slider.setBounds (0, 0, 80, 80);
    slider.setEnabled (false);

    // On an enabled knob, 40 pixels up would add 40 / 500 = 0.08 and the double click would set
    // 0.1, so an unchanged 0.5 shows that both are ignored.
    slider.mouseDown (mouseAt (slider, { 40.0f, 40.0f }));
    slider.mouseDrag (mouseAt (slider, { 40.0f, 0.0f }));
    slider.mouseDoubleClick (mouseAt (slider, { 40.0f, 0.0f }, leftButton(), 2));
    EXPECT_EQ (slider.getValue(), 0.5);

    slider.setEnabled (true);
    slider.mouseDoubleClick (mouseAt (slider, { 40.0f, 0.0f }, leftButton(), 2));
    EXPECT_EQ (slider.getValue(), 0.1);
}

TEST (FineDragRebase, AbsoluteAndCircularDragsPassPositionsThrough)
{
    // A snapping linear slider follows the mouse position and a Rotary one the angle around its
    // centre, so neither has a drag axis to rebase along.
    EXPECT_EQ (FineDragRebase::axisFor (juce::Slider::LinearVertical, true), FineDragRebase::Axis::none);
    EXPECT_EQ (FineDragRebase::axisFor (juce::Slider::Rotary, false), FineDragRebase::Axis::none);

    FineDragRebase rebase;
    // With no axis the position must come back untouched, even though the rate goes from 500 to
    // 4000.
    rebase.begin ({ 10.0f, 10.0f }, 0.0, 500, FineDragRebase::Axis::none);
    EXPECT_EQ (rebase.adjust ({ 3.0f, 4.0f }, 4000, 0.7), juce::Point<float> (3.0f, 4.0f));
}

//==============================================================================
TEST (DavoLookAndFeel, KnobImageFollowsTheKnobImageProperty)
{
    DavoLookAndFeel lnf;
    ASSERT_EQ (lnf.odKnobImage.getWidth(), 121);
    ASSERT_EQ (lnf.odKnobImage.getHeight(), 121);
    ASSERT_EQ (lnf.whiteKnobImage.getWidth(), 128);
    ASSERT_EQ (lnf.whiteKnobImage.getHeight(), 128);

    // The match is exact and case-sensitive; the other texts, like a missing property, fall back
    // to odKnobImage.
    const std::pair<juce::var, const juce::Image*> cases[] {
        { juce::var(), &lnf.odKnobImage },
        { "pedals_white", &lnf.whiteKnobImage },
        { "PEDALS_WHITE", &lnf.odKnobImage },
        { "white", &lnf.odKnobImage },
    };

    for (const auto& [property, expected] : cases)
    {
        juce::Slider slider;

        if (! property.isVoid())
            slider.getProperties().set ("knob_image", property);

        EXPECT_EQ (&lnf.knobImageFor (slider), expected) << property.toString();
    }
}

TEST (DavoLookAndFeel, KnobImageIsFittedToTheSmallerSideAndTurnedAboutItsCentre)
{
    // A knob laid out 100 × 60 at (5, 7) draws the 121-pixel image at scale 60/121, centred.
    const auto t = DavoLookAndFeel::knobTransform (5, 7, 100, 60, 121, 121, 0.0f);
    // transformPoint overwrites its arguments, which is why x and y are taken by value.
    auto expectMaps = [] (const juce::AffineTransform& tr, float x, float y, float ex, float ey)
    {
        tr.transformPoint (x, y);
        EXPECT_NEAR (x, ex, 1.0e-4f);
        EXPECT_NEAR (y, ey, 1.0e-4f);
    };

    // The drawn square is 60 wide inside 100, so its left edge is 5 + (100 - 60) / 2 = 25 and its
    // right edge 25 + 60 = 85.
    expectMaps (t, 0.0f, 0.0f, 25.0f, 7.0f);
    expectMaps (t, 121.0f, 121.0f, 85.0f, 67.0f);

    // A quarter turn keeps the centre in place and takes the top-left corner to the top-right.
    const auto turned = DavoLookAndFeel::knobTransform (5, 7, 100, 60, 121, 121, juce::MathConstants<float>::halfPi);
    expectMaps (turned, 60.5f, 60.5f, 55.0f, 37.0f);
    expectMaps (turned, 0.0f, 0.0f, 85.0f, 7.0f);
}

TEST (DavoLookAndFeel, FontsResolveToTheEmbeddedTypefaces)
{
    DavoLookAndFeel lnf;
    const auto medium = UiFonts::getMediumTypeface();
    // Two null pointers would compare equal, so the medium face must exist before the first check
    // below means anything.
    ASSERT_NE (medium, nullptr);

    EXPECT_EQ (lnf.getTypefaceForFont (juce::Font (juce::FontOptions ("Arial", 12.0f, juce::Font::bold))), medium);
    EXPECT_EQ (lnf.getTypefaceForFont (juce::Font (juce::FontOptions ("Jost", 12.0f, juce::Font::plain))),
               UiFonts::getHeavyTypeface());
}

//==============================================================================
struct OverlayFixture : testing::Test
{
    OverlayFixture()
    {
        knob.setRange (0.0, 100.0);
        knob.setValue (49.6);
        overlay.knob = &knob;
        overlay.unitMode = 1;
        overlay.labelText = "mix";
    }

    // Declared before the overlay, and so destroyed after it, because the overlay points at this
    // knob.
    juce::Slider knob;
    SmallKnobTextOverlay overlay;
};

TEST_F (OverlayFixture, ValueHoldsAfterReleaseThenFadesBackToTheName)
{
    overlay.beginInteraction();
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::inUse);
    EXPECT_EQ (overlay.valueAlpha, 1.0f);
    EXPECT_EQ (overlay.valueText, "50%");

    knob.setValue (75.0);
    overlay.refreshValueText();
    EXPECT_EQ (overlay.valueText, "75%");

    overlay.endInteraction (10000);
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::holding);

    // The hold lasts 1500 ms and the fade 150 ms: 11575 is 75 ms into the fade, so alpha is 1 - 75
    // / 150 = 0.5. Once idle, further ticks change nothing.
    const std::tuple<juce::uint32, int, float> steps[] {
        { 11499, SmallKnobTextOverlay::holding, 1.0f },
        { 11500, SmallKnobTextOverlay::fading, 1.0f },
        { 11575, SmallKnobTextOverlay::fading, 0.5f },
        { 11650, SmallKnobTextOverlay::idle, 0.0f },
        { 20000, SmallKnobTextOverlay::idle, 0.0f },
    };

    for (const auto& [now, state, alpha] : steps)
    {
        overlay.tick (now);
        EXPECT_EQ (overlay.state, state) << now;
        EXPECT_NEAR (overlay.valueAlpha, alpha, 1.0e-6f) << now;
    }

    // Outside a drag the hooks change nothing.
    knob.setValue (10.0);
    overlay.refreshValueText();
    overlay.endInteraction (30000);
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::idle);
    EXPECT_EQ (overlay.valueText, "75%");
}

TEST_F (OverlayFixture, ADragDuringTheFadeShowsTheValueFullyAgain)
{
    overlay.beginInteraction();
    overlay.endInteraction (0xfffffc00u); // the hold runs across the counter's wrap
    // The release time is 1024 below the wrap, so 1500 ms later the counter reads 476, less than
    // where it began. Elapsed time must be an unsigned difference, not a comparison of the two
    // times. At 1600 ms alpha is 1 - 100 / 150, about 0.33.
    overlay.tick (0xfffffc00u + 1500u);
    overlay.tick (0xfffffc00u + 1600u);
    ASSERT_EQ (overlay.state, SmallKnobTextOverlay::fading);
    ASSERT_LT (overlay.valueAlpha, 0.5f);

    overlay.beginInteraction();
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::inUse);
    EXPECT_EQ (overlay.valueAlpha, 1.0f);
    // An interaction in progress has no time limit, so the earlier release time must not end it.
    overlay.tick (0xfffffc00u + 5000u);
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::inUse);
}

TEST_F (OverlayFixture, ValueTextRoundsAsJuceDoes)
{
    const std::tuple<int, double, const char*> cases[] {
        { 1, 49.6, "50%" },
        { 1, 48.5, "48%" },   // halves go to the even neighbour
        { 0, 1200.4, "1200hz" },
        { 2, 10.0, "10hz" },  // any mode but 1 is hertz
    };

    for (const auto& [mode, value, text] : cases)
    {
        // The fixture's upper limit of 100 would clamp 1200.4, so the range is widened before the
        // value is set.
        knob.setRange (0.0, 20000.0);
        knob.setValue (value);
        overlay.unitMode = mode;
        EXPECT_EQ (overlay.makeValueText(), juce::String (text)) << value;
    }

    // With no knob attached the text must be empty rather than read through a null pointer.
    overlay.knob = nullptr;
    EXPECT_EQ (overlay.makeValueText(), juce::String());
}
}
