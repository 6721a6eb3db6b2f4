// Each DSP kernel on every lane type against the same kernel on plain float or double, lane by
// lane: the vector instantiations must give the scalar one's bits. The AVX2 lanes run where the
// processor has them.
#include "processor/dsp/BiquadKernel.h"
#include "processor/dsp/CpuFeatures.h"
#include "processor/dsp/FastTanh.h"
#include "processor/dsp/LinearSmoother.h"
#include "processor/dsp/RampDesigns.h"
#include "processor/dsp/TptKernel.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
constexpr int numSamples = 512;

bool sameBits (float a, float b)   { return std::memcmp (&a, &b, sizeof a) == 0; }
bool sameBits (double a, double b) { return std::memcmp (&a, &b, sizeof a) == 0; }

/** Values for lane l of sample t at index t * width + l: noise, with the loud and odd values a
    saturator and the designs meet. */
std::vector<float> noise (int width, float scale, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-scale, scale);
    std::vector<float> v ((size_t) (numSamples * width));
    for (auto& x : v)
        x = dist (rng);
    return v;
}

//==============================================================================
// The kernels run over whole buffers, one lane per independent signal.

template <typename F>
RYX_LANES_INLINE void biquadLanes (const float* x, const float* c, float* y) noexcept
{
    constexpr int w = Lanes::widthOf<F>();
    const BiquadCoefficients<F> coefficients { Lanes::load<F> (c), Lanes::load<F> (c + w), Lanes::load<F> (c + 2 * w),
                                               Lanes::load<F> (c + 3 * w), Lanes::load<F> (c + 4 * w) };
    BiquadState<F> state;

    for (int t = 0; t < numSamples; ++t)
        Lanes::store (y + t * w, processBiquad (Lanes::load<F> (x + t * w), state, coefficients));
}

template <typename F>
RYX_LANES_INLINE void tptLanes (const float* x, const float* g, const float* h, const float* r2, const float* highPass, float* y) noexcept
{
    constexpr int w = Lanes::widthOf<F>();
    const auto highPassLanes = Lanes::load<F> (highPass) > Lanes::broadcast<F> (0.5f);
    TptState<F> state;

    for (int t = 0; t < numSamples; ++t)
    {
        // Coefficients that change every sample, as while a cutoff ramps.
        const TptCoefficients<F> c { Lanes::load<F> (g + t * w), Lanes::load<F> (h + t * w), Lanes::load<F> (r2) };
        Lanes::store (y + t * w, processTpt (Lanes::load<F> (x + t * w), state, c, highPassLanes));
    }
}

template <typename F>
RYX_LANES_INLINE void tanhLanes (const float* x, float* y, int count) noexcept
{
    for (int i = 0; i < count; i += Lanes::widthOf<F>())
        Lanes::store (y + i, FastTanh::tanhLanes (Lanes::load<F> (x + i)));
}

template <typename D>
RYX_LANES_INLINE void doubleKernelLanes (const double* x, double* tanOut, double* exp2Out, int count) noexcept
{
    for (int i = 0; i < count; i += Lanes::widthOf<D>())
    {
        const auto v = Lanes::load<D> (x + i);
        Lanes::store (tanOut + i, RampDesigns::tan (v));
        Lanes::store (exp2Out + i, RampDesigns::Detail::exp2OfSmall (v * Lanes::broadcast<D> (8.0)));
    }
}

/** The ramp designs of count samples: rows out[0..4] band-pass, [5, 6] cutoff g and h, [7] gain, [8] Q. */
template <typename F>
RYX_LANES_INLINE void designLanes (double rate, const float* frequency, const float* drive, const float* cutoff,
                                   float (*out)[numSamples], int count) noexcept
{
    for (int i = 0; i < count; i += Lanes::widthOf<F>())
    {
        const auto q = RampDesigns::bandPassQForDrive (Lanes::load<F> (drive + i));
        const auto bp = RampDesigns::bandPass (rate, Lanes::load<F> (frequency + i), q);
        const auto tpt = RampDesigns::cutoff (rate, Lanes::load<F> (cutoff + i), 0.70710678f);
        const F rows[] = { bp.b0, bp.b1, bp.b2, bp.a1, bp.a2, tpt.g, tpt.h, RampDesigns::decibelsToGain (Lanes::load<F> (drive + i)), q };

        for (size_t k = 0; k < std::size (rows); ++k)
            Lanes::store (out[k] + i, rows[k]);
    }
}

