// Draws the five PNG images of the editor (background, LED, footswitch, two knobs) with JUCE's
// software renderer. Usage: RyxDrawImages <resources folder> [preview.png]; the typefaces are read
// from the same folder so the printed legends use the product's own fonts. The optional preview is
// the editor at its own size with the knobs, the lit LED and the pressed switch placed as the
// editor places them, for checking the art by eye.

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// The knob look-and-feel turns the knob images between these angles (the framework's default
// rotary range), so the printed scales follow them.
constexpr float scaleStartAngle = pi * 1.2f - 2.0f * pi;
// The two angles come to -0.8 pi and +0.8 pi, or -144 and +144 degrees measured clockwise from 12
// o'clock. The sweep is therefore 288 degrees and symmetrical, with its midpoint pointing straight
// up.
constexpr float scaleEndAngle = pi * 2.8f - 2.0f * pi;

// Reads the whole font file into memory and builds a typeface from those bytes, so the font need
// not be installed. An unreadable file gives a null pointer, which main tests for before it draws
// anything.
juce::Typeface::Ptr loadTypeface (const juce::File& folder, const char* fileName)
{
    juce::MemoryBlock data;

    if (! folder.getChildFile (fileName).loadFileAsData (data))
        return {};

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

struct Fonts
{
    // main fills this struct by position, so the declaration order here must match the order of
    // its loadTypeface calls. Swapping two members would compile and silently change the
    // lettering.
    juce::Typeface::Ptr bold, light, medium, black;

    // The kerning factor is a proportion of the font height, not a pixel count: 0.18 at height 20
    // adds 3.6 units after a character. Changing the height therefore scales the letter spacing
    // along with the glyphs.
    juce::Font make (const juce::Typeface::Ptr& face, float height, float kerning = 0.0f) const
    {
        auto options = juce::FontOptions (face).withHeight (height).withKerningFactor (kerning);
        return juce::Font (options);
    }
};

// Angles are in radians, clockwise from 12 o'clock, which is the convention of the scale angles
// above and of the rotation given to the knob images. Angle 0 gives the point directly above the
// centre.
juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    return centre.getPointOnCircumference (radius, angle);
}

/** Adds a fine grain to the pixels inside the area, like a powder-coated enclosure. */
void addGrain (juce::Image& image, juce::Rectangle<int> area, int amount, int seed)
{
    // A fixed seed makes the noise repeat exactly, so a rerun with unchanged art gives the same
    // pixels.
    juce::Random random (seed);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    // Clipping to the image keeps the raw pixel access below inside the bitmap, whatever area the
    // caller passes.
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            auto c = pixels.getPixelColour (x, y);

            // Fully transparent pixels stay untouched and draw no random number, so the noise
            // pattern depends on which pixels are painted as well as on the seed.
            if (c.getAlpha() == 0)
                continue;

            // nextInt excludes its upper limit, so amount 3 gives 0 to 6 and, after the
            // subtraction, -3 to +3. The same offset goes to red, green and blue, which shifts
            // brightness rather than adding coloured speckle. The clamp stops a value such as 254
            // + 3 from wrapping round to a dark one.
            const int d = random.nextInt (2 * amount + 1) - amount;
            auto shift = [d] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, (int) v + d); };
            pixels.setPixelColour (x, y, juce::Colour (shift (c.getRed()), shift (c.getGreen()), shift (c.getBlue()), c.getAlpha()));
        }
    }
}

// Paints a filled disc, not just a halo, so it has to be drawn before the part that casts it.
// Callers move the centre down slightly where the light should seem to come from above. The sum of
// radius and spread must be above zero, as it is used as a divisor.
void drawSoftShadow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, float alpha)
{
    juce::ColourGradient shadow (juce::Colours::black.withAlpha (alpha), centre,
                                 juce::Colours::black.withAlpha (0.0f), centre.translated (radius + spread, 0.0f), true);
    // This extra stop holds full strength out to the radius and leaves the fade to the spread. For
    // radius 40 and spread 6 it sits at 40 / 46, about 0.87, so the shadow fades over the last 13
    // percent of the gradient.
    shadow.addColour (radius / (radius + spread), juce::Colours::black.withAlpha (alpha));
    g.setGradientFill (shadow);
    g.fillEllipse (juce::Rectangle<float> (2.0f * (radius + spread), 2.0f * (radius + spread)).withCentre (centre));
}

