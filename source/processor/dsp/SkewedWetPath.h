#pragma once

#include "BiquadFilter.h"
#include "FastTanh.h"
#include "Lanes.h"
#include "PedalBatch.h"
#include "StageLayout.h"
#include "TptFilter.h"

#include <algorithm>

/** The filters of the wet path, as the chain keeps them between batches. */
struct WetPathFilters
{
    TptFilter& preHighPass;
    TptFilter& preLowPass;
    TptFilter& postHighPass;
    TptFilter& postLowPass;
    std::array<std::array<BiquadFilter, 2>, StageLayout::maxStages>& stages;
    const StageLayout& layout;
};

/** The wet path of one batch on vector lanes: the filters before the pedal, the equaliser stages
    with the drive gain, the saturator and the filters after the pedal.

    The stages are skewed across the lanes. Each filter stage is a slot of C lanes, one per
    channel: the filter pairs (high-pass, then low-pass) fill vectors F, both pairs in one where
    it has room, and the equaliser stages fill vectors E, numStageVectors of them. At step j a
    stage works on sample j - lag, one sample behind the stage before it, whose output of step
    j - 1 it takes in; so one step moves every stage on by one sample, and the recurrences of
    all stages run side by side instead of one after the other. The batch's first and last
    steps, where some stages have no sample yet or any more, and batches where a crossfade
    switches a filter pair on or off, leave the states of the idle lanes as they were.

    Every lane does exactly what the per-sample path does for its stage and sample, in the same
    order, so the result is the same bit for bit. */
template <typename F, typename E, int C, bool pre, bool post, int numStageVectors>
class SkewedWetPath
{
public:
    RYX_LANES_INLINE SkewedWetPath (PedalBatch& batchToRun, const WetPathFilters& filtersToRun) noexcept
        : b (batchToRun), filters (filtersToRun), layout (filtersToRun.layout)
    {
        static_assert (filterSlots >= 2 && filterSlots % 2 == 0 && stageSlots >= 1);
        jassert (layout.count > (numStageVectors - 1) * stageSlots && layout.count <= numStageVectors * stageSlots);

        n = b.size;
        lastStageLag = firstStageLag + std::max (1, layout.count) - 1;   // the band-pass always runs
        saturatorLag = lastStageLag + 1;
        postLag = saturatorLag + saturatorWait;
        outputLag = post ? postLag + 1 : saturatorLag;
        lastSlot = (layout.count - 1) % stageSlots;

        loadFilterCoefficients();
        loadStages();

        preAmount = b.preAmount[0];
        placement = b.row (PedalRamp::placement)[0];
        saturates = b.row (PedalRamp::bypass)[0] > PedalBatch::activeEpsilon;
    }

    /** Runs the batch: its n samples through every stage, n + outputLag steps. */
    RYX_LANES_INLINE void run() noexcept
    {
        if (b.ramping)
            runSteps<true>();
        else
            runSteps<false>();
    }

private:
    using Piece = Lanes::Piece<F, C>;
    using StageMask = Lanes::MaskOf<E>;

    // The filter pairs that run, side by side: pair 0 the one before the pedal when it runs,
    // then the one after it; each pair a high-pass slot and the low-pass slot after it.
    static constexpr int filterSlots = Lanes::widthOf<F>() / C;
    static constexpr int numPairs = (pre ? 1 : 0) + (post ? 1 : 0);
    static constexpr int pairsPerVector = filterSlots / 2;
    static constexpr int numFilterVectors = (numPairs + pairsPerVector - 1) / pairsPerVector;
    static constexpr int prePair = 0, postPair = pre ? 1 : 0;
    // Steps between the saturator and the high-pass after it: the tanh takes long, and a step
    // that waited for it would hold up the steps behind it.
    static constexpr int saturatorWait = 2;
    static constexpr int stageSlots = Lanes::widthOf<E>() / C;
    static constexpr int firstStageLag = pre ? 2 : 0;
    static constexpr auto eps = PedalBatch::activeEpsilon;

    /** Everything that carries over from one step to the next, kept apart from the batch's
        constants so that the compiler holds it in registers for the whole loop. */
    struct Running
    {
        TptState<F> filterState[(size_t) numFilterVectors];
        F filterOut[(size_t) numFilterVectors] {};
        BiquadState<E> stageState[(size_t) numStageVectors];
        E stageOut[(size_t) numStageVectors] {};
        // What one stage gave in the step before, for the next.
        Piece stagesIn {}, stagesOut {};
        Piece saturatorOut[(size_t) saturatorWait + 1] {};   // the newest first
    };