template <typename F>
RYX_LANES_INLINE void smootherLanes (std::array<LinearSmoother, 12>& smoothers, float (&rows)[12][64], int n) noexcept
{
    LinearSmoother::fillAll<F> (smoothers, rows, n);
}

//==============================================================================
// One set of entry points per lane width; the AVX2 ones are built for AVX2 (the kernels are
// forced inline, so they are compiled into these).
#define RYX_LANE_SET(Name, Attributes, FloatLanes, DoubleLanes, path)                                                     \
    struct Name                                                                                                           \
    {                                                                                                                     \
        using F = FloatLanes;                                                                                             \
        using D = DoubleLanes;                                                                                            \
        static constexpr int floatWidth = Lanes::widthOf<F>(), doubleWidth = Lanes::widthOf<D>();                         \
        static bool available()                                 { return CpuFeatures::canRun (path); }                   \
        Attributes static void biquad (const float* x, const float* c, float* y)                { biquadLanes<F> (x, c, y); } \
        Attributes static void tpt (const float* x, const float* g, const float* h, const float* r2, const float* hp,     \
                                    float* y)                                                   { tptLanes<F> (x, g, h, r2, hp, y); } \
        Attributes static void tanh (const float* x, float* y, int n)                           { tanhLanes<F> (x, y, n); } \
        Attributes static void doubles (const double* x, double* t, double* e, int n)           { doubleKernelLanes<D> (x, t, e, n); } \
        Attributes static void designs (double fs, const float* f, const float* d, const float* c, float (*o)[numSamples], int n) \
                                                                                                { designLanes<F> (fs, f, d, c, o, n); } \
        Attributes static void smoothers (std::array<LinearSmoother, 12>& s, float (&r)[12][64], int n) { smootherLanes<F> (s, r, n); } \
    };

RYX_LANE_SET (ScalarLanes, , float, double, LanePath::scalar)
#if RYX_VECTOR_LANES
RYX_LANE_SET (Lanes128, , Lanes::Float4, Lanes::Double2, LanePath::vector128)
#endif
#if RYX_AVX2_LANES
RYX_LANE_SET (LanesAvx2, RYX_AVX2_TARGET, Lanes::Float8, Lanes::Double4, LanePath::avx2)
#endif
#undef RYX_LANE_SET

template <typename Set>
class LaneKernels : public testing::Test
{
protected:
    void SetUp() override
    {
        if (! Set::available())
            GTEST_SKIP() << "this processor cannot run these lanes";
    }
};

using LaneSets = testing::Types<ScalarLanes
                               #if RYX_VECTOR_LANES
                                , Lanes128
                               #endif
                               #if RYX_AVX2_LANES
                                , LanesAvx2
                               #endif
                                >;
TYPED_TEST_SUITE (LaneKernels, LaneSets);

/** Lane l of an interleaved buffer (lane l of sample t at t * width + l). */
std::vector<float> laneOf (const std::vector<float>& interleaved, int width, int l)
{
    std::vector<float> one ((size_t) numSamples);
    for (int t = 0; t < numSamples; ++t)
        one[(size_t) t] = interleaved[(size_t) (t * width + l)];
    return one;
}
}

TYPED_TEST (LaneKernels, BiquadGivesEachLaneTheScalarBits)
{
    constexpr int w = TypeParam::floatWidth;
    // A different design in every lane: high-passes, a band-pass, shelves (one coefficient set
    // per lane, b0 b1 b2 a1 a2 each a row of w).
    using Make = juce::dsp::IIR::Coefficients<float>;
    const Make::Ptr designs[] = { Make::makeHighPass (48000.0, 20.0f, 0.7f), Make::makeBandPass (96000.0, 700.0f, 0.4f),
                                  Make::makeHighShelf (44100.0, 900.0f, 0.707f, 2.0f), Make::makeLowPass (48000.0, 12000.0f, 0.7f) };
    std::vector<float> c ((size_t) (5 * w));
    for (int l = 0; l < w; ++l)
        for (int k = 0; k < 5; ++k)
            c[(size_t) (k * w + l)] = designs[l % 4]->getRawCoefficients()[k];

    const auto x = noise (w, 2.0f, 11);
    std::vector<float> y (x.size());
    TypeParam::biquad (x.data(), c.data(), y.data());

    for (int l = 0; l < w; ++l)
    {
        const auto in = laneOf (x, w, l);
        std::vector<float> expected (in.size());
        ScalarLanes::biquad (in.data(), std::vector<float> { c[(size_t) l], c[(size_t) (w + l)], c[(size_t) (2 * w + l)],
                                                              c[(size_t) (3 * w + l)], c[(size_t) (4 * w + l)] }.data(),
                             expected.data());

        for (int t = 0; t < numSamples; ++t)
            ASSERT_TRUE (sameBits (y[(size_t) (t * w + l)], expected[(size_t) t])) << "lane " << l << ", sample " << t;
    }
}