void drawScrew (juce::Graphics& g, juce::Point<float> c, float r, float slotAngle)
{
    drawSoftShadow (g, c.translated (0.0f, 1.0f), r, 3.0f, 0.6f);
    // The bright end of the radial gradient lies up and left of the centre, giving the domed head
    // a highlight on that side.
    juce::ColourGradient head (juce::Colour (0xffc9ccd1), c.translated (-r * 0.5f, -r * 0.6f),
                               juce::Colour (0xff4a4d52), c.translated (r * 0.6f, r * 0.8f), true);
    g.setGradientFill (head);
    g.fillEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c));
    g.setColour (juce::Colour (0xff1c1d20));
    g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c), 0.6f);

    juce::Path slot;
    // The slot is built around the origin so that the rotation turns it about its own middle; only
    // then is it moved to the screw. Translating first would swing it away from the head. With r =
    // 5 it is 8 long and 1.4 wide.
    slot.addRoundedRectangle (-r * 0.8f, -r * 0.14f, r * 1.6f, r * 0.28f, r * 0.1f);
    slot.applyTransform (juce::AffineTransform::rotation (slotAngle).translated (c));
    g.setColour (juce::Colour (0xff202226));
    g.fillPath (slot);
}

//==============================================================================
// Footswitch: a chrome hex nut with a round chrome cap; pressed, the cap sits lower and darker.
void drawFootswitch (juce::Graphics& g, juce::Rectangle<float> box, bool pressed)
{
    const auto c = box.getCentre();
    // Dimensions below are in units of a 96-wide design. The 96 pixel switch image gives s = 1.
    // The background passes a 48-wide box, so s = 0.5, and its 2x transform brings the result back
    // to the same 96 pixels, which lets the pressed image line up with the drawn one. The scale
    // uses the width alone, so the box should be square.
    const auto s = box.getWidth() / 96.0f;

    drawSoftShadow (g, c.translated (0.0f, 2.0f * s), 40.0f * s, 7.0f * s, 0.55f);

    juce::Path nut;
    nut.addPolygon (c, 6, 43.0f * s, pi / 6.0f);
    juce::ColourGradient nutFill (juce::Colour (0xffe6e8ec), c.translated (-30 * s, -36 * s),
                                  juce::Colour (0xff5b5f66), c.translated (28 * s, 38 * s), false);
    nutFill.addColour (0.45, juce::Colour (0xffa7abb2));
    nutFill.addColour (0.55, juce::Colour (0xff878b92));
    g.setGradientFill (nutFill);
    g.fillPath (nut);
    g.setColour (juce::Colour (0xff2a2c30));
    g.strokePath (nut, juce::PathStrokeType (1.2f * s));

    // Facet edges of the nut.
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    // The lines use the polygon's own radius and start angle, so they end on its six corners.
    // Shortening the start by 33 units, the collar radius, leaves just the stretch from 33 to 43.
    for (int i = 0; i < 6; ++i)
        g.drawLine (juce::Line<float> (c, onCircle (c, 43.0f * s, pi / 6.0f + (float) i * pi / 3.0f)).withShortenedStart (33.0f * s), 0.8f * s);

    // Threaded collar.
    const float collar = 33.0f * s;
    g.setColour (juce::Colour (0xff3a3d42));
    g.fillEllipse (juce::Rectangle<float> (2 * collar, 2 * collar).withCentre (c));
    // Light and dark rings alternate inwards at radii 33, 31.4, 29.8 and 28.2 units to suggest a
    // thread. The last one still lies outside the released cap, whose radius is 26.
    for (int i = 0; i < 4; ++i)
    {
        const float r = collar - (float) i * 1.6f * s;
        g.setColour ((i % 2 == 0 ? juce::Colour (0xff8d9198) : juce::Colour (0xff2c2e33)));
        g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c), 0.9f * s);
    }

    // Cap.
    const float capR = (pressed ? 24.0f : 26.0f) * s;
    const auto capC = c.translated (0.0f, pressed ? 1.5f * s : 0.0f);
    drawSoftShadow (g, capC.translated (0.0f, 1.5f * s), capR, 4.0f * s, pressed ? 0.35f : 0.6f);

    juce::ColourGradient cap (pressed ? juce::Colour (0xffb9bcc2) : juce::Colour (0xfff7f8fa), capC.translated (-capR * 0.5f, -capR * 0.7f),
                              pressed ? juce::Colour (0xff3e4146) : juce::Colour (0xff60646b), capC.translated (capR * 0.5f, capR * 0.9f), true);
    cap.addColour (0.5, pressed ? juce::Colour (0xff80848b) : juce::Colour (0xffb4b8be));
    g.setGradientFill (cap);
    g.fillEllipse (juce::Rectangle<float> (2 * capR, 2 * capR).withCentre (capC));

    // Machined rings on the cap top.
    for (float r = capR * 0.35f; r < capR * 0.9f; r += 2.2f * s)
    {
        g.setColour (juce::Colours::white.withAlpha (pressed ? 0.06f : 0.12f));
        g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (capC), 0.5f * s);
    }

    g.setColour (juce::Colour (0xff24262a));
    g.drawEllipse (juce::Rectangle<float> (2 * capR, 2 * capR).withCentre (capC), 1.2f * s);

    if (pressed)
    {
        // Darkens from nothing at the middle to 35 percent black at the rim, so the pressed cap
        // looks sunken. The released cap gets a bright reflection instead.
        juce::ColourGradient inner (juce::Colours::black.withAlpha (0.0f), capC, juce::Colours::black.withAlpha (0.35f),
                                    capC.translated (capR, 0.0f), true);
        g.setGradientFill (inner);
        g.fillEllipse (juce::Rectangle<float> (2 * capR, 2 * capR).withCentre (capC));
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (0.55f));
        g.fillEllipse (juce::Rectangle<float> (capR * 0.5f, capR * 0.28f).withCentre (capC.translated (-capR * 0.35f, -capR * 0.55f)));
    }
}

