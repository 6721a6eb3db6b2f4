#pragma once

#include "TptFilter.h"

#include <immintrin.h>

/** Runs a TptFilter with the left and right channel in two SSE lanes (x86 only, beside
    StereoBiquadChain).

    Each lane does exactly the operations TptFilter::processSample does, in the same order, so
    the results are bit for bit those of the scalar filter; the states live in registers while
    this object exists and go back to the filter when it ends. */
template <TptFilter::Type type>
class StereoTptFilter
{
public:
    explicit StereoTptFilter (TptFilter& filterToRun) noexcept
        : filter (filterToRun)
    {
        jassert (filter.getType() == type);
        float l1, l2, r1, r2;
        filter.getState (0, l1, l2);
        filter.getState (1, r1, r2);
        s1 = _mm_setr_ps (l1, r1, 0.0f, 0.0f);
        s2 = _mm_setr_ps (l2, r2, 0.0f, 0.0f);
    }

    ~StereoTptFilter()
    {
        alignas (16) float a[4], b[4];
        _mm_store_ps (a, s1);
        _mm_store_ps (b, s2);
        filter.setState (0, a[0], b[0]);
        filter.setState (1, a[1], b[1]);
    }

    /** One sample pair with the given coefficients. */
    __m128 process (__m128 input, const TptFilter::Coefficients& c) noexcept
    {
        const auto g = _mm_set1_ps (c.g), h = _mm_set1_ps (c.h), R2 = _mm_set1_ps (c.R2);

        const auto yHP = _mm_mul_ps (h, _mm_sub_ps (_mm_sub_ps (input, _mm_mul_ps (s1, _mm_add_ps (g, R2))), s2));

        const auto yBP = _mm_add_ps (_mm_mul_ps (yHP, g), s1);
        s1 = _mm_add_ps (_mm_mul_ps (yHP, g), yBP);

        const auto yLP = _mm_add_ps (_mm_mul_ps (yBP, g), s2);
        s2 = _mm_add_ps (_mm_mul_ps (yBP, g), yLP);

        return type == TptFilter::Type::highpass ? yHP : yLP;
    }

private:
    TptFilter& filter;
    __m128 s1, s2;
};
