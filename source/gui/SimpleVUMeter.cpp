/*
 * Turns a polled level into a smoothed bar. On each tick the level source is read and sanitised,
 * an inactive source is muted after a short run of quiet ticks, and displayLevel moves towards the
 * result by an amount that depends on the elapsed time. paint only reads displayLevel, and tick
 * requests a repaint only for a visible change.
 */
#include "SimpleVUMeter.h"

#include "UiColours.h"

#include <cmath>

SimpleVUMeter::SimpleVUMeter()
    : lastTickMs (juce::Time::getMillisecondCounter())
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
}

SimpleVUMeter::~SimpleVUMeter()
{
    levelSource = nullptr;
    activeSource = nullptr;
}

void SimpleVUMeter::repaintOnMessageThread()
{
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && mm->isThisTheMessageThread())
        repaint();
}

void SimpleVUMeter::setSources (std::function<float()> newLevelSource, std::function<bool()> newActiveSource)
{
    levelSource = std::move (newLevelSource);
    activeSource = std::move (newActiveSource);
    lastTickMs = juce::Time::getMillisecondCounter();
    silentTicks = 3;
    level = 0.0f;
    displayLevel = 0.0f;
    // No real level is near -1, so the next visible tick always repaints.
    lastPaintedLevel = -1.0f;
    repaintOnMessageThread();
}

void SimpleVUMeter::clearSources()
{
    levelSource = nullptr;
    activeSource = nullptr;
    level = 0.0f;
    displayLevel = 0.0f;
    lastPaintedLevel = -1.0f;
    // Zero makes the next tick assume 1/30 s instead of measuring.
    lastTickMs = 0;
    silentTicks = 3;
    repaintOnMessageThread();
}

void SimpleVUMeter::tick()
{
    tick (juce::Time::getMillisecondCounter());
}

void SimpleVUMeter::tick (juce::uint32 nowMs)
{
    if (! levelSource)
        return;

    if (! isVisible())
    {
        // Time spent hidden does not count: the meter resumes from its last level.
        lastTickMs = nowMs;
        return;
    }

    // Unsigned subtraction stays right when the millisecond counter wraps. The 0.25 s cap below
    // keeps a long stall from counting in full.
    auto dt = lastTickMs != 0 ? (double) (nowMs - lastTickMs) * 0.001 : 1.0 / 30.0;
    lastTickMs = nowMs;
    dt = juce::jlimit (0.0, 0.25, dt);

    auto v = levelSource();
    v = (! std::isfinite (v) || v < 0.0f) ? 0.0f : juce::jmin (v, 1.0f);

    if (activeSource)
    {
        if (activeSource() || v > silenceThreshold)
        {
            silentTicks = 0;
        }
        else
        {
            // Two quiet ticks in a row still pass their level through; from the third on it is
            // forced to 0.
            const auto count = silentTicks + 1;
            silentTicks = juce::jmin (count, 3);

            if (count > 2)
                v = 0.0f;
        }
    }
    else
    {
        silentTicks = 0;
    }

    level = v;

    if (! std::isfinite (dt))
        dt = 1.0 / 30.0;

    // At dt = 1/30 s, k is about 0.49 rising and 0.15 falling, so a jump from 0 to 1 shows 0.49
    // after one tick, and a drop from 1 to 0 shows 0.85.
    const auto timeConstant = v > displayLevel ? 0.05 : 0.2;
    auto k = 1.0 - std::exp (-dt / timeConstant);
    k = std::isfinite (k) ? juce::jlimit (0.0, 1.0, k) : 1.0;

    const auto target = (double) displayLevel + ((double) v - (double) displayLevel) * k;
    const auto step = juce::jlimit (-10.0 * dt, 20.0 * dt, target - (double) displayLevel);
    auto next = (float) ((double) displayLevel + step);
    displayLevel = std::isfinite (next) ? juce::jlimit (0.0f, 1.0f, next) : 0.0f;

    // The comparison is with the last painted level, not the previous tick's, so slow drifts add
    // up until they are drawn.
    if (needsRepaint (displayLevel, lastPaintedLevel))
    {
        lastPaintedLevel = displayLevel;
        repaint();
    }
}

bool SimpleVUMeter::needsRepaint (float newLevel, float lastPainted) noexcept
{
    return (newLevel > silenceThreshold) != (lastPainted > silenceThreshold)
        || std::abs (newLevel - lastPainted) >= 0.002f;
}

bool SimpleVUMeter::hitTest (int, int)
{
    return false;
}

void SimpleVUMeter::paint (juce::Graphics& g)
{
    static const auto background = juce::Colour::fromString (UiColours::panelDark);
    static const auto peak = juce::Colour (UiColours::meterPeak);

    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setColour (background);
    g.fillPath (backgroundShape.get ({ 0.0f, 0.0f, w, h }, 3.0f));

    const auto d = juce::jmin (displayLevel, 1.0f);
    const auto barHeight = h * d;

    if (d < 0.0f || d <= silenceThreshold || barHeight <= 0.5f)
        return;

    const auto& bar = barShape.get ({ 0.0f, h - barHeight, w, barHeight }, 3.0f);

    // In a meter 100 high, level 0.5 puts the bar's top at row 50, all white. Level 0.9 puts it at
    // row 10, so rows 10 to 15 get the peak colour.
    if (h - barHeight >= (float) peakZoneHeight)
    {
        g.setColour (juce::Colours::white);
        g.fillPath (bar);
        return;
    }

    {
        // The same path is filled twice under different clips, so the colour changes at a straight
        // line and the rounded corners stay whole.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, 0, getWidth(), peakZoneHeight);
        g.setColour (peak);
        g.fillPath (bar);
    }

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (0, peakZoneHeight, getWidth(), juce::jmax (getHeight() - peakZoneHeight, 0));
    g.setColour (juce::Colours::white);
    g.fillPath (bar);
}
