/*
 * Tests the vertical gain slider and the VU meter with hand-made mouse events and ticks at chosen
 * times, so nothing waits for a real clock. The slider tests go from pure geometry through hit
 * testing and dragging to the timed readout and the drawn thumb. The meter tests follow a level
 * from the source callback, through clamping and the silence rule, to the smoothed displayLevel
 * and the painted bar. Tick times are counted from the component's own stamp, wherever that
 * starts.
 */
#include "GuiTestSupport.h"

#include "gui/IOVerticalSlider.h"
#include "gui/SimpleVUMeter.h"
#include "gui/UiColours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using GuiTest::leftButton;
using GuiTest::mouseAt;

namespace
{
TEST (IOVerticalSliderGeometry, FollowsHeightAndThumbSize)
{
    struct Case
    {
        int height, thumb;
        int r, l, d, y, b, hitTop, hitHeight;
    };

    // The hit area is the track extended by one thumb radius at each end. For height 266 and thumb
    // 16, trackTop 14 gives hitTop 14 - 14 = 0, and trackLength 176 gives hitHeight 176 + 2 × 14 =
    // 204. When the label takes the whole height the track is empty and hitTop goes negative.
    const Case cases[] {
        { 300, 16, 14, 60, 240, 14, 210, 0, 238 },
        { 266, 16, 14, 60, 206, 14, 176, 0, 204 },  // the editor's gain sliders
        { 40, 16, 14, 40, 0, 0, 0, -14, 28 },       // no track: the thumb sits on the top edge
        { 300, 0, 2, 60, 240, 2, 236, 0, 240 },
        { 300, 40, 32, 60, 240, 32, 168, 0, 232 },
    };

    for (const auto& c : cases)
    {
        const auto g = IOVerticalSlider::Geometry::compute (c.height, c.thumb);
        EXPECT_EQ (g.thumbRadius, c.r) << c.height << "/" << c.thumb;
        EXPECT_EQ (g.labelHeight, c.l) << c.height << "/" << c.thumb;
        EXPECT_EQ (g.trackSpan, c.d) << c.height << "/" << c.thumb;
        EXPECT_EQ (g.trackTop, c.y) << c.height << "/" << c.thumb;
        EXPECT_EQ (g.trackLength, c.b) << c.height << "/" << c.thumb;
        EXPECT_EQ (g.hitTop, c.hitTop) << c.height << "/" << c.thumb;
        EXPECT_EQ (g.hitHeight, c.hitHeight) << c.height << "/" << c.thumb;
    }
}

struct GainSliderFixture : testing::Test
{
    GainSliderFixture()
    {
        slider.setRange (-30.0, 30.0, 0.01);
        slider.setValue (0.0);
        slider.setBounds (0, 0, 60, 266); // track from y = 14 to y = 190
    }

    IOVerticalSlider slider { "IN" };
};

TEST_F (GainSliderFixture, HitAreaIsTheTrackExtendedByTheThumbRadius)
{
    const std::tuple<int, int, bool> cases[] {
        { 30, 0, true }, { 30, 203, true }, { 30, 204, false },  // R = 14 below the track's end
        { 30, 230, false },                                     // label strip
        { 0, 100, true }, { 59, 100, true }, { 60, 100, false }, { -1, 100, false },
        { 30, -1, false },
    };

    for (const auto& [x, y, inside] : cases)
        EXPECT_EQ (slider.hitTest (x, y), inside) << x << "," << y;
}

TEST_F (GainSliderFixture, LayoutTellsJuceWhereTheTrackIs)
{
    const auto layout = slider.lnf.getSliderLayout (slider);
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 14, 60, 176));
    EXPECT_TRUE (layout.textBoxBounds.isEmpty());
    EXPECT_EQ (slider.lnf.getSliderThumbRadius (slider), 14);

    // The look and feel can also be asked about another kind of slider. That one gets its full
    // local bounds, and half its height of 10 as the thumb radius.
    juce::Slider other (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    other.setBounds (0, 0, 100, 10);
    EXPECT_EQ (slider.lnf.getSliderLayout (other).sliderBounds, other.getLocalBounds());
    EXPECT_EQ (slider.lnf.getSliderThumbRadius (other), 5);
}