    template <bool ramping>
    RYX_LANES_INLINE void runSteps() noexcept
    {
        const auto steps = n + outputLag;
        const auto crossfading = ramping && ((pre && ! b.allPre) || (post && ! b.allPost));
        Running r;
        loadState (r);
        int j = 0;

        // Between the first outputLag steps and the last ones every stage has a sample.
        if (crossfading)
        {
            for (; j < steps; ++j)
                step<ramping, true, true> (r, j);
        }
        else
        {
            for (; j < std::min (outputLag, steps); ++j)
                step<ramping, true, false> (r, j);

            for (; j < n; ++j)
                step<ramping, false, false> (r, j);

            for (; j < steps; ++j)
                step<ramping, true, false> (r, j);
        }

        storeState (r);
    }

    /** One step: every stage on by one sample. masked: some lanes have no sample (the first
        and last steps of a batch); crossfade: a filter pair is off for some samples too. */
    template <bool ramping, bool masked, bool crossfade>
    RYX_LANES_INLINE void step (Running& r, int j) noexcept
    {
        // The filter pairs: each high-pass takes its input (the dry signal before the pedal, the
        // saturator's output of the step before after it), each low-pass its high-pass's output
        // of the step before. The pair before the pedal works on samples j and j - 1.
        runFilters<ramping, masked, crossfade> (r, j);
        Piece filtered {};

        if constexpr (pre)
            filtered = preMix<ramping, masked> (j - 1, lowPassOut (r, prePair));

        // The equaliser stages, the last vector first, so that each takes in the output its
        // upstream slot gave in the step before.
        for (int k = numStageVectors - 1; k >= 0; --k)
        {
            const auto upstream = k > 0 ? Lanes::takeSlot<C, stageSlots - 1> (r.stageOut[k > 0 ? k - 1 : 0])
                                        : pre ? r.stagesIn : loadPiece (b.dry, clampIf<masked> (j));
            auto x = Lanes::shiftIn<C> (r.stageOut[k], upstream);

            if (k == driveVector)
                x = x * driveScaleAt<ramping, masked> (j);

            r.stageOut[k] = runStages<ramping, masked> (r.stageState[k], k, x, j);
        }

        auto stagesPiece = Lanes::takeSlot<C> (r.stageOut[numStageVectors - 1], lastSlot);

        if (layout.beforeDrive == layout.count)
            stagesPiece = stagesPiece * Lanes::broadcast<Piece> (b.driveGain[clampIf<true> (j - lastStageLag)]);

        // The saturator, on the stages' output of the step before.
        const auto saturated = saturate<ramping, masked> (j - saturatorLag, r.stagesOut);
        r.stagesOut = stagesPiece;
        r.stagesIn = filtered;

        // The pair after the pedal (run above): its low-pass gives sample j - postLag - 1.
        if constexpr (post)
        {
            postMix<ramping, masked> (j - postLag - 1, r.saturatorOut[saturatorWait], lowPassOut (r, postPair));

            for (int k = saturatorWait; k > 0; --k)
                r.saturatorOut[k] = r.saturatorOut[k - 1];

            r.saturatorOut[0] = saturated;
        }
        else
        {
            juce::ignoreUnused (saturated);
        }
    }

    //==============================================================================
    /** The sample a pair's high-pass works on at step j (its low-pass works on the one before). */
    RYX_LANES_INLINE int pairSample (int pair, int j) const noexcept
    {
        return pre && pair == prePair ? j : j - postLag;
    }

    /** How much of a pair's filtered signal its crossfade takes, per sample. */
    RYX_LANES_INLINE const float* pairAmount (int pair) const noexcept
    {
        return pre && pair == prePair ? b.preAmount : b.row (PedalRamp::placement);
    }

    /** The low-pass output of a pair: slot 1 of its vector, or slot 3 for the second pair of a
        vector that holds two. */
    RYX_LANES_INLINE Piece lowPassOut (const Running& r, int pair) const noexcept
    {
        if constexpr (pairsPerVector == 1)
            return Lanes::takeSlot<C, 1> (r.filterOut[pair]);
        else if (pair == 0)
            return Lanes::takeSlot<C, 1> (r.filterOut[0]);
        else
            return Lanes::takeSlot<C, 3> (r.filterOut[0]);
    }

