// The cheap designs the chain runs while a ramp is on, against the library forms they replace
// (std::tan in double, the framework's band-pass design, std::pow), over each parameter's whole
// range at the usual rates.
#include "processor/dsp/RampDesigns.h"
#include "processor/dsp/TptFilter.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
constexpr double rates[] = { 8000.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
constexpr double bound = 1.0e-6;

/** The error of a set of coefficients against the expected ones, relative to the set's largest
    coefficient (a normwise error). Per coefficient would mean nothing where one passes through
    zero: the band-pass a1 and a2 do at low rates, where the framework's float design cancels
    and a one-ulp change of its tan changes them by a large fraction of a tiny value, which
    moves the poles no more than the same absolute error in the largest coefficient does. */
template <size_t n>
double relativeError (const std::array<float, n>& ours, const std::array<double, n>& exact)
{
    double largest = 0.0;
    for (const auto v : exact)
        largest = std::max (largest, std::abs (v));

    double worst = 0.0;
    for (size_t i = 0; i < n; ++i)
        worst = std::max (worst, std::abs ((double) ours[i] - exact[i]) / largest);

    return worst;
}

/** Sweeps from lo to hi in the given number of steps, both ends included. */
template <typename Fn>
void sweep (double lo, double hi, int steps, Fn&& fn)
{
    for (int i = 0; i <= steps; ++i)
        fn ((float) (lo + (hi - lo) * i / steps));
}
}

TEST (RampDesigns, StateVariableCoefficientsWithinBoundOverTheCutoffRange)
{
    // Cutoffs from 10 Hz to 0.49 fs, as the filters take them.
    double worst = 0.0;
    const auto resonance = 1.0f / std::sqrt (2.0f);

    for (const auto fs : rates)
        sweep (10.0, 0.49 * fs, 20000, [&] (float cutoff)
        {
            TptFilter library, ours;

            for (auto* f : { &library, &ours })
            {
                f->prepare (fs);
                f->setResonance (resonance);
            }

            library.setCutoffFrequency (cutoff);
            ours.setCoefficients (cutoff, RampDesigns::cutoff (fs, cutoff, resonance));
            const auto& a = ours.getCoefficients();
            const auto& b = library.getCoefficients();
            worst = std::max (worst, relativeError<3> ({ a.g, a.h, a.R2 }, { b.g, b.h, b.R2 }));
        });

    std::cout << "[ ramp designs ] state-variable g, h, R2: largest relative error " << worst << std::endl;
    EXPECT_LE (worst, bound);
}

TEST (RampDesigns, BandPassCoefficientsWithinBoundOverFrequencyAndQ)
{
    // 30 Hz to 5 kHz (past Nyquist at 8 kHz, as the chain allows), Q 0.4 to 1.
    double worst = 0.0;

    for (const auto fs : rates)
        sweep (30.0, 5000.0, 4000, [&] (float f)
        {
            sweep (0.4, 1.0, 12, [&] (float q)
            {
                const auto library = juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (fs, f, q);
                const std::array<double, 5> expected { library[0], library[1], library[2], library[4], library[5] };
                const auto c = RampDesigns::bandPass (fs, f, q);
                worst = std::max (worst, relativeError<5> ({ c.b0, c.b1, c.b2, c.a1, c.a2 }, expected));
            });
        });

    std::cout << "[ ramp designs ] band-pass b0..a2: largest relative error " << worst << std::endl;
    EXPECT_LE (worst, bound);
}

TEST (RampDesigns, DriveGainWithinBoundOverTheDriveRange)
{
    // The drive runs from 0 to 36 dB; the gains' -30..30 dB lie inside the function's range too.
    double worst = 0.0;

    sweep (-30.0, 36.0, 200000, [&] (float db)
    {
        const auto exact = (double) std::pow (10.0f, db * 0.05f);
        worst = std::max (worst, std::abs ((double) RampDesigns::decibelsToGain (db) - exact) / exact);
    });

    std::cout << "[ ramp designs ] drive gain: largest relative error " << worst << std::endl;
    EXPECT_LE (worst, bound);
    EXPECT_EQ (RampDesigns::decibelsToGain (0.0f), 1.0f);
}