//==============================================================================
// Drive LED: a red dome; lit it glows, unlit it is a dark ruby lens in a chrome bezel.
void drawLedBezel (juce::Graphics& g, juce::Point<float> c, float domeR)
{
    // Sizes here derive from the dome radius, apart from the shadow and the 1 unit dark gap around
    // the lens. A dome of 9 gives a bezel of 13.05.
    const float bezelR = domeR * 1.45f;
    drawSoftShadow (g, c.translated (0.0f, 1.0f), bezelR, 3.0f, 0.6f);
    juce::ColourGradient bezel (juce::Colour (0xffdfe2e6), c.translated (-bezelR * 0.6f, -bezelR * 0.8f),
                                juce::Colour (0xff45484d), c.translated (bezelR * 0.6f, bezelR * 0.8f), false);
    g.setGradientFill (bezel);
    g.fillEllipse (juce::Rectangle<float> (2 * bezelR, 2 * bezelR).withCentre (c));
    g.setColour (juce::Colour (0xff1a1b1e));
    g.fillEllipse (juce::Rectangle<float> (2 * domeR + 2.0f, 2 * domeR + 2.0f).withCentre (c));

    juce::ColourGradient lens (juce::Colour (0xff6a1412), c.translated (-domeR * 0.3f, -domeR * 0.4f),
                               juce::Colour (0xff240405), c.translated (domeR, domeR), true);
    g.setGradientFill (lens);
    g.fillEllipse (juce::Rectangle<float> (2 * domeR, 2 * domeR).withCentre (c));
    g.setColour (juce::Colours::white.withAlpha (0.28f));
    g.fillEllipse (juce::Rectangle<float> (domeR * 0.7f, domeR * 0.42f).withCentre (c.translated (-domeR * 0.3f, -domeR * 0.45f)));
}

