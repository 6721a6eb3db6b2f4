/*
 * Fades a filled layer in and out by changing its component opacity. A flash call resets the state
 * fields; each tick then works out the opacity from the time since the current phase began and
 * switches phase once that is complete. Nothing moves without ticks, and their times must come
 * from the same counter that started the flash.
 */
#include "EphemeralOverlay.h"

EphemeralOverlay::EphemeralOverlay()
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
    setAlpha (0.0f);
}

void EphemeralOverlay::flash (int newFadeInMs, int newFadeOutMs, float newPeakAlpha, int repeats)
{
    flashAt (newFadeInMs, newFadeOutMs, newPeakAlpha, repeats, juce::Time::getMillisecondCounter());
}

// A call during a running flash starts over from opacity 0 and drops the repeats still left.
void EphemeralOverlay::flashAt (int newFadeInMs, int newFadeOutMs, float newPeakAlpha, int repeats, juce::uint32 nowMs)
{
    mode = flashMode;
    fadeInMs = juce::jmax (1, newFadeInMs);
    fadeOutMs = juce::jmax (1, newFadeOutMs);
    repeatsLeft = juce::jmax (1, repeats);
    peakAlpha = juce::jlimit (0.0f, 1.0f, newPeakAlpha);
    phase = fadingIn;
    fromAlpha = 0.0f;
    phaseStartMs = nowMs;
    setAlpha (0.0f);
    setVisible (true);
    toFront (false);
    repaint();
}

void EphemeralOverlay::applyOpacity (float opacity)
{
    setAlpha (juce::jlimit (0.0f, 1.0f, opacity));
}

// Both fades are linear: 25 ms into a 50 ms fade-in from 0 to 0.2 gives 0.1, and 75 ms into a 300
// ms fade-out from 0.2 gives 0.15.
void EphemeralOverlay::tick (juce::uint32 nowMs)
{
    if (! isVisible() && getAlpha() <= 0.001f)
        return;

    const auto duration = phase == fadingIn ? fadeInMs : fadeOutMs;
    // The unsigned difference survives a wrap of the counter, but a nowMs before phaseStartMs
    // would turn into a huge one and end the phase at once.
    const auto t = duration > 0 ? juce::jlimit (0.0f, 1.0f, (float) (nowMs - phaseStartMs) / (float) duration) : 1.0f;

    if (phase == fadingIn)
    {
        applyOpacity (fromAlpha + (peakAlpha - fromAlpha) * t);

        if (t >= 1.0f)
        {
            if (mode == flashMode)
            {
                fromAlpha = peakAlpha;
                phase = fadingOut;
                // Counts from this tick, not from when the phase was due to end, so a late tick
                // lengthens the flash instead of shortening the next phase.
                phaseStartMs = nowMs;
            }
            else if (mode == holdAtPeak)
            {
                // The phase stays fadingIn, so later ticks land here again and hold the peak.
                applyOpacity (peakAlpha);
            }
        }
    }
    else
    {
        applyOpacity ((1.0f - t) * fromAlpha);

        if (t >= 1.0f)
        {
            if (mode == flashMode)
            {
                --repeatsLeft;

                if (repeatsLeft > 0)
                {
                    fromAlpha = 0.0f;
                    phase = fadingIn;
                    phaseStartMs = nowMs;
                    applyOpacity (0.0f);
                    setVisible (true);
                }
                else
                {
                    applyOpacity (0.0f);
                    setVisible (false);
                }
            }
            else if (mode == hideAfterFadeOut)
            {
                applyOpacity (0.0f);
                setVisible (false);
            }
        }
    }

    // No repaint of its own: setAlpha and setVisible repaint when the opacity byte or the
    // visibility change, which is all a tick changes in what the overlay draws. An overlay held
    // at its peak (the bypass dim over most of the editor) thus repaints nothing.
}

void EphemeralOverlay::paint (juce::Graphics& g)
{
    g.setColour (fillColour);
    const auto bounds = getLocalBounds().toFloat();

    if (cornerRadius <= 0.0f || ! (roundTopLeft || roundTopRight || roundBottomRight || roundBottomLeft))
    {
        g.fillRect (bounds);
        return;
    }

    g.fillPath (shape.get (bounds, cornerRadius, roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight));
}
