#pragma once

// The passes of a batch, templated on the lanes they run on; included where the lane paths are
// instantiated (PedalChainScalar.cpp, PedalChain128.cpp, PedalChainAvx2.cpp).

#include "FastTanh.h"
#include "Lanes.h"
#include "PedalChain.h"
#include "RampDesigns.h"
#include "SkewedWetPath.h"

#include <algorithm>

/** The lanes of each path: Wide for the passes that go along the samples of a batch, Filters
    and Stages for the skewed wet path (the filter pairs, and the equaliser stages by channel
    count). */
struct PedalChain::ScalarLanes
{
    using Wide = float;
};

#if RYX_VECTOR_LANES
struct PedalChain::Lanes128
{
    using Wide = Lanes::Float4;
    template <int numChannels> using Filters = Lanes::Float4;
    template <int numChannels> using Stages = Lanes::Float4;
};

struct PedalChain::LanesAvx2
{
    using Wide = Lanes::Float8;
    template <int numChannels> using Filters = std::conditional_t<numChannels == 2, Lanes::Float8, Lanes::Float4>;
    template <int numChannels> using Stages = std::conditional_t<numChannels == 2, Lanes::Float8, Lanes::Float4>;
};
#endif

namespace PedalPasses
{
    /** Names a lane type for the loops below (an empty value, so nothing wide goes by value). */
    template <typename V> struct LanesOf { using Type = V; };

    /** fn (LanesOf<lane type>, j) over the samples 0..n-1: whole vectors of V, then single samples. */
    template <typename V, typename Fn>
    RYX_LANES_INLINE void inChunks (int n, Fn&& fn) noexcept
    {
        int j = 0;

        for (; j + Lanes::widthOf<V>() <= n; j += Lanes::widthOf<V>())
            fn (LanesOf<V>(), j);

        for (; j < n; ++j)
            fn (LanesOf<float>(), j);
    }

    /** The same where the rows are padded: whole vectors only, the last one reaching past n. */
    template <typename V, typename Fn>
    RYX_LANES_INLINE void inPaddedChunks (int n, Fn&& fn) noexcept
    {
        static_assert (PedalBatch::maxSize % Lanes::widthOf<V>() == 0);

        for (int j = 0; j < n; j += Lanes::widthOf<V>())
            fn (LanesOf<V>(), j);
    }

    template <typename V>
    RYX_LANES_INLINE V clampTo (const V& x, float low, float high) noexcept
    {
        // As std::clamp: NaN passes.
        const auto lo = Lanes::broadcast<V> (low), hi = Lanes::broadcast<V> (high);
        return Lanes::select<V> (x < lo, lo, Lanes::select<V> (hi < x, hi, x));
    }

    /** fn (std::integral_constant<int, count>) for a count from 1 to maxCount known only at run time. */
    template <typename Fn, int... k>
    RYX_LANES_INLINE void withCountIn (int count, Fn& fn, std::integer_sequence<int, k...>) noexcept
    {
        (void) ((count == k + 1 ? (fn (std::integral_constant<int, k + 1>()), true) : false) || ...);
    }

    template <int maxCount, typename Fn>
    RYX_LANES_INLINE void withCount (int count, Fn&& fn) noexcept
    {
        jassert (count >= 1 && count <= maxCount);
        withCountIn (count, fn, std::make_integer_sequence<int, maxCount>());
    }

    /** The largest of values that are not NaN, kept lane by lane and for single samples. */
    template <typename V>
    struct Peak
    {
        V lanes {};     // zero
        float single = 0.0f;

        template <typename X>
        RYX_LANES_INLINE void add (const X& x) noexcept
        {
            if constexpr (std::is_same_v<X, V>) lanes = Lanes::larger (lanes, x);
            else single = std::max (single, x);
        }
        RYX_LANES_INLINE float largest() const noexcept      { return std::max (single, Lanes::largestLane (lanes)); }
    };

    /** True when the first n values all equal v (a row that ramps differs at its first one). */
    inline bool allEqual (const float* values, int n, float v) noexcept
    {
        for (int j = 0; j < n; ++j)
            if (! juce::exactlyEqual (values[j], v))
                return false;

        return true;
    }
}

//==============================================================================
/** One batch through the whole chain, stage after stage. */
template <typename L, int numChannels>
RYX_LANES_INLINE void PedalChain::runBatch (Batch& b) noexcept
{
    using Wide = typename L::Wide;

    if (b.ramping)
    {
        rampValues<Wide> (b);       // every sample's smoothed values
        designRamps<Wide> (b);      // and the designs that follow them: band-pass, cutoffs, drive gain
    }
    else
    {
        holdValues (b);             // the present values, for every sample
    }

    readInput<Wide, numChannels> (b);          // input, input gain, input peak
    runWetPath<L, numChannels> (b);            // filters before the pedal, stages around the drive, saturator, filters after it
    delayAndAmount<Wide, numChannels> (b);     // delay and polarity of the wet path, amount, output gain

    if (limiterGains.lastMode != 0)            // Off leaves the samples as they are
        limit<numChannels> (b);

    mixWithInput<Wide, numChannels> (b);       // bypass and global mix, the output and its peaks
}

