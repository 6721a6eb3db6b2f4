#pragma once

#include "BiquadKernel.h"
#include "BitTricks.h"
#include "Lanes.h"
#include "TptKernel.h"

#include <algorithm>

/** Cheap forms of the library calls that the pedal chain repeats on every sample while a
    frequency, a cutoff or the drive ramps: tan, 10^x, and the designs built on them.

    Each works in double precision from a short polynomial, accurate to about 1e-11, so the float
    coefficients it leads to are those of the library calls but where the two round apart (the
    unit tests sweep each parameter's whole range). One body per design for every lane type;
    no state, no allocation, no lock. */
namespace RampDesigns
{
    namespace Detail
    {
        constexpr double pi = 3.141592653589793;

        /** sin x for |x| <= 2 from its Taylor series up to x^17 (the first term left out is below
            2e-11 there). */
        template <typename D>
        RYX_LANES_INLINE D sinOfSmall (const D& x) noexcept
        {
            using Lanes::broadcast;
            constexpr double c3 = -1.0 / 6.0, c5 = 1.0 / 120.0, c7 = -1.0 / 5040.0, c9 = 1.0 / 362880.0,
                             c11 = -1.0 / 39916800.0, c13 = 1.0 / 6227020800.0, c15 = -1.0 / 1307674368000.0,
                             c17 = 1.0 / 355687428096000.0;
            const auto x2 = x * x;
            // Estrin's scheme in x^2: a shorter dependency chain than Horner's.
            const auto x4 = x2 * x2;
            const auto x8 = x4 * x4;
            const auto low = (broadcast<D> (c3) + x2 * broadcast<D> (c5)) + x4 * (broadcast<D> (c7) + x2 * broadcast<D> (c9));
            const auto high = (broadcast<D> (c11) + x2 * broadcast<D> (c13)) + x4 * (broadcast<D> (c15) + x2 * broadcast<D> (c17));
            return x + x * x2 * (low + x8 * high);
        }

        /** 2^x for x in about [-20, 20]: a power of two times 2^f, f in [-0.5, 0.5], from the
            Taylor series of e^(f ln 2) up to the 11th power (the first term left out is below
            1e-14 there). */
        template <typename D>
        RYX_LANES_INLINE D exp2OfSmall (const D& x) noexcept
        {
            using Lanes::broadcast;
            auto term = [] (double a, double b, const D& t) RYX_LANES_LAMBDA { return broadcast<D> (a) + t * broadcast<D> (b); };

            const auto shifted = x + broadcast<D> (BitTricks::roundingMagic);
            const auto k = shifted - broadcast<D> (BitTricks::roundingMagic);
            const auto t = (x - k) * broadcast<D> (0.6931471805599453);
            const auto t2 = t * t;
            const auto t4 = t2 * t2;
            const auto a = term (1.0, 1.0, t) + t2 * term (1.0 / 2.0, 1.0 / 6.0, t);
            const auto b = term (1.0 / 24.0, 1.0 / 120.0, t) + t2 * term (1.0 / 720.0, 1.0 / 5040.0, t);
            const auto c = term (1.0 / 40320.0, 1.0 / 362880.0, t) + t2 * term (1.0 / 3628800.0, 1.0 / 39916800.0, t);
            const auto p = a + t4 * (b + t4 * c);
            return p * BitTricks::powerOfTwoFromRounded (shifted);
        }
    }

    /** tan theta for theta in [0, 2.2): sin / cos with cos (theta) = sin (pi/2 - theta), both
        from small arguments, so the quotient stays accurate up to and past pi/2. */
    template <typename D>
    RYX_LANES_INLINE D tan (const D& theta) noexcept
    {
        return Detail::sinOfSmall (theta) / Detail::sinOfSmall (Lanes::broadcast<D> (0.5 * Detail::pi) - theta);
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
            return tanOfPiTimes (h / Lanes::broadcast<D> (sampleRate));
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