juce::Image drawLed()
{
    juce::Image image (juce::Image::ARGB, 120, 120, true);
    juce::Graphics g (image);
    const juce::Point<float> c (60.0f, 60.0f);
    // This radius is tied to the unlit lens in the background. The 120 pixel image shown in an 80
    // pixel box is scaled by 2/3, and 13.5 * 2/3 = 9, the dome radius passed to drawLedBezel.
    // Change one and the lit dome no longer covers the unlit one.
    const float domeR = 13.5f;

    // Wide soft glow, then a hotter halo near the lens.
    juce::ColourGradient glow (juce::Colour (0xffff2a1a).withAlpha (0.55f), c, juce::Colour (0xffff1a0a).withAlpha (0.0f),
                               c.translated (60.0f, 0.0f), true);
    glow.addColour (0.22, juce::Colour (0xffff3a22).withAlpha (0.42f));
    glow.addColour (0.5, juce::Colour (0xffff2010).withAlpha (0.12f));
    g.setGradientFill (glow);
    g.fillEllipse (image.getBounds().toFloat());

    juce::ColourGradient dome (juce::Colour (0xfffff2e6), c.translated (-2.0f, -3.0f), juce::Colour (0xffb00a06),
                               c.translated (domeR, 0.0f), true);
    dome.addColour (0.3, juce::Colour (0xffff7a5a));
    dome.addColour (0.65, juce::Colour (0xffff2412));
    g.setGradientFill (dome);
    g.fillEllipse (juce::Rectangle<float> (2 * domeR, 2 * domeR).withCentre (c));

    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.fillEllipse (juce::Rectangle<float> (domeR * 0.7f, domeR * 0.42f).withCentre (c.translated (-domeR * 0.3f, -domeR * 0.45f)));
    return image;
}

//==============================================================================
// Knobs: drawn with the pointer at 12 o'clock; the look-and-feel turns the whole image.
juce::Image drawPedalKnob()
{
    const int size = 121;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    // The centre is 60.5, half of the odd size, and it matches the pivot used when the preview
    // rotates the image. A pointer drawn off this centre would wobble as the knob turns.
    const juce::Point<float> c (size * 0.5f, size * 0.5f);

    // This shadow has no downward offset, because the whole image rotates and an offset would
    // travel round with the pointer. It ends at radius 60, within the 60.5 available, so it is not
    // clipped.
    drawSoftShadow (g, c, 55.0f, 5.0f, 0.5f);

    // Knurled skirt.
    const float skirtR = 55.0f;
    g.setColour (juce::Colour (0xff141416));
    g.fillEllipse (juce::Rectangle<float> (2 * skirtR, 2 * skirtR).withCentre (c));
    constexpr int ridges = 48;
    for (int i = 0; i < ridges; ++i)
    {
        // Ridges start 7.5 degrees apart, and each fills 0.9 of half that pitch, about 3.4
        // degrees, leaving slightly wider dark gaps. The inner proportion of 0.8 cuts them off at
        // radius 44; the bevel disc, of radius 46, then covers their inner ends.
        const float a = (float) i * 2.0f * pi / (float) ridges;
        juce::Path ridge;
        ridge.addPieSegment (juce::Rectangle<float> (2 * skirtR, 2 * skirtR).withCentre (c), a, a + pi / (float) ridges * 0.9f, 0.8f);
        g.setColour (juce::Colour (0xff3b3c41));
        g.fillPath (ridge);
    }

    // Bevelled top.
    const float topR = 44.0f;
    juce::ColourGradient bevel (juce::Colour (0xff4d4f55), c.translated (0.0f, -topR), juce::Colour (0xff101113), c.translated (0.0f, topR), false);
    g.setGradientFill (bevel);
    g.fillEllipse (juce::Rectangle<float> (2 * topR + 4, 2 * topR + 4).withCentre (c));

    juce::ColourGradient top (juce::Colour (0xff3a3c41), c.translated (-8.0f, -10.0f), juce::Colour (0xff18191c), c.translated (topR, 0.0f), true);
    g.setGradientFill (top);
    g.fillEllipse (juce::Rectangle<float> (2 * topR, 2 * topR).withCentre (c));

    // Spun-metal rings on the top.
    for (float r = 6.0f; r < topR - 1.0f; r += 1.6f)
    {
        // The integer remainder serves as a cheap, repeatable way to vary the ring brightness
        // unevenly. Radius 6 gives 22, remainder 1, and a faint ring; radius 10.8 gives 39,
        // remainder 0, and a brighter one.
        g.setColour (juce::Colours::white.withAlpha (((int) (r * 3.7f) % 3 == 0) ? 0.05f : 0.025f));
        g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c), 0.6f);
    }

    // Pointer from the rim inwards.
    juce::Path pointer;
    // The pointer lies on the vertical centre line, from y = 8.5 to 42.5. It starts 3 pixels
    // inside the skirt edge, crosses the skirt and the top, and stops 18 pixels short of the
    // centre. It is drawn after the rings so they do not cross it.
    pointer.addRoundedRectangle (c.x - 3.0f, c.y - skirtR + 3.0f, 6.0f, 34.0f, 3.0f);
    g.setColour (juce::Colour (0xfff4f1ea));
    g.fillPath (pointer);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.strokePath (pointer, juce::PathStrokeType (0.8f));
    return image;
}

