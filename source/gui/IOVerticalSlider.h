#pragma once

#include "FineDragRebase.h"
#include "UiFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A vertical gain slider: a round white thumb with two soft shadows over an invisible track,
    and below the track a strip that shows the label ("IN", "OUT") or, while the slider is used
    and for 1.5 s after, its value. A plain click jumps the thumb to the mouse; a Shift-click
    grabs it where it is for a fine relative drag. The owner calls `tick` from its timer. */
class IOVerticalSlider : public juce::Slider
{
public:
    /** Pixel layout of the slider from its size and thumb height (all integers). */
    struct Geometry
    {
        int thumbRadius = 0;  ///< R
        int labelHeight = 0;  ///< L: the strip under the track
        int trackSpan = 0;    ///< D = height − L
        int trackTop = 0;     ///< Y
        int trackLength = 0;  ///< B: the thumb centre runs from Y (maximum) to Y + B (minimum)
        int hitTop = 0;       ///< first row that takes clicks: Y − R
        int hitHeight = 0;    ///< rows that take clicks from hitTop on

        /** The layout for a slider `height` pixels tall with the given thumb height; the width
            plays no part. */
        static Geometry compute (int height, int thumbHeight) noexcept;
    };

    /** The slider's look-and-feel: tells JUCE where the track lies so that mouse positions map
        onto the thumb path. */
    class IoInteractionLnf : public juce::LookAndFeel_V4
    {
    public:
        /** R for an IOVerticalSlider, LookAndFeel_V4's rule for other sliders. */
        int getSliderThumbRadius (juce::Slider&) override;
        /** The track (0, Y, width, B) for an IOVerticalSlider, the whole slider otherwise; no
            text box. */
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
    };

    /** Readout states: label, value while used, value held, value fading out, label fading in. */
    enum ReadoutState { readoutIdle = 0, readoutInUse = 1, readoutHolding = 2, readoutFadingOut = 3, readoutFadingIn = 4 };

    /** Hold after release, and each of the two fades, in milliseconds. */
    static constexpr juce::uint32 readoutHoldMs = 1500, readoutFadeMs = 250;

    /** A vertical slider without text box showing `labelText` in its strip. */
    explicit IOVerticalSlider (const juce::String& labelText);
    ~IOVerticalSlider() override;

    /** The slider's own look-and-feel. */
    IoInteractionLnf lnf;
    /** Shown in the strip when the value is not. */
    juce::String labelText;
    /** Size unit of the thumb, in pixels. */
    int thumbHeight = 16;
    /** Pixels for a full-range relative drag. */
    int dragPixelsNormal = 500;
    /** The same with Shift. */
    int dragPixelsFine = 4000;
    /** The strip shows the value text instead of the label. */
    bool showValue = false;
    /** Opacity of the strip's text. */
    float readoutAlpha = 1.0f;
    /** One of ReadoutState. */
    int readoutState = readoutIdle;
    /** Millisecond counter at the start of the current readout state. */
    juce::uint32 readoutStartMs = 0;

    /** Thumb height back to 16. */
    void resetThumbHeight();

    /** The layout for the slider's current size. */
    Geometry geometry() const noexcept;

    /** The value's proportion of the range, linear whatever the skew, clamped to 0..1 (0 for an
        empty range). */
    double linearProportion() const noexcept;

    /** The text the strip shows now. */
    juce::String stripText();

    /** Advances the readout's hold and fades to `nowMs`. */
    void tick (juce::uint32 nowMs);

    /** @internal */
    void mouseDown (const juce::MouseEvent&) override;
    /** @internal */
    void mouseDrag (const juce::MouseEvent&) override;
    /** @internal */
    void mouseUp (const juce::MouseEvent&) override;
    /** The track extended by R above and below, over the full width; the strip takes no clicks. */
    bool hitTest (int x, int y) override;
    /** @internal */
    void paint (juce::Graphics&) override;

private:
    /** The thumb's outlines and its shadows' gradients for one size and thumb position: made
        again only when the value, the size or the thumb height moves, not when a meter behind
        the slider makes it repaint. */
    struct ThumbShapes
    {
        int width = -1, height = -1, thumbHeight = -1;
        float centre = 0.0f;
        int clipY = 0;
        juce::Path upperShadow, lowerShadow, thumb;
        juce::ColourGradient upperShade, lowerShade;
    };

    void showReadout();
    const ThumbShapes& thumbShapes();

    FineDragRebase rebase;
    ThumbShapes shapes;
    juce::Font stripFont { UiFonts::regular (18.0f) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IOVerticalSlider)
};
