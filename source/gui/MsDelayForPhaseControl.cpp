/*
 * Shows a delay in milliseconds and edits it by drag, wheel, Alt-click or double-click. The value
 * lives behind the callbacks and is only mirrored here: user edits go through setValueFromUser to
 * the setter, and tick polls the getter for changes from elsewhere. Edits are wrapped in begin and
 * end calls, and polling stops while a drag or wheel burst is open. A wheel burst has no closing
 * event, so it needs tick to end it.
 */
#include "MsDelayForPhaseControl.h"

#include "UiColours.h"

#include <cmath>

MsDelayForPhaseControl::MsDelayForPhaseControl()
{
    setOpaque (false);
    setWantsKeyboardFocus (false);
}

// Clamps first, then rounds to steps of 0.01: 1.234 becomes 1.23 if maxMs allows it, and -3
// becomes 0. NaN passes the clamp and ends as 0.
float MsDelayForPhaseControl::quantiseMs (float ms) noexcept
{
    const auto q = std::round (juce::jlimit (0.0f, maxMs, ms) * 100.0f) * 0.01f;

    // Adding zero turns a negative zero into zero, so it never reaches a text as "-0.00".
    return std::isfinite (q) ? q + 0.0f : 0.0f;
}

juce::String MsDelayForPhaseControl::valueText (float ms)
{
    auto shown = std::round (ms * 100.0f) * 0.01f;

    // Rounding -0.004 gives a negative zero, which this turns into plain "0.00ms".
    if (! std::isfinite (shown) || std::abs (shown) <= 0.000001f)
        shown = 0.0f;

    return juce::String (shown, 2) + "ms";
}

void MsDelayForPhaseControl::callBegin() const
{
    if (beginGesture)
        beginGesture();
}

void MsDelayForPhaseControl::callEnd() const
{
    if (endGesture)
        endGesture();
}

// Any of the callbacks may be empty, as each is tested before use. Without a getter the current
// value stays.
void MsDelayForPhaseControl::setCallbacks (std::function<float()> newGetValue, std::function<void (float)> newSetValue,
                                           std::function<void()> newBeginGesture, std::function<void()> newEndGesture)
{
    getValue = std::move (newGetValue);
    setValue = std::move (newSetValue);
    beginGesture = std::move (newBeginGesture);
    endGesture = std::move (newEndGesture);

    if (getValue)
        value = quantiseMs (getValue());

    repaint();
}

void MsDelayForPhaseControl::setValueFromUser (float ms)
{
    const auto q = quantiseMs (ms);

    // Values are whole steps of 0.01, so a difference this small means the same step, and the
    // setter is not called again.
    if (std::abs (q - value) <= 0.000001f)
        return;

    value = q;

    if (setValue)
        setValue (q);

    repaint();
}

void MsDelayForPhaseControl::startHoverFade (float target)
{
    startHoverFadeAt (target, juce::Time::getMillisecondCounter());
}

void MsDelayForPhaseControl::tick (juce::uint32 nowMs)
{
    if (advanceHoverFade (nowMs))
        repaint();

    // One host gesture per burst of wheel movement.
    if (wheelGestureOpen && (juce::int64) (nowMs - lastWheelMs) > (juce::int64) wheelGestureTimeoutMs)
    {
        wheelGestureOpen = false;
        callEnd();
    }

    // Polling during an edit could overwrite the user's value with an older one.
    if (dragging || wheelGestureOpen || ! getValue || nowMs - lastPollMs <= pollIntervalMs)
        return;

    lastPollMs = nowMs;
    const auto v = quantiseMs (getValue());

    // The threshold is a twentieth of one step: float noise is ignored, a single step is not.
    if (std::abs (v - value) > 0.0005f)
    {
        value = v;
        repaint();
    }
}

void MsDelayForPhaseControl::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    startHoverFade (1.0f);
}

void MsDelayForPhaseControl::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    startHoverFade (0.0f);
}