juce::Image drawWhiteKnob()
{
    const int size = 128;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const juce::Point<float> c (size * 0.5f, size * 0.5f);
    const float r = 56.0f;

    // Centred for the same reason as on the other knob. The fade ends at 62 pixels, inside the
    // half width of 64.
    drawSoftShadow (g, c, r, 6.0f, 0.55f);

    juce::ColourGradient body (juce::Colour (0xfffbfaf6), c.translated (-r * 0.3f, -r * 0.35f), juce::Colour (0xffb9b8b2), c.translated (r, 0.0f), true);
    body.addColour (0.6, juce::Colour (0xffe9e7e1));
    g.setGradientFill (body);
    g.fillEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c));

    g.setColour (juce::Colour (0xff8e8d88));
    g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c), 1.2f);
    g.setColour (juce::Colours::black.withAlpha (0.08f));
    g.drawEllipse (juce::Rectangle<float> (2 * r - 14, 2 * r - 14).withCentre (c), 1.5f);

    juce::Path pointer;
    // Runs from y = 14 to 46, so like the other knob's pointer it ends 18 pixels from the centre.
    pointer.addRoundedRectangle (c.x - 3.5f, c.y - r + 6.0f, 7.0f, 32.0f, 3.5f);
    g.setColour (juce::Colour (0xff1d1e21));
    g.fillPath (pointer);
    return image;
}

//==============================================================================
// Background at twice the editor size; everything is laid out in editor pixels under a 2x scale.
void drawKnobScale (juce::Graphics& g, juce::Point<float> c, float innerR, float outerR)
{
    // The downward shadow belongs to the background, where it stays put while the knob image above
    // it turns. Its radius of 40 is half the 80-wide knob box.
    drawSoftShadow (g, c.translated (0.0f, 2.0f), 40.0f, 6.0f, 0.55f);

    constexpr int ticks = 11;
    for (int i = 0; i < ticks; ++i)
    {
        // Dividing by ticks - 1 puts the first and last marks exactly on the end angles, with
        // steps of 28.8 degrees. Mark 3 is at -144 + 86.4 = -57.6 degrees, and mark 5 points
        // straight up.
        const float a = scaleStartAngle + (scaleEndAngle - scaleStartAngle) * (float) i / (float) (ticks - 1);
        // Marks 0, 5 and 10 are major: both ends and the middle. They are brighter, thicker and
        // 1.5 units longer.
        const bool major = i % 5 == 0;
        g.setColour (juce::Colour (0xffd9d4c8).withAlpha (major ? 0.9f : 0.55f));
        g.drawLine (juce::Line<float> (onCircle (c, innerR, a), onCircle (c, major ? outerR + 1.5f : outerR, a)), major ? 1.6f : 1.1f);
    }
}

void drawLegend (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> area)
{
    g.setFont (font);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The dark copy, 0.8 units lower, must come first so that the light text lies on top and looks
    // raised. The final false turns off ellipsis shortening, so the area needs to be wide enough
    // for the text.
    g.drawText (text, area.translated (0.0f, 0.8f), juce::Justification::centred, false);
    g.setColour (juce::Colour (0xffe8e2d4));
    g.drawText (text, area, juce::Justification::centred, false);
}

