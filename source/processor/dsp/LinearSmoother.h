#pragma once

#include <juce_core/juce_core.h>

#include "Lanes.h"

#include <algorithm>
#include <array>

/** A linear ramp that steps exactly as juce::SmoothedValue<float, Linear> does (same step, same
    additions, the target taken on the last step), with a batch form: fill writes the next n
    values from locals, where n calls of getNextValue would load and store the members on every
    sample (the compiler cannot keep them in registers across stores to float arrays). */
class LinearSmoother
{
public:
    /** The ramp length in samples for later targets; jumps to the present target. */
    void reset (int numSteps) noexcept
    {
        stepsToTarget = numSteps;
        setCurrentAndTargetValue (target);
    }

    void setCurrentAndTargetValue (float newValue) noexcept
    {
        target = currentValue = newValue;
        countdown = 0;
    }

    /** A new target restarts the ramp from the current value; an equal one leaves it alone. */
    void setTargetValue (float newValue) noexcept
    {
        if (juce::approximatelyEqual (newValue, target))
            return;

        if (stepsToTarget <= 0)
        {
            setCurrentAndTargetValue (newValue);
            return;
        }

        target = newValue;
        countdown = stepsToTarget;
        step = (target - currentValue) / (float) countdown;
    }

    float getNextValue() noexcept
    {
        if (countdown <= 0)
            return target;

        --countdown;
        currentValue = countdown > 0 ? currentValue + step : target;
        return currentValue;
    }

    /** The same values as n calls of getNextValue, written to out. */
    void fill (float* out, int n) noexcept
    {
        auto value = currentValue;
        auto left = countdown;
        int j = 0;

        for (; j < n && left > 1; ++j, --left)
            out[j] = value += step;

        if (j < n && left == 1)
        {
            left = 0;
            out[j++] = value = target;
        }

        for (; j < n; ++j)
            out[j] = target;

        currentValue = value;
        countdown = left;
    }

    /** The next n values of every smoother of an array, row k for smoother k: the values each
        one's fill gives. The smoothers' additions are chains of their own; stepping smoothers
        side by side in the lanes of a vector F lets the chains overlap, where one loop per
        smoother waits on each addition. Rows must have room for n rounded up to F's width. */
    template <typename F, size_t count, size_t rowLength>
    static RYX_LANES_INLINE void fillAll (std::array<LinearSmoother, count>& smoothers, float (&rows)[count][rowLength], int n) noexcept
    {
        constexpr auto width = (size_t) Lanes::widthOf<F>();
        static_assert (rowLength % width == 0);
        jassert (n <= (int) rowLength);

        for (size_t first = 0; first < count; first += width)
        {
            const auto members = (int) std::min (width, count - first);

            // A last group that fills half the lanes or less steps on half as wide ones.
            if constexpr (width == 8)
                if (members <= 4)
                {
                    fillGroup<Lanes::Float4> (&smoothers[first], members, &rows[first], n);
                    continue;
                }

            fillGroup<F> (&smoothers[first], members, &rows[first], n);
        }
    }

    bool isSmoothing() const noexcept       { return countdown > 0; }
    float getCurrentValue() const noexcept  { return currentValue; }
    float getTargetValue() const noexcept   { return target; }

private:
    /** A group's values on the lanes of F, smoother k on lane k. */
    template <typename F>
    struct GroupLanes
    {
        using Counts = Lanes::Vec<std::int32_t, Lanes::widthOf<F>()>;
        F values, steps, targets;
        Counts left;   // values still to come from an addition; the target after them
    };

    template <typename F, size_t rowLength>
    static RYX_LANES_INLINE void fillGroup (LinearSmoother* group, int members, float (*rows)[rowLength], int n) noexcept
    {
        constexpr auto width = Lanes::widthOf<F>();

        if constexpr (width == 1)
        {
            group->fill (rows[0], n);
        }
        else
        {
            float value[width] {}, step[width] {}, target[width] {};
            std::int32_t additions[width] {};
            // Whether every value of the n samples is a sum: no smoother takes its target among
            // them, and idle ones add -0 to their target (x + -0 is x, -0 included).
            auto onlySums = true;

            for (int k = 0; k < members; ++k)
            {
                const auto& s = group[k];
                const auto idle = s.countdown == 0;
                value[k] = idle ? s.target : s.currentValue;
                step[k] = idle ? -0.0f : s.step;
                target[k] = s.target;
                additions[k] = std::max (0, s.countdown - 1);
                onlySums = onlySums && (idle || additions[k] >= n);
            }

            GroupLanes<F> lanes { Lanes::load<F> (value), Lanes::load<F> (step), Lanes::load<F> (target),
                                  Lanes::load<typename GroupLanes<F>::Counts> (additions) };
            const auto last = onlySums ? fillRows<false> (lanes, members, rows, n)
                                       : fillRows<true> (lanes, members, rows, n);

            for (int k = 0; k < members; ++k)
            {
                group[k].currentValue = Lanes::lane (last, k);
                group[k].countdown = std::max (0, group[k].countdown - n);
            }
        }
    }

    /** The rows of a group's members for n samples; returns the values of the last one. */
    template <bool takesTargets, typename F, size_t rowLength>
    static RYX_LANES_INLINE F fillRows (GroupLanes<F>& g, int members, float (*rows)[rowLength], int n) noexcept
    {
        constexpr auto width = Lanes::widthOf<F>();
        using Counts = typename GroupLanes<F>::Counts;
        const Counts none {}, one = none - Lanes::broadcast<Counts> (-1);
        auto last = g.values;

        for (int j = 0; j < n; j += width)
        {
            // width samples of the group's smoothers, then turned so that each smoother's row
            // gets its samples.
            F at[(size_t) width];

            for (int i = 0; i < width; ++i)
            {
                g.values += g.steps;   // past the ramp's end the sum is not used

                if constexpr (takesTargets)
                {
                    at[i] = Lanes::select<F> (none < g.left, g.values, g.targets);
                    g.left = g.left - one;
                }
                else
                {
                    at[i] = g.values;
                }
            }

            if (j + width >= n)
                last = at[n - 1 - j];

            Lanes::transpose (at);

            for (int k = 0; k < members; ++k)
                Lanes::store (rows[k] + j, at[k]);
        }

        return last;
    }

private:
    float currentValue = 0.0f, target = 0.0f, step = 0.0f;
    int countdown = 0, stepsToTarget = 0;
};
