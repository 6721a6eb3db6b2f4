/*
 * Computes a gain from each sample pair's peak, then scales and clips the samples with it. The
 * gains carry over from call to call, so every release step starts from the last gain;
 * arrangeForDualMono hands them over when the channel mode flips.
 */
#include "OutputLimiter.h"

#include <algorithm>
#include <cmath>

namespace OutputLimiter
{
float releaseSecondsForMode (int mode) noexcept
{
    return mode == 2 ? 0.01f : 0.15f;
}

float releaseCoefficient (double sampleRate, int mode) noexcept
{
    return std::exp (-1.0f / ((float) sampleRate * releaseSecondsForMode (mode)));
}

float stepGain (float previousGain, float peak, float r, float t) noexcept
{
    const auto target = peak > t ? t / peak : 1.0f;

    if (previousGain > target)
        return target;

    // With r = 0.9, a gain of 0.5 released towards 1 moves to 0.55.
    return (1.0f - r) * target + r * previousGain;
}

static float clip (float v, float c) noexcept
{
    return std::clamp (v, -c, c);
}

void limitSamplePair (LimiterGains& gains, int mode, float& left, float& right, bool twoChannels,
                      bool linked, float t, float c) noexcept
{
    if (mode == 0)
        return;

    const auto r = gains.releaseCoefficient;

    if (twoChannels && linked)
    {
        // The louder channel sets one gain for both, which keeps their balance.
        const auto g = stepGain (gains.linked, std::max (std::abs (left), std::abs (right)), r, t);
        left = clip (left * g, c);
        right = clip (right * g, c);
        gains.linked = g;
        return;
    }

    gains.left = stepGain (gains.left, std::abs (left), r, t);
    left = clip (left * gains.left, c);

    if (twoChannels)
    {
        gains.right = stepGain (gains.right, std::abs (right), r, t);
        right = clip (right * gains.right, c);
    }
}

void arrangeForDualMono (LimiterGains& gains, bool& lastDualMono, bool dualMono) noexcept
{
    if (dualMono == lastDualMono)
        return;

    for (auto* g : { &gains.left, &gains.right, &gains.linked })
        if (! std::isfinite (*g))
            *g = 1.0f;

    // Both channels start from the shared gain; on the way back the smaller gain is taken, so
    // neither channel gets louder at the switch.
    if (dualMono)
        gains.left = gains.right = gains.linked;
    else
        gains.linked = std::min (gains.left, gains.right);

    lastDualMono = dualMono;
}
}