void drawSliderTrack (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    // Recessed plate under the slider, a groove on its centre line and a dB scale beside it.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (bounds.reduced (4.0f, 0.0f), 9.0f);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.drawRoundedRectangle (bounds.reduced (4.0f, 0.0f).translated (0.0f, 0.8f), 9.0f, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawRoundedRectangle (bounds.reduced (4.0f, 0.0f), 9.0f, 1.0f);

    const float cx = bounds.getCentreX();
    // The groove has a fixed length of 196 and starts 10 below the top of the plate, so the height
    // of the bounds affects the plate alone. For the bounds used here, 162 to 428, it spans 172 to
    // 368 and leaves 60 units of plate beneath it.
    const auto groove = juce::Rectangle<float> (cx - 5.0f, bounds.getY() + 10.0f, 10.0f, 196.0f);
    g.setColour (juce::Colour (0xff0b0b0c));
    g.fillRoundedRectangle (groove, 5.0f);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawRoundedRectangle (groove.translated (0.0f, 0.8f), 5.0f, 0.8f);

    constexpr int ticks = 13;
    for (int i = 0; i < ticks; ++i)
    {
        // The scale is inset by 6 at both ends of the groove, which leaves 184 units for 12 steps
        // of about 15.3. With the groove at 172, the major marks 0, 6 and 12 fall at y = 178, 270
        // and 362.
        const float y = groove.getY() + 6.0f + (groove.getHeight() - 12.0f) * (float) i / (float) (ticks - 1);
        const bool major = i % 6 == 0;
        const float len = major ? 8.0f : 5.0f;
        g.setColour (juce::Colour (0xffd9d4c8).withAlpha (major ? 0.7f : 0.4f));
        g.drawLine (cx - 10.0f - len, y, cx - 10.0f, y, 1.0f);
        g.drawLine (cx + 10.0f, y, cx + 10.0f + len, y, 1.0f);
    }
}

