// The saturator's batched tanh against the library's, over a dense sweep and the special values.
#include "processor/dsp/FastTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <limits>
#include <vector>

namespace
{
/** Floats mapped to integers that count ulps across zero (-0 and +0 both map to 0). */
std::int64_t ulpIndex (float x)
{
    std::int32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits < 0 ? -(std::int64_t) (bits & 0x7fffffff) : (std::int64_t) bits;
}

std::int64_t ulpDistance (float a, float b)
{
    return std::abs (ulpIndex (a) - ulpIndex (b));
}

/** Every 157th float from 0 up to 10, each with its negative: about 14 million values, with the
    whole tiny range (subnormals, 1e-30) as densely as the top. */
std::vector<float> sweep()
{
    std::vector<float> xs;
    const auto top = (std::uint32_t) ulpIndex (10.0f);

    for (std::uint32_t bits = 0; bits <= top; bits += 157)
    {
        float x;
        std::memcpy (&x, &bits, sizeof x);
        xs.push_back (x);
        xs.push_back (-x);
    }

    return xs;
}

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof a) == 0;
}

bool isNegativeZero (float x)
{
    return x == 0.0f && std::signbit (x);
}
}

TEST (FastTanh, WithinTwoUlpOfTheLibraryOverTheSweep)
{
    const auto xs = sweep();
    auto batch = xs;
    FastTanh::process (batch.data(), (int) batch.size());

    std::int64_t worstLibrary = 0, worstTrue = 0;
    float worstAt = 0.0f;
    size_t scalarDiffers = 0, notOdd = 0;

    for (size_t i = 0; i < xs.size(); ++i)
    {
        const auto x = xs[i];
        const auto library = ulpDistance (batch[i], std::tanh (x));

        if (library > worstLibrary)
        {
            worstLibrary = library;
            worstAt = x;
        }

        worstTrue = std::max (worstTrue, ulpDistance (batch[i], (float) std::tanh ((double) x)));
        scalarDiffers += sameBits (batch[i], FastTanh::tanh (x)) ? 0 : 1;

        // The sweep holds each value next to its negative.
        if (i % 2 == 1)
            notOdd += batch[i] != -batch[i - 1] ? 1 : 0;
    }

    std::cout << "[ tanh ] " << xs.size() << " values: at most " << worstLibrary << " ulp from std::tanh (at "
              << worstAt << "), " << worstTrue << " ulp from tanh in double precision" << std::endl;
    EXPECT_LE (worstLibrary, 2);
    EXPECT_LE (worstTrue, 1);
    EXPECT_EQ (scalarDiffers, 0u) << "the batch and the single-value call must give the same bits";
    EXPECT_EQ (notOdd, 0u);
}

TEST (FastTanh, SpecialValues)
{
    const auto inf = std::numeric_limits<float>::infinity();
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto tiny = std::numeric_limits<float>::denorm_min();

    // A batch length that is not a multiple of the vector width exercises the scalar tail too.
    std::vector<float> v { 0.0f, -0.0f, inf, -inf, nan, -nan, tiny, -tiny, 9.02f, -9.02f, 20.0f, -20.0f,
                           1.0e30f, -1.0e30f, std::numeric_limits<float>::max(), 1.0e-30f, 1.0f };
    const auto in = v;
    FastTanh::process (v.data(), (int) v.size());

    EXPECT_TRUE (v[0] == 0.0f && ! std::signbit (v[0]));
    EXPECT_TRUE (isNegativeZero (v[1]));
    EXPECT_EQ (v[2], 1.0f);
    EXPECT_EQ (v[3], -1.0f);
    EXPECT_TRUE (std::isnan (v[4]));
    EXPECT_TRUE (std::isnan (v[5]));
    EXPECT_EQ (v[6], tiny);
    EXPECT_EQ (v[7], -tiny);

    // From about 9.01 on the float tanh is exactly ±1.
    for (size_t i = 8; i < 15; ++i)
        EXPECT_EQ (v[i], std::copysign (1.0f, in[i])) << in[i];

    EXPECT_EQ (v[15], 1.0e-30f);
    EXPECT_LE (ulpDistance (v[16], std::tanh (1.0f)), 1);

    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_TRUE (sameBits (v[i], FastTanh::tanh (in[i])) || (std::isnan (v[i]) && std::isnan (FastTanh::tanh (in[i]))))
            << in[i];
}
