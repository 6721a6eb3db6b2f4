#pragma once

#include "HoverFade.h"
#include "RoundedPathCache.h"
#include "UiFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A compact value box for the wet-path delay, 0 to 6 ms in steps of 0.01 ms. Dragged up or
    down (125 pixels per millisecond, eight times finer with Shift), scrolled, reset by Alt-click
    or double-click; it reaches its parameter only through four callbacks. The owner's timer
    calls `tick`, which runs the hover fade, closes wheel gestures and follows the parameter. */
class MsDelayForPhaseControl : public juce::Component,
                               public HoverFadeState
{
public:
    /** Largest delay in milliseconds. */
    static constexpr float maxMs = 6.0f;
    /** Shortest time between two reads of the parameter by `tick`: more than this. */
    static constexpr juce::uint32 pollIntervalMs = 32;

    MsDelayForPhaseControl();

    /** Reads the delay in ms. */
    std::function<float()> getValue;
    /** Writes the delay in ms. */
    std::function<void (float)> setValue;
    /** Opens a change gesture. */
    std::function<void()> beginGesture;
    /** Closes a change gesture. */
    std::function<void()> endGesture;

    /** Shown value, 0..6 in steps of 0.01. */
    float value = 0.0f;
    /** Mouse over the control. */
    bool hovered = false;
    /** A drag gesture is open. */
    bool dragging = false;
    /** Value at the start of the drag. */
    float dragStartValue = 0.0f;
    /** Mouse y at the start of the drag. */
    int dragStartY = 0;
    /** Pixels for the whole 6 ms in the running drag. */
    int dragPixels = 750;
    /** A wheel gesture is open. */
    bool wheelGestureOpen = false;
    /** Millisecond counter at the last wheel event. */
    juce::uint32 lastWheelMs = 0;
    /** Pixels per 6 ms for the open wheel gesture. */
    int wheelPixels = 750;
    /** Quiet time after which `tick` closes a wheel gesture. */
    int wheelGestureTimeoutMs = 250;
    /** Pixels per 6 ms. */
    int dragPixelsNormal = 750;
    /** The same with Shift. */
    int dragPixelsFine = 6000;
    /** Millisecond counter at the last read of the parameter by `tick`. */
    juce::uint32 lastPollMs = 0;

    /** Clamped to 0..6, rounded half away from zero to 0.01; not finite (or negative zero) gives 0. */
    static float quantiseMs (float ms) noexcept;

    /** The shown text of a value: two decimals and "ms", "2.35ms"; zero reads "0.00ms", never
        "-0.00ms". */
    static juce::String valueText (float ms);

    /** Installs the four callbacks and takes the value from the getter. */
    void setCallbacks (std::function<float()> getValue, std::function<void (float)> setValue,
                       std::function<void()> beginGesture, std::function<void()> endGesture);

    /** Takes a value the user asked for: quantised, sent to the setter when it changed. */
    void setValueFromUser (float ms);

    /** Starts the hover fade towards `target` now. */
    void startHoverFade (float target);

    /** The owner's duties at `nowMs`: advance the hover fade, close a wheel gesture after its
        quiet time, and, outside gestures, re-read the parameter at most every 33 ms. */
    void tick (juce::uint32 nowMs);

    /** @internal */
    void mouseEnter (const juce::MouseEvent&) override;
    /** @internal */
    void mouseExit (const juce::MouseEvent&) override;
    /** Closes an open wheel gesture; resets with Alt, else starts a drag. */
    void mouseDown (const juce::MouseEvent&) override;
    /** Upward movement increases the value. */
    void mouseDrag (const juce::MouseEvent&) override;
    /** Ends the drag, sending the final value. */
    void mouseUp (const juce::MouseEvent&) override;
    /** Resets to 0 inside a gesture of its own. */
    void mouseDoubleClick (const juce::MouseEvent&) override;
    /** One step of 6 ms / wheelPixels per event, inside a gesture that `tick` closes. */
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    /** Inside the bounds. */
    bool hitTest (int x, int y) override;
    /** @internal */
    void paint (juce::Graphics&) override;

private:
    void callBegin() const;
    void callEnd() const;

    RoundedPathCache bodyShape;
    juce::Font textFont { UiFonts::regular (15.0f) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsDelayForPhaseControl)
};
