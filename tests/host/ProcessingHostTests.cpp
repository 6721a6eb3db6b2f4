// Audio through the built RYX.vst3 against the pedal chain's reference model (tests/unit): the
// same noise and the same parameter changes, made through the host at the same blocks, compared
// sample by sample; and the ways a host gets its input back: the plug-in's bypass, the wrapper's
// bypass and a mix of 0.
#include "HostFixture.h"

#include "../unit/PedalReference.h"

#include <iostream>
#include <random>

namespace
{
/** The bound the unit tests hold processBlock to against the model (about -100 dBFS): the
    boundary must not add anything to the sound. */
constexpr float referenceTolerance = 1.0e-5f;

/** Normalised values by the host's parameter names. */
using HostValues = std::vector<std::pair<const char*, float>>;

// Aggregate with defaults, so a scenario can be as short as its name and every later field can be
// left out from the right.
struct HostScenario
{
    std::string name;
    double rate = 44100.0;
    // With these defaults a run is 24 x 512 = 12288 samples per channel, about 0.28 s at 44.1 kHz.
    int block = 512, channels = 2, numBlocks = 24;
    HostValues start;
    std::map<int, HostValues> changes;   // made through the host before the block of that index
};

// Takes normalised values, not plain ones. A name the host does not list fails the test and ends
// this function at once, so the values after it stay unset. The values are only handed to the host
// here; a block has to be processed before the processor holds them.
void setValues (juce::AudioPluginInstance& instance, const HostValues& values)
{
    for (const auto& [name, value] : values)
    {
        auto* parameter = HostFixture::findParameter (instance, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }
}

/** The model's settings from the plain values the processor holds. */
PedalReference::Settings settingsFrom (const std::map<juce::String, double>& held)
{
    PedalReference::Settings s;
    // Pairs each parameter id with the address of the field it fills in the local s, so the table
    // is only usable while s is alive in this function.
    const std::pair<const char*, float*> fields[] = {
        { "inputGain", &s.inputGain },         { "outputGain", &s.outputGain },   { "ryxDriveDb", &s.driveDb },
        { "ryxFreq", &s.frequencyHz },         { "ryxAmount", &s.amount },        { "globalMix", &s.globalMix },
        { "hpfHz", &s.hpfHz },                 { "lpfHz", &s.lpfHz },             { "msDelayForPhase", &s.delayMs },
        { "limiterButton", &s.limiterButton }, { "channelMode", &s.channelMode }, { "filterButton", &s.filterButton },
        { "bypassOn", &s.bypassOn },           { "wetPolarity", &s.wetPolarity },
    };

    for (const auto& [id, field] : fields)
    {
        // A missing id is reported and the loop goes on, so one run names all the ids that are
        // missing; the field concerned keeps the value the model's Settings gave it.
        const auto found = held.find (id);

        if (found == held.end())
            ADD_FAILURE() << "the processor holds no value for " << id;
        else
            *field = (float) found->second;
    }

    return s;
}

// A fixed seed makes the sequence repeatable. One generator fills the channels one after the
// other, so left and right carry different noise and a mix-up of channels would show in the
// comparison.
juce::AudioBuffer<float> noise (int channels, int samples, float amplitude, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-amplitude, amplitude);
    juce::AudioBuffer<float> buffer (channels, samples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, dist (rng));

    return buffer;
}

// Works in place: on return the buffer holds the plug-in's output, so a caller that needs the
// input must keep a copy.
void processInBlocks (juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& buffer, int block)
{
    juce::MidiBuffer midi;

    for (int start = 0; start < buffer.getNumSamples(); start += block)
    {
        // Refers to the caller's samples without copying them. The last piece may be shorter: 1000
        // samples in blocks of 512 go through as 512 and 488.
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        juce::jmin (block, buffer.getNumSamples() - start));
        instance.processBlock (piece, midi);
    }
}

