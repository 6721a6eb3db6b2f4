#pragma once

#include <juce_core/juce_core.h>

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

    bool isSmoothing() const noexcept       { return countdown > 0; }
    float getCurrentValue() const noexcept  { return currentValue; }
    float getTargetValue() const noexcept   { return target; }

private:
    float currentValue = 0.0f, target = 0.0f, step = 0.0f;
    int countdown = 0, stepsToTarget = 0;
};