    /** One step of every filter pair, vector by vector. */
    template <bool ramping, bool masked, bool crossfade>
    RYX_LANES_INLINE void runFilters (Running& r, int j) noexcept
    {
        for (int v = 0; v < numFilterVectors; ++v)
        {
            const auto x = filterInput<masked> (r.filterOut[v], r.saturatorOut[saturatorWait - 1], v, j);
            auto coefficients = filterCoefficients[v];

            if constexpr (ramping)
                takeCutoffDesigns<masked> (coefficients, v, j);

            if constexpr (masked)
            {
                const auto before = r.filterState[v];
                r.filterOut[v] = processTpt (x, r.filterState[v], coefficients, highPassLanes);
                const auto active = filterLanesActive<crossfade> (v, j);
                r.filterState[v].s1 = Lanes::select<F> (active, r.filterState[v].s1, before.s1);
                r.filterState[v].s2 = Lanes::select<F> (active, r.filterState[v].s2, before.s2);
            }
            else
            {
                r.filterOut[v] = processTpt (x, r.filterState[v], coefficients, highPassLanes);
            }
        }
    }

    /** The pairs of a vector: from first to last (exclusive). */
    static constexpr int firstPairOf (int v) noexcept   { return v * pairsPerVector; }
    static constexpr int endPairOf (int v) noexcept     { return std::min (numPairs, (v + 1) * pairsPerVector); }

    /** A filter vector's input: each high-pass slot its source (the dry signal before the
        pedal, the saturator's output after it), each low-pass slot the slot before it. */
    template <bool masked>
    RYX_LANES_INLINE F filterInput (const F& out, const Piece& saturated, int v, int j) const noexcept
    {
        auto sourceOf = [&] (int pair) RYX_LANES_LAMBDA
        {
            return pre && pair == prePair ? loadPiece (b.dry, clampIf<masked> (j)) : saturated;
        };

        const auto first = firstPairOf (v);

        if constexpr (pairsPerVector == 1)
        {
            return Lanes::shiftIn<C> (out, sourceOf (first));
        }
        else
        {
            auto sources = Lanes::widen<F, C> (sourceOf (first));

            if (endPairOf (v) - first > 1)
                sources = Lanes::select<F> (firstPairLanes, sources, Lanes::widen<F, C> (sourceOf (first + 1)));

            return Lanes::select<F> (highPassLanes, sources, Lanes::shiftSlots<C> (out));
        }
    }

    /** While the cutoffs ramp, a filter vector's g and h at step j: the designs of each slot's
        sample, from the rows of (high-pass, low-pass) pairs. */
    template <bool masked>
    RYX_LANES_INLINE void takeCutoffDesigns (TptCoefficients<F>& coefficients, int v, int j) const noexcept
    {
        Lanes::Float2 g[(size_t) pairsPerVector] {}, h[(size_t) pairsPerVector] {};

        for (int p = firstPairOf (v); p < endPairOf (v); ++p)
        {
            const auto sample = pairSample (p, j);
            const auto i = masked ? std::max (0, std::min (sample, n)) : sample;
            g[p - firstPairOf (v)] = Lanes::load<Lanes::Float2> (b.filterPairs[0][i]);
            h[p - firstPairOf (v)] = Lanes::load<Lanes::Float2> (b.filterPairs[1][i]);
        }

        coefficients.g = Lanes::fromPairs<F, C> (g);
        coefficients.h = Lanes::fromPairs<F, C> (h);
    }

    /** The slots of a filter vector whose sample is in the batch, and while crossfades switch
        pairs on and off, whose pair's crossfade is on for it. */
    template <bool crossfade>
    RYX_LANES_INLINE Lanes::MaskOf<F> filterLanesActive (int v, int j) const noexcept
    {
        if constexpr (! crossfade)
        {
            return isInBatch<F> (filterLags[v], j);
        }
        else
        {
            bool on[(size_t) filterSlots] {};

            for (int p = firstPairOf (v); p < endPairOf (v); ++p)
            {
                const auto i = pairSample (p, j);
                const auto slot = 2 * (p - firstPairOf (v));
                on[slot] = isActive (pairAmount (p), i);
                on[slot + 1] = isActive (pairAmount (p), i - 1);
            }

            return slotMask<F> (on);
        }
    }

