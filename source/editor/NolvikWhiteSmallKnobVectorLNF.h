#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws the small knobs of the advanced panel as flat vector knobs: a light disc with a dark
    dot whose angle is measured from the middle of the rotary range, so the middle points
    straight up whatever the slider's angles. One instance serves every editor in the process. */
class NolvikWhiteSmallKnobVectorLNF : public juce::LookAndFeel_V4
{
public:
    NolvikWhiteSmallKnobVectorLNF() = default;

    /** The instance all editors share; made on first use and destroyed when the module
        unloads, so knobs never need to drop it. */
    static NolvikWhiteSmallKnobVectorLNF& shared();

    /** Disc and dot of a knob drawn in (x, y, width, height). */
    struct Shape
    {
        juce::Rectangle<float> disc;
        juce::Rectangle<float> dot;
    };

    /** The disc (fitted to the smaller side, centred) and the dot (radius r / 8, its centre
        0.625 r from the knob's centre) for a slider position 0..1 and rotary angles. */
    static Shape shapeFor (float x, float y, float width, float height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle) noexcept;

    /** @internal */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NolvikWhiteSmallKnobVectorLNF)
};