juce::Image drawBackground (const Fonts& fonts)
{
    // These dimensions are exactly twice the 512 x 528 editor. They must change together with the
    // scale transform and the editor rectangle below.
    juce::Image image (juce::Image::ARGB, 1024, 1056, true);

    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        const juce::Rectangle<float> editor (0.0f, 0.0f, 512.0f, 528.0f);

        // Fills the whole canvas with an opaque colour first, so the corners outside the rounded
        // enclosure are near black rather than transparent.
        g.fillAll (juce::Colour (0xff0c0c0d));

        // Enclosure: charcoal powder coat with a soft top light.
        const auto body = editor.reduced (3.0f);
        juce::ColourGradient coat (juce::Colour (0xff34353a), body.getTopLeft(), juce::Colour (0xff17181b), body.getBottomLeft(), false);
        coat.addColour (0.35, juce::Colour (0xff27282c));
        g.setGradientFill (coat);
        g.fillRoundedRectangle (body, 16.0f);

        juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.07f), { 256.0f, 150.0f }, juce::Colours::white.withAlpha (0.0f),
                                    { 256.0f + 300.0f, 150.0f }, true);
        g.setGradientFill (sheen);
        g.fillRoundedRectangle (body, 16.0f);

        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawRoundedRectangle (body.reduced (1.0f), 15.0f, 1.0f);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (body, 16.0f, 1.5f);

        // Top bar 0..64 that carries the logo and the preset controls.
        const juce::Rectangle<float> bar (3.0f, 3.0f, 506.0f, 61.0f);
        juce::Path barPath;
        // Rounds just the two upper corners, with the same radius of 16 as the enclosure, and
        // leaves the lower edge square where it meets the dividing line at y = 64.
        barPath.addRoundedRectangle (bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), 16.0f, 16.0f, true, true, false, false);
        juce::ColourGradient barFill (juce::Colour (0xff1d1e21), bar.getTopLeft(), juce::Colour (0xff111214), bar.getBottomLeft(), false);
        g.setGradientFill (barFill);
        g.fillPath (barPath);
        g.setColour (juce::Colours::black);
        g.drawLine (3.0f, 64.0f, 509.0f, 64.0f, 1.5f);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.drawLine (3.0f, 65.5f, 509.0f, 65.5f, 1.0f);

        // Logo area (16, 0, 128, 64): the maker's name with a red bar.
        const juce::Rectangle<float> logo (16.0f, 0.0f, 128.0f, 64.0f);
        g.setColour (juce::Colour (0xffd62a1e));
        g.fillRoundedRectangle (logo.getX() + 4.0f, 24.0f, 4.0f, 16.0f, 1.5f);
        g.setFont (fonts.make (fonts.bold, 20.0f, 0.18f));
        g.setColour (juce::Colour (0xffeeeae0));
        g.drawText ("NOLVIK", logo.withTrimmedLeft (14.0f).withTrimmedRight (4.0f), juce::Justification::centredLeft, false);

        // Corner screws of the face plate.
        drawScrew (g, { 18.0f, 82.0f }, 5.0f, 0.6f);
        drawScrew (g, { 494.0f, 82.0f }, 5.0f, 2.1f);
        drawScrew (g, { 18.0f, 510.0f }, 5.0f, 1.2f);
        drawScrew (g, { 494.0f, 510.0f }, 5.0f, 0.2f);

        // Main knobs: (152,104), (280,104) and (216,184), each 80 x 80.
        const juce::Point<float> drive (192.0f, 144.0f), amount (320.0f, 144.0f), freq (256.0f, 224.0f);
        for (auto c : { drive, amount, freq })
            drawKnobScale (g, c, 42.0f, 46.0f);

        const auto legend = fonts.make (fonts.bold, 13.0f, 0.16f);
        drawLegend (g, "DRIVE", legend, juce::Rectangle<float> (80.0f, 16.0f).withCentre ({ drive.x, 81.0f }));
        drawLegend (g, "AMOUNT", legend, juce::Rectangle<float> (80.0f, 16.0f).withCentre ({ amount.x, 81.0f }));
        // This legend sits below its knob, unlike the other two. It begins at y = 271, clear of
        // the lowest scale marks, since the scale leaves the bottom of the circle open.
        drawLegend (g, "FREQ", legend, juce::Rectangle<float> (80.0f, 14.0f).withCentre ({ freq.x, 278.0f }));

        // IN and OUT slider tracks.
        drawSliderTrack (g, { 38.0f, 162.0f, 60.0f, 266.0f });
        drawSliderTrack (g, { 414.0f, 162.0f, 60.0f, 266.0f });

        // Unlit LED at the centre of its 80 x 80 box (216, 280); the LED image covers it when lit.
        drawLedBezel (g, { 256.0f, 320.0f }, 9.0f);

        // Footswitch at (232, 344, 48, 48), as it looks at rest.
        drawFootswitch (g, { 232.0f, 344.0f, 48.0f, 48.0f }, false);

        // Product name under the switch.
        const juce::Rectangle<float> title (136.0f, 404.0f, 240.0f, 64.0f);
        g.setFont (fonts.make (fonts.black, 62.0f, 0.06f));
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.drawText ("RYX", title.translated (0.0f, 2.0f), juce::Justification::centred, false);
        g.setColour (juce::Colour (0xfff1ece0));
        g.drawText ("RYX", title, juce::Justification::centred, false);

        g.setFont (fonts.make (fonts.light, 12.0f, 0.5f));
        g.setColour (juce::Colour (0xffd62a1e));
        g.drawText ("DRIVE PEDAL", juce::Rectangle<float> (136.0f, 466.0f, 240.0f, 16.0f), juce::Justification::centred, false);
    }

    // Runs after the block above has ended, so the Graphics object is gone before the pixels are
    // edited directly, and the grain covers lettering and metal parts too. This call works in
    // image pixels, outside the 2x transform: a margin of 6 here equals the 3 unit margin of the
    // enclosure.
    addGrain (image, image.getBounds().reduced (6), 3, 1056);
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream opens an existing file at its end, so without this deletion the new PNG
    // would be appended to the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;

    if (! out.openedOk() || ! png.writeImageToStream (image, out))
        return false;

    // Writes are buffered, so the flush has to come before the status check; otherwise an error in
    // writing the last bytes would not show up in the result.
    out.flush();
    return out.getStatus().wasOk();
}
} // namespace

