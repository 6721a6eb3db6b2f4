// processBlock against the reference model of the pedal chain (PedalReference): the same input,
// the same parameter changes at the same blocks, compared sample by sample.
#include "PedalReference.h"
#include "ProcessorFixture.h"

#include "processor/ParameterIds.h"

#include <cstring>
#include <functional>
#include <iostream>

namespace
{
namespace Ids = ParameterIds;
using Settings = PedalReference::Settings;
using Fault = PedalReference::Fault;

/** How far processBlock may stray from the reference model, per sample (about -100 dBFS): the
    chain's own tanh and its cheaper coefficient designs while a ramp runs are not the library's
    bit for bit. */
constexpr float referenceTolerance = 1.0e-5f;

/** Faults in the model must show far above any tolerance the chain may be given. */
constexpr float faultVisibleAbove = 1.0e-3f;

struct Difference
{
    float largest = 0.0f;
    int channel = 0, sample = 0;
};

Difference largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    Difference d;

    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
        {
            const auto diff = std::abs (a.getSample (c, i) - b.getSample (c, i));

            // A non-finite sample on either side counts as an infinite difference.
            if (! (diff <= d.largest))
                d = { std::isfinite (diff) ? diff : std::numeric_limits<float>::infinity(), c, i };
        }

    return d;
}

/** True when both buffers hold the same bits. */
bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

/** Compares processBlock's output with the model's, prints the largest difference seen and
    returns it. */
float expectMatchesReference (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected,
                              const std::string& what)
{
    const auto d = largestDifference (actual, expected);
    std::cout << "[ reference ] " << what << ": largest difference " << d.largest << " (channel " << d.channel
              << ", sample " << d.sample << ")" << std::endl;
    EXPECT_LE (d.largest, referenceTolerance)
        << what << ": channel " << d.channel << " sample " << d.sample << ": processBlock "
        << actual.getSample (d.channel, d.sample) << ", model " << expected.getSample (d.channel, d.sample);
    return d.largest;
}

struct Change
{
    int atBlock;
    std::function<void (Settings&)> apply;
};

struct Scenario
{
    std::string name;
    double rate = 44100.0;
    int preparedBlock = 512, hostBlock = 512, channels = 2, numBlocks = 24;
    Settings start;
    std::vector<Change> changes;
    float inputAmplitude = 0.5f;
};

/** Sets every parameter of the processor to the settings' plain values and returns the raw values
    the processor then holds (snapped to each parameter's steps), which the model is given. */