TEST_F (GainSliderFixture, PlainClickJumpsToTheMouseAndShiftClickGrabsTheThumb)
{
    // A press without Shift takes the value from the position: y = 58 is 44 of 176 pixels down, a
    // quarter, so 30 - 60 × 0.25 = 15. y = 146 is three quarters down and gives -15.
    slider.mouseDown (mouseAt (slider, { 30.0f, 14.0f + 44.0f }));  // a quarter down the track
    EXPECT_NEAR (slider.getValue(), 15.0, 0.01);
    slider.mouseDrag (mouseAt (slider, { 30.0f, 14.0f + 132.0f }));
    EXPECT_NEAR (slider.getValue(), -15.0, 0.01);
    slider.mouseUp (mouseAt (slider, { 30.0f, 146.0f }));
    EXPECT_TRUE (slider.getSliderSnapsToMousePosition());

    constexpr int shift = juce::ModifierKeys::shiftModifier;
    slider.setValue (0.0);
    // With Shift the press must leave the value alone, since the drag that follows is relative.
    // Snapping has to be on again after the release, or the next plain click would not jump to the
    // mouse.
    slider.mouseDown (mouseAt (slider, { 30.0f, 20.0f }, leftButton (shift)));
    EXPECT_EQ (slider.getValue(), 0.0);
    slider.mouseDrag (mouseAt (slider, { 30.0f, 20.0f - 400.0f }, leftButton (shift)));
    EXPECT_NEAR (slider.getValue(), 6.0, 0.01);   // 400 of 4000 pixels: a tenth of the range

    // Releasing Shift continues at the coarse rate from 6 dB; before the mend the whole 401
    // pixels were rescaled to 500 per range and the value leapt to the top.
    slider.mouseDrag (mouseAt (slider, { 30.0f, 20.0f - 405.0f }));
    EXPECT_NEAR (slider.getValue(), 6.0 + 5.0 * 60.0 / 500.0, 0.01);
    slider.mouseUp (mouseAt (slider, { 30.0f, -385.0f }));
    EXPECT_TRUE (slider.getSliderSnapsToMousePosition());
}

TEST_F (GainSliderFixture, ReadoutHoldsThenFadesOutAndTheLabelFadesIn)
{
    // A fixed text with a negative zero, so the readout check below also shows that the minus sign
    // is removed.
    slider.textFromValueFunction = [] (double) { return juce::String ("-0.00 dB"); };
    EXPECT_EQ (slider.stripText(), "IN");

    slider.mouseDown (mouseAt (slider, { 30.0f, 102.0f }));
    EXPECT_EQ (slider.readoutState, IOVerticalSlider::readoutInUse);
    EXPECT_EQ (slider.stripText(), "0.00 dB");
    slider.mouseUp (mouseAt (slider, { 30.0f, 102.0f }));
    ASSERT_EQ (slider.readoutState, IOVerticalSlider::readoutHolding);

    // The release stamped the time, so the steps are offsets from that stamp. The value holds for
    // 1500 ms and fades out over 250 ms, then the name fades in over 250 ms: at 1625 alpha is 1 -
    // 125 / 250 = 0.5. The text changes at 1750, when alpha is 0 and the swap cannot be seen.
    const auto t0 = slider.readoutStartMs;
    const std::tuple<juce::uint32, int, float, bool> steps[] {
        { 1499, IOVerticalSlider::readoutHolding, 1.0f, true },
        { 1500, IOVerticalSlider::readoutFadingOut, 1.0f, true },
        { 1625, IOVerticalSlider::readoutFadingOut, 0.5f, true },
        { 1750, IOVerticalSlider::readoutFadingIn, 0.0f, false },
        { 1875, IOVerticalSlider::readoutFadingIn, 0.5f, false },
        { 2000, IOVerticalSlider::readoutIdle, 1.0f, false },
    };

    for (const auto& [dt, state, alpha, showsValue] : steps)
    {
        slider.tick (t0 + dt);
        EXPECT_EQ (slider.readoutState, state) << dt;
        EXPECT_NEAR (slider.readoutAlpha, alpha, 1.0e-6f) << dt;
        EXPECT_EQ (slider.showValue, showsValue) << dt;
    }

    EXPECT_EQ (slider.stripText(), "IN");
}