//==============================================================================
template <typename F>
RYX_LANES_INLINE void PedalChain::rampValues (Batch& b) noexcept
{
    using namespace PedalPasses;
    const auto n = b.size;
    auto* drive = b.row (Ramp::drive);

    // The band-pass of a sample is designed with the drive before that sample's step.
    b.driveBefore[0] = smoother (Ramp::drive).getCurrentValue();
    LinearSmoother::fillAll<F> (smoothers, b.values, n);
    std::copy (drive, drive + n - 1, b.driveBefore + 1);

    const auto capacity = (float) wetDelayCapacity;
    auto* delay = b.row (Ramp::delay);
    const auto* bypass = b.row (Ramp::bypass);
    const auto* mix = b.row (Ramp::mix);
    const auto* placement = b.row (Ramp::placement);
    // Whether any and all samples run each filter pair, lane by lane for whole vectors and
    // for single samples.
    using Mask = Lanes::MaskOf<F>;
    auto anyPreLanes = Lanes::allLanes<Mask> (false), allPreLanes = Lanes::allLanes<Mask> (true);
    auto anyPostLanes = anyPreLanes, allPostLanes = allPreLanes;
    bool anyPre = false, allPre = true, anyPost = false, allPost = true;

    inChunks<F> (n, [&] (auto lanes, int j) RYX_LANES_LAMBDA
    {
        using V = typename decltype (lanes)::Type;
        using Lanes::broadcast;

        // The delay as the line takes it: limited to the capacity, 0 when not finite.
        const auto d = Lanes::load<V> (delay + j);
        Lanes::store (delay + j, Lanes::select<V> (Lanes::isFinite (d), clampTo (d, 0.0f, capacity), broadcast<V> (0.0f)));
        Lanes::store (b.mixAmount + j, clampTo (Lanes::load<V> (bypass + j) * Lanes::load<V> (mix + j), 0.0f, 1.0f));

        const auto after = Lanes::load<V> (placement + j);
        const auto before = broadcast<V> (1.0f) - after;
        Lanes::store (b.preAmount + j, before);

        const auto pre = before > broadcast<V> (PedalBatch::activeEpsilon);
        const auto post = after > broadcast<V> (PedalBatch::activeEpsilon);

        if constexpr (std::is_same_v<V, F> && ! std::is_same_v<V, float>)
        {
            anyPreLanes = Lanes::either (anyPreLanes, pre);
            allPreLanes = Lanes::both (allPreLanes, pre);
            anyPostLanes = Lanes::either (anyPostLanes, post);
            allPostLanes = Lanes::both (allPostLanes, post);
        }
        else
        {
            anyPre = anyPre || pre;
            allPre = allPre && pre;
            anyPost = anyPost || post;
            allPost = allPost && post;
        }
    });

    b.anyPre = anyPre || ! Lanes::allSet (Lanes::invert (anyPreLanes));
    b.allPre = allPre && Lanes::allSet (allPreLanes);
    b.anyPost = anyPost || ! Lanes::allSet (Lanes::invert (anyPostLanes));
    b.allPost = allPost && Lanes::allSet (allPostLanes);
    b.highPassR2 = preHighPass.getCoefficients().R2;
    b.lowPassR2 = preLowPass.getCoefficients().R2;
    heldValuesFilled = false;
}

template <typename F>
RYX_LANES_INLINE void PedalChain::designRamps (Batch& b) noexcept
{
    using namespace PedalPasses;
    const auto n = b.size;

    // A design whose values all equal the present one's keeps it for the batch (a ramp of
    // another parameter costs no trigonometry).
    const RampedDesigns ramps { ! (allEqual (b.row (Ramp::frequency), n, designedFrequency) && allEqual (b.driveBefore, n, designedDrive)),
                                ! allEqual (b.row (Ramp::highPass), n, currentHighPass),
                                ! allEqual (b.row (Ramp::lowPass), n, currentLowPass) };

    holdDesigns (b, ramps);
    designEverySample<F> (b, ramps);
    keepLastDesigns (b, ramps);
    b.pairFilterDesigns();
}

