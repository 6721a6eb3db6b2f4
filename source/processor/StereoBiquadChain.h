#pragma once

#include "BiquadFilter.h"

#include <array>
#include <immintrin.h>

/** Runs a cascade of stereo biquad stages with the left and right channel in two SSE lanes
    (x86 only: PedalChain uses it where JUCE_USE_SSE_INTRINSICS is set, a scalar loop elsewhere).

    Each lane does exactly the operations BiquadFilter::processSample does, in the same order, so
    the results are bit for bit those of the scalar filters; the states live in registers for a
    block and go back to the filters when it ends. */
template <size_t numStages>
class StereoBiquadChain
{
public:
    using Stages = std::array<std::array<BiquadFilter, 2>, numStages>;

    explicit StereoBiquadChain (Stages& stagesToRun) noexcept
        : stages (stagesToRun)
    {
        for (size_t s = 0; s < numStages; ++s)
        {
            float l1, l2, r1, r2;
            stages[s][0].getState (l1, l2);
            stages[s][1].getState (r1, r2);
            s1[s] = _mm_setr_ps (l1, r1, 0.0f, 0.0f);
            s2[s] = _mm_setr_ps (l2, r2, 0.0f, 0.0f);
            loadCoefficients (s);
        }
    }

    ~StereoBiquadChain()
    {
        for (size_t s = 0; s < numStages; ++s)
        {
            alignas (16) float a[4], b[4];
            _mm_store_ps (a, s1[s]);
            _mm_store_ps (b, s2[s]);
            stages[s][0].setState (a[0], b[0]);
            stages[s][1].setState (a[1], b[1]);
        }
    }

    /** Reads a stage's coefficients again, after they were redesigned. */
    void loadCoefficients (size_t stage) noexcept
    {
        loadCoefficients (stage, stages[stage][0].coefficients->getRawCoefficients());
    }

    /** Runs a stage with five given coefficients (b0, b1, b2, a1, a2) from now on. */
    void loadCoefficients (size_t stage, const float* c) noexcept
    {
        for (size_t k = 0; k < 5; ++k)
            coefficients[stage][k] = _mm_set1_ps (c[k]);
    }

    /** One sample pair through stages [first, last). */
    __m128 process (__m128 x, size_t first, size_t last) noexcept
    {
        for (size_t s = first; s < last; ++s)
        {
            const auto* c = coefficients[s];
            const auto y = _mm_add_ps (_mm_mul_ps (c[0], x), s1[s]);
            s1[s] = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (c[1], x), _mm_mul_ps (c[3], y)), s2[s]);
            s2[s] = _mm_sub_ps (_mm_mul_ps (c[2], x), _mm_mul_ps (c[4], y));
            x = y;
        }

        return x;
    }

private:
    Stages& stages;
    __m128 s1[numStages], s2[numStages];
    __m128 coefficients[numStages][5];
};
