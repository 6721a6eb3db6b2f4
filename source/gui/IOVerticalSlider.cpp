/*
 * Lays out, draws and drives the gain slider. Geometry is the single source of the layout: the
 * look-and-feel passes its track to JUCE, while hit testing and painting read the same numbers, so
 * the thumb is drawn where the mouse finds it. Mouse events pick the drag rate, pass through the
 * rebase object into JUCE's own slider code and show the value in the strip. Releasing the mouse
 * starts a timed sequence that tick carries back to the label.
 */
#include "IOVerticalSlider.h"

#include "ValueTextRules.h"

// Height 300 with thumb height 16 gives radius 14, label 60, span 240, top 14, bottom margin 16
// and track length 210; clicks are taken on rows 0 to 237. The jmin calls shrink the margins on a
// short slider, so the track length reaches 0 but does not go negative: at height 40 the label
// takes everything and the span is 0.
IOVerticalSlider::Geometry IOVerticalSlider::Geometry::compute (int height, int thumbHeight) noexcept
{
    Geometry g;
    g.thumbRadius = juce::jmax (2, juce::roundToInt ((float) thumbHeight * 0.75f) + 2);
    g.labelHeight = juce::jmin (60, height);
    g.trackSpan = height - g.labelHeight;
    g.trackTop = juce::jmin (g.trackSpan, g.thumbRadius);

    const auto bottomMargin = juce::jmin (g.trackSpan - g.trackTop, juce::jmax (g.thumbRadius, thumbHeight));
    g.trackLength = g.trackSpan - g.trackTop - bottomMargin;
    g.hitTop = g.trackTop - g.thumbRadius;
    g.hitHeight = juce::jmax (g.trackSpan + 2 * g.thumbRadius - bottomMargin - g.trackTop, 0);
    return g;
}

//==============================================================================
int IOVerticalSlider::IoInteractionLnf::getSliderThumbRadius (juce::Slider& s)
{
    if (auto* io = dynamic_cast<IOVerticalSlider*> (&s))
        return io->geometry().thumbRadius;

    return juce::LookAndFeel_V4::getSliderThumbRadius (s);
}

juce::Slider::SliderLayout IOVerticalSlider::IoInteractionLnf::getSliderLayout (juce::Slider& s)
{
    juce::Slider::SliderLayout layout;

    if (auto* io = dynamic_cast<IOVerticalSlider*> (&s))
    {
        const auto g = io->geometry();
        // JUCE maps the mouse over exactly this rectangle, its top being the maximum. The text box
        // bounds stay empty.
        layout.sliderBounds = { 0, g.trackTop, s.getWidth(), g.trackLength };
    }
    else
    {
        layout.sliderBounds = s.getLocalBounds();
    }

    return layout;
}

//==============================================================================
IOVerticalSlider::IOVerticalSlider (const juce::String& label)
    : labelText (label)
{
    setLookAndFeel (&lnf);
    setSliderStyle (juce::Slider::LinearVertical);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setWantsKeyboardFocus (false);
    setMouseDragSensitivity (dragPixelsNormal);
    onValueChange = [this] { repaint(); };
}

IOVerticalSlider::~IOVerticalSlider()
{
    // lnf is a member and is destroyed before the Slider base, so the base must let go of it
    // first.
    setLookAndFeel (nullptr);
}

void IOVerticalSlider::resetThumbHeight()
{
    thumbHeight = 16;
    repaint();
}

IOVerticalSlider::Geometry IOVerticalSlider::geometry() const noexcept
{
    return Geometry::compute (getHeight(), thumbHeight);
}

// A range of -24 to 24 at value 12 gives 0.75. This places the painted thumb; the drag code uses
// valueToProportionOfLength instead, which follows the skew.
double IOVerticalSlider::linearProportion() const noexcept
{
    const auto lo = getMinimum(), hi = getMaximum();

    if (hi <= lo)
        return 0.0;

    return juce::jlimit (0.0, 1.0, (getValue() - lo) / (hi - lo));
}

juce::String IOVerticalSlider::stripText()
{
    return showValue ? ValueTextRules::stripNegativeZeroSign (getTextFromValue (getValue())) : labelText;
}

// Only holding and the two fades depend on time; idle and in-use wait for the mouse. After a
// release the label is fully back in about 1500 + 250 + 250 = 2000 ms, plus the lateness of the
// ticks, since each state starts at the tick that ends the one before.
void IOVerticalSlider::tick (juce::uint32 nowMs)
{
    const auto progress = [&] { return juce::jlimit (0.0f, 1.0f, (float) (nowMs - readoutStartMs) / (float) readoutFadeMs); };

    switch (readoutState)
    {
        case readoutHolding:
            if (nowMs - readoutStartMs >= readoutHoldMs)
            {
                readoutState = readoutFadingOut;
                readoutStartMs = nowMs;
            }
            break;

        case readoutFadingOut:
        {
            const auto t = progress();
            readoutAlpha = 1.0f - t;

            if (t >= 1.0f)
            {
                // The text is swapped at opacity 0, so the change from value to label is not seen.
                showValue = false;
                readoutState = readoutFadingIn;
                readoutStartMs = nowMs;
            }

            repaint();
            break;
        }

        case readoutFadingIn:
        {
            const auto t = progress();
            readoutAlpha = t;
            repaint();

            if (t >= 1.0f)
                readoutState = readoutIdle;
            break;
        }

        default:
            break;
    }
}

