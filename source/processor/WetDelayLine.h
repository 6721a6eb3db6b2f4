#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>
#include <vector>

/** A two-channel delay line with linear interpolation for the wet path.

    Gives exactly what juce::dsp::DelayLine<float, Linear> gives (same buffer layout, read and
    write positions and interpolation), but inline, so the per-sample push and pop do not make the
    pedal loop spill its registers. Memory is taken only in setMaximumDelayInSamples. */
class WetDelayLine
{
public:
    /** Sizes the buffers (maxDelay + 2 samples, at least 4) and clears them. */
    void setMaximumDelayInSamples (int maxDelayInSamples)
    {
        totalSize = juce::jmax (4, maxDelayInSamples + 2);

        for (auto& b : buffers)
            b.assign ((size_t) totalSize, 0.0f);

        reset();
    }

    int getMaximumDelayInSamples() const noexcept { return totalSize - 2; }

    void reset() noexcept
    {
        writePos = { 0, 0 };
        readPos = { 0, 0 };

        for (auto& b : buffers)
            std::fill (b.begin(), b.end(), 0.0f);
    }

    void setDelay (float newDelayInSamples) noexcept
    {
        delay = juce::jlimit (0.0f, (float) getMaximumDelayInSamples(), newDelayInSamples);
        delayInt = (int) std::floor (delay);
        delayFrac = delay - (float) delayInt;
    }

    void pushSample (int channel, float sample) noexcept
    {
        auto& pos = writePos[(size_t) channel];
        buffers[(size_t) channel][(size_t) pos] = sample;
        pos = previous (pos);
    }

    /** Reads the sample that lies the delay behind; a negative delay keeps the last one set. */
    float popSample (int channel, float delayInSamples = -1.0f) noexcept
    {
        if (delayInSamples >= 0.0f)
            setDelay (delayInSamples);

        auto& pos = readPos[(size_t) channel];
        auto index1 = pos + delayInt;
        auto index2 = index1 + 1;

        if (index2 >= totalSize)
        {
            index1 %= totalSize;
            index2 %= totalSize;
        }

        const auto& b = buffers[(size_t) channel];
        const auto value1 = b[(size_t) index1];
        const auto value2 = b[(size_t) index2];
        pos = previous (pos);

        return value1 + delayFrac * (value2 - value1);
    }

private:
    int previous (int pos) const noexcept { return pos == 0 ? totalSize - 1 : pos - 1; }

    std::array<std::vector<float>, 2> buffers;
    std::array<int, 2> writePos { 0, 0 }, readPos { 0, 0 };
    int totalSize = 4;
    float delay = 0.0f, delayFrac = 0.0f;
    int delayInt = 0;
};