TYPED_TEST (LaneKernels, StateVariableFilterGivesEachLaneTheScalarBits)
{
    constexpr int w = TypeParam::floatWidth;
    // High-pass and low-pass lanes side by side, every lane's cutoff ramping at its own pace.
    std::vector<float> g ((size_t) (numSamples * w)), h (g.size()), r2 ((size_t) w, (float) std::sqrt (2.0)), highPass ((size_t) w);

    for (int l = 0; l < w; ++l)
    {
        highPass[(size_t) l] = l % 2 == 0 ? 1.0f : 0.0f;

        for (int t = 0; t < numSamples; ++t)
        {
            const auto c = RampDesigns::cutoff (48000.0, 30.0f + (float) (t * (l + 1)) * 7.0f, 0.70710678f);
            g[(size_t) (t * w + l)] = c.g;
            h[(size_t) (t * w + l)] = c.h;
        }
    }

    const auto x = noise (w, 1.0f, 12);
    std::vector<float> y (x.size());
    TypeParam::tpt (x.data(), g.data(), h.data(), r2.data(), highPass.data(), y.data());

    for (int l = 0; l < w; ++l)
    {
        std::vector<float> expected ((size_t) numSamples);
        const auto in = laneOf (x, w, l), laneG = laneOf (g, w, l), laneH = laneOf (h, w, l);
        ScalarLanes::tpt (in.data(), laneG.data(), laneH.data(), &r2[(size_t) l], &highPass[(size_t) l], expected.data());

        for (int t = 0; t < numSamples; ++t)
            ASSERT_TRUE (sameBits (y[(size_t) (t * w + l)], expected[(size_t) t])) << "lane " << l << ", sample " << t;
    }
}

TYPED_TEST (LaneKernels, TanhGivesEveryValueTheScalarBits)
{
    // A sweep from tiny to fully saturated values, both signs, and the special ones.
    std::vector<float> x;
    for (float v = 1.0e-30f; v < 12.0f; v *= 1.0007f)
    {
        x.push_back (v);
        x.push_back (-v);
    }
    const auto inf = std::numeric_limits<float>::infinity();
    for (auto v : { 0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min() })
        x.push_back (v);
    while (x.size() % 8 != 0)
        x.push_back (0.5f);

    std::vector<float> y (x.size());
    TypeParam::tanh (x.data(), y.data(), (int) x.size());

    for (size_t i = 0; i < x.size(); ++i)
    {
        const auto expected = FastTanh::tanh (x[i]);
        ASSERT_TRUE (sameBits (y[i], expected) || (std::isnan (y[i]) && std::isnan (expected))) << x[i];
    }
}

TYPED_TEST (LaneKernels, DoublePrecisionKernelsGiveTheScalarBits)
{
    // tan over the designs' whole range (0 to 2.2, across pi/4 where the fraction turns over)
    // and 2^x over [-17.6, 17.6].
    std::vector<double> x;
    for (int i = 0; i < 4096; ++i)
        x.push_back (2.2 * i / 4096.0);

    std::vector<double> t (x.size()), e (x.size()), tScalar (x.size()), eScalar (x.size());
    TypeParam::doubles (x.data(), t.data(), e.data(), (int) x.size());
    ScalarLanes::doubles (x.data(), tScalar.data(), eScalar.data(), (int) x.size());

    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_TRUE (sameBits (t[i], tScalar[i])) << "tan " << x[i];
        ASSERT_TRUE (sameBits (e[i], eScalar[i])) << "exp2 " << x[i] * 8.0;
    }
}

