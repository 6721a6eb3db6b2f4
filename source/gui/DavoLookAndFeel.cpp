/*
 * Supplies typefaces and draws rotary sliders from bitmaps. Each draw picks an image by the
 * slider's property, turns the slider position into an angle, and paints the image through one
 * transform that rotates, scales and centres it. Without a usable image the stock JUCE knob is
 * drawn.
 */
#include "DavoLookAndFeel.h"

#include "UiFonts.h"

#include <BinaryData.h>

DavoLookAndFeel::DavoLookAndFeel()
{
    UiFonts::preloadTypefaces();
    odKnobImage = juce::ImageCache::getFromMemory (BinaryData::KON_PEDALS_OD_KNOB_png, BinaryData::KON_PEDALS_OD_KNOB_pngSize);
    whiteKnobImage = juce::ImageCache::getFromMemory (BinaryData::PEDALS_WHITE_KNOB_png, BinaryData::PEDALS_WHITE_KNOB_pngSize);
}

DavoLookAndFeel::~DavoLookAndFeel()
{
    odKnobImage = {};
    whiteKnobImage = {};
}

const juce::Image& DavoLookAndFeel::knobImageFor (const juce::Component& slider) const
{
    // If the white image failed to load, the slider falls back to the other knob image.
    if (slider.getProperties()["knob_image"].toString() == "pedals_white" && whiteKnobImage.isValid())
        return whiteKnobImage;

    return odKnobImage;
}

juce::AffineTransform DavoLookAndFeel::knobTransform (int x, int y, int width, int height,
                                                      int imageWidth, int imageHeight, float angle) noexcept
{
    const auto iw = (float) imageWidth, ih = (float) imageHeight;
    const auto scale = juce::jmin ((float) height / ih, (float) width / iw);

    // Rotation comes first, about the centre in image pixels, then scaling, then placement. A 128
    // x 128 image in a 64 x 80 area scales by 0.5 and moves down by 8.
    return juce::AffineTransform::rotation (angle, iw * 0.5f, ih * 0.5f)
        .scaled (scale)
        .translated (((float) width - scale * iw) * 0.5f + (float) x,
                     ((float) height - scale * ih) * 0.5f + (float) y);
}

juce::Typeface::Ptr DavoLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    UiFonts::preloadTypefaces();

    if (auto typeface = UiFonts::findTypefaceForFont (font))
        return typeface;

    // A font with no embedded match gets the medium typeface, not a system font.
    return UiFonts::getMediumTypeface();
}

void DavoLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto& image = knobImageFor (slider);

    if (! image.isValid() || image.getWidth() <= 0 || image.getHeight() <= 0)
    {
        juce::LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider);
        return;
    }

    // Linear between the two end angles: position 0.5 points midway.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (image, knobTransform (x, y, width, height, image.getWidth(), image.getHeight(), angle), false);
}