void MsDelayForPhaseControl::mouseDown (const juce::MouseEvent& e)
{
    // Closes a wheel burst still waiting for its timeout, so that the press opens a gesture of its
    // own.
    if (wheelGestureOpen)
    {
        wheelGestureOpen = false;
        callEnd();
    }

    if (getValue)
        value = quantiseMs (getValue());

    if (e.mods.isAltDown())
    {
        if (! setValue)
            return;

        // Alt-click resets to zero as one complete gesture. dragging stays false, so the drag and
        // release that follow are ignored; at zero already, no gesture is sent.
        if (std::abs (value) > 0.000001f)
        {
            callBegin();
            setValueFromUser (0.0f);
            callEnd();
            return;
        }

        value = 0.0f;
        repaint();
        return;
    }

    dragStartValue = value;
    dragStartY = e.y;
    dragPixels = e.mods.isShiftDown() ? dragPixelsFine : dragPixelsNormal;
    dragging = true;
    callBegin();
    repaint();
}

void MsDelayForPhaseControl::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // Measured from the press rather than from the last event, so slow movement is not lost to
    // rounding. Upward travel of dragPixels covers the whole range; past an end, the mouse must
    // first come back over the excess before the value moves.
    setValueFromUser (quantiseMs ((float) (dragStartY - e.y) * maxMs / (float) dragPixels + dragStartValue));
}

void MsDelayForPhaseControl::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;

    dragging = false;

    // Sends the final value even when nothing moved, and does so before the gesture ends.
    if (setValue)
        setValue (quantiseMs (value));

    callEnd();
    repaint();
}

void MsDelayForPhaseControl::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! setValue)
        return;

    // JUCE reports the double-click after the second release, when the drag's own gesture is
    // already closed.
    callBegin();
    setValueFromUser (0.0f);
    callEnd();
}

void MsDelayForPhaseControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! setValue)
        return;

    auto direction = wheel.deltaY >= 0.0f ? 1.0f : -1.0f;

    // Undoes the system's reversed scrolling. Only the sign of the movement counts, so each event
    // is one step of maxMs / wheelPixels before rounding.
    if (wheel.isReversed)
        direction = -direction;

    if (! wheelGestureOpen)
    {
        wheelGestureOpen = true;
        // Fixed for the burst: Shift pressed or released later counts from the next burst.
        wheelPixels = e.mods.isShiftDown() ? dragPixelsFine : dragPixelsNormal;
        callBegin();
    }

    lastWheelMs = juce::Time::getMillisecondCounter();
    setValueFromUser (quantiseMs (value + direction * maxMs / (float) wheelPixels));
}

bool MsDelayForPhaseControl::hitTest (int x, int y)
{
    return x >= 0 && x < getWidth() && y >= 0 && y < getHeight();
}

void MsDelayForPhaseControl::paint (juce::Graphics& g)
{
    static const auto panelDark = juce::Colour::fromString (UiColours::panelDark);
    static const auto panelLight = juce::Colour::fromString (UiColours::panelLight);
    static const auto textSoft = juce::Colour::fromString (UiColours::textSoft);

    const auto shown = std::round (value * 100.0f) * 0.01f;
    // Written as a negated comparison so that NaN also counts as zero. Zero gets a dark body with
    // white text, other values a light body with black text, and a drag overrides both.
    const auto zero = ! (std::abs (shown) > 0.000001f);
    const auto hover = juce::jlimit (0.0f, 1.0f, hoverLevel);

    auto body = zero ? panelDark.interpolatedWith (panelLight, hover)
                     : textSoft.interpolatedWith (juce::Colours::white, hover);
    auto text = zero ? juce::Colours::white : juce::Colours::black;

    if (dragging)
    {
        body = panelLight;
        text = juce::Colours::white;
    }

    g.setColour (body);
    g.fillPath (bodyShape.get (getLocalBounds().toFloat(), 12.0f));

    g.setColour (text);
    g.setFont (textFont);
    g.drawText (valueText (value), getLocalBounds(), juce::Justification::centred, false);
}
