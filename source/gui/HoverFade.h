#pragma once

#include <juce_core/juce_core.h>

/** x limited to 0..1, then x² (3 − 2x): the easing of the hover fades. */
float smoothstep (float x) noexcept;

/** The hover fade of a widget whose owner's timer advances it: 150 ms, smoothstep, from the
    level reached towards the latest target. Its fields are plain members of the widget. */
struct HoverFadeState
{
    /** Length of one fade. */
    static constexpr juce::uint32 fadeMs = 150;

    /** Current hover amount, 0..1, read by the widget's drawing. */
    float hoverLevel = 0.0f;
    /** Level when the running fade started. */
    float hoverFrom = 0.0f;
    /** Level the running fade goes to, 0..1. */
    float hoverTarget = 0.0f;
    /** Millisecond counter when the running fade started. */
    juce::uint32 hoverStartMs = 0;
    /** A fade is under way. */
    bool hoverAnimating = false;

    /** Starts a fade from the current level towards `target` (clamped to 0..1) at `nowMs`. */
    void startHoverFadeAt (float target, juce::uint32 nowMs) noexcept;

    /** Advances a running fade to `nowMs` (unsigned 32-bit time difference); returns true when
        the level was updated, so the widget should repaint, and false when no fade runs. */
    bool advanceHoverFade (juce::uint32 nowMs) noexcept;
};
