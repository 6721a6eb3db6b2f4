#include "FastTanh.h"

#include <cstdint>
#include <cstring>

#if defined (__SSE2__) || defined (_M_X64)
 #define RYX_TANH_SSE2 1
 #include <emmintrin.h>
#else
 #define RYX_TANH_SSE2 0
#endif

// Four lanes with AVX2 where the processor has it (chosen at load time). No FMA: every lane
// keeps the scalar call's roundings.
#if RYX_TANH_SSE2 && defined (__GNUC__)
 #define RYX_TANH_AVX2 1
 #include <immintrin.h>
#else
 #define RYX_TANH_AVX2 0
#endif

namespace
{
// |x| is held here: from about 9.01 on the float result is 1 already.
constexpr double limit = 9.5;
constexpr double log2e = 1.4426950408889634;
constexpr double ln2 = 0.6931471805599453;
// Adding 1.5 * 2^52 rounds to an integer and leaves it in the low bits of the mantissa.
constexpr double roundingMagic = 6755399441055744.0;
// Taylor coefficients 1/k! of expm1 on |r| <= ln2 / 2; the first left out (r^10 / 10!) is
// below 6e-11 of the result, far under a float ulp.
constexpr double c2 = 1.0 / 2.0, c3 = 1.0 / 6.0, c4 = 1.0 / 24.0, c5 = 1.0 / 120.0, c6 = 1.0 / 720.0,
                 c7 = 1.0 / 5040.0, c8 = 1.0 / 40320.0, c9 = 1.0 / 362880.0;

std::uint32_t bitsOf (float x) noexcept   { std::uint32_t b; std::memcpy (&b, &x, sizeof b); return b; }
float floatOf (std::uint32_t b) noexcept  { float x; std::memcpy (&x, &b, sizeof x); return x; }
std::uint64_t bitsOf (double x) noexcept  { std::uint64_t b; std::memcpy (&b, &x, sizeof b); return b; }
double doubleOf (std::uint64_t b) noexcept { double x; std::memcpy (&x, &b, sizeof x); return x; }

constexpr std::uint32_t signBit = 0x80000000u;

/** tanh |x| for a non-negative (or NaN) double. */
double tanhOfMagnitude (double magnitude) noexcept
{
    // NaN fails the comparison and passes on, so it reaches the result.
    const auto a = limit < magnitude ? limit : magnitude;
    const auto y = a + a;
    const auto t = y * log2e + roundingMagic;
    const auto k = t - roundingMagic;
    const auto r = y - k * ln2;
    // Estrin's scheme: a short dependency chain, so batches overlap in the pipeline.
    const auto r2 = r * r;
    const auto r4 = r2 * r2;
    const auto q = ((c2 + c3 * r) + r2 * (c4 + c5 * r)) + r4 * ((c6 + c7 * r) + r2 * (c8 + c9 * r));
    const auto p = r + r2 * q;
    const auto scale = doubleOf ((bitsOf (t) + 1023u) << 52);
    const auto em1 = scale * p + (scale - 1.0);
    return em1 / (em1 + 2.0);
}

#if RYX_TANH_SSE2
/** The same operations as tanhOfMagnitude, on two lanes. */
__m128d tanhOfMagnitude (__m128d magnitude) noexcept
{
    const auto a = _mm_min_pd (_mm_set1_pd (limit), magnitude);
    const auto y = _mm_add_pd (a, a);
    const auto t = _mm_add_pd (_mm_mul_pd (y, _mm_set1_pd (log2e)), _mm_set1_pd (roundingMagic));
    const auto k = _mm_sub_pd (t, _mm_set1_pd (roundingMagic));
    const auto r = _mm_sub_pd (y, _mm_mul_pd (k, _mm_set1_pd (ln2)));

    const auto r2 = _mm_mul_pd (r, r);
    const auto r4 = _mm_mul_pd (r2, r2);
    auto pair = [r] (double low, double high) { return _mm_add_pd (_mm_set1_pd (low), _mm_mul_pd (_mm_set1_pd (high), r)); };
    const auto q = _mm_add_pd (_mm_add_pd (pair (c2, c3), _mm_mul_pd (r2, pair (c4, c5))),
                               _mm_mul_pd (r4, _mm_add_pd (pair (c6, c7), _mm_mul_pd (r2, pair (c8, c9)))));
    const auto p = _mm_add_pd (r, _mm_mul_pd (r2, q));

    const auto scale = _mm_castsi128_pd (_mm_slli_epi64 (_mm_add_epi64 (_mm_castpd_si128 (t), _mm_set1_epi64x (1023)), 52));
    const auto em1 = _mm_add_pd (_mm_mul_pd (scale, p), _mm_sub_pd (scale, _mm_set1_pd (1.0)));
    return _mm_div_pd (em1, _mm_add_pd (em1, _mm_set1_pd (2.0)));
}
#endif

#if RYX_TANH_AVX2
/** low + high * r on four lanes. */
__attribute__ ((target ("avx2"))) inline __m256d pairOf (double low, double high, __m256d r) noexcept
{
    return _mm256_add_pd (_mm256_set1_pd (low), _mm256_mul_pd (_mm256_set1_pd (high), r));
}

/** The same operations as tanhOfMagnitude, on four lanes. */
__attribute__ ((target ("avx2"))) __m256d tanhOfMagnitude (__m256d magnitude) noexcept
{
    const auto a = _mm256_min_pd (_mm256_set1_pd (limit), magnitude);
    const auto y = _mm256_add_pd (a, a);
    const auto t = _mm256_add_pd (_mm256_mul_pd (y, _mm256_set1_pd (log2e)), _mm256_set1_pd (roundingMagic));
    const auto k = _mm256_sub_pd (t, _mm256_set1_pd (roundingMagic));
    const auto r = _mm256_sub_pd (y, _mm256_mul_pd (k, _mm256_set1_pd (ln2)));

    const auto r2 = _mm256_mul_pd (r, r);
    const auto r4 = _mm256_mul_pd (r2, r2);
    const auto q = _mm256_add_pd (_mm256_add_pd (pairOf (c2, c3, r), _mm256_mul_pd (r2, pairOf (c4, c5, r))),
                                  _mm256_mul_pd (r4, _mm256_add_pd (pairOf (c6, c7, r), _mm256_mul_pd (r2, pairOf (c8, c9, r)))));
    const auto p = _mm256_add_pd (r, _mm256_mul_pd (r2, q));

    const auto scale = _mm256_castsi256_pd (_mm256_slli_epi64 (_mm256_add_epi64 (_mm256_castpd_si256 (t), _mm256_set1_epi64x (1023)), 52));
    const auto em1 = _mm256_add_pd (_mm256_mul_pd (scale, p), _mm256_sub_pd (scale, _mm256_set1_pd (1.0)));
    return _mm256_div_pd (em1, _mm256_add_pd (em1, _mm256_set1_pd (2.0)));
}

/** Eight values at a time; returns how many it did. */
__attribute__ ((target ("avx2"))) int processAvx2 (float* data, int n) noexcept
{
    const auto signMask = _mm256_castsi256_ps (_mm256_set1_epi32 ((int) signBit));
    int i = 0;

    for (; i + 8 <= n; i += 8)
    {
        const auto v = _mm256_loadu_ps (data + i);
        const auto magnitude = _mm256_andnot_ps (signMask, v);
        const auto low = tanhOfMagnitude (_mm256_cvtps_pd (_mm256_castps256_ps128 (magnitude)));
        const auto high = tanhOfMagnitude (_mm256_cvtps_pd (_mm256_extractf128_ps (magnitude, 1)));
        const auto result = _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm256_cvtpd_ps (low)), _mm256_cvtpd_ps (high), 1);
        _mm256_storeu_ps (data + i, _mm256_or_ps (result, _mm256_and_ps (signMask, v)));
    }

    return i;
}