Settings applyTo (RyxAudioProcessor& p, const Settings& s)
{
    const std::pair<const char*, float> values[] = {
        { Ids::inputGain, s.inputGain },         { Ids::outputGain, s.outputGain },   { Ids::ryxDriveDb, s.driveDb },
        { Ids::ryxFreq, s.frequencyHz },         { Ids::ryxAmount, s.amount },        { Ids::globalMix, s.globalMix },
        { Ids::hpfHz, s.hpfHz },                 { Ids::lpfHz, s.lpfHz },             { Ids::msDelayForPhase, s.delayMs },
        { Ids::limiterButton, s.limiterButton }, { Ids::channelMode, s.channelMode }, { Ids::filterButton, s.filterButton },
        { Ids::bypassOn, s.bypassOn },           { Ids::wetPolarity, s.wetPolarity },
    };

    for (const auto& [id, value] : values)
    {
        auto* parameter = p.parameterState.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    auto raw = [&p] (const char* id) { return p.parameterState.getRawParameterValue (id)->load(); };

    Settings held;
    held.inputGain = raw (Ids::inputGain);         held.outputGain = raw (Ids::outputGain);
    held.driveDb = raw (Ids::ryxDriveDb);          held.frequencyHz = raw (Ids::ryxFreq);
    held.amount = raw (Ids::ryxAmount);            held.globalMix = raw (Ids::globalMix);
    held.hpfHz = raw (Ids::hpfHz);                 held.lpfHz = raw (Ids::lpfHz);
    held.delayMs = raw (Ids::msDelayForPhase);     held.limiterButton = raw (Ids::limiterButton);
    held.channelMode = raw (Ids::channelMode);     held.filterButton = raw (Ids::filterButton);
    held.bypassOn = raw (Ids::bypassOn);           held.wetPolarity = raw (Ids::wetPolarity);
    return held;
}

struct Outputs
{
    juce::AudioBuffer<float> processor, model;
};

Outputs runBoth (const Scenario& scenario, Fault fault = Fault::none, LanePath path = CpuFeatures::fastestPath())
{
    RyxAudioProcessor p;
    p.getPedalChain().setLanePath (path);
    EXPECT_EQ (p.getPedalChain().getLanePath(), path);
    const auto set = scenario.channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    EXPECT_TRUE (p.setBusesLayout (layout));

    auto settings = scenario.start;
    auto held = applyTo (p, settings);
    p.setRateAndBufferSizeDetails (scenario.rate, scenario.preparedBlock);
    p.prepareToPlay (scenario.rate, scenario.preparedBlock);

    PedalReference model (fault);
    model.prepare (scenario.rate, scenario.preparedBlock, held);

    const auto total = scenario.hostBlock * scenario.numBlocks;
    Outputs out { ProcessorFixture::noise (scenario.channels, total, scenario.inputAmplitude, 17), {} };
    out.model = out.processor;
    juce::MidiBuffer midi;

    for (int block = 0; block < scenario.numBlocks; ++block)
    {
        for (const auto& change : scenario.changes)
            if (change.atBlock == block)
            {
                change.apply (settings);
                held = applyTo (p, settings);
            }

        const auto start = block * scenario.hostBlock;
        juce::AudioBuffer<float> a (out.processor.getArrayOfWritePointers(), scenario.channels, start, scenario.hostBlock);
        juce::AudioBuffer<float> b (out.model.getArrayOfWritePointers(), scenario.channels, start, scenario.hostBlock);
        p.processBlock (a, midi);
        model.process (b, held);
    }

    return out;
}

Settings ryxageddon()
{
    // The factory preset's values.
    Settings s;
    s.filterButton = 1.0f; s.hpfHz = 45.0f; s.inputGain = 4.0f; s.limiterButton = 1.0f; s.lpfHz = 17500.0f;
    s.outputGain = -3.5f;  s.driveDb = 35.0f; s.frequencyHz = 2300.0f; s.amount = 0.92f;
    return s;
}

Settings filtersAfterThePedal()
{
    Settings s;
    s.filterButton = 1.0f; s.hpfHz = 150.0f; s.lpfHz = 5000.0f; s.delayMs = 2.37f; s.limiterButton = 1.0f;
    s.inputGain = 12.0f;   s.driveDb = 24.0f; s.amount = 0.8f;
    return s;
}

Settings narrowFilters()
{
    Settings s;
    s.hpfHz = 400.0f; s.lpfHz = 3000.0f; s.amount = 1.0f;
    return s;
}

std::vector<Scenario> scenarios()
{
    std::vector<Scenario> list;

    list.push_back ({ "defaults, stereo" });
    list.push_back ({ "defaults, mono", 44100.0, 512, 512, 1 });
    list.push_back ({ "preset Ryxageddon, 48 kHz, blocks of 256", 48000.0, 256, 256, 2, 40, ryxageddon() });
    list.push_back ({ "filters after the pedal, 2.37 ms delay, limiter Safe", 48000.0, 512, 512, 2, 24,
                      filtersAfterThePedal(), {}, 0.9f });

    // Every parameter ramps at once, twice, with bypass and dual mono toggled; host blocks longer
    // than the prepared size are split.
    auto everything = [] (Settings& s, bool second)
    {
        s.inputGain = second ? -6.0f : 9.0f;      s.outputGain = second ? 3.0f : -8.0f;
        s.driveDb = second ? 6.0f : 33.0f;        s.frequencyHz = second ? 120.0f : 4200.0f;
        s.amount = second ? 0.3f : 0.95f;         s.globalMix = second ? 40.0f : 85.0f;
        s.hpfHz = second ? 30.0f : 900.0f;        s.lpfHz = second ? 12000.0f : 2500.0f;
        s.delayMs = second ? 0.5f : 5.2f;         s.limiterButton = second ? 1.0f : 2.0f;
        s.channelMode = second ? 0.0f : 1.0f;     s.filterButton = second ? 0.0f : 1.0f;
        s.bypassOn = second ? 0.0f : 1.0f;        s.wetPolarity = second ? 0.0f : 1.0f;
    };
    list.push_back ({ "every parameter ramping, bypass and dual mono toggled", 44100.0, 512, 700, 2, 24, {},
                      { { 4, [=] (Settings& s) { everything (s, false); } },
                        { 9, [=] (Settings& s) { everything (s, true); } },
                        { 15, [] (Settings& s) { s = Settings(); } } },
                      0.9f });

    list.push_back ({ "mono, 96 kHz, blocks of 64", 96000.0, 64, 64, 1, 400, {},
                      { { 150, [] (Settings& s) { s.driveDb = 30.0f; s.frequencyHz = 300.0f; s.delayMs = 4.0f; } } } });

    Settings low;
    low.hpfHz = 100.0f; low.frequencyHz = 3000.0f; low.delayMs = 1.0f;
    list.push_back ({ "8 kHz", 8000.0, 128, 128, 2, 80, low,
                      { { 30, [] (Settings& s) { s.lpfHz = 2000.0f; s.driveDb = 28.0f; s.limiterButton = 2.0f; } } } });

    list.push_back ({ "filterButton crossfade, both filter pairs running", 44100.0, 256, 256, 2, 40, narrowFilters(),
                      { { 8, [] (Settings& s) { s.filterButton = 1.0f; } },
                        { 20, [] (Settings& s) { s.filterButton = 0.0f; } } } });

    list.push_back ({ "wetPolarity crossfade through zero", 44100.0, 256, 256, 2, 40, {},
                      { { 8, [] (Settings& s) { s.wetPolarity = 1.0f; } } } });
    return list;
}
}

