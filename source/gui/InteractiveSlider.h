#pragma once

#include "FineDragRebase.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The rotary knob control: a slider whose full-range drag distance depends on Shift (fine
    drag). Style, range, rotary angles, double-click value and colours are set by the owner; the
    knob shows no value text, only what its look-and-feel draws. */
class InteractiveSlider : public juce::Slider
{
public:
    /** A read-write slider without a text box. */
    InteractiveSlider();
    ~InteractiveSlider() override;

    /** Pixels of mouse travel for the whole range. */
    int dragPixelsNormal = 500;
    /** The same while Shift is held. */
    int dragPixelsFine = 4000;
    /** Height of the value-text font the owner asks for; the knob draws no value text. */
    float textHeight = 18.0f;

    /** Closes an open value editor, discarding its text. */
    void closeValueEditor();

    /** The drag distance for the given modifiers: fine with Shift. */
    int dragPixelsFor (const juce::ModifierKeys& mods) const noexcept;

    /** @internal */
    void mouseDown (const juce::MouseEvent&) override;
    /** Sets the drag distance by Shift on every event, so a change mid-drag takes effect at
        once, and continues from the current value instead of rescaling the whole travel. */
    void mouseDrag (const juce::MouseEvent&) override;

private:
    double currentProportion();

    FineDragRebase rebase;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InteractiveSlider)
};
