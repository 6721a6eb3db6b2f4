#pragma once

#include "Lanes.h"

/** Bit-level tricks the kernels share, on any double lane type. */
namespace BitTricks
{
    /** Adding 1.5 * 2^52 to a double below 2^51 in magnitude rounds it to an integer (to
        nearest, ties to even) and leaves that integer, in two's complement, in the low bits of
        the mantissa; taking it away again gives the rounded value as a double. No branch and no
        conversion to an integer type, so loops over it vectorise. */
    inline constexpr double roundingMagic = 6755399441055744.0;

    /** 2^k for a sum k + roundingMagic: the integer moved from the mantissa's low bits into the
        exponent with an integer add and shift (for k in the range of normal doubles). */
    template <typename D>
    RYX_LANES_INLINE D powerOfTwoFromRounded (const D& sumWithMagic) noexcept
    {
        using Bits = Lanes::BitsOf<D>;
        return Lanes::fromBits<D> ((Lanes::bitsOf (sumWithMagic) + Lanes::broadcast<Bits> (1023)) << 52);
    }
}