TEST (PedalReference, ProcessBlockMatchesTheModel)
{
    // Every lane path this processor runs: the scalar one sample by sample, the vector ones with
    // the stages skewed across the lanes. Each within the bound of the model, and every one the
    // same bits as the scalar path.
    const std::pair<LanePath, const char*> paths[] = { { LanePath::scalar, "scalar" }, { LanePath::vector128, "128-bit" },
                                                       { LanePath::avx2, "AVX2" } };
    float largest = 0.0f;

    for (const auto& scenario : scenarios())
    {
        juce::AudioBuffer<float> scalar;

        for (const auto& [path, pathName] : paths)
        {
            if (! CpuFeatures::canRun (path))
            {
                std::cout << "[ reference ] " << pathName << " lanes do not run here" << std::endl;
                continue;
            }

            const auto out = runBoth (scenario, Fault::none, path);
            largest = std::max (largest, expectMatchesReference (out.processor, out.model, scenario.name + " [" + pathName + "]"));

            if (path == LanePath::scalar)
                scalar = out.processor;
            else
                EXPECT_TRUE (sameBits (out.processor, scalar)) << scenario.name << " [" << pathName << "]: not the scalar path's bits";
        }
    }

    std::cout << "[ reference ] largest difference of all: " << largest << " (bound " << referenceTolerance << ")" << std::endl;
}

TEST (PedalReference, FaultsInTheModelShowFarAboveTheTolerance)
{
    // The comparison would catch a chain with any of these faults, even with a relaxed tolerance.
    auto scenario = scenarios()[7];   // filterButton crossfade: pre and post filters both matter
    scenario.start.driveDb = 28.0f;

    for (const auto fault : { Fault::highPassStageAt30Hz, Fault::bandPassQOffByATenth, Fault::tanhAfterPostFilters,
                              Fault::filterPlacementSwapped })
    {
        const auto out = runBoth (scenario, fault);
        EXPECT_GT (largestDifference (out.processor, out.model).largest, faultVisibleAbove) << (int) fault;
    }
}

TEST (PedalReference, WetPolarityPassesThroughZeroOver50ms)
{
    // Amount 1, mix 100 %, unity gains, limiter off: the output is x + wet, so the flipped
    // instance's wet part over the plain one's is the wet sign alone.
    Scenario plain { "plain", 44100.0, 256, 256, 2, 24 };
    plain.start.amount = 1.0f;
    auto flipped = plain;
    flipped.changes = { { 8, [] (Settings& s) { s.wetPolarity = 1.0f; } } };

    const auto a = runBoth (plain).processor;
    const auto b = runBoth (flipped).processor;
    const auto input = ProcessorFixture::noise (2, 256 * 24, 0.5f, 17);
    const int flipAt = 8 * 256, ramp = 2205;   // floor (44100 * 0.05f)

    int checked = 0;

    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        const auto wetPlain = a.getSample (0, i) - input.getSample (0, i);
        const auto wetFlipped = b.getSample (0, i) - input.getSample (0, i);
        const auto k = i - flipAt + 1;
        const auto sign = k <= 0 ? 1.0f : k >= ramp ? -1.0f : 1.0f - 2.0f * (float) k / (float) ramp;

        if (std::abs (wetPlain) > 0.05f)
        {
            ASSERT_NEAR (wetFlipped / wetPlain, sign, 2.0e-3f) << "sample " << i;
            ++checked;
        }
    }

    EXPECT_GT (checked, 1000);
}
