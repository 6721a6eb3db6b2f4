#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

/** A two-channel topology-preserving-transform state-variable filter (high- or low-pass).

    Computes exactly what juce::dsp::StateVariableTPTFilter<float> computes (same coefficient
    update, same operations in the same order), but inline: the framework's out-of-line per-sample
    call made the pedal loop spill all of its registers on every sample. */
class TptFilter
{
public:
    enum class Type { lowpass, highpass };

    /** The coefficients derived from cutoff and resonance. */
    struct Coefficients
    {
        float g = 0.0f, h = 0.0f, R2 = 0.0f;
    };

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
        cutoffFrequency = newCutoff;
        update (tanOfPiCutoffOverRate);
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

    void reset() noexcept
    {
        s1[0] = s1[1] = s2[0] = s2[1] = 0.0f;
    }

    const Coefficients& getCoefficients() const noexcept { return coefficients; }

    /** The coefficients for tan (pi * cutoff / rate) and a resonance, as setCutoffFrequency
        computes them. */
    static Coefficients coefficientsFor (double tanOfPiCutoffOverRate, float resonance) noexcept
    {
        Coefficients c;
        c.g = static_cast<float> (tanOfPiCutoffOverRate);
        c.R2 = static_cast<float> (1.0 / resonance);
        c.h = static_cast<float> (1.0 / (1.0 + c.R2 * c.g + c.g * c.g));
        return c;
    }

    float getResonance() const noexcept { return resonance; }

    Type getType() const noexcept { return type; }

    /** A channel's two state values, for code that runs both channels side by side. */
    void getState (int channel, float& first, float& second) const noexcept { first = s1[channel]; second = s2[channel]; }
    void setState (int channel, float first, float second) noexcept         { s1[channel] = first; s2[channel] = second; }

    float processSample (int channel, float input) noexcept
    {
        return processSample (channel, input, coefficients);
    }

    /** One sample with coefficients taken earlier from getCoefficients (of a filter of the same
        type), as a ramp has them sample by sample. */
    float processSample (int channel, float input, const Coefficients& c) noexcept
    {
        const auto g = c.g, h = c.h, R2 = c.R2;
        auto& ls1 = s1[channel];
        auto& ls2 = s2[channel];

        const auto yHP = h * (input - ls1 * (g + R2) - ls2);

        const auto yBP = yHP * g + ls1;
        ls1 = yHP * g + yBP;

        const auto yLP = yBP * g + ls2;
        ls2 = yBP * g + yLP;

        return type == Type::highpass ? yHP : yLP;
    }

private:
    void update() noexcept
    {
        update (std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate));
    }

    void update (double tanOfPiCutoffOverRate) noexcept
    {
        coefficients = coefficientsFor (tanOfPiCutoffOverRate, resonance);
    }

    Coefficients coefficients;
    float s1[2] {}, s2[2] {};
    double sampleRate = 44100.0;
    Type type = Type::lowpass;
    float cutoffFrequency = 1000.0f;
    float resonance = static_cast<float> (1.0 / std::sqrt (2.0));
};
