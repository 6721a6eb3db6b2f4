#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

/** A two-channel delay line with linear interpolation for the wet path.

    Gives exactly what juce::dsp::DelayLine<float, Linear> gives when each sample is pushed and
    then popped (the sample d behind, d = whole + fraction, read as
    x[t - whole] + fraction * (x[t - whole - 1] - x[t - whole])), but a batch at a time: the
    batch goes in first, then its delayed samples come out of contiguous memory, so that a
    constant delay reads in vectors. The ring is a power of two long and written twice over, so
    that every window of it lies in one piece. Memory is taken only in setMaximumDelayInSamples. */
class WetDelayLine
{
public:
    /** Sizes the line for delays up to maxDelayInSamples and batches of up to maxBatch samples,
        and clears it. */
    void setMaximumDelayInSamples (int maxDelayInSamples, int maxBatch = 1)
    {
        maxDelay = juce::jmax (0, maxDelayInSamples);
        ringSize = (std::uint32_t) juce::nextPowerOfTwo (maxDelay + 2 + juce::jmax (1, maxBatch));

        for (auto& b : buffers)
            b.assign ((size_t) ringSize * 2, 0.0f);

        reset();
    }

    int getMaximumDelayInSamples() const noexcept { return maxDelay; }

    void reset() noexcept
    {
        written = { 0, 0 };

        for (auto& b : buffers)
            std::fill (b.begin(), b.end(), 0.0f);
    }

    /** Appends n samples (at most the batch size) to a channel. */
    void push (int channel, const float* samples, int n) noexcept
    {
        auto* b = buffers[(size_t) channel].data();
        auto& t = written[(size_t) channel];
        const auto size = (size_t) ringSize;
        const auto first = (size_t) (t & (ringSize - 1));
        const auto count = (size_t) n;
        const auto beforeEnd = std::min (count, size - first);

        // Position p of the ring lies at p and at p + size: both copies, in up to three runs.
        std::copy (samples, samples + count, b + first);
        std::copy (samples, samples + beforeEnd, b + first + size);
        std::copy (samples + beforeEnd, samples + count, b);
        t += (std::uint32_t) n;
    }

    /** The last n samples pushed, each delayed by delayInSamples (limited to 0..max). */
    void read (int channel, float* out, int n, float delayInSamples) const noexcept
    {
        const auto d = split (delayInSamples);
        const auto* v1 = window (channel, n, d.whole);
        const auto* v2 = window (channel, n, d.whole + 1);

        for (int i = 0; i < n; ++i)
            out[i] = v1[i] + d.fraction * (v2[i] - v1[i]);
    }

    /** The same with one delay per sample. */
    void read (int channel, float* out, int n, const float* delaysInSamples) const noexcept
    {
        // Sample i lies at first + i, in either copy of the ring: taking the second where the
        // first would leave too little room behind, every read from first - maxDelay - 1 to
        // first + n - 1 stays inside the buffer (the ring is longer than a batch and the
        // longest delay together).
        const auto* b = buffers[(size_t) channel].data();
        auto first = (int) ((written[(size_t) channel] - (std::uint32_t) n) & (ringSize - 1));
        first += first <= maxDelay ? (int) ringSize : 0;

        constexpr int chunk = 64;
        int whole[chunk];
        float fraction[chunk];

        for (int start = 0; start < n; start += chunk)
        {
            const auto count = std::min (chunk, n - start);

            for (int i = 0; i < count; ++i)
            {
                const auto d = split (delaysInSamples[start + i]);
                whole[i] = d.whole;
                fraction[i] = d.fraction;
            }

            // A ramping delay keeps its whole part for runs of samples, and a run reads
            // contiguous memory.
            for (int i = 0; i < count;)
            {
                auto end = i + 1;
                while (end < count && whole[end] == whole[i])
                    ++end;

                const auto* at = b + first + start - whole[i];

                for (int k = i; k < end; ++k)
                    out[start + k] = at[k] + fraction[k] * (at[k - 1] - at[k]);

                i = end;
            }
        }
    }

    /** One sample in, as the framework's delay line takes it. */
    void pushSample (int channel, float sample) noexcept   { push (channel, &sample, 1); }

    /** The sample that lies the delay behind the last one pushed; a negative delay keeps the
        last one set. */
    float popSample (int channel, float delayInSamples = -1.0f) noexcept
    {
        if (delayInSamples >= 0.0f)
            delay = delayInSamples;

        float out;
        read (channel, &out, 1, delay);
        return out;
    }

private:
    struct Split
    {
        int whole;
        float fraction;
    };

    Split split (float delayInSamples) const noexcept
    {
        // As juce::jlimit (0, max, d), written so that loops over it vectorise.
        const auto d = std::min (std::max (delayInSamples, 0.0f), (float) maxDelay);
        const auto whole = (int) d;   // d >= 0: truncation is the floor
        return { whole, d - (float) whole };
    }

    /** Where the last n samples, each delayed by whole samples, lie one after the other. */
    const float* window (int channel, int n, int whole) const noexcept
    {
        const auto first = written[(size_t) channel] - (std::uint32_t) n - (std::uint32_t) whole;
        return buffers[(size_t) channel].data() + (first & (ringSize - 1));
    }

    std::array<std::vector<float>, 2> buffers;
    std::array<std::uint32_t, 2> written { 0, 0 };
    std::uint32_t ringSize = 1;
    int maxDelay = 0;
    float delay = 0.0f;
};
