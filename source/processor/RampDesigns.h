#pragma once

#include <array>

/** Cheap forms of the library calls that the pedal chain repeats on every sample while a
    frequency, a cutoff or the drive ramps: tan, 10^x and the band-pass design.

    Each works in double precision from a short polynomial, so the float coefficients it leads to
    stay within 1e-6 (relative) of the exact design over each parameter's whole range (the unit
    tests sweep them). Pure functions: no state, no allocation, no lock. */
namespace RampDesigns
{
    /** tan (pi * ratio) for ratio in [0, 0.7) (a frequency over the sample rate; up to 5 kHz at
        8 kHz). */
    double tanOfPiTimes (double ratio) noexcept;

    /** tan theta for theta in [0, 2.2). */
    double tan (double theta) noexcept;

    /** 10^(dB / 20) as the chain's gains use it: the exponent dB * 0.05 in single precision, the
        power in double, rounded to float. For dB in [-40, 40]. */
    float decibelsToGain (float decibels) noexcept;

    /** The drive band-pass (0 dB at the centre): b0, b1, b2, a1, a2 normalised by a0. The
        framework's single-precision design (juce::dsp::IIR::ArrayCoefficients<float>::
        makeBandPass) step by step, with its float tan replaced by ours rounded to float: the
        same bits but where the two tans round apart. (A design in double would be closer to the
        exact one but not to the framework's: at low centres and high rates the band-pass is so
        sensitive that the float design's own rounding shows at the output.) */
    std::array<float, 5> bandPass (double sampleRate, float frequency, float q) noexcept;
}
