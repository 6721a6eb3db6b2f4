#pragma once

/** The level meters' rules: a per-block peak follower and the 0..1 meter scale. Pure functions. */
namespace LevelMeter
{
    /** Levels below this show as silence in positions and decibels. */
    inline constexpr float floorLevel = 0.0000001f;

    /** dB to meter position: 1/112 per dB below -30 dB, 1/48 per dB above -18 dB (-24 dB at 0.5,
        0 dB at 1), with a smoothstep blend between; -80 dB and below, and tiny results, give 0. */
    float decibelsToMeterPosition (float decibels) noexcept;

    /** The meter position of a linear level. */
    float levelToPosition (float level) noexcept;

    /** One follower step per block: instant rise, fall with a 0.1 s time constant over the
        block's duration. A peak that is not finite or negative counts as 0. */
    void smoothMeter (float& level, float& position, float blockPeak, double sampleRate, int numSamples) noexcept;

    /** The timer's fall factor for dt seconds since its last step (0.15 s time constant, dt
        limited to 0..0.15 s). */
    float decayFactor (double secondsSinceLastTick) noexcept;
}
