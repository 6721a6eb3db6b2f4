/*
 * Eases a hover level towards a target over a fixed time, driven by the caller's clock.
 */
#include "HoverFade.h"

float smoothstep (float x) noexcept
{
    x = juce::jlimit (0.0f, 1.0f, x);
    return x * x * (3.0f - 2.0f * x);
}

void HoverFadeState::startHoverFadeAt (float target, juce::uint32 nowMs) noexcept
{
    // Starting from the level reached avoids a jump when the pointer leaves mid-fade; the new fade
    // still takes the full time.
    hoverFrom = hoverLevel;
    hoverTarget = juce::jlimit (0.0f, 1.0f, target);
    hoverStartMs = nowMs;
    hoverAnimating = true;
}

bool HoverFadeState::advanceHoverFade (juce::uint32 nowMs) noexcept
{
    if (! hoverAnimating)
        return false;

    const auto t = (float) (nowMs - hoverStartMs) / (float) fadeMs;
    hoverLevel = hoverFrom + (hoverTarget - hoverFrom) * smoothstep (t);

    if (t >= 1.0f)
    {
        // Lands exactly on the target, free of rounding error.
        hoverLevel = hoverTarget;
        hoverAnimating = false;
    }

    return true;
}
