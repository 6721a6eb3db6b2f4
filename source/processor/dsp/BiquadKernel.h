#pragma once

#include "Lanes.h"

/** The five normalised coefficients of a biquad (b0, b1, b2, a1, a2), one value per lane. */
template <typename V>
struct BiquadCoefficients
{
    V b0, b1, b2, a1, a2;
};

/** A biquad's two state values (transposed direct form II), one per lane. */
template <typename V>
struct BiquadState
{
    V s1 {}, s2 {};
};

/** One sample through a biquad on every lane: the recurrence of the framework's
    juce::dsp::IIR::Filter<float> for an order-2 design, the same operations in the same order
    (no denormal snapping), so every lane type gives the framework's bits. */
template <typename V>
RYX_LANES_INLINE V processBiquad (const V& x, BiquadState<V>& state, const BiquadCoefficients<V>& c) noexcept
{
    const V y = (c.b0 * x) + state.s1;
    state.s1 = (c.b1 * x) - (c.a1 * y) + state.s2;
    state.s2 = (c.b2 * x) - (c.a2 * y);
    return y;
}
