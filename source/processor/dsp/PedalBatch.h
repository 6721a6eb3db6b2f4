#pragma once

#include "BiquadFilter.h"

#include <array>

/** The smoothed values of the pedal chain, in the order in which a sample steps them. */
enum class PedalRamp
{
    inputGain, outputGain, mix, bypass, placement, wetSign, delay, amount, frequency,
    highPass, lowPass, drive, count
};

/** One batch of samples as the chain's passes hand it on: every sample's values (one row per
    value), what runs in the batch, and the signal at each point of the chain. */
struct PedalBatch
{
    static constexpr int maxSize = 256;
    static constexpr auto numRamps = (size_t) PedalRamp::count;

    /** A parameter counts as doing something above this (the crossfades and the saturator). */
    static constexpr float activeEpsilon = 0.000001f;

    float* const* channels = nullptr;
    int start = 0, size = 0;
    /** The values change from sample to sample (else every row holds one value throughout). */
    bool ramping = false;

    alignas (32) float values[numRamps][maxSize] {};
    alignas (32) float driveBefore[maxSize] {};       // the drive before each sample's step
    alignas (32) float mixAmount[maxSize] {};         // bypass * mix, limited to 0..1
    alignas (32) float preAmount[maxSize] {};         // 1 - placement
    alignas (32) float driveGain[maxSize] {};
    alignas (32) float bandPass[5][maxSize] {};       // b0, b1, b2, a1, a2
    alignas (32) float highPassG[maxSize] {}, highPassH[maxSize] {};
    alignas (32) float lowPassG[maxSize] {}, lowPassH[maxSize] {};
    float highPassR2 = 0.0f, lowPassR2 = 0.0f;
    // The cutoffs' g and h as a filter pair's two slots take them at one step: the high-pass's
    // of sample i beside the low-pass's of sample i - 1, for i up to the batch size (the step
    // after the last, where only the low-pass has a sample).
    alignas (32) float filterPairs[2][maxSize + 1][2] {};

    /** Some (all) samples run the filters before the pedal; the same after it. */
    bool anyPre = false, allPre = false, anyPost = false, allPost = false;

    alignas (32) float in[2][maxSize] {};     // input, non-finite samples as 0
    alignas (32) float dry[2][maxSize] {};    // input times the input gain
    alignas (32) float wet[2][maxSize] {};    // the saturated path, after its filters
    alignas (32) float out[2][maxSize] {};    // dry plus the delayed wet path, after the output gain

    float inputPeak = 0.0f;
    float outputPeak[2] {};
    bool blewUp = false;

    float* row (PedalRamp r) noexcept                 { return values[(size_t) r]; }
    const float* row (PedalRamp r) const noexcept     { return values[(size_t) r]; }

    /** The values of one sample's band-pass design. */
    BiquadCoefficients<float> bandPassAt (int i) const noexcept
    {
        return { bandPass[0][i], bandPass[1][i], bandPass[2][i], bandPass[3][i], bandPass[4][i] };
    }

    /** Fills filterPairs from the cutoff rows. */
    void pairFilterDesigns() noexcept
    {
        // The high-pass's sample size and the low-pass's sample -1 are never run.
        auto pair = [this] (float (*pairs)[2], const float* highPass, const float* lowPass)
        {
            pairs[0][0] = highPass[0];
            pairs[0][1] = lowPass[0];

            for (int i = 1; i < size; ++i)
            {
                pairs[i][0] = highPass[i];
                pairs[i][1] = lowPass[i - 1];
            }

            pairs[size][0] = highPass[size - 1];
            pairs[size][1] = lowPass[size - 1];
        };

        pair (filterPairs[0], highPassG, lowPassG);
        pair (filterPairs[1], highPassH, lowPassH);
    }

    /** Sets whether samples run the filters before and after the pedal from the rows. */
    void findActiveFilters() noexcept
    {
        anyPre = anyPost = false;
        allPre = allPost = true;

        for (int j = 0; j < size; ++j)
        {
            const auto pre = preAmount[j] > activeEpsilon;
            const auto post = row (PedalRamp::placement)[j] > activeEpsilon;
            anyPre = anyPre || pre;
            allPre = allPre && pre;
            anyPost = anyPost || post;
            allPost = allPost && post;
        }
    }
};
