#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's main look-and-feel: draws a rotary knob as an embedded knob image turned to the
    knob's angle, and routes every font to the embedded typefaces. A slider whose component
    property "knob_image" is "pedals_white" gets the white knob image. */
class DavoLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Loads the two knob images (shared through JUCE's image cache). */
    DavoLookAndFeel();
    ~DavoLookAndFeel() override;

    /** The knob image from KON_PEDALS_OD_KNOB.png, 121 × 121. */
    juce::Image odKnobImage;
    /** The knob image from PEDALS_WHITE_KNOB.png, 128 × 128. */
    juce::Image whiteKnobImage;

    /** The image a slider is drawn with, by its "knob_image" property. */
    const juce::Image& knobImageFor (const juce::Component& slider) const;

    /** The transform that turns an image of the given size about its centre by `angle` radians,
        fits it to the smaller side of (x, y, width, height) and centres it there. */
    static juce::AffineTransform knobTransform (int x, int y, int width, int height,
                                                int imageWidth, int imageHeight, float angle) noexcept;

    /** @internal */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    /** @internal */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DavoLookAndFeel)
};
