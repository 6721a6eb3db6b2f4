#pragma once

#include <juce_dsp/juce_dsp.h>

#include "BiquadKernel.h"

/** A single-channel biquad on a shared juce::dsp::IIR::Coefficients set: the chain's equaliser
    stages keep their state here between blocks, and the scalar path runs them through it. */
class BiquadFilter
{
public:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    /** The coefficient set this filter reads; shared with the stage's other channel. */
    Coefficients::Ptr coefficients;

    void reset() noexcept                             { state = {}; }

    BiquadState<float>& getState() noexcept           { return state; }

    /** Processes one sample; the coefficients must describe a biquad (order 2). */
    float processSample (float x) noexcept
    {
        return processSample (x, coefficients->getRawCoefficients());
    }

    /** One sample with five coefficients (b0, b1, b2, a1, a2, normalised) given by the caller. */
    float processSample (float x, const float* c) noexcept
    {
        return processSample (x, coefficientsFrom (c));
    }

    float processSample (float x, const BiquadCoefficients<float>& c) noexcept
    {
        return processBiquad (x, state, c);
    }

    /** The five raw coefficients of a framework design as a coefficient set. */
    static BiquadCoefficients<float> coefficientsFrom (const float* c) noexcept
    {
        return { c[0], c[1], c[2], c[3], c[4] };
    }

    /** True when the five coefficients (b0, b1, b2, a1, a2) make the section pass its input
        unchanged bit for bit: b0 = 1, b1 = a1, b2 = a2 (a shelf or peak of gain 1, where the
        framework's normalisation happens to give b0 exactly 1). From a zero state processSample
        then returns x and leaves both states at exactly 0 for every finite x, so the section can
        be skipped. (A b0 one ulp off 1 is not enough: the section then adds (b0 - 1) x / A(z),
        several 1e-6 at low frequencies.) */
    static bool isNeutral (const float* c) noexcept
    {
        return juce::exactlyEqual (c[0], 1.0f) && juce::exactlyEqual (c[1], c[3]) && juce::exactlyEqual (c[2], c[4]);
    }

private:
    BiquadState<float> state;
};
