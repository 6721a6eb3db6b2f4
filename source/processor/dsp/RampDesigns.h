#pragma once

#include "BiquadKernel.h"
#include "BitTricks.h"
#include "Lanes.h"
#include "TptKernel.h"

#include <algorithm>

/** Cheap forms of the library calls that the pedal chain repeats on every sample while a
    frequency, a cutoff or the drive ramps: tan, 10^x, and the designs built on them.

    Each works in double precision from a short rational function, accurate to about 1e-15, so
    the float coefficients it leads to are those of the library calls but where the two round
    apart (the unit tests sweep each parameter's whole range). One body per design for every
    lane type; no state, no allocation, no lock. */
namespace RampDesigns
{
    namespace Detail
    {
        constexpr double pi = 3.141592653589793;

        /** 2^x for x in about [-20, 20]: a power of two times 2^f, f in [-0.5, 0.5], and
            e^(f ln 2) from its [5/5] Pade approximant, (E + t O) / (E - t O) with E and O even
            in t (within 1e-15 there). */
        template <typename D>
        RYX_LANES_INLINE D exp2OfSmall (const D& x) noexcept
        {
            using Lanes::broadcast;
            const auto shifted = x + broadcast<D> (BitTricks::roundingMagic);
            const auto k = shifted - broadcast<D> (BitTricks::roundingMagic);
            const auto t = (x - k) * broadcast<D> (0.6931471805599453);
            const auto t2 = t * t;
            const auto even = broadcast<D> (1.0) + t2 * (broadcast<D> (1.0 / 9.0) + t2 * broadcast<D> (1.0 / 1008.0));
            const auto odd = t * (broadcast<D> (1.0 / 2.0) + t2 * (broadcast<D> (1.0 / 72.0) + t2 * broadcast<D> (1.0 / 30240.0)));
            return (even + odd) / (even - odd) * BitTricks::powerOfTwoFromRounded (shifted);
        }
    }

    /** tan theta for theta in [0, 2.2): on [0, pi/4] from the eighth convergent of its
        continued fraction (x P(x^2) / Q(x^2), within 5e-16 there); above pi/4 as
        1 / tan (pi/2 - theta), the same fraction turned over, so one division serves both. */
    template <typename D>
    RYX_LANES_INLINE D tan (const D& theta) noexcept
    {
        using Lanes::broadcast;
        const auto quarterPi = broadcast<D> (0.25 * Detail::pi);
        const auto upper = quarterPi < theta;
        const auto r = Lanes::select<D> (upper, broadcast<D> (0.5 * Detail::pi) - theta, theta);
        const auto z = r * r;
        const auto z2 = z * z;
        const auto p = (broadcast<D> (1.0) + z * broadcast<D> (-2.0 / 15.0))
                     + z2 * (broadcast<D> (2.0 / 585.0) + z * broadcast<D> (-4.0 / 225225.0));
        const auto q = (broadcast<D> (1.0) + z * broadcast<D> (-7.0 / 15.0))
                     + z2 * ((broadcast<D> (1.0 / 39.0) + z * broadcast<D> (-2.0 / 6435.0)) + z2 * broadcast<D> (1.0 / 2027025.0));
        const auto numerator = r * p;
        return Lanes::select<D> (upper, q, numerator) / Lanes::select<D> (upper, numerator, q);
    }

    /** tan (pi * ratio) for ratio in [0, 0.7) (a frequency over the sample rate; up to 5 kHz at
        8 kHz). */
    template <typename D>
    RYX_LANES_INLINE D tanOfPiTimes (const D& ratio) noexcept
    {
        return tan (Lanes::broadcast<D> (Detail::pi) * ratio);
    }

    /** 10^(dB / 20) as the chain's gains use it: the exponent dB * 0.05 in single precision, the
        power in double, rounded to float. For dB in [-40, 40]. */
    template <typename F>
    RYX_LANES_INLINE F decibelsToGain (const F& decibels) noexcept
    {
        return Lanes::inDouble (decibels * Lanes::broadcast<F> (0.05f), [] (const auto& e) RYX_LANES_LAMBDA
        {
            using D = std::decay_t<decltype (e)>;
            constexpr double log2Of10 = 3.321928094887362;
            return Detail::exp2OfSmall (e * Lanes::broadcast<D> (log2Of10));
        });
    }

    /** The framework's single-precision pi. */
    constexpr auto piFloat = (float) Detail::pi;

    /** The band-pass design below from a given tan (pi * frequency / rate). */
    template <typename F>
    RYX_LANES_INLINE BiquadCoefficients<F> bandPassFromTan (const F& tanValue, const F& q) noexcept
    {
        const auto one = Lanes::broadcast<F> (1.0f);
        const auto n = one / tanValue;
        const auto nSquared = n * n;
        const auto invQ = one / q;
        const auto c1 = one / (one + invQ * n + nSquared);
        const auto b0 = c1 * n * invQ;
        return { b0, Lanes::broadcast<F> (0.0f), -b0,
                 c1 * Lanes::broadcast<F> (2.0f) * (one - nSquared), c1 * (one - invQ * n + nSquared) };
    }

    /** The drive band-pass (0 dB at the centre): b0, b1, b2, a1, a2 normalised by a0. The
        framework's single-precision design (juce::dsp::IIR::ArrayCoefficients<float>::
        makeBandPass) step by step, with its float tan replaced by ours rounded to float: the
        same bits but where the two tans round apart. (A design in double would be closer to the
        exact one but not to the framework's: at low centres and high rates the band-pass is so
        sensitive that the float design's own rounding shows at the output.) */
    template <typename F>
    RYX_LANES_INLINE BiquadCoefficients<F> bandPass (double sampleRate, const F& frequency, const F& q) noexcept
    {
        const auto theta = Lanes::broadcast<F> (piFloat) * frequency / Lanes::broadcast<F> (static_cast<float> (sampleRate));
        return bandPassFromTan (Lanes::inDouble (theta, [] (const auto& x) RYX_LANES_LAMBDA { return tan (x); }), q);
    }

    /** A state-variable filter's coefficients for a cutoff in Hz. */
    template <typename F>
    RYX_LANES_INLINE TptCoefficients<F> cutoff (double sampleRate, const F& hertz, float resonance) noexcept
    {
        const auto g = Lanes::inDouble (hertz, [sampleRate] (const auto& h) RYX_LANES_LAMBDA
        {
            using D = std::decay_t<decltype (h)>;
            return tanOfPiTimes (h * Lanes::broadcast<D> (1.0 / sampleRate));
        });
        return tptCoefficientsFor (g, resonance);
    }

    /** The drive band-pass Q for a drive in dB: 0.4 up to 12 dB, rising linearly to 1.0 at
        24 dB and above. */
    template <typename F>
    RYX_LANES_INLINE F bandPassQForDrive (const F& driveDb) noexcept
    {
        using Lanes::broadcast;
        const auto d = Lanes::select<F> (driveDb < broadcast<F> (0.0f), broadcast<F> (0.0f),
                                         Lanes::select<F> (broadcast<F> (24.0f) < driveDb, broadcast<F> (24.0f), driveDb));
        const auto rising = broadcast<F> (0.4f) + (d - broadcast<F> (12.0f)) * broadcast<F> (0.6f) / broadcast<F> (12.0f);
        return Lanes::select<F> (d <= broadcast<F> (12.0f), broadcast<F> (0.4f), rising);
    }
}
