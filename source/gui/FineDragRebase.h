#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps a relative slider drag continuous when its sensitivity changes mid-drag (Shift pressed
    or released).

    JUCE's relative drag maps the whole travel since mouse-down through the current sensitivity,
    so changing the sensitivity rescales that travel and the value jumps. This adds an offset to
    the positions handed to JUCE, chosen at each change so that the value goes on from where it is
    and only the movement from then on uses the new rate. */
class FineDragRebase
{
public:
    /** Which coordinate JUCE's relative drag reads for a style; none when the drag is absolute
        (a linear slider that snaps to the mouse) or does not use the sensitivity at all. */
    enum class Axis { none, horizontal, vertical, horizontalAndVertical };

    /** The axis of JUCE's relative drag for a slider style. */
    static Axis axisFor (juce::Slider::SliderStyle style, bool snapsToMousePosition) noexcept;

    /** Starts a drag at the mouse-down position, with the value's proportion of the range at
        that moment and the sensitivity in pixels for the full range. */
    void begin (juce::Point<float> downPosition, double downProportion, int pixels, Axis axis) noexcept;

    /** The position to give JUCE for a drag event at `position` with sensitivity `pixels`;
        `currentProportion` is the value's proportion of the range before this event. */
    juce::Point<float> adjust (juce::Point<float> position, int pixels, double currentProportion) noexcept;

private:
    double travelOf (juce::Point<float> position) const noexcept;

    Axis axis = Axis::none;
    juce::Point<float> start;
    double startProportion = 0.0;
    int lastPixels = 1;
    double lastTravel = 0.0;
    double offset = 0.0;
};
