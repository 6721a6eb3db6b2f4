#pragma once

#include "Lanes.h"

#include <type_traits>

/** The coefficients of a topology-preserving-transform state-variable filter, one per lane. */
template <typename V>
struct TptCoefficients
{
    V g {}, h {}, R2 {};
};

/** Its two state values, one per lane. */
template <typename V>
struct TptState
{
    V s1 {}, s2 {};
};

/** One sample through the state-variable filter on every lane: the recurrence of the
    framework's juce::dsp::StateVariableTPTFilter<float>, the same operations in the same order,
    so every lane type gives the framework's bits. Lanes where highPass is set (a mask, or a
    choice of lanes known when compiling) return the high-pass output, the others the low-pass
    output. */
template <typename V, typename HighPassLanes>
RYX_LANES_INLINE V processTpt (const V& input, TptState<V>& s, const TptCoefficients<V>& c,
                               const HighPassLanes& highPass) noexcept
{
    const V yHP = c.h * (input - s.s1 * (c.g + c.R2) - s.s2);

    const V yBP = yHP * c.g + s.s1;
    s.s1 = yHP * c.g + yBP;

    const V yLP = yBP * c.g + s.s2;
    s.s2 = yBP * c.g + yLP;

    return Lanes::select<V> (highPass, yHP, yLP);
}

/** The coefficients for g = tan (pi * cutoff / rate) (as float) and a resonance, as the
    framework computes them: h in double precision from the float g and R2. */
template <typename F>
RYX_LANES_INLINE TptCoefficients<F> tptCoefficientsFor (const F& g, float resonance) noexcept
{
    const auto R2 = Lanes::broadcast<F> (static_cast<float> (1.0 / resonance));
    const auto h = Lanes::inDouble (R2 * g, g * g, [] (const auto& a, const auto& b) RYX_LANES_LAMBDA
    {
        using D = std::decay_t<decltype (a)>;
        const auto one = Lanes::broadcast<D> (1.0);
        return one / (one + a + b);
    });
    return { g, h, R2 };
}
