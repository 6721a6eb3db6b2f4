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
    channel: the high- and low-pass before the pedal share a vector F, so do the two after it,
    and the equaliser stages fill vectors E, numStageVectors of them. At step j a stage works on
    sample j - lag, one sample behind the stage before it, whose output of step j - 1 it takes
    in; so one step moves every stage on by one sample, and the recurrences of all stages run
    side by side instead of one after the other. The batch's first and last steps, where some
    stages have no sample yet or any more, and batches where a crossfade switches a filter pair
    on or off, leave the states of the idle lanes as they were.

    Every lane does exactly what the per-sample path does for its stage and sample, in the same
    order, so the result is the same bit for bit. */
template <typename F, typename E, int C, bool pre, bool post, int numStageVectors>
class SkewedWetPath
{
public:
    RYX_LANES_INLINE SkewedWetPath (PedalBatch& batchToRun, const WetPathFilters& filtersToRun) noexcept
        : b (batchToRun), filters (filtersToRun), layout (filtersToRun.layout)
    {
        static_assert (filterSlots >= 2 && stageSlots >= 1);
        jassert (layout.count > (numStageVectors - 1) * stageSlots && layout.count <= numStageVectors * stageSlots);

        n = b.size;
        lastStageLag = firstStageLag + std::max (1, layout.count) - 1;   // the band-pass always runs
        saturatorLag = lastStageLag + 1;
        outputLag = post ? saturatorLag + 2 : saturatorLag;
        lastSlot = (layout.count - 1) % stageSlots;

        loadCoefficients (preCoefficients, filters.preHighPass, filters.preLowPass);
        loadCoefficients (postCoefficients, filters.postHighPass, filters.postLowPass);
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
    using FilterMask = Lanes::MaskOf<F>;
    using StageMask = Lanes::MaskOf<E>;

    static constexpr int filterSlots = Lanes::widthOf<F>() / C;
    static constexpr int stageSlots = Lanes::widthOf<E>() / C;
    static constexpr int firstStageLag = pre ? 2 : 0;
    static constexpr auto eps = PedalBatch::activeEpsilon;

    /** A high- and low-pass pair in one vector: slot 0 the high-pass, slot 1 the low-pass. */
    struct FilterPair
    {
        TptState<F> state;
        F out {};
    };

    /** Everything that carries over from one step to the next, kept apart from the batch's
        constants so that the compiler holds it in registers for the whole loop. */
    struct Running
    {
        FilterPair preFilters, postFilters;
        BiquadState<E> stageState[(size_t) numStageVectors];
        E stageOut[(size_t) numStageVectors] {};
        // What one stage gave in the step before, for the next.
        Piece stagesIn {}, stagesOut {}, saturatorOut {};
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
        if (! crossfading)
        {
            for (; j < std::min (outputLag, steps); ++j)
                step<ramping, true> (r, j);

            for (; j < n; ++j)
                step<ramping, false> (r, j);
        }

        for (; j < steps; ++j)
            step<ramping, true> (r, j);

        storeState (r);
    }

    /** One step: every stage on by one sample. masked: some lanes have no sample, or a filter
        pair is off for theirs. */
    template <bool ramping, bool masked>
    RYX_LANES_INLINE void step (Running& r, int j) noexcept
    {
        // The filters before the pedal: the high-pass takes sample j, the low-pass j - 1.
        Piece filtered {};

        if constexpr (pre)
        {
            const auto x = Lanes::shiftIn<C> (r.preFilters.out, loadPiece (b.dry, clampIf<masked> (j)));
            r.preFilters.out = runFilterPair<ramping, masked> (r.preFilters.state, preCoefficients, x, j, b.preAmount);
            filtered = preMix<ramping, masked> (j - 1, Lanes::takeSlot<C, 1> (r.preFilters.out));
        }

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

        // The filters after the pedal: the high-pass takes the saturator's output of the step
        // before, the low-pass the high-pass's.
        if constexpr (post)
        {
            const auto x = Lanes::shiftIn<C> (r.postFilters.out, r.saturatorOut);
            r.postFilters.out = runFilterPair<ramping, masked> (r.postFilters.state, postCoefficients, x, j - saturatorLag - 1,
                                                         b.row (PedalRamp::placement));
            postMix<ramping, masked> (j - saturatorLag - 2, Lanes::takeSlot<C, 1> (r.postFilters.out));
            r.saturatorOut = saturated;
        }
        else
        {
            juce::ignoreUnused (saturated);
        }
    }

    //==============================================================================
    /** A filter pair's step; its high-pass lanes work on sample i, its low-pass lanes on i - 1,
        each only where amount (the crossfade's share of the filtered signal) is above eps. */
    template <bool ramping, bool masked>
    RYX_LANES_INLINE F runFilterPair (TptState<F>& state, const TptCoefficients<F>& held, const F& x, int i,
                                      const float* amount) noexcept
    {
        auto coefficients = held;

        if constexpr (ramping)
        {
            const auto high = clampIf<masked> (i), low = clampIf<masked> (i - 1);
            const float g[] = { b.highPassG[high], b.lowPassG[low] }, h[] = { b.highPassH[high], b.lowPassH[low] };
            coefficients.g = slotValues<F> (g);
            coefficients.h = slotValues<F> (h);
        }

        if constexpr (masked)
        {
            const bool on[] = { isActive (amount, i), isActive (amount, i - 1) };
            const auto before = state;
            const auto y = processTpt (x, state, coefficients, highPassLanes);
            const auto active = slotMask<F> (on);
            state.s1 = Lanes::select<F> (active, state.s1, before.s1);
            state.s2 = Lanes::select<F> (active, state.s2, before.s2);
            return y;
        }
        else
        {
            return processTpt (x, state, coefficients, highPassLanes);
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

    /** The same after the pedal, in place in the wet row. */
    template <bool ramping, bool masked>
    RYX_LANES_INLINE void postMix (int i, const Piece& t) noexcept
    {
        if (masked && ! isActive (b.row (PedalRamp::placement), i))
            return;

        const auto w = loadPiece (b.wet, i);
        const auto amount = ramping ? b.row (PedalRamp::placement)[i] : placement;
        storePiece (b.wet, i, w + (t - w) * Lanes::broadcast<Piece> (amount));
    }

    /** tanh where the effect is not bypassed, for sample i; stored in the wet row. */
    template <bool ramping, bool masked>
    RYX_LANES_INLINE Piece saturate (int i, const Piece& x) noexcept
    {
        if (masked && ! isInBatch (i))
            return x;

        const auto on = ramping ? b.row (PedalRamp::bypass)[i] > eps : saturates;
        const auto y = on ? FastTanh::tanhLanes (x) : x;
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
            bool on[(size_t) stageSlots];
            for (int s = 0; s < stageSlots; ++s)
                on[s] = isInBatch (j - firstStageLag - k * stageSlots - s);

            const auto before = state;
            const auto y = processBiquad (x, state, coefficients);
            const auto active = slotMask<E> (on);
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
    /** The coefficients a filter pair holds; the low-pass's and high-pass's in their slots. */
    RYX_LANES_INLINE void loadCoefficients (TptCoefficients<F>& coefficients, TptFilter& highPass, TptFilter& lowPass) noexcept
    {
        const TptFilter* pair[] = { &highPass, &lowPass };
        float g[(size_t) filterSlots] {}, h[(size_t) filterSlots] {}, r2[(size_t) filterSlots] {};

        for (size_t s = 0; s < 2; ++s)
        {
            const auto& c = pair[s]->getCoefficients();
            g[s] = c.g;
            h[s] = c.h;
            r2[s] = c.R2;
        }

        coefficients = { Lanes::perSlot<F, C> (g), Lanes::perSlot<F, C> (h), Lanes::perSlot<F, C> (r2) };
        const bool highPassSlot[] = { true };
        highPassLanes = slotMask<F> (highPassSlot);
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

    /** The filters' states into the lanes, field by field (a copy of the whole would keep
        them in memory). */
    RYX_LANES_INLINE void loadState (Running& r) const noexcept
    {
        auto loadPair = [] (TptState<F>& state, TptFilter& highPass, TptFilter& lowPass) RYX_LANES_LAMBDA
        {
            float s1[(size_t) (filterSlots * C)] {}, s2[(size_t) (filterSlots * C)] {};
            TptFilter* pair[] = { &highPass, &lowPass };

            for (int s = 0; s < 2; ++s)
                for (int ch = 0; ch < C; ++ch)
                {
                    s1[s * C + ch] = pair[s]->getState (ch).s1;
                    s2[s * C + ch] = pair[s]->getState (ch).s2;
                }

            state.s1 = Lanes::load<F> (s1);
            state.s2 = Lanes::load<F> (s2);
        };

        loadPair (r.preFilters.state, filters.preHighPass, filters.preLowPass);
        loadPair (r.postFilters.state, filters.postHighPass, filters.postLowPass);

        for (int k = 0; k < numStageVectors; ++k)
        {
            float s1[(size_t) (stageSlots * C)] {}, s2[(size_t) (stageSlots * C)] {};

            // A spare slot past the last stage stays at zero: its output is never read.
            for (int s = 0; s < stageSlots; ++s)
                if (const auto i = k * stageSlots + s; i < layout.count)
                    for (int ch = 0; ch < C; ++ch)
                    {
                        s1[s * C + ch] = filters.stages[layout.stages[(size_t) i]][(size_t) ch].getState().s1;
                        s2[s * C + ch] = filters.stages[layout.stages[(size_t) i]][(size_t) ch].getState().s2;
                    }

            r.stageState[k].s1 = Lanes::load<E> (s1);
            r.stageState[k].s2 = Lanes::load<E> (s2);
        }
    }

    RYX_LANES_INLINE void storeState (const Running& r) const noexcept
    {
        auto storePair = [] (const TptState<F>& state, TptFilter& highPass, TptFilter& lowPass) RYX_LANES_LAMBDA
        {
            float s1[(size_t) (filterSlots * C)], s2[(size_t) (filterSlots * C)];
            TptFilter* pair[] = { &highPass, &lowPass };
            Lanes::store (s1, state.s1);
            Lanes::store (s2, state.s2);

            for (int s = 0; s < 2; ++s)
                for (int ch = 0; ch < C; ++ch)
                    pair[s]->getState (ch) = { s1[s * C + ch], s2[s * C + ch] };
        };

        if constexpr (pre)
            storePair (r.preFilters.state, filters.preHighPass, filters.preLowPass);

        if constexpr (post)
            storePair (r.postFilters.state, filters.postHighPass, filters.postLowPass);

        for (int k = 0; k < numStageVectors; ++k)
        {
            float s1[(size_t) (stageSlots * C)], s2[(size_t) (stageSlots * C)];
            Lanes::store (s1, r.stageState[k].s1);
            Lanes::store (s2, r.stageState[k].s2);

            for (int s = 0; s < stageSlots; ++s)
                if (const auto i = k * stageSlots + s; i < layout.count)
                    for (int ch = 0; ch < C; ++ch)
                        filters.stages[layout.stages[(size_t) i]][(size_t) ch].getState() = { s1[s * C + ch], s2[s * C + ch] };
        }
    }

    //==============================================================================
    PedalBatch& b;
    WetPathFilters filters;
    const StageLayout& layout;

    int n = 0, lastStageLag = 0, saturatorLag = 0, outputLag = 0, lastSlot = 0;
    float preAmount = 1.0f, placement = 0.0f;
    bool saturates = true;

    TptCoefficients<F> preCoefficients, postCoefficients;
    FilterMask highPassLanes {};

    BiquadCoefficients<E> stageCoefficients[(size_t) numStageVectors];
    StageMask bandPassLanes {}, driveLanes {};
    E driveScale {};
    int bandPassVector = -1, driveVector = -1;
};