TYPED_TEST (LaneKernels, RampDesignsGiveEverySampleTheScalarBits)
{
    // A ramp of each input across its range, at a low and a high rate.
    for (const auto rate : { 8000.0, 96000.0 })
    {
        std::vector<float> frequency ((size_t) numSamples), drive (frequency.size()), cutoff (frequency.size());
        for (int i = 0; i < numSamples; ++i)
        {
            frequency[(size_t) i] = 30.0f + 4970.0f * (float) i / numSamples;
            drive[(size_t) i] = -2.0f + 40.0f * (float) i / numSamples;    // past both ends of the Q's range
            cutoff[(size_t) i] = 10.0f + (0.49f * (float) rate - 10.0f) * (float) i / numSamples;
        }

        static float lanes[9][numSamples], scalar[9][numSamples];
        TypeParam::designs (rate, frequency.data(), drive.data(), cutoff.data(), lanes, numSamples);
        ScalarLanes::designs (rate, frequency.data(), drive.data(), cutoff.data(), scalar, numSamples);

        for (int k = 0; k < 9; ++k)
            for (int i = 0; i < numSamples; ++i)
                ASSERT_TRUE (sameBits (lanes[k][i], scalar[k][i])) << "row " << k << ", sample " << i << " at " << rate;
    }
}

TYPED_TEST (LaneKernels, SmoothersRampingPastTheBatchBesideIdleOnesKeepTheirBits)
{
    // Every ramp outlasts the batch, so the rows are sums only; the idle smoothers among them
    // (one at -0) must keep their values' bits.
    std::array<LinearSmoother, 12> together, alone;
    const float idleValues[] = { -0.0f, 0.0f, 3.0f };

    for (size_t k = 0; k < together.size(); ++k)
        for (auto* bank : { &together, &alone })
        {
            auto& s = (*bank)[k];
            s.reset (500);
            s.setCurrentAndTargetValue (k % 4 == 1 ? idleValues[k / 4] : (float) k * 0.3f - 1.0f);
            if (k % 4 != 1)
                s.setTargetValue ((float) k * -0.7f + 2.5f);
        }

    float rows[12][64], expected[64];
    TypeParam::smoothers (together, rows, 64);

    for (size_t k = 0; k < alone.size(); ++k)
    {
        alone[k].fill (expected, 64);

        for (int j = 0; j < 64; ++j)
            ASSERT_TRUE (sameBits (rows[k][j], expected[j])) << "smoother " << k << ", value " << j;

        ASSERT_TRUE (sameBits (together[k].getCurrentValue(), alone[k].getCurrentValue())) << k;
    }
}

TYPED_TEST (LaneKernels, SmoothersSideBySideStepAsEachAlone)
{
    // Ramps that end inside a batch, at its edge and beyond it, one that never started and one
    // restarted: every smoother's row as its own fill gives it, and the same state after.
    std::array<LinearSmoother, 12> together, alone;
    const int lengths[] = { 10, 63, 64, 65, 200, 1, 0, 881, 37, 128, 5, 999 };

    for (size_t k = 0; k < together.size(); ++k)
        for (auto* bank : { &together, &alone })
        {
            auto& s = (*bank)[k];
            s.reset (lengths[k]);
            s.setCurrentAndTargetValue ((float) k * 0.3f - 1.0f);
            if (k != 5)
                s.setTargetValue ((float) k * -0.7f + 2.5f);
        }

    int round = 0;

    for (const auto n : { 64, 17, 64, 1, 64 })
    {
        if (++round == 3)
            for (auto* bank : { &together, &alone })
                (*bank)[7].setTargetValue (-4.0f);   // a new target cuts the ramp short

        float rows[12][64], expected[64];
        TypeParam::smoothers (together, rows, n);

        for (size_t k = 0; k < alone.size(); ++k)
        {
            alone[k].fill (expected, n);

            for (int j = 0; j < n; ++j)
                ASSERT_TRUE (sameBits (rows[k][j], expected[j])) << "smoother " << k << ", value " << j;

            ASSERT_TRUE (sameBits (together[k].getCurrentValue(), alone[k].getCurrentValue())) << k;
            ASSERT_EQ (together[k].isSmoothing(), alone[k].isSmoothing()) << k;
        }
    }
}
