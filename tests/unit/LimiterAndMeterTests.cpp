/*
 * Pins the arithmetic of the limiter and the level meter by feeding their functions hand-worked
 * numbers. Both leave their state with the caller: LimiterGains carries the gains from one sample
 * pair to the next, and the meter's level and position are passed by reference. Calls within a
 * test therefore build on each other, and a fresh state starts a new case.
 */
#include <gtest/gtest.h>

#include "processor/dsp/LevelMeter.h"
#include "processor/dsp/OutputLimiter.h"

#include <cmath>

TEST (OutputLimiter, Constants)
{
    EXPECT_NEAR (OutputLimiter::threshold, 0.998849f, 1.0e-6f);
    EXPECT_NEAR (OutputLimiter::ceiling, 0.999655f, 1.0e-6f);
    // 0.997919 is exp (-1 / 480), a time constant of 10 ms at 48 kHz. Mode 1 uses 150 ms, and mode
    // 0 gets the same value as mode 1.
    EXPECT_NEAR (OutputLimiter::releaseCoefficient (48000.0, 2), 0.997919f, 1.0e-6f);
    EXPECT_FLOAT_EQ (OutputLimiter::releaseCoefficient (48000.0, 1), std::exp (-1.0f / (48000.0f * 0.15f)));
    EXPECT_FLOAT_EQ (OutputLimiter::releaseCoefficient (48000.0, 0), OutputLimiter::releaseCoefficient (48000.0, 1));
}

TEST (OutputLimiter, OffPassesSamplesUnclipped)
{
    LimiterGains gains;
    float l = 1.5f, r = -3.0f;
    // Mode 0 leaves out the clip at the ceiling as well as the gain, so -3 comes back as -3.
    OutputLimiter::limitSamplePair (gains, 0, l, r, true, true, OutputLimiter::threshold, OutputLimiter::ceiling);
    EXPECT_EQ (l, 1.5f);
    EXPECT_EQ (r, -3.0f);
}

TEST (OutputLimiter, SafeLinkedAttackIsInstantAndReleaseExponential)
{
    const auto t = OutputLimiter::threshold;
    LimiterGains gains;
    gains.releaseCoefficient = OutputLimiter::releaseCoefficient (48000.0, 1);

    float l = 2.0f, r = 0.5f;
    OutputLimiter::limitSamplePair (gains, 1, l, r, true, true, t, OutputLimiter::ceiling);
    // The louder channel sets the gain for both: 0.998849 / 2 is 0.499425, which turns the 0.5 on
    // the right into 0.249712.
    EXPECT_FLOAT_EQ (gains.linked, t / 2.0f);
    EXPECT_NEAR (l, 0.998849f, 1.0e-5f);
    EXPECT_NEAR (r, 0.249712f, 1.0e-5f);

    // The next quiet pair moves the gain towards 1 by (1 - r).
    const auto before = gains.linked;
    float ql = 0.1f, qr = 0.1f;
    OutputLimiter::limitSamplePair (gains, 1, ql, qr, true, true, t, OutputLimiter::ceiling);
    const auto rc = gains.releaseCoefficient;
    EXPECT_FLOAT_EQ (gains.linked, (1.0f - rc) * 1.0f + rc * before);
    EXPECT_FLOAT_EQ (ql, 0.1f * gains.linked);
}

TEST (OutputLimiter, DualMonoGainsAreIndependentAndClipAtCeiling)
{
    LimiterGains gains;
    float l = 4.0f, r = 0.5f;
    OutputLimiter::limitSamplePair (gains, 2, l, r, true, false, OutputLimiter::threshold, OutputLimiter::ceiling);
    EXPECT_FLOAT_EQ (gains.left, OutputLimiter::threshold / 4.0f);
    EXPECT_FLOAT_EQ (gains.right, 1.0f);
    EXPECT_FLOAT_EQ (r, 0.5f);
    EXPECT_LE (std::abs (l), OutputLimiter::ceiling);

    // One channel uses the left gain only.
    LimiterGains mono;
    float m = -2.0f, unused = 9.0f;
    OutputLimiter::limitSamplePair (mono, 1, m, unused, false, true, OutputLimiter::threshold, OutputLimiter::ceiling);
    EXPECT_FLOAT_EQ (mono.left, OutputLimiter::threshold / 2.0f);
    // With the first flag false the second sample is neither measured nor written. Had it counted,
    // its peak of 9 would have pulled the gain down to threshold / 9.
    EXPECT_FLOAT_EQ (unused, 9.0f);
}

