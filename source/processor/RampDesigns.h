#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

/** Cheap forms of the library calls that the pedal chain repeats on every sample while a
    frequency, a cutoff or the drive ramps: tan, 10^x and the band-pass design.

    Each works in double precision from a short polynomial, accurate to about 1e-11, so the float
    coefficients it leads to are those of the library calls but where the two round apart (the
    unit tests sweep each parameter's whole range). Pure and inline, so that the chain's loop
    over a batch of samples overlaps their dependency chains; no state, no allocation, no lock. */
namespace RampDesigns
{
    namespace Detail
    {
        constexpr double pi = 3.141592653589793;

        /** sin x for |x| <= 2 from its Taylor series up to x^17 (the first term left out is below
            2e-11 there). */
        inline double sinOfSmall (double x) noexcept
        {
            const auto x2 = x * x;
            constexpr double c3 = -1.0 / 6.0, c5 = 1.0 / 120.0, c7 = -1.0 / 5040.0, c9 = 1.0 / 362880.0,
                             c11 = -1.0 / 39916800.0, c13 = 1.0 / 6227020800.0, c15 = -1.0 / 1307674368000.0,
                             c17 = 1.0 / 355687428096000.0;
            // Estrin's scheme in x^2: a shorter dependency chain than Horner's.
            const auto x4 = x2 * x2;
            const auto x8 = x4 * x4;
            const auto low = (c3 + x2 * c5) + x4 * (c7 + x2 * c9);
            const auto high = (c11 + x2 * c13) + x4 * (c15 + x2 * c17);
            return x + x * x2 * (low + x8 * high);
        }

        /** 2^x for x in about [-20, 20]: a power of two times 2^f, f in [-0.5, 0.5], from the
            Taylor series of e^(f ln 2) up to the 11th power (the first term left out is below
            1e-14 there). */
        inline double exp2OfSmall (double x) noexcept
        {
            // k = x rounded to the nearest integer by adding and taking away 1.5 * 2^52: no
            // branch and no library call, so the loops over a batch vectorise.
            constexpr double magic = 6755399441055744.0;
            const auto shifted = x + magic;
            const auto k = shifted - magic;
            const auto t = (x - k) * 0.6931471805599453;
            const auto t2 = t * t;
            const auto t4 = t2 * t2;
            const auto a = (1.0 + t) + t2 * (1.0 / 2.0 + t * (1.0 / 6.0));
            const auto b = (1.0 / 24.0 + t * (1.0 / 120.0)) + t2 * (1.0 / 720.0 + t * (1.0 / 5040.0));
            const auto c = (1.0 / 40320.0 + t * (1.0 / 362880.0)) + t2 * (1.0 / 3628800.0 + t * (1.0 / 39916800.0));
            const auto p = a + t4 * (b + t4 * c);

            // 2^k from k's bits: the sum with 1.5 * 2^52 holds k (two's complement) in the low
            // bits of its mantissa, where integer adds and shifts (which vectorise, unlike a
            // conversion to a 64-bit integer) move it into the exponent.
            std::uint64_t kBits;
            std::memcpy (&kBits, &shifted, sizeof kBits);
            const auto exponent = (kBits + 1023) << 52;
            double scale;
            std::memcpy (&scale, &exponent, sizeof scale);
            return p * scale;
        }
    }

    /** tan theta for theta in [0, 2.2): sin / cos with cos (theta) = sin (pi/2 - theta), both
        from small arguments, so the quotient stays accurate up to and past pi/2. */
    inline double tan (double theta) noexcept
    {
        return Detail::sinOfSmall (theta) / Detail::sinOfSmall (0.5 * Detail::pi - theta);
    }

    /** tan (pi * ratio) for ratio in [0, 0.7) (a frequency over the sample rate; up to 5 kHz at
        8 kHz). */
    inline double tanOfPiTimes (double ratio) noexcept
    {
        return tan (Detail::pi * ratio);
    }

    /** 10^(dB / 20) as the chain's gains use it: the exponent dB * 0.05 in single precision, the
        power in double, rounded to float. For dB in [-40, 40]. */
    inline float decibelsToGain (float decibels) noexcept
    {
        constexpr double log2Of10 = 3.321928094887362;
        return (float) Detail::exp2OfSmall ((double) (decibels * 0.05f) * log2Of10);
    }

    /** The framework's single-precision pi. */
    constexpr auto piFloat = (float) Detail::pi;

    /** The band-pass design below from a given tan (pi * frequency / rate), written to out
        (b0, b1, b2, a1, a2). */
    inline void bandPassFromTan (float tanValue, float q, float* out) noexcept
    {
        const auto n = 1.0f / tanValue;
        const auto nSquared = n * n;
        const auto invQ = 1.0f / q;
        const auto c1 = 1.0f / (1.0f + invQ * n + nSquared);
        out[0] = c1 * n * invQ;
        out[1] = 0.0f;
        out[2] = -c1 * n * invQ;
        out[3] = c1 * 2.0f * (1.0f - nSquared);
        out[4] = c1 * (1.0f - invQ * n + nSquared);
    }

    /** The drive band-pass (0 dB at the centre): b0, b1, b2, a1, a2 normalised by a0. The
        framework's single-precision design (juce::dsp::IIR::ArrayCoefficients<float>::
        makeBandPass) step by step, with its float tan replaced by ours rounded to float: the
        same bits but where the two tans round apart. (A design in double would be closer to the
        exact one but not to the framework's: at low centres and high rates the band-pass is so
        sensitive that the float design's own rounding shows at the output.) */
    inline std::array<float, 5> bandPass (double sampleRate, float frequency, float q) noexcept
    {
        std::array<float, 5> c;
        bandPassFromTan ((float) tan ((double) (piFloat * frequency / static_cast<float> (sampleRate))), q, c.data());
        return c;
    }
}