TEST_F (GainSliderFixture, ThumbIsDrawnAtTheValueLinearlyWhateverTheSkew)
{
    // With a skew of 0.3 the skewed position of 15 would be 0.75^0.3, about 0.92. linearProportion
    // must ignore the skew and give (15 + 30) / 60 = 0.75.
    slider.setSkewFactor (0.3);
    slider.setValue (-30.0);
    EXPECT_EQ (slider.linearProportion(), 0.0);
    slider.setValue (15.0);
    EXPECT_NEAR (slider.linearProportion(), 0.75, 1.0e-9);

    // The white thumb (24 px across) centred at y = 14 + 176 × 0.25 = 58.
    const auto image = GuiTest::render (slider);
    // A radius of 12 makes the thumb span y = 46 to 70, so row 47 is just inside it and row 72
    // just below.
    EXPECT_EQ (image.getPixelAt (30, 58), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (30, 47), juce::Colours::white);
    EXPECT_NE (image.getPixelAt (30, 72).getAlpha(), 255);
}

//==============================================================================
struct MeterFixture : testing::Test
{
    MeterFixture()
    {
        meter.setBounds (0, 0, 8, 100);
        meter.setVisible (true);
        // The callbacks read the fixture's fields, so a test changes the input by plain
        // assignment. start is read after this call, so that it matches the stamp the first tick
        // is measured from.
        meter.setSources ([this] { return source; }, [this] { return active; });
        start = meter.lastTickMs;
    }

    SimpleVUMeter meter;
    float source = 0.0f;
    bool active = true;
    juce::uint32 start = 0;
};

TEST_F (MeterFixture, FollowerRisesAndFallsWithItsTimeConstants)
{
    source = 1.0f;
    meter.tick (start + 33);  // the first tick after setSources measures real time
    // Rising has a time constant of 0.05 s, so 33 ms closes 1 - exp(-0.66), about 48%, of the gap.
    // Falling has 0.2 s, so the 100 ms further down leave exp(-0.5), about 61%.
    EXPECT_NEAR (meter.displayLevel, 1.0f - std::exp (-0.033f / 0.05f), 1.0e-5f);

    meter.tick (start + 33 + 5000);  // long gaps count as 0.25 s
    const auto afterRise = meter.displayLevel;
    EXPECT_NEAR (afterRise, 1.0f - std::exp (-0.033f / 0.05f) * std::exp (-0.25f / 0.05f), 1.0e-5f);

    source = 0.0f;
    meter.tick (start + 33 + 5000 + 100);
    EXPECT_NEAR (meter.displayLevel, afterRise * std::exp (-0.1f / 0.2f), 1.0e-5f);
}