    /** w + (t - w) * amount for sample i before the pedal, or w where the filters are off. */
    template <bool ramping, bool masked>
    RYX_LANES_INLINE Piece preMix (int i, const Piece& t) noexcept
    {
        const auto w = loadPiece (b.dry, clampIf<masked> (i));

        if (masked && ! isActive (b.preAmount, i))
            return w;

        const auto amount = ramping ? b.preAmount[i] : preAmount;
        return w + (t - w) * Lanes::broadcast<Piece> (amount);
    }

    /** The same after the pedal, w the saturator's output of sample i: into the wet row. */
    template <bool ramping, bool masked>
    RYX_LANES_INLINE void postMix (int i, const Piece& w, const Piece& t) noexcept
    {
        if (masked && ! isInBatch (i))
            return;

        if (masked && ! isActive (b.row (PedalRamp::placement), i))
        {
            storePiece (b.wet, i, w);
            return;
        }

        const auto amount = ramping ? b.row (PedalRamp::placement)[i] : placement;
        storePiece (b.wet, i, w + (t - w) * Lanes::broadcast<Piece> (amount));
    }

    /** tanh where the effect is not bypassed, for sample i; into the wet row when no filters
        follow. */
    template <bool ramping, bool masked>
    RYX_LANES_INLINE Piece saturate (int i, const Piece& x) noexcept
    {
        if (masked && ! isInBatch (i))
            return x;

        const auto on = ramping ? b.row (PedalRamp::bypass)[i] > eps : saturates;
        const auto y = on ? FastTanh::tanhLanes (x) : x;

        if constexpr (! post)
            storePiece (b.wet, i, y);

        return y;
    }

    /** Vector k of the equaliser stages; its slot s works on sample j - firstStageLag - k * stageSlots - s. */
    template <bool ramping, bool masked>
    RYX_LANES_INLINE E runStages (BiquadState<E>& state, int k, const E& x, int j) noexcept
    {
        auto coefficients = stageCoefficients[k];

        if (ramping && k == bandPassVector)
        {
            const auto design = b.bandPassAt (clampIf<masked> (j - firstStageLag - layout.bandPass));
            auto take = [this] (const E& fixed, float designed) RYX_LANES_LAMBDA
            {
                return Lanes::select<E> (bandPassLanes, Lanes::broadcast<E> (designed), fixed);
            };
            coefficients = { take (coefficients.b0, design.b0), take (coefficients.b1, design.b1), take (coefficients.b2, design.b2),
                             take (coefficients.a1, design.a1), take (coefficients.a2, design.a2) };
        }

        if constexpr (masked)
        {
            const auto before = state;
            const auto y = processBiquad (x, state, coefficients);
            const auto active = isInBatch<E> (stageLags[k], j);
            state.s1 = Lanes::select<E> (active, state.s1, before.s1);
            state.s2 = Lanes::select<E> (active, state.s2, before.s2);
            return y;
        }
        else
        {
            return processBiquad (x, state, coefficients);
        }
    }

    /** The drive gain in the lanes of the first stage after it, 1 in the others. */
    template <bool ramping, bool masked>
    RYX_LANES_INLINE E driveScaleAt (int j) const noexcept
    {
        if constexpr (! ramping)
            return driveScale;
        else
            return Lanes::select<E> (driveLanes, Lanes::broadcast<E> (b.driveGain[clampIf<masked> (j - firstStageLag - layout.beforeDrive)]),
                                     Lanes::broadcast<E> (1.0f));
    }

    //==============================================================================
    /** The lanes whose slot's sample (at step j, lag behind) is in the batch. */
    template <typename V>
    RYX_LANES_INLINE Lanes::MaskOf<V> isInBatch (const V& lags, int j) const noexcept
    {
        const auto step = Lanes::broadcast<V> ((float) j);
        return Lanes::both (lags <= step, step < lags + Lanes::broadcast<V> ((float) n));
    }

    RYX_LANES_INLINE bool isInBatch (int i) const noexcept                         { return i >= 0 && i < n; }
    RYX_LANES_INLINE bool isActive (const float* amount, int i) const noexcept     { return isInBatch (i) && amount[i] > eps; }

    template <bool clamp>
    RYX_LANES_INLINE int clampIf (int i) const noexcept
    {
        if constexpr (clamp) return std::max (0, std::min (i, n - 1));
        else return i;
    }

