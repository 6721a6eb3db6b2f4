#pragma once

#include "RoundedPathCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A click-through level bar. It reads a 0..1 level and an activity flag through two callbacks
    and smooths them on each tick of its owner's timer: a one-pole follower (50 ms rise, 200 ms
    fall) with a slew limit, measured over the real time between ticks. */
class SimpleVUMeter : public juce::Component
{
public:
    /** Whether a drawn level that moved from `lastPainted` to `level` needs a repaint: it
        crossed the silence threshold or moved by 0.002 or more. */
    static bool needsRepaint (float level, float lastPainted) noexcept;

    /** Levels at or below this draw no bar. */
    static constexpr float silenceThreshold = 0.0005f;
    /** Rows at the top of the meter drawn in the peak colour. */
    static constexpr int peakZoneHeight = 16;

    SimpleVUMeter();
    ~SimpleVUMeter() override;

    /** Returns the level, 0..1. */
    std::function<float()> levelSource;
    /** Returns whether audio is arriving. */
    std::function<bool()> activeSource;
    /** Millisecond counter at the previous tick, 0 = none. */
    juce::uint32 lastTickMs;
    /** Consecutive silent ticks, at most 3. */
    int silentTicks = 3;
    /** Last level read. */
    float level = 0.0f;
    /** Smoothed level that is drawn. */
    float displayLevel = 0.0f;
    /** displayLevel at the last repaint request. */
    float lastPaintedLevel = -1.0f;

    /** Installs both callbacks and starts from silence, timed from now. */
    void setSources (std::function<float()> level, std::function<bool()> active);
    /** Drops both callbacks and returns to silence. */
    void clearSources();

    /** One smoothing step at the present time (the millisecond counter). */
    void tick();
    /** One smoothing step at `nowMs`, the millisecond counter's reading. */
    void tick (juce::uint32 nowMs);

    /** Never takes clicks. */
    bool hitTest (int, int) override;
    /** @internal */
    void paint (juce::Graphics&) override;

private:
    void repaintOnMessageThread();

    // The outlines of the background and of the bar, kept while the size (and the bar's level)
    // stay the same: a meter is repainted whenever a neighbour over it is.
    RoundedPathCache backgroundShape, barShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleVUMeter)
};