TEST_F (MeterFixture, OutOfRangeLevelsAndSilenceRule)
{
    // Infinity reads 0, not 1, so clamping alone is not enough. active stays true here, which
    // keeps the silence rule out of the result.
    const std::pair<float, float> levels[] {
        { 1.5f, 1.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { -0.5f, 0.0f },
        { std::numeric_limits<float>::infinity(), 0.0f },
    };

    for (const auto& [in, out] : levels)
    {
        source = in;
        meter.tick (start += 33);
        EXPECT_EQ (meter.level, out) << in;
    }

    // A level under the threshold with no activity reads 0 from the third silent tick on.
    source = 0.0004f;
    meter.tick (start += 33);
    EXPECT_EQ (meter.silentTicks, 0);
    active = false;
    const std::pair<int, float> silent[] { { 1, 0.0004f }, { 2, 0.0004f }, { 3, 0.0f }, { 3, 0.0f } };

    for (const auto& [ticks, level] : silent)
    {
        meter.tick (start += 33);
        EXPECT_EQ (meter.silentTicks, ticks);
        EXPECT_EQ (meter.level, level);
    }

    // active is still false, so the level alone must reset the count.
    source = 0.001f; // above the threshold counts as activity
    meter.tick (start += 33);
    EXPECT_EQ (meter.silentTicks, 0);
    EXPECT_EQ (meter.level, 0.001f);
}

TEST_F (MeterFixture, HiddenTimeDoesNotCountAndClearedMeterStops)
{
    source = 1.0f;
    meter.tick (start + 33);
    const auto shown = meter.displayLevel;

    // A tick while hidden moves the time stamp but not the display. Otherwise the first visible
    // tick would see 2033 ms gone by instead of 33, and the bar would jump.
    meter.setVisible (false);
    meter.tick (start + 2033);
    EXPECT_EQ (meter.displayLevel, shown);
    EXPECT_EQ (meter.lastTickMs, start + 2033);

    meter.setVisible (true);
    meter.tick (start + 2066);
    EXPECT_NEAR (meter.displayLevel, shown + (1.0f - shown) * (1.0f - std::exp (-0.033f / 0.05f)), 1.0e-5f);

    meter.clearSources();
    EXPECT_EQ (meter.displayLevel, 0.0f);
    EXPECT_EQ (meter.lastTickMs, 0u);
    meter.tick (start + 3000);
    EXPECT_EQ (meter.lastTickMs, 0u);
}

TEST (SimpleVUMeter, RepaintsOnlyOnVisibleChangeOrSilenceCrossing)
{
    // A change of 0.0015 is skipped and one of 0.0025 is drawn. The step from 0.0004 to 0.0006 is
    // smaller than both but crosses the silence threshold; 0.0005 still counts as silent.
    const std::tuple<float, float, bool> cases[] {
        { 0.0f, -1.0f, true },       // the first tick after setSources
        { 0.5f, 0.5015f, false },
        { 0.5f, 0.5025f, true },
        { 0.0006f, 0.0004f, true },  // crosses the silence threshold
        { 0.0005f, 0.0001f, false },
        { 0.0f, 0.0f, false },
    };

    for (const auto& [level, last, repaint] : cases)
        EXPECT_EQ (SimpleVUMeter::needsRepaint (level, last), repaint) << level << " after " << last;
}

TEST (SimpleVUMeter, TopSixteenRowsOfTheBarArePeakColoured)
{
    SimpleVUMeter meter;
    meter.setBounds (0, 0, 8, 100);
    const auto background = juce::Colour::fromString (UiColours::panelDark);
    const auto peak = juce::Colour (UiColours::meterPeak);

    meter.displayLevel = 0.9f;  // bar from y = 10: rows 10 to 15 peak, the rest white
    auto image = GuiTest::render (meter);
    EXPECT_EQ (image.getPixelAt (4, 8), background);
    EXPECT_EQ (image.getPixelAt (4, 12), peak);
    EXPECT_EQ (image.getPixelAt (4, 15), peak);
    EXPECT_EQ (image.getPixelAt (4, 16), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (4, 90), juce::Colours::white);

    meter.displayLevel = 0.84f;  // bar from y = 16: all white
    image = GuiTest::render (meter);
    // Row 14 lies in the peak zone but above the bar, so the zone is coloured only where the bar
    // reaches.
    EXPECT_EQ (image.getPixelAt (4, 14), background);
    EXPECT_EQ (image.getPixelAt (4, 17), juce::Colours::white);

    meter.displayLevel = 0.0004f;  // silence draws the background only
    image = GuiTest::render (meter);
    EXPECT_EQ (image.getPixelAt (4, 99), background);
}
}
