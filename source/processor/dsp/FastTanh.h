#pragma once

#include "BitTricks.h"
#include "CpuFeatures.h"
#include "Lanes.h"

/** The saturator's hyperbolic tangent.

    Works in double precision so that the float result stays within an ulp of the true value:
    tanh |x| = e / (e + 2) with e = expm1 (2|x|), expm1 from a power of two and a short
    polynomial on the remainder, |x| held at 9.5 (where the float result is 1 already), the sign
    put back last. 0 and -0 come back unchanged, NaN stays NaN and ±inf gives ±1. One body for
    every lane type, so all of them give the same bits. */
namespace FastTanh
{
    namespace Detail
    {
        // |x| is held here: from about 9.01 on the float result is 1 already.
        constexpr double limit = 9.5;
        constexpr double log2e = 1.4426950408889634;
        constexpr double ln2 = 0.6931471805599453;
        // Taylor coefficients 1/k! of expm1 on |r| <= ln2 / 2; the first left out (r^10 / 10!) is
        // below 6e-11 of the result, far under a float ulp.
        constexpr double c2 = 1.0 / 2.0, c3 = 1.0 / 6.0, c4 = 1.0 / 24.0, c5 = 1.0 / 120.0, c6 = 1.0 / 720.0,
                         c7 = 1.0 / 5040.0, c8 = 1.0 / 40320.0, c9 = 1.0 / 362880.0;

        template <typename D>
        RYX_LANES_INLINE D linear (double low, double high, const D& r) noexcept
        {
            return Lanes::broadcast<D> (low) + Lanes::broadcast<D> (high) * r;
        }
    }

    /** tanh |x| on double lanes holding |x| (or NaN, which reaches the result). */
    template <typename D>
    RYX_LANES_INLINE D tanhOfMagnitude (const D& magnitude) noexcept
    {
        using namespace Detail;
        using Lanes::broadcast;

        const auto held = broadcast<D> (limit);
        const auto a = Lanes::select<D> (held < magnitude, held, magnitude);
        const auto y = a + a;
        const auto t = y * broadcast<D> (log2e) + broadcast<D> (BitTricks::roundingMagic);
        const auto k = t - broadcast<D> (BitTricks::roundingMagic);
        const auto r = y - k * broadcast<D> (ln2);
        // Estrin's scheme: a short dependency chain, so neighbouring samples overlap.
        const auto r2 = r * r;
        const auto r4 = r2 * r2;
        const auto q = (linear (c2, c3, r) + r2 * linear (c4, c5, r)) + r4 * (linear (c6, c7, r) + r2 * linear (c8, c9, r));
        const auto p = r + r2 * q;
        const auto scale = BitTricks::powerOfTwoFromRounded (t);
        const auto em1 = scale * p + (scale - broadcast<D> (1.0));
        return em1 / (em1 + broadcast<D> (2.0));
    }

    /** tanh on float lanes. */
    template <typename F>
    RYX_LANES_INLINE F tanhLanes (const F& x) noexcept
    {
        const auto sign = Lanes::bitsOf (x) & Lanes::signBits<F>();
        const auto t = Lanes::inDouble (Lanes::abs (x), [] (const auto& m) RYX_LANES_LAMBDA { return tanhOfMagnitude (m); });
        return Lanes::fromBits<F> (Lanes::bitsOf (t) | sign);
    }

    /** One value. */
    float tanh (float x) noexcept;

    /** Replaces each of the n values at data by its tanh, on the given lanes. */
    void process (float* data, int n, LanePath path) noexcept;

    /** The same on the widest lanes this processor has. */
    void process (float* data, int n) noexcept;
}
