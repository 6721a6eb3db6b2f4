/*
 * Draws a rotary slider as two filled ellipses. The geometry is worked out in shapeFor, which
 * needs no graphics context, and drawRotarySlider only paints the result.
 */
#include "NolvikWhiteSmallKnobVectorLNF.h"

#include <cmath>

namespace
{
const juce::Colour discColour { 0xffe6e7e8 };
const juce::Colour dotColour { 0xff2d2d2d };
}

NolvikWhiteSmallKnobVectorLNF& NolvikWhiteSmallKnobVectorLNF::shared()
{
    // Made on first use rather than by static initialisation: a look-and-feel built before
    // JUCE's own colour constants would take zeroed colours. Destroyed when the module unloads,
    // after every editor that used it.
    static NolvikWhiteSmallKnobVectorLNF instance;
    return instance;
}

// In a 50 by 40 area the disc is 40 wide and starts 5 in from the left. With r = 20 the dot is 5
// wide and its centre lies 12.5 from the middle.
NolvikWhiteSmallKnobVectorLNF::Shape NolvikWhiteSmallKnobVectorLNF::shapeFor (float x, float y, float width, float height,
                                                                               float sliderPos, float rotaryStartAngle,
                                                                               float rotaryEndAngle) noexcept
{
    const auto size = juce::jmin (width, height);
    const auto cx = x + width * 0.5f, cy = y + height * 0.5f;
    const auto r = size * 0.5f;

    // Subtracting the middle of the range turns the position into an offset from centre, and the
    // further quarter turn makes zero offset point up. At 0.5 the angle is -pi/2, so cos is 0 and
    // sin is -1; y grows downwards, which puts the dot above the centre. Larger positions turn it
    // clockwise when the end angle exceeds the start angle.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle)
                     - (rotaryStartAngle + rotaryEndAngle) * 0.5f - 1.5707964f;
    const auto d = r * 0.125f;
    const auto dotX = cx + std::cos (angle) * r * 0.625f;
    const auto dotY = cy + std::sin (angle) * r * 0.625f;

    return { { cx - r, cy - r, size, size }, { dotX - d, dotY - d, 2.0f * d, 2.0f * d } };
}

void NolvikWhiteSmallKnobVectorLNF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                                      float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    const auto shape = shapeFor ((float) x, (float) y, (float) width, (float) height, sliderPos, rotaryStartAngle, rotaryEndAngle);
    // The disc goes first, as the dot lies inside it and would be covered otherwise.
    g.setColour (discColour);
    g.fillEllipse (shape.disc);
    g.setColour (dotColour);
    g.fillEllipse (shape.dot);
}