// Runs one scenario through the plug-in and the model side by side, block by block, and judges
// only the largest difference over all channels and samples. Both sides must start from the same
// settings and a freshly prepared state, hence the preparation before the first noise block.
void expectMatchesTheModel (const HostScenario& scenario)
{
    SCOPED_TRACE (scenario.name);
    auto instance = HostFixture::loadRyxPlugin (scenario.rate, scenario.block);
    ASSERT_NE (instance, nullptr);

    // The loaded instance is already prepared, so its resources are released before the layout
    // changes, and it is prepared again for the mono buses.
    if (scenario.channels == 1)
    {
        instance->releaseResources();
        ASSERT_TRUE (HostFixture::setLayout (*instance, juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono()));
        instance->prepareToPlay (scenario.rate, scenario.block);
    }

    // The start values reach the processor with the next block; preparing again then starts the
    // chain at them, as the model starts.
    setValues (*instance, scenario.start);
    juce::AudioBuffer<float> silence (scenario.channels, scenario.block);
    silence.clear();
    processInBlocks (*instance, silence, scenario.block);
    instance->releaseResources();
    instance->prepareToPlay (scenario.rate, scenario.block);

    PedalReference model;
    // The model gets the plain values read back from the processor, not the scenario's normalised
    // ones. The conversion between the two is therefore not repeated here, and any rounding in it
    // is the same on both sides.
    model.prepare (scenario.rate, scenario.block, settingsFrom (HostFixture::heldValues (*instance)));

    auto actual = noise (scenario.channels, scenario.block * scenario.numBlocks, 0.9f, 17);
    // A deep copy, so both sides process identical noise in separate memory.
    auto expected = actual;
    juce::MidiBuffer midi;

    for (int block = 0; block < scenario.numBlocks; ++block)
    {
        // The change goes to the host before this block is processed; the model follows through
        // the values read back after it.
        if (const auto change = scenario.changes.find (block); change != scenario.changes.end())
            setValues (*instance, change->second);

        const auto start = block * scenario.block;
        juce::AudioBuffer<float> a (actual.getArrayOfWritePointers(), scenario.channels, start, scenario.block);
        juce::AudioBuffer<float> b (expected.getArrayOfWritePointers(), scenario.channels, start, scenario.block);
        instance->processBlock (a, midi);

        // The host's changes take effect at the start of a block, so the values the processor
        // holds after it are the ones it processed the block with.
        model.process (b, settingsFrom (HostFixture::heldValues (*instance)));
    }

    float largest = 0.0f;
    int channel = 0, sample = 0;

    // The negated comparison is also true when d is NaN, which "d > largest" would miss.
    for (int c = 0; c < scenario.channels; ++c)
        for (int i = 0; i < actual.getNumSamples(); ++i)
            if (const auto d = std::abs (actual.getSample (c, i) - expected.getSample (c, i)); ! (d <= largest))
            {
                // A NaN or infinite difference is kept as infinity, so no later finite difference
                // can replace it and the check against the tolerance fails.
                largest = std::isfinite (d) ? d : std::numeric_limits<float>::infinity();
                channel = c;
                sample = i;
            }

    // Printed for passing runs too, which shows how far below the tolerance a scenario stays.
    std::cout << "[ reference ] " << scenario.name << ": largest difference " << largest << " (channel " << channel
              << ", sample " << sample << ")" << std::endl;
    EXPECT_LE (largest, referenceTolerance)
        << "channel " << channel << " sample " << sample << ": RYX.vst3 " << actual.getSample (channel, sample)
        << ", model " << expected.getSample (channel, sample);
}
}

