/*
 * Adds a Shift-dependent drag distance to a slider. Press and drag both set the base slider's
 * sensitivity, and the rebase helper corrects each drag position so that changing Shift midway
 * does not make the value jump.
 */
#include "InteractiveSlider.h"

InteractiveSlider::InteractiveSlider()
{
    setTextBoxIsEditable (false);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

InteractiveSlider::~InteractiveSlider() = default;

void InteractiveSlider::closeValueEditor()
{
    hideTextBox (true);
}

double InteractiveSlider::currentProportion()
{
    // An empty range has no usable proportion, so it reads as 0 instead of dividing by zero.
    return getMaximum() > getMinimum() ? valueToProportionOfLength (getValue()) : 0.0;
}

int InteractiveSlider::dragPixelsFor (const juce::ModifierKeys& mods) const noexcept
{
    return mods.isShiftDown() ? dragPixelsFine : dragPixelsNormal;
}

void InteractiveSlider::mouseDown (const juce::MouseEvent& e)
{
    const auto pixels = dragPixelsFor (e.mods);
    setMouseDragSensitivity (pixels);
    // Must run before the base class handles the press, so the recorded proportion belongs to the
    // mouse-down position.
    rebase.begin (e.position, currentProportion(), pixels,
                  FineDragRebase::axisFor (getSliderStyle(), getSliderSnapsToMousePosition()));
    juce::Slider::mouseDown (e);
}

void InteractiveSlider::mouseDrag (const juce::MouseEvent& e)
{
    const auto pixels = dragPixelsFor (e.mods);
    setMouseDragSensitivity (pixels);

    juce::Slider::mouseDrag (e.withNewPosition (rebase.adjust (e.position, pixels, currentProportion())));
}
