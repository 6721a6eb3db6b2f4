#pragma once

#include <juce_core/juce_core.h>

#include "TptKernel.h"

#include <cmath>

/** A two-channel state-variable filter (high- or low-pass) whose state and coefficients the
    chain keeps between blocks; the scalar path runs it sample by sample. */
class TptFilter
{
public:
    enum class Type { lowpass, highpass };

    using Coefficients = TptCoefficients<float>;

    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        reset();
        update();
    }

    void setType (Type newType) noexcept                 { type = newType; }
    void setResonance (float newResonance) noexcept      { resonance = newResonance; update(); }
    void setCutoffFrequency (float newCutoff) noexcept   { cutoffFrequency = newCutoff; update(); }

    /** The same update with tan (pi * cutoff / rate) given by the caller (a cheaper form of it
        while a cutoff ramps sample by sample). */
    void setCutoffFrequency (float newCutoff, double tanOfPiCutoffOverRate) noexcept
    {
        setCoefficients (newCutoff, coefficientsFor (tanOfPiCutoffOverRate, resonance));
    }

    /** Takes coefficients designed elsewhere for this cutoff at this filter's resonance. */
    void setCoefficients (float newCutoff, const Coefficients& designed) noexcept
    {
        cutoffFrequency = newCutoff;
        coefficients = designed;
    }

    /** Takes the cutoff and resonance of another filter at the same rate without recomputing
        them (the same values setCutoffFrequency would give). */
    void copyCoefficientsFrom (const TptFilter& other) noexcept
    {
        jassert (juce::exactlyEqual (sampleRate, other.sampleRate));
        cutoffFrequency = other.cutoffFrequency;
        resonance = other.resonance;
        coefficients = other.coefficients;
    }

    void reset() noexcept                                { state[0] = state[1] = {}; }

    const Coefficients& getCoefficients() const noexcept { return coefficients; }

    /** The coefficients for tan (pi * cutoff / rate) and a resonance, as setCutoffFrequency
        computes them. */
    static Coefficients coefficientsFor (double tanOfPiCutoffOverRate, float resonance) noexcept
    {
        return tptCoefficientsFor (static_cast<float> (tanOfPiCutoffOverRate), resonance);
    }

    float getResonance() const noexcept                  { return resonance; }
    Type getType() const noexcept                        { return type; }

    /** A channel's state values, for code that runs both channels side by side. */
    TptState<float>& getState (int channel) noexcept     { return state[channel]; }

    float processSample (int channel, float input) noexcept
    {
        return processSample (channel, input, coefficients);
    }

    /** One sample with coefficients taken earlier from getCoefficients (of a filter of the same
        type), as a ramp has them sample by sample. */
    float processSample (int channel, float input, const Coefficients& c) noexcept
    {
        return processTpt (input, state[channel], c, type == Type::highpass);
    }

private:
    void update() noexcept
    {
        coefficients = coefficientsFor (std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate), resonance);
    }

    Coefficients coefficients;
    TptState<float> state[2];
    double sampleRate = 44100.0;
    Type type = Type::lowpass;
    float cutoffFrequency = 1000.0f;
    float resonance = static_cast<float> (1.0 / std::sqrt (2.0));
};
