/*
 * Checks two look-and-feel classes in two ways: their static functions are called directly and
 * compared with worked numbers, and their drawing goes into transparent off-screen images whose
 * pixels are read back. Since each image starts out clear, any alpha found in it was put there by
 * the drawing under test. Expected positions and alphas are fixed numbers, so a change to the
 * drawn proportions or colours must be matched here.
 */
#include "GuiTestSupport.h"

#include "editor/NolvikHitboxLNF.h"
#include "editor/NolvikWhiteSmallKnobVectorLNF.h"
#include "gui/NolvikPanelToggleHitboxButton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
juce::Image paintBackground (NolvikHitboxLNF& lnf, juce::Button& button, bool highlighted, bool down)
{
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    // Red is passed as the background colour so that the grey expected by the caller also shows
    // that this argument has no influence.
    lnf.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
    return image;
}

TEST (NolvikHitboxLNF, ShadeFollowsTheHitBoxHoverLevel)
{
    EXPECT_EQ (NolvikHitboxLNF::shadeAlpha (1.0f), 204);
    EXPECT_EQ (NolvikHitboxLNF::shadeAlpha (0.5f), 102);
    // The limits apply to the product, not to the level: 2.0 × 204 = 408 is cut to 255, whereas
    // limiting the level to 1 first would give 204.
    EXPECT_EQ (NolvikHitboxLNF::shadeAlpha (-1.0f), 0);
    EXPECT_EQ (NolvikHitboxLNF::shadeAlpha (2.0f), 255);

    NolvikHitboxLNF lnf;
    NolvikPanelToggleHitboxButton hitbox;
    hitbox.setBounds (0, 0, 128, 64);

    // The hit box's own highlight flags do not count, only its fade.
    hitbox.hoverLevel = 0.001f;
    // A level of 0.001 gives an alpha of about 0.2, which becomes 0, so nothing shows although
    // both flags are true.
    EXPECT_TRUE (GuiTest::isBlank (paintBackground (lnf, hitbox, true, true)));

    hitbox.hoverLevel = 1.0f;
    auto image = paintBackground (lnf, hitbox, false, false);
    const auto shade = image.getPixelAt (64, 32);
    EXPECT_EQ (shade.getAlpha(), 204);
    // 0x1c is 28; at alpha 204 it is stored as about 22 and reads back as 27 or 28, hence the
    // tolerance of 1.
    EXPECT_NEAR (shade.getRed(), 0x1c, 1);  // the image stores premultiplied bytes
    EXPECT_NEAR (shade.getBlue(), 0x1c, 1);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);  // corner size 12

    // Any other button shows the full shade while highlighted or down, nothing otherwise.
    juce::TextButton other;
    other.setBounds (0, 0, 40, 40);
    EXPECT_TRUE (GuiTest::isBlank (paintBackground (lnf, other, false, false)));
    EXPECT_EQ (paintBackground (lnf, other, true, false).getPixelAt (20, 20).getAlpha(), 204);
    EXPECT_EQ (paintBackground (lnf, other, false, true).getPixelAt (20, 20).getAlpha(), 204);
}

TEST (NolvikHitboxLNF, DrawsNoText)
{
    NolvikHitboxLNF lnf;
    // The button has a caption and a white text colour, so any text drawing would leave visible
    // pixels.
    juce::TextButton button ("MANUAL");
    button.setBounds (0, 0, 128, 64);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);

    juce::Image image (juce::Image::ARGB, 128, 64, true);
    juce::Graphics g (image);
    lnf.drawButtonText (g, button, true, true);
    EXPECT_TRUE (GuiTest::isBlank (image));
}

TEST (NolvikWhiteSmallKnobVectorLNF, DotSwingsSymmetricallyAboutTwelveOClock)
{
    // Angles run clockwise from the top: 216° to 504°, whose middle is 360°, straight up.
    const auto start = 1.2f * juce::MathConstants<float>::pi, end = 2.8f * juce::MathConstants<float>::pi;

    // A 100 × 60 area: the disc uses the smaller side, centred.
    const auto middle = NolvikWhiteSmallKnobVectorLNF::shapeFor (10.0f, 20.0f, 100.0f, 60.0f, 0.5f, start, end);
    EXPECT_EQ (middle.disc, juce::Rectangle<float> (30.0f, 20.0f, 60.0f, 60.0f));
    EXPECT_NEAR (middle.dot.getWidth(), 60.0f / 8.0f, 1.0e-4f);  // a quarter of the radius across
    EXPECT_NEAR (middle.dot.getCentreX(), 60.0f, 1.0e-4f);       // straight above the centre
    EXPECT_NEAR (middle.dot.getCentreY(), 50.0f - 30.0f * 0.625f, 1.0e-4f);

    // Position 0 and 1 lie 144° either side of the top.
    const struct { float pos, degreesFromTop; } ends[] { { 0.0f, -144.0f }, { 1.0f, 144.0f } };

    for (const auto& e : ends)
    {
        const auto shape = NolvikWhiteSmallKnobVectorLNF::shapeFor (0.0f, 0.0f, 64.0f, 64.0f, e.pos, start, end);
        const auto dx = shape.dot.getCentreX() - 32.0f, dy = shape.dot.getCentreY() - 32.0f;
        EXPECT_NEAR (std::hypot (dx, dy), 32.0f * 0.625f, 1.0e-3f);
        // With y growing downwards, atan2 (dx, -dy) gives the clockwise angle from the top,
        // negative on the left.
        EXPECT_NEAR (juce::radiansToDegrees (std::atan2 (dx, -dy)), e.degreesFromTop, 1.0e-2f) << e.pos;
    }

    // Whatever the angles, the middle of the range points up.
    const auto odd = NolvikWhiteSmallKnobVectorLNF::shapeFor (0.0f, 0.0f, 64.0f, 64.0f, 0.5f, 0.3f, 2.0f);
    // Used as an absolute angle, the middle of 0.3 and 2.0 would be 1.15 radians and put the dot
    // about 18 px to the right.
    EXPECT_NEAR (odd.dot.getCentreX(), 32.0f, 1.0e-4f);
    EXPECT_LT (odd.dot.getCentreY(), 32.0f);
}

TEST (NolvikWhiteSmallKnobVectorLNF, OneSharedInstanceDrawsDiscAndDot)
{
    auto& lnf = NolvikWhiteSmallKnobVectorLNF::shared();
    EXPECT_EQ (&lnf, &NolvikWhiteSmallKnobVectorLNF::shared());

    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setLookAndFeel (&lnf);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.5);
    knob.setBounds (0, 0, 64, 64);
    const auto image = GuiTest::render (knob);
    knob.setLookAndFeel (nullptr);

    EXPECT_EQ (image.getPixelAt (32, 12), juce::Colour (0xff2d2d2d));  // the dot, 20 px above the centre
    EXPECT_EQ (image.getPixelAt (32, 48), juce::Colour (0xffe6e7e8));
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
}
}
