#pragma once

#include <juce_dsp/juce_dsp.h>

/** A second-order section that runs a shared juce::dsp::IIR::Coefficients set, inline.

    It computes exactly what juce::dsp::IIR::Filter::processSample computes for a biquad (same
    operations in the same order, no denormal snapping), but the per-sample call is inlined into
    the pedal loop instead of going through the framework's out-of-line, any-order version, which
    was more than half of the chain's cost. */
class BiquadFilter
{
public:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    /** The coefficient set this filter reads; shared with the stage's other channel. */
    Coefficients::Ptr coefficients;

    void reset() noexcept { s1 = s2 = 0.0f; }

    /** The two state values, for code that runs several filters side by side. */
    void getState (float& first, float& second) const noexcept { first = s1; second = s2; }
    void setState (float first, float second) noexcept         { s1 = first; s2 = second; }

    /** Processes one sample; the coefficients must describe a biquad (order 2). */
    float processSample (float x) noexcept
    {
        return processSample (x, coefficients->getRawCoefficients());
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

    /** One sample with five coefficients (b0, b1, b2, a1, a2, normalised) given by the caller. */
    float processSample (float x, const float* c) noexcept
    {
        const auto y = (c[0] * x) + s1;
        s1 = (c[1] * x) - (c[3] * y) + s2;
        s2 = (c[2] * x) - (c[4] * y);
        return y;
    }

private:
    float s1 = 0.0f, s2 = 0.0f;
};
