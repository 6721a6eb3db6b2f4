#pragma once

#include "UiFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A click-through text layer over a small knob: shows the knob's name while idle, its value
    while the knob is in use and for 1.5 s after, then cross-fades back to the name in 150 ms.
    The owner calls the interaction hooks from the knob's callbacks and `tick` from its timer. */
class SmallKnobTextOverlay : public juce::Component
{
public:
    /** Idle (name), knob in use, released and holding the value, fading back to the name. */
    enum State { idle = 0, inUse = 1, holding = 2, fading = 3 };

    /** How long the value stays after release, and how long the fade lasts. */
    static constexpr juce::uint32 holdMs = 1500, fadeMs = 150;

    SmallKnobTextOverlay();

    /** The knob whose value is shown (not owned). */
    juce::Slider* knob = nullptr;
    /** The knob's name. */
    juce::String labelText;
    /** The last value text made. */
    juce::String valueText;
    /** 1: the value is a percentage ("%"); anything else: a frequency ("hz"). */
    int unitMode = 0;
    /** One of State. */
    int state = idle;
    /** Opacity of the value text; the name is drawn at 1 − valueAlpha. */
    float valueAlpha = 0.0f;
    /** Millisecond counter when the knob was released. */
    juce::uint32 releaseMs = 0;
    /** Millisecond counter when the fade began. */
    juce::uint32 fadeStartMs = 0;
    /** valueAlpha at the start of the fade. */
    float fadeFrom = 1.0f;

    /** The knob's drag started: show the value at once. */
    void beginInteraction();
    /** The knob's value changed: refresh the text while in use. */
    void refreshValueText();
    /** The knob's drag ended at `nowMs`: hold the value. */
    void endInteraction (juce::uint32 nowMs);
    /** Advances the hold and the fade to `nowMs`. */
    void tick (juce::uint32 nowMs);

    /** The knob's value rounded to an integer with "%" or "hz" (no space); empty without a knob. */
    juce::String makeValueText() const;

    /** @internal */
    void paint (juce::Graphics&) override;

private:
    juce::Font textFont { UiFonts::regular (16.0f) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallKnobTextOverlay)
};
