#include "RampDesigns.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace
{
constexpr double pi = 3.141592653589793;
// The framework's single-precision pi.
constexpr float piFloat = 3.14159265358979323846f;

/** sin x for |x| <= 2 from its Taylor series up to x^17 (the first term left out is below
    2e-11 there). */
double sinOfSmall (double x) noexcept
{
    const auto x2 = x * x;
    constexpr double c3 = -1.0 / 6.0, c5 = 1.0 / 120.0, c7 = -1.0 / 5040.0, c9 = 1.0 / 362880.0,
                     c11 = -1.0 / 39916800.0, c13 = 1.0 / 6227020800.0, c15 = -1.0 / 1307674368000.0,
                     c17 = 1.0 / 355687428096000.0;
    return x + x * x2 * (c3 + x2 * (c5 + x2 * (c7 + x2 * (c9 + x2 * (c11 + x2 * (c13 + x2 * (c15 + x2 * c17)))))));
}

/** 2^x for x in about [-20, 20]: a power of two times 2^f, f in [0, 1), from the Taylor series of
    e^(f ln 2) up to the 11th power (the first term left out is below 2e-11). */
double exp2OfSmall (double x) noexcept
{
    const auto k = std::floor (x);
    const auto t = (x - k) * 0.6931471805599453;
    auto p = 1.0 / 39916800.0;
    for (const auto c : { 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0, 1.0 / 5040.0, 1.0 / 720.0,
                          1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 0.5, 1.0, 1.0 })
        p = p * t + c;

    const auto exponent = (std::uint64_t) ((std::int64_t) k + 1023) << 52;
    double scale;
    std::memcpy (&scale, &exponent, sizeof scale);
    return p * scale;
}
}

double RampDesigns::tan (double theta) noexcept
{
    // sin / cos with cos (theta) = sin (pi/2 - theta): both from small arguments, so the quotient
    // stays accurate up to and past pi/2.
    return sinOfSmall (theta) / sinOfSmall (0.5 * pi - theta);
}

double RampDesigns::tanOfPiTimes (double ratio) noexcept
{
    return tan (pi * ratio);
}

float RampDesigns::decibelsToGain (float decibels) noexcept
{
    constexpr double log2Of10 = 3.321928094887362;
    return (float) exp2OfSmall ((double) (decibels * 0.05f) * log2Of10);
}

std::array<float, 5> RampDesigns::bandPass (double sampleRate, float frequency, float q) noexcept
{
    const auto n = 1.0f / (float) tan ((double) (piFloat * frequency / static_cast<float> (sampleRate)));
    const auto nSquared = n * n;
    const auto invQ = 1.0f / q;
    const auto c1 = 1.0f / (1.0f + invQ * n + nSquared);
    return { c1 * n * invQ, 0.0f, -c1 * n * invQ, c1 * 2.0f * (1.0f - nSquared), c1 * (1.0f - invQ * n + nSquared) };
}