TEST (OutputLimiter, DualMonoArrangement)
{
    struct Case { float left, right, linked; bool from, to; float expectLeft, expectRight, expectLinked; };
    const Case cases[] = {
        { 0.5f, 0.8f, 1.0f, true, false, 0.5f, 0.8f, 0.5f },        // leaving dual mono: linked = min
        { 0.3f, 0.9f, 0.7f, false, true, 0.7f, 0.7f, 0.7f },        // entering: both take the linked gain
        { NAN, 0.8f, INFINITY, true, false, 1.0f, 0.8f, 0.8f },     // non-finite gains become 1 first
        { 0.3f, 0.9f, 0.7f, true, true, 0.3f, 0.9f, 0.7f },         // no change, nothing moves
    };

    for (const auto& c : cases)
    {
        LimiterGains g;
        g.left = c.left;
        g.right = c.right;
        g.linked = c.linked;
        bool last = c.from;
        OutputLimiter::arrangeForDualMono (g, last, c.to);
        EXPECT_FLOAT_EQ (g.left, c.expectLeft);
        EXPECT_FLOAT_EQ (g.right, c.expectRight);
        EXPECT_FLOAT_EQ (g.linked, c.expectLinked);
        // The call stores the new mode in last, so a change rearranges the gains once and not
        // again on the next call.
        EXPECT_EQ (last, c.to);
    }
}

TEST (LevelMeter, DecibelsToPositionTable)
{
    // Two straight lines meet at -24 dB: (dB + 80) / 112 below it and 0.5 + (dB + 24) / 48 above
    // it, limited to 0..1. So -60 gives 20 / 112 = 0.1786, and -79.95 gives 0.00045, which the
    // floor turns into 0.
    const std::pair<float, float> cases[] = {
        { -100.0f, 0.0f }, { -80.0f, 0.0f }, { -60.0f, 0.1786f }, { -40.0f, 0.3571f }, { -30.0f, 0.4464f },
        { -24.0f, 0.5f }, { -18.0f, 0.625f }, { -12.0f, 0.75f }, { -6.0f, 0.875f }, { 0.0f, 1.0f },
        { 12.0f, 1.0f }, { NAN, 0.0f }, { -79.95f, 0.0f },   // the last is below the 0.0005 floor
    };

    for (const auto& [db, position] : cases)
        EXPECT_NEAR (LevelMeter::decibelsToMeterPosition (db), position, 0.0001f) << db;

    // Monotonic over the whole scale.
    float previous = 0.0f;
    for (float db = -90.0f; db <= 6.0f; db += 0.25f)
    {
        const auto p = LevelMeter::decibelsToMeterPosition (db);
        EXPECT_GE (p, previous) << db;
        previous = p;
    }
}

TEST (LevelMeter, FollowerRisesAtOnceAndFallsWithTheBlock)
{
    float level = 0.0f, position = 0.0f;
    LevelMeter::smoothMeter (level, position, 1.0f, 48000.0, 512);
    EXPECT_FLOAT_EQ (level, 1.0f);
    EXPECT_FLOAT_EQ (position, 1.0f);

    level = position = 0.0f;
    LevelMeter::smoothMeter (level, position, 0.5f, 48000.0, 512);
    // 0.5 is -6.02 dB, which lies on the upper line of the scale: 0.5 + 17.98 / 48 = 0.8746.
    EXPECT_NEAR (position, 0.8746f, 0.0001f);

    LevelMeter::smoothMeter (level, position, 0.0f, 48000.0, 512);
    // 512 samples last 10.67 ms, and exp (-0.01067 / 0.1) is 0.8988, so the fall has a time
    // constant of 100 ms.
    EXPECT_NEAR (level, 0.5f * 0.8988f, 0.0001f);

    // Non-finite and negative peaks count as silence; degenerate blocks jump (k = 1 keeps the level).
    float l2 = 0.25f, p2 = 0.0f;
    LevelMeter::smoothMeter (l2, p2, NAN, 48000.0, 512);
    EXPECT_LT (l2, 0.25f);
    float l3 = 0.25f, p3 = 0.0f;
    LevelMeter::smoothMeter (l3, p3, -1.0f, 48000.0, 0);
    EXPECT_FLOAT_EQ (l3, 0.25f);
}

TEST (LevelMeter, TimerDecayFactor)
{
    EXPECT_FLOAT_EQ (LevelMeter::decayFactor (0.0), 1.0f);
    EXPECT_NEAR (LevelMeter::decayFactor (0.016), std::exp (-0.016 / 0.15), 1.0e-6);
    EXPECT_NEAR (LevelMeter::decayFactor (5.0), std::exp (-1.0), 1.0e-6);   // dt limited to 0.15 s
    // A negative time step counts as zero; otherwise the factor would exceed 1 and the level would
    // grow.
    EXPECT_FLOAT_EQ (LevelMeter::decayFactor (-1.0), 1.0f);
}
