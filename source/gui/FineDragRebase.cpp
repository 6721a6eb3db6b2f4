/*
 * Shifts mouse positions so that a relative drag carries on smoothly when its pixels-per-range
 * setting changes. The owner calls begin at mouse-down with an axis from axisFor, then passes each
 * drag event through adjust before the slider sees it. The pixel count given to adjust must be the
 * sensitivity the slider uses for that same event.
 */
#include "FineDragRebase.h"

FineDragRebase::Axis FineDragRebase::axisFor (juce::Slider::SliderStyle style, bool snapsToMousePosition) noexcept
{
    switch (style)
    {
        case juce::Slider::RotaryHorizontalDrag:
            return Axis::horizontal;

        case juce::Slider::RotaryVerticalDrag:
            return Axis::vertical;

        case juce::Slider::RotaryHorizontalVerticalDrag:
            return Axis::horizontalAndVertical;

        case juce::Slider::LinearHorizontal:
        case juce::Slider::LinearBar:
            // A snapping linear slider follows the mouse directly, so shifting its positions would
            // move the thumb away from the pointer.
            return snapsToMousePosition ? Axis::none : Axis::horizontal;

        case juce::Slider::LinearVertical:
        case juce::Slider::LinearBarVertical:
            return snapsToMousePosition ? Axis::none : Axis::vertical;

        case juce::Slider::Rotary:
        case juce::Slider::IncDecButtons:
        case juce::Slider::TwoValueHorizontal:
        case juce::Slider::TwoValueVertical:
        case juce::Slider::ThreeValueHorizontal:
        case juce::Slider::ThreeValueVertical:
        default:
            return Axis::none;
    }
}

void FineDragRebase::begin (juce::Point<float> downPosition, double downProportion, int pixels, Axis dragAxis) noexcept
{
    axis = dragAxis;
    start = downPosition;
    startProportion = downProportion;
    lastPixels = pixels;
    lastTravel = 0.0;
    offset = 0.0;
}

double FineDragRebase::travelOf (juce::Point<float> position) const noexcept
{
    // Screen y grows downwards, so upward travel is start minus position; both directions count as
    // raising the value.
    const auto right = (double) (position.x - start.x), up = (double) (start.y - position.y);

    switch (axis)
    {
        case Axis::horizontal:            return right;
        case Axis::vertical:              return up;
        case Axis::horizontalAndVertical: return right + up;
        case Axis::none:
        default:                          return 0.0;
    }
}

juce::Point<float> FineDragRebase::adjust (juce::Point<float> position, int pixels, double currentProportion) noexcept
{
    if (axis == Axis::none)
        return position;

    const auto travel = travelOf (position);

    // Re-base at the previous event's position: there the drag now reads the current value,
    // and the movement since then already runs at the new rate.
    if (pixels != lastPixels)
    {
        // Solves (lastTravel + offset) / pixels = value change so far. Starting at 0.5, 100 px up
        // at 500 gives 0.7; switching to 4000 sets offset to 0.2 * 4000 - 100 = 700, and travel
        // 101 then reads 801 / 4000, or 0.70025.
        offset = (currentProportion - startProportion) * (double) pixels - lastTravel;
        lastPixels = pixels;
    }

    // Stored raw, without the offset, and only after the re-base, which needs the previous event's
    // travel.
    lastTravel = travel;

    if (axis == Axis::horizontal)
        return { position.x + (float) offset, position.y };

    // JUCE adds both travels in the combined style, so moving the vertical one is enough there.
    return { position.x, position.y - (float) offset };
}