// Checks the arguments and fonts, renders the five images in memory, writes them, then builds the
// preview if a second argument was given. The exit code is 2 for wrong usage, 1 for a missing font
// or failed write, and 0 on success.
int main (int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::fprintf (stderr, "usage: %s <resources folder> [preview.png]\n", argv[0]);
        return 2;
    }

    // A relative argument is resolved against the working directory, while an absolute path is
    // taken as it stands. The fonts are read from this folder and the PNGs are written to it.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    Fonts fonts { loadTypeface (folder, "MontserratBold.ttf"), loadTypeface (folder, "MontserratLight.ttf"),
                  loadTypeface (folder, "MontserratMedium.ttf"), loadTypeface (folder, "JostBlack.ttf") };

    if (fonts.bold == nullptr || fonts.light == nullptr || fonts.medium == nullptr || fonts.black == nullptr)
    {
        std::fprintf (stderr, "typefaces not found in %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    // Holds just the pressed state, since the switch at rest is already part of the background.
    // The inner block ends the Graphics object before the image is stored in the list.
    juce::Image toggle (juce::Image::ARGB, 96, 96, true);
    {
        juce::Graphics g (toggle);
        drawFootswitch (g, toggle.getBounds().toFloat(), true);
    }

    // The preview below picks images by index: 0 background, 1 LED, 2 switch, 3 pedal knob, 4
    // white knob. Reordering the entries means updating those indexes.
    const std::pair<const char*, juce::Image> images[] = {
        { "PEDALS_BG.png", drawBackground (fonts) },
        { "ELE_PEDALS_OD_LED.png", drawLed() },
        { "KON_PEDALS_CMP_TOGGLE.png", toggle },
        { "KON_PEDALS_OD_KNOB.png", drawPedalKnob() },
        { "PEDALS_WHITE_KNOB.png", drawWhiteKnob() },
    };

    for (const auto& [name, image] : images)
    {
        // The first failed write ends the run, so files written earlier in the loop stay on disk
        // and later ones are not attempted.
        if (! writePng (image, folder.getChildFile (name)))
        {
            std::fprintf (stderr, "could not write %s\n", name);
            return 1;
        }

        std::printf ("%s %d x %d, %lld bytes\n", name, image.getWidth(), image.getHeight(),
                     (long long) folder.getChildFile (name).getSize());
    }

    if (argc == 3)
    {
        juce::Image preview (juce::Image::ARGB, 512, 528, true);
        juce::Graphics g (preview);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (images[0].second, preview.getBounds().toFloat(), juce::RectanglePlacement::fillDestination);

        const auto place = [&g] (const juce::Image& image, juce::Rectangle<float> bounds, float angle)
        {
            // Takes the smaller ratio so the image fits inside the box without distortion. A 121
            // pixel knob in an 80 pixel box is scaled by about 0.66, the 96 pixel switch in its 48
            // pixel box by 0.5.
            const float scale = juce::jmin (bounds.getWidth() / (float) image.getWidth(), bounds.getHeight() / (float) image.getHeight());
            // Order matters here: the image turns about its own centre at full size, is then
            // scaled from the origin, and finally moves to the box, with leftover space split
            // evenly on both sides.
            g.drawImageTransformed (image, juce::AffineTransform::rotation (angle, (float) image.getWidth() * 0.5f, (float) image.getHeight() * 0.5f)
                                               .scaled (scale)
                                               .translated (bounds.getX() + (bounds.getWidth() - scale * (float) image.getWidth()) * 0.5f,
                                                            bounds.getY() + (bounds.getHeight() - scale * (float) image.getHeight()) * 0.5f));
        };

        place (images[3].second, { 152, 104, 80, 80 }, 0.0f);
        // Shows this knob at the low end of its travel, where the pointer should meet the first
        // scale mark. The other angles, 0 and 1 radian, put the pointers straight up and about 57
        // degrees to the right.
        place (images[3].second, { 280, 104, 80, 80 }, scaleStartAngle);
        place (images[4].second, { 216, 184, 80, 80 }, 1.0f);
        place (images[1].second, { 216, 280, 80, 80 }, 0.0f);
        place (images[2].second, { 232, 344, 48, 48 }, 0.0f);

        // The preview path is resolved against the working directory, not the resources folder.
        if (! writePng (preview, juce::File::getCurrentWorkingDirectory().getChildFile (argv[2])))
            return 1;
    }

    return 0;
}