template <typename F>
RYX_LANES_INLINE void PedalChain::designEverySample (Batch& b, const RampedDesigns& ramps) noexcept
{
    using namespace PedalPasses;
    const auto& range = ParameterTable::rowOf (ParameterIds::ryxFreq);
    const auto resonance = preHighPass.getResonance();

    // The designs that ramp, side by side in one loop, so that their long dependency chains
    // (a tan, then divisions) overlap.
    inPaddedChunks<F> (b.size, [&] (auto lanes, int j) RYX_LANES_LAMBDA
    {
        using V = typename decltype (lanes)::Type;

        if (ramps.bandPass)
        {
            const auto centre = clampTo (Lanes::load<V> (b.row (Ramp::frequency) + j), range.start, range.end);
            const auto c = RampDesigns::bandPass (sampleRate, centre, RampDesigns::bandPassQForDrive (Lanes::load<V> (b.driveBefore + j)));
            Lanes::store (b.bandPass[0] + j, c.b0);
            Lanes::store (b.bandPass[1] + j, c.b1);
            Lanes::store (b.bandPass[2] + j, c.b2);
            Lanes::store (b.bandPass[3] + j, c.a1);
            Lanes::store (b.bandPass[4] + j, c.a2);
        }

        auto designCutoff = [&] (Ramp r, float* g, float* h) RYX_LANES_LAMBDA
        {
            const auto c = RampDesigns::cutoff (sampleRate, Lanes::load<V> (b.row (r) + j), resonance);
            Lanes::store (g + j, c.g);
            Lanes::store (h + j, c.h);
        };

        if (ramps.highPass)
            designCutoff (Ramp::highPass, b.highPassG, b.highPassH);

        if (ramps.lowPass)
            designCutoff (Ramp::lowPass, b.lowPassG, b.lowPassH);

        Lanes::store (b.driveGain + j, RampDesigns::decibelsToGain (Lanes::load<V> (b.row (Ramp::drive) + j)));
    });
}

//==============================================================================
template <typename F, int numChannels>
RYX_LANES_INLINE void PedalChain::readInput (Batch& b) noexcept
{
    using namespace PedalPasses;

    for (int c = 0; c < numChannels; ++c)
    {
        const auto* x = b.channels[c] + b.start;
        Peak<F> peak;

        inChunks<F> (b.size, [&] (auto lanes, int j) RYX_LANES_LAMBDA
        {
            using V = typename decltype (lanes)::Type;
            const auto zero = Lanes::broadcast<V> (0.0f);
            const auto raw = Lanes::load<V> (x + j);
            const auto in = Lanes::select<V> (Lanes::isFinite (raw), raw, zero);
            const auto dry = in * Lanes::load<V> (b.row (Ramp::inputGain) + j);
            const auto a = Lanes::abs (dry);
            Lanes::store (b.in[c] + j, in);
            Lanes::store (b.dry[c] + j, dry);
            peak.add (Lanes::select<V> (Lanes::isFinite (a), a, zero));
        });

        b.inputPeak = std::max (b.inputPeak, peak.largest());
    }
}

//==============================================================================
template <typename L, int numChannels>
RYX_LANES_INLINE void PedalChain::runWetPath (Batch& b) noexcept
{
    if constexpr (std::is_same_v<L, ScalarLanes>)
    {
        runWetPathPerSample<numChannels> (b);
    }
    else
    {
        using Filters = typename L::template Filters<numChannels>;
        using Stages = typename L::template Stages<numChannels>;
        constexpr int slotsPerVector = Lanes::widthOf<Stages>() / numChannels;
        constexpr int maxVectors = (StageLayout::maxStages + slotsPerVector - 1) / slotsPerVector;

        const WetPathFilters filters { preHighPass, preLowPass, postHighPass, postLowPass, biquadStages, stageLayout };
        const auto vectors = (stageLayout.count + slotsPerVector - 1) / slotsPerVector;

        auto runWith = [&] (auto numVectors, auto withPre, auto withPost) RYX_LANES_LAMBDA
        {
            SkewedWetPath<Filters, Stages, numChannels, decltype (withPre)::value, decltype (withPost)::value,
                          decltype (numVectors)::value> path (b, filters);
            path.run();
        };

        // The stage count decides how many vectors the stages fill (one or two at the usual rates).
        auto withVectors = [&] (auto withPre, auto withPost) RYX_LANES_LAMBDA
        {
            PedalPasses::withCount<maxVectors> (vectors, [&] (auto numVectors) RYX_LANES_LAMBDA
            {
                runWith (numVectors, withPre, withPost);
            });
        };

        using Yes = std::true_type;
        using No = std::false_type;

        if (b.anyPre && b.anyPost)
            withVectors (Yes(), Yes());
        else if (b.anyPre)
            withVectors (Yes(), No());
        else
            withVectors (No(), Yes());
    }
}

