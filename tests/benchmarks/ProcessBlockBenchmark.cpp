#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "processor/RyxAudioProcessor.h"

#include <chrono>
#include <random>

namespace
{
/** Cost of processBlock on stereo noise. With ramping set, every parameter flips between two
    values before each block, so all smoothers ramp and the per-sample path runs throughout. */
void processBlockBenchmark (benchmark::State& state)
{
    const auto sampleRate = (double) state.range (0);
    const auto blockSize = (int) state.range (1);
    const auto ramping = state.range (2) != 0;

    juce::ScopedJuceInitialiser_GUI juce;
    RyxAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (c, i, dist (rng));

    const std::pair<const char*, std::pair<float, float>> flips[] = {
        { "inputGain", { 0.0f, 3.0f } }, { "outputGain", { 0.0f, -3.0f } }, { "ryxDriveDb", { 18.0f, 24.0f } },
        { "ryxFreq", { 1000.0f, 1500.0f } }, { "ryxAmount", { 0.5f, 0.7f } }, { "globalMix", { 100.0f, 80.0f } },
        { "hpfHz", { 10.0f, 40.0f } }, { "lpfHz", { 20000.0f, 12000.0f } }, { "msDelayForPhase", { 0.0f, 2.0f } },
        { "wetPolarity", { 0.0f, 1.0f } }, { "filterButton", { 0.0f, 1.0f } }, { "bypassOn", { 0.0f, 0.0f } },
    };

    std::vector<std::pair<std::atomic<float>*, std::pair<float, float>>> raw;
    for (const auto& [id, values] : flips)
        raw.emplace_back (processor.parameterState.getRawParameterValue (id), values);

    juce::MidiBuffer midi;
    bool flip = false;
    const auto started = std::chrono::steady_clock::now();

    for (auto _ : state)
    {
        if (ramping)
        {
            flip = ! flip;
            // Raw values are what the audio thread reads; setting them directly keeps listener
            // work out of the measurement.
            for (const auto& [value, values] : raw)
                value->store (flip ? values.second : values.first);
        }

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed ((int64_t) state.iterations() * blockSize);
    // Seconds per stereo frame (shown with an SI prefix, "85n" = 85 ns).
    state.counters["per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Real-time factor: seconds of audio processed per second of processing, a plain ratio (a
    // rate counter would print it with "/s").
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    state.counters["realtime_x"] = (double) state.iterations() * blockSize / sampleRate / elapsed.count();
}
}

BENCHMARK (processBlockBenchmark)
    ->ArgNames ({ "rate", "block", "ramping" })
    ->ArgsProduct ({ { 44100, 48000, 96000 }, { 64, 512 }, { 0, 1 } })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
