/*
 * Turns block peaks into falling meter levels and places them on the 0..1 scale: smoothMeter
 * updates the level first, then derives the position from it through levelToPosition.
 */
#include "LevelMeter.h"

#include <algorithm>
#include <cmath>

namespace LevelMeter
{
float decibelsToMeterPosition (float decibels) noexcept
{
    // The negated test also sends NaN to 0, which a plain <= would let through.
    if (! (decibels > -80.0f))
        return 0.0f;

    const auto c = std::min (decibels, 0.0f);
    const auto lo = (c + 80.0f) / 56.0f * 0.5f;
    const auto hi = (c + 24.0f) / 24.0f * 0.5f + 0.5f;
    const auto t = std::clamp ((c + 30.0f) / 12.0f, 0.0f, 1.0f);
    const auto s = t * t * (3.0f - 2.0f * t);
    // At -24 dB t is 0.5 and both lines give 0.5, so the blend gives 0.5 too.
    auto v = lo + (hi - lo) * s;

    if (! std::isfinite (v) || v < 0.0f)
        v = 0.0f;
    else if (v > 1.0f)
        v = 1.0f;

    return v < 0.0005f ? 0.0f : v;
}

float levelToPosition (float level) noexcept
{
    return decibelsToMeterPosition (20.0f * std::log10 (std::max (level, floorLevel)));
}

void smoothMeter (float& level, float& position, float blockPeak, double sampleRate, int numSamples) noexcept
{
    const auto peak = (std::isfinite (blockPeak) && blockPeak >= 0.0f) ? blockPeak : 0.0f;

    // Without a usable duration k is 1 and a falling level holds; 512 samples at 48 kHz give about
    // 0.9.
    const auto k = (sampleRate <= 1.0 || numSamples <= 0)
                     ? 1.0
                     : std::exp (-((double) numSamples / sampleRate) / (double) 0.1f);

    if (peak >= level)
        level = peak;
    else
        level = (float) ((1.0 - k) * peak + k * level);

    position = levelToPosition (level);
}

float decayFactor (double secondsSinceLastTick) noexcept
{
    const auto d = std::clamp (secondsSinceLastTick, 0.0, 0.15);
    return (float) std::exp (-d / 0.15);
}
}