template <int numChannels>
RYX_LANES_INLINE void PedalChain::runWetPathPerSample (Batch& b) noexcept
{
    constexpr auto eps = PedalBatch::activeEpsilon;
    const auto& layout = stageLayout;
    const auto* placement = b.row (Ramp::placement);
    const auto* bypass = b.row (Ramp::bypass);

    for (int c = 0; c < numChannels; ++c)
    {
        for (int j = 0; j < b.size; ++j)
        {
            const TptFilter::Coefficients highPass { b.highPassG[j], b.highPassH[j], b.highPassR2 };
            const TptFilter::Coefficients lowPass { b.lowPassG[j], b.lowPassH[j], b.lowPassR2 };
            auto w = b.dry[c][j];

            // The filters before the pedal, crossfaded in by their share.
            if (b.preAmount[j] > eps)
            {
                const auto t = preLowPass.processSample (c, preHighPass.processSample (c, w, highPass), lowPass);
                w = w + (t - w) * b.preAmount[j];
            }

            // The stages that run, the drive gain before the first one after it.
            for (int r = 0; r < layout.count; ++r)
            {
                if (r == layout.beforeDrive)
                    w *= b.driveGain[j];

                auto& stage = biquadStages[layout.stages[(size_t) r]][(size_t) c];
                w = r == layout.bandPass ? stage.processSample (w, b.bandPassAt (j))
                                         : stage.processSample (w);
            }

            if (layout.beforeDrive == layout.count)
                w *= b.driveGain[j];

            // The saturator, unless the effect is bypassed.
            if (bypass[j] > eps)
                w = FastTanh::tanhLanes (w);

            // The filters after the pedal, crossfaded in by their share.
            if (placement[j] > eps)
            {
                const auto t = postLowPass.processSample (c, postHighPass.processSample (c, w, highPass), lowPass);
                w = w + (t - w) * placement[j];
            }

            b.wet[c][j] = w;
        }
    }
}

//==============================================================================
template <typename F, int numChannels>
RYX_LANES_INLINE void PedalChain::delayAndAmount (Batch& b) noexcept
{
    using namespace PedalPasses;
    const auto n = b.size;

    for (int c = 0; c < numChannels; ++c)
    {
        float delayed[PedalBatch::maxSize];
        wetDelay.push (c, b.wet[c], n);

        if (b.ramping)
            wetDelay.read (c, delayed, n, b.row (Ramp::delay));
        else
            wetDelay.read (c, delayed, n, b.row (Ramp::delay)[0]);

        inChunks<F> (n, [&] (auto lanes, int j) RYX_LANES_LAMBDA
        {
            using V = typename decltype (lanes)::Type;
            const auto wet = Lanes::load<V> (delayed + j) * Lanes::load<V> (b.row (Ramp::wetSign) + j);
            const auto amount = Lanes::load<V> (b.row (Ramp::amount) + j);
            Lanes::store (b.out[c] + j, (Lanes::load<V> (b.dry[c] + j) + amount * wet) * Lanes::load<V> (b.row (Ramp::outputGain) + j));
        });
    }
}

template <int numChannels>
RYX_LANES_INLINE void PedalChain::limit (Batch& b) noexcept
{
    constexpr auto twoChannels = numChannels == 2;
    float spare = 0.0f;

    for (int j = 0; j < b.size; ++j)
        OutputLimiter::limitSamplePair (limiterGains, limiterGains.lastMode, b.out[0][j], twoChannels ? b.out[1][j] : spare,
                                        twoChannels, linkedLimiter, OutputLimiter::threshold, OutputLimiter::ceiling);
}

template <typename F, int numChannels>
RYX_LANES_INLINE void PedalChain::mixWithInput (Batch& b) noexcept
{
    using namespace PedalPasses;

    for (int c = 0; c < numChannels; ++c)
    {
        auto* out = b.channels[c] + b.start;
        Peak<F> peak;
        auto finiteLanes = Lanes::allLanes<Lanes::MaskOf<F>> (true);
        auto finite = true;

        inChunks<F> (b.size, [&] (auto lanes, int j) RYX_LANES_LAMBDA
        {
            using V = typename decltype (lanes)::Type;
            const auto mix = Lanes::load<V> (b.mixAmount + j);
            const auto y = Lanes::load<V> (b.in[c] + j) * (Lanes::broadcast<V> (1.0f) - mix) + Lanes::load<V> (b.out[c] + j) * mix;
            const auto isFinite = Lanes::isFinite (y);
            const auto sample = Lanes::select<V> (isFinite, y, Lanes::broadcast<V> (0.0f));

            if constexpr (std::is_same_v<V, F> && ! std::is_same_v<V, float>)
                finiteLanes = Lanes::both (finiteLanes, isFinite);
            else
                finite = finite && isFinite;

            Lanes::store (out + j, sample);
            peak.add (Lanes::abs (sample));
        });

        b.outputPeak[c] = std::max (b.outputPeak[c], peak.largest());
        b.blewUp = b.blewUp || ! (finite && Lanes::allSet (finiteLanes));
    }
}