void IOVerticalSlider::showReadout()
{
    showValue = true;
    readoutAlpha = 1.0f;
    readoutState = readoutInUse;
    repaint();
}

void IOVerticalSlider::mouseDown (const juce::MouseEvent& e)
{
    const auto fine = e.mods.isShiftDown();
    const auto pixels = fine ? dragPixelsFine : dragPixelsNormal;
    // Set before JUCE handles the press, because that is where a snapping slider jumps to the
    // mouse. The choice holds for the whole drag: Shift pressed later in a plain drag changes only
    // the sensitivity, which a snapping drag does not read.
    setSliderSnapsToMousePosition (! fine);
    setMouseDragSensitivity (pixels);
    // Takes the value before JUCE's mouseDown can move it.
    rebase.begin (e.position, valueToProportionOfLength (getValue()), pixels,
                  FineDragRebase::axisFor (getSliderStyle(), ! fine));
    juce::Slider::mouseDown (e);
    showReadout();
}

void IOVerticalSlider::mouseDrag (const juce::MouseEvent& e)
{
    const auto pixels = e.mods.isShiftDown() ? dragPixelsFine : dragPixelsNormal;
    setMouseDragSensitivity (pixels);
    // At the default rates 40 pixels of relative drag move the value by 40 / 500 = 8% of the
    // range, or 40 / 4000 = 1% with Shift. The rebase needs the proportion from before this event,
    // so it is read before JUCE changes the value.
    juce::Slider::mouseDrag (e.withNewPosition (rebase.adjust (e.position, pixels, valueToProportionOfLength (getValue()))));
    showReadout();
}

void IOVerticalSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);
    setSliderSnapsToMousePosition (true);
    readoutState = readoutHolding;
    // The hold is timed from this counter, so tick must be given times from the same one.
    readoutStartMs = juce::Time::getMillisecondCounter();
}

bool IOVerticalSlider::hitTest (int x, int y)
{
    const auto g = geometry();
    return x >= 0 && x < juce::jmax (getWidth(), 0) && y >= g.hitTop && y < g.hitTop + g.hitHeight;
}

// Rebuilds the cached shapes when size, thumb height or centre differ; the initial width of -1
// forces the first build. With height 300, thumb height 16 and the value halfway, the centre is 14
// + 210 × 0.5 = 119 and the thumb spans 107 to 131.
const IOVerticalSlider::ThumbShapes& IOVerticalSlider::thumbShapes()
{
    const auto geo = geometry();
    const auto w = getWidth(), h = getHeight();
    const auto centre = (float) geo.trackTop + (float) geo.trackLength * (float) (1.0 - linearProportion());

    if (w == shapes.width && h == shapes.height && thumbHeight == shapes.thumbHeight && juce::exactlyEqual (centre, shapes.centre))
        return shapes;

    const auto t = (float) thumbHeight;
    const auto c = (float) (w / 2);
    const auto thumbTop = centre - 0.75f * t;
    const auto shadowW = 2.025f * t, shadowH = 0.675f * t, shadowX = c - 1.0125f * t;
    // Each shadow reaches 0.135 t under the thumb, about 2 pixels at 16, so no gap shows between
    // them. Its gradient is strongest on the thumb's side and fades to nothing away from it.
    const juce::Rectangle<float> upper (shadowX, thumbTop - 0.54f * t, shadowW, shadowH);
    const juce::Rectangle<float> lower (shadowX, thumbTop + 1.5f * t - 0.135f * t, shadowW, shadowH);

    shapes.width = w;
    shapes.height = h;
    shapes.thumbHeight = thumbHeight;
    shapes.centre = centre;
    shapes.clipY = juce::roundToInt (centre);

    for (auto* path : { &shapes.upperShadow, &shapes.lowerShadow, &shapes.thumb })
        path->clear();

    shapes.upperShadow.addEllipse (upper);
    shapes.lowerShadow.addEllipse (lower);
    shapes.thumb.addEllipse ({ c - 0.75f * t, thumbTop, 1.5f * t, 1.5f * t });
    shapes.upperShade = juce::ColourGradient::vertical (juce::Colour (0x0d000000), upper.getBottom(), juce::Colour (0x00000000), upper.getY());
    shapes.lowerShade = juce::ColourGradient::vertical (juce::Colour (0x66000000), lower.getY(), juce::Colour (0x00000000), lower.getBottom());
    return shapes;
}

void IOVerticalSlider::paint (juce::Graphics& g)
{
    const auto geo = geometry();
    const auto w = getWidth(), h = getHeight();
    const auto& s = thumbShapes();

    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, 0, w, s.clipY);
        g.setGradientFill (s.upperShade);
        g.fillPath (s.upperShadow);
    }

    {
        // The saved state above has restored the full clip; without that, this region would be cut
        // down to nothing by the upper one.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, s.clipY, w, h - s.clipY);
        g.setGradientFill (s.lowerShade);
        g.fillPath (s.lowerShadow);
    }

    // Drawn after the shadows to cover their inner edges.
    g.setColour (juce::Colours::white);
    g.fillPath (s.thumb);

    g.setFont (stripFont);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, readoutAlpha) * 255.0f)));
    // The 60 × 60 box is centred across the slider and raised by thumbHeight: at height 300 it
    // starts at 240 - 16 = 224. A strip shorter than 60 moves it up by half the shortfall.
    g.drawText (stripText(), juce::Rectangle<int> ((w - 60) / 2, geo.trackSpan - thumbHeight + (geo.labelHeight - 60) / 2, 60, 60),
                juce::Justification::centred, false);
}