    static RYX_LANES_INLINE Piece loadPiece (const float (&rows)[2][PedalBatch::maxSize], int i) noexcept
    {
        if constexpr (C == 1)
        {
            return rows[0][i];
        }
        else
        {
            Piece p {};
            for (int c = 0; c < C; ++c)
                p.v[c] = rows[c][i];
            return p;
        }
    }

    static RYX_LANES_INLINE void storePiece (float (&rows)[2][PedalBatch::maxSize], int i, const Piece& p) noexcept
    {
        for (int c = 0; c < C; ++c)
            rows[c][i] = Lanes::lane (p, c);
    }

    /** A vector whose slot s holds values[s] in its C lanes (0 beyond the values given). */
    template <typename V, size_t count>
    static RYX_LANES_INLINE V slotValues (const float (&values)[count]) noexcept
    {
        constexpr int slots = Lanes::widthOf<V>() / C;
        float all[(size_t) slots] {};
        for (size_t s = 0; s < count && (int) s < slots; ++s)
            all[s] = values[s];
        return Lanes::perSlot<V, C> (all);
    }

    /** A mask set in the lanes of the slots whose flag is set. */
    template <typename V, size_t count>
    static RYX_LANES_INLINE Lanes::MaskOf<V> slotMask (const bool (&flags)[count]) noexcept
    {
        float values[count];
        for (size_t s = 0; s < count; ++s)
            values[s] = flags[s] ? 1.0f : 0.0f;
        return slotValues<V> (values) > Lanes::broadcast<V> (0.5f);
    }

    //==============================================================================
    /** The filters' present coefficients in their slots (both pairs have the same cutoffs). */
    RYX_LANES_INLINE void loadFilterCoefficients() noexcept
    {
        const auto& highPass = filters.preHighPass.getCoefficients();
        const auto& lowPass = filters.preLowPass.getCoefficients();
        float g[(size_t) filterSlots] {}, h[(size_t) filterSlots] {}, r2[(size_t) filterSlots] {};

        for (int s = 0; s < filterSlots; ++s)
        {
            const auto& c = s % 2 == 0 ? highPass : lowPass;
            g[s] = c.g;
            h[s] = c.h;
            r2[s] = c.R2;
        }

        for (int v = 0; v < numFilterVectors; ++v)
        {
            filterCoefficients[v] = { Lanes::perSlot<F, C> (g), Lanes::perSlot<F, C> (h), Lanes::perSlot<F, C> (r2) };

            float lags[(size_t) filterSlots] {};   // spare slots: always in the batch, never read
            for (int p = firstPairOf (v); p < endPairOf (v); ++p)
                for (int s = 0; s < 2; ++s)
                    lags[2 * (p % pairsPerVector) + s] = (float) (s - pairSample (p, 0));

            filterLags[v] = Lanes::perSlot<F, C> (lags);
        }
    }

    RYX_LANES_INLINE void loadStages() noexcept
    {
        for (int k = 0; k < numStageVectors; ++k)
        {
            float c[5][(size_t) stageSlots] {};

            for (int s = 0; s < stageSlots; ++s)
                if (const auto r = k * stageSlots + s; r < layout.count)
                    for (size_t i = 0; i < 5; ++i)
                        c[i][s] = filters.stages[layout.stages[(size_t) r]][0].coefficients->getRawCoefficients()[i];

            stageCoefficients[k] = { Lanes::perSlot<E, C> (c[0]), Lanes::perSlot<E, C> (c[1]), Lanes::perSlot<E, C> (c[2]),
                                     Lanes::perSlot<E, C> (c[3]), Lanes::perSlot<E, C> (c[4]) };

            float lags[(size_t) stageSlots];
            for (int s = 0; s < stageSlots; ++s)
                lags[s] = (float) (firstStageLag + k * stageSlots + s);

            stageLags[k] = Lanes::perSlot<E, C> (lags);
        }

        auto slotOf = [] (int position, int& vector) RYX_LANES_LAMBDA
        {
            vector = position / stageSlots;
            bool flags[(size_t) stageSlots] {};
            flags[position % stageSlots] = true;
            return slotMask<E> (flags);
        };

        if (layout.bandPass >= 0)
            bandPassLanes = slotOf (layout.bandPass, bandPassVector);

        if (layout.beforeDrive < layout.count)
        {
            driveLanes = slotOf (layout.beforeDrive, driveVector);
            driveScale = Lanes::select<E> (driveLanes, Lanes::broadcast<E> (b.driveGain[0]), Lanes::broadcast<E> (1.0f));
        }
    }