// Read once at load time, so the audio thread never meets a guarded static.
const bool useAvx2 = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}();
#endif
}

float FastTanh::tanh (float x) noexcept
{
    const auto bits = bitsOf (x);
    const auto magnitude = (double) floatOf (bits & ~signBit);
    return floatOf (bitsOf ((float) tanhOfMagnitude (magnitude)) | (bits & signBit));
}

void FastTanh::process (float* data, int n) noexcept
{
    int i = 0;

   #if RYX_TANH_AVX2
    if (useAvx2)
        i = processAvx2 (data, n);
   #endif

   #if RYX_TANH_SSE2
    const auto signMask = _mm_castsi128_ps (_mm_set1_epi32 ((int) signBit));

    for (; i + 4 <= n; i += 4)
    {
        const auto v = _mm_loadu_ps (data + i);
        const auto magnitude = _mm_andnot_ps (signMask, v);
        const auto low = tanhOfMagnitude (_mm_cvtps_pd (magnitude));
        const auto high = tanhOfMagnitude (_mm_cvtps_pd (_mm_movehl_ps (magnitude, magnitude)));
        const auto result = _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high));
        _mm_storeu_ps (data + i, _mm_or_ps (result, _mm_and_ps (signMask, v)));
    }
   #endif

    for (; i < n; ++i)
        data[i] = tanh (data[i]);
}