TEST (Vst3Processing, MatchesTheReferenceModel)
{
    const HostValues farFromTheDefaults {
        { "Input", 0.6f },  { "Output", 0.35f },        { "RYX Drive", 0.95f }, { "RYX Frequency", 0.7f },
        { "RYX Amount", 0.92f }, { "Limiter Mode", 0.5f }, { "HPF", 0.3f },     { "LPF", 0.85f },
        { "Filters Placement", 1.0f }, { "Delay (ms)", 0.4f }, { "Global Mix", 0.9f },
    };

    const HostValues everything {
        { "Bypass", 1.0f },  { "Input", 0.75f }, { "Output", 0.3f },  { "RYX Drive", 0.9f }, { "RYX Frequency", 0.95f },
        { "RYX Amount", 0.95f }, { "Limiter Mode", 1.0f }, { "Channel Mode (ignored in mono)", 1.0f }, { "HPF", 0.6f },
        { "LPF", 0.5f }, { "Filters Placement", 1.0f }, { "Phase Flip", 1.0f }, { "Delay (ms)", 0.85f }, { "Global Mix", 0.85f },
    };

    const HostValues everythingBack {
        { "Bypass", 0.0f },  { "Input", 0.4f },  { "Output", 0.55f }, { "RYX Drive", 0.2f }, { "RYX Frequency", 0.15f },
        { "RYX Amount", 0.3f }, { "Limiter Mode", 0.5f }, { "Channel Mode (ignored in mono)", 0.0f }, { "HPF", 0.2f },
        { "LPF", 0.8f }, { "Filters Placement", 0.0f }, { "Phase Flip", 0.0f }, { "Delay (ms)", 0.1f }, { "Global Mix", 0.4f },
    };

    // The third scenario starts from the defaults and changes at blocks 4 and 12, that is at
    // samples 2048 and 6144. That leaves 8 blocks after the first change and 12 after the second
    // for the chain to run with the new values.
    for (const auto& scenario : { HostScenario { "defaults, stereo" },
                                  HostScenario { "far from the defaults, mono, 48 kHz, blocks of 256", 48000.0, 256, 1, 40,
                                                 farFromTheDefaults },
                                  HostScenario { "every parameter changed twice through the host, bypass and dual mono "
                                                 "toggled", 44100.0, 512, 2, 24, {},
                                                 { { 4, everything }, { 12, everythingBack } } } })
        expectMatchesTheModel (scenario);
}

TEST (Vst3Processing, BypassesAndMixZeroGiveTheExactInputAfterTheRamp)
{
    struct Case
    {
        const char* what;
        // Position in the host's parameter list. Two entries are called "Bypass", at 0 and 14, so
        // a search by name could not tell them apart.
        int index;
        float value;
        bool ramps;
    };

    // The plug-in's own switch and mix cross-fade over 20 ms (881 samples at 44.1 kHz); the
    // wrapper's bypass hands the input back at once.
    for (const auto& c : { Case { "the plug-in's Bypass", 0, 1.0f, true }, Case { "the wrapper's bypass", 14, 1.0f, false },
                           Case { "Global Mix at 0", 13, 0.0f, true } })
    {
        auto instance = HostFixture::loadRyxPlugin (44100.0, 512);
        ASSERT_NE (instance, nullptr);
        auto* parameter = instance->getParameters()[c.index];
        // Guards the fixed indices: if the parameter order changes, the test stops here instead of
        // switching something else. The next check tells the two bypasses apart, as only index 14
        // may be the one the host treats as its bypass parameter.
        ASSERT_EQ (parameter->getName (100), c.index == 13 ? "Global Mix" : "Bypass") << c.what;
        EXPECT_EQ (parameter == instance->getBypassParameter(), c.index == 14) << c.what;
        // Set before the first block, so a cross-fade begins within the first samples of the
        // output.
        parameter->setValueNotifyingHost (c.value);

        const auto input = noise (2, 4096, 0.8f, 3);
        auto output = input;
        processInBlocks (*instance, output, 512);

        // The range is half open: from is compared, to is not.
        const auto largestDifference = [&] (int ch, int from, int to)
        {
            float largest = 0.0f;

            for (int i = from; i < to; ++i)
                largest = juce::jmax (largest, std::abs (output.getSample (ch, i) - input.getSample (ch, i)));

            return largest;
        };

        for (int ch = 0; ch < 2; ++ch)
        {
            // Samples 0 to 880 belong to the fade, so 881 is the first that has to match. The
            // comparison is exact, with no tolerance: the input must come back bit for bit in
            // value, not merely sound the same.
            EXPECT_EQ (largestDifference (ch, 881, 4096), 0.0f) << c.what << ", channel " << ch;

            // The first 400 samples lie in the first half of the fade, where processed sound must
            // still be mixed in; equality there would mean a hard switch. Without a ramp, the
            // samples before 881 must match as well.
            if (c.ramps)
                EXPECT_GT (largestDifference (ch, 0, 400), 0.0f) << c.what << ", channel " << ch << ": no ramp";
            else
                EXPECT_EQ (largestDifference (ch, 0, 881), 0.0f) << c.what << ", channel " << ch;
        }
    }
}