    /** fn (filter, channel, lane) for every lane of filter vector v that holds a filter. */
    template <typename Fn>
    RYX_LANES_INLINE void forEachFilterLane (int v, Fn&& fn) const noexcept
    {
        for (int p = firstPairOf (v); p < endPairOf (v); ++p)
            for (int s = 0; s < 2; ++s)
                for (int ch = 0; ch < C; ++ch)
                    fn (s == 0 ? highPassOf (p) : lowPassOf (p), ch, (2 * (p % pairsPerVector) + s) * C + ch);
    }

    /** fn (stage filter, lane) for every lane of stage vector k that holds a stage. */
    template <typename Fn>
    RYX_LANES_INLINE void forEachStageLane (int k, Fn&& fn) const noexcept
    {
        for (int s = 0; s < stageSlots; ++s)
            if (const auto i = k * stageSlots + s; i < layout.count)
                for (int ch = 0; ch < C; ++ch)
                    fn (filters.stages[layout.stages[(size_t) i]][(size_t) ch], s * C + ch);
    }

    /** The filters' states into the lanes, field by field (a copy of the whole would keep
        them in memory); spare lanes start at zero, their outputs are never read. */
    RYX_LANES_INLINE void loadState (Running& r) const noexcept
    {
        for (int v = 0; v < numFilterVectors; ++v)
        {
            float s1[(size_t) (filterSlots * C)] {}, s2[(size_t) (filterSlots * C)] {};
            forEachFilterLane (v, [&] (TptFilter& f, int ch, int lane) { s1[lane] = f.getState (ch).s1; s2[lane] = f.getState (ch).s2; });
            r.filterState[v].s1 = Lanes::load<F> (s1);
            r.filterState[v].s2 = Lanes::load<F> (s2);
        }

        for (int k = 0; k < numStageVectors; ++k)
        {
            float s1[(size_t) (stageSlots * C)] {}, s2[(size_t) (stageSlots * C)] {};
            forEachStageLane (k, [&] (BiquadFilter& f, int lane) { s1[lane] = f.getState().s1; s2[lane] = f.getState().s2; });
            r.stageState[k].s1 = Lanes::load<E> (s1);
            r.stageState[k].s2 = Lanes::load<E> (s2);
        }
    }

    RYX_LANES_INLINE void storeState (const Running& r) const noexcept
    {
        for (int v = 0; v < numFilterVectors; ++v)
        {
            float s1[(size_t) (filterSlots * C)], s2[(size_t) (filterSlots * C)];
            Lanes::store (s1, r.filterState[v].s1);
            Lanes::store (s2, r.filterState[v].s2);
            forEachFilterLane (v, [&] (TptFilter& f, int ch, int lane) { f.getState (ch) = { s1[lane], s2[lane] }; });
        }

        for (int k = 0; k < numStageVectors; ++k)
        {
            float s1[(size_t) (stageSlots * C)], s2[(size_t) (stageSlots * C)];
            Lanes::store (s1, r.stageState[k].s1);
            Lanes::store (s2, r.stageState[k].s2);
            forEachStageLane (k, [&] (BiquadFilter& f, int lane) { f.getState() = { s1[lane], s2[lane] }; });
        }
    }

    TptFilter& highPassOf (int pair) const noexcept   { return pre && pair == prePair ? filters.preHighPass : filters.postHighPass; }
    TptFilter& lowPassOf (int pair) const noexcept    { return pre && pair == prePair ? filters.preLowPass : filters.postLowPass; }

    //==============================================================================
    PedalBatch& b;
    WetPathFilters filters;
    const StageLayout& layout;

    int n = 0, lastStageLag = 0, saturatorLag = 0, postLag = 0, outputLag = 0, lastSlot = 0;
    float preAmount = 1.0f, placement = 0.0f;
    bool saturates = true;

    TptCoefficients<F> filterCoefficients[(size_t) numFilterVectors];
    F filterLags[(size_t) numFilterVectors] {};   // how many steps behind each slot works
    static constexpr Lanes::EvenSlots<C> highPassLanes {};
    static constexpr Lanes::FirstSlots<C, 2> firstPairLanes {};

    BiquadCoefficients<E> stageCoefficients[(size_t) numStageVectors];
    E stageLags[(size_t) numStageVectors] {};
    StageMask bandPassLanes {}, driveLanes {};
    E driveScale {};
    int bandPassVector = -1, driveVector = -1;
};
