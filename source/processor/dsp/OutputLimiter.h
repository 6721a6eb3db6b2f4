#pragma once

#include <cmath>

/** The output peak limiter: instant attack, exponential release, then a hard clip at the ceiling.
    Knows nothing of the processor so that tests drive it directly. */
struct LimiterGains
{
    float left = 1.0f;
    float right = 1.0f;
    float linked = 1.0f;
    float releaseCoefficient = 0.0f;
    int lastMode = -1;
};

namespace OutputLimiter
{
    /** -0.01 dBFS, 10^(-0.0005): peaks above it are turned down. */
    inline const float threshold = std::pow (10.0f, -0.0005f);
    /** -0.003 dBFS, 10^(-0.00015): the clip level. */
    inline const float ceiling = std::pow (10.0f, -0.00015f);

    /** Release time in seconds: 0.01 for "Aggro" (mode 2), 0.15 for every other mode. */
    float releaseSecondsForMode (int mode) noexcept;

    /** r = exp(-1 / (fs * release time)), single precision. */
    float releaseCoefficient (double sampleRate, int mode) noexcept;

    /** One gain step for peak p: instant attack to T / p, exponential release towards the target. */
    float stepGain (float previousGain, float peak, float releaseCoefficient, float threshold) noexcept;

    /** One limiter step on a sample pair (only left when there is one channel). Mode 0 passes the
        samples untouched; otherwise they are scaled and clipped to +-ceiling. */
    void limitSamplePair (LimiterGains& gains, int mode, float& left, float& right, bool twoChannels,
                          bool linked, float threshold, float ceiling) noexcept;

    /** Rearranges the gains when the channel mode flips between stereo (linked) and dual mono. */
    void arrangeForDualMono (LimiterGains& gains, bool& lastDualMono, bool dualMono) noexcept;
}
