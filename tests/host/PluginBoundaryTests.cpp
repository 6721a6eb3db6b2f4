/*
 * Checks what a host sees of the built plug-in: description, bundle metadata, parameters, channel
 * layouts, audio output, saved state and parameter changes during processing. Tests that use an
 * instance load their own through HostFixture and stop if it is null. Several address parameters
 * by index, with one bypass at 0, the sound parameters from 1 to 13 and the wrapper's bypass at
 * 14, so a change in parameter order affects them together.
 */
#include "HostFixture.h"

#include <cmath>
#include <random>

using HostFixture::setLayout;

TEST (Vst3Boundary, DescriptionMatchesTheProduct)
{
    const auto d = HostFixture::describePlugin();
    EXPECT_EQ (d.name, "RYX");
    EXPECT_EQ (d.manufacturerName, "Nolvik");
    EXPECT_EQ (d.version, "1.2.0");
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_EQ (d.category, "Fx|Distortion");
    EXPECT_FALSE (d.isInstrument);

    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (instance->getLatencySamples(), 0);
    EXPECT_DOUBLE_EQ (instance->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_TRUE (instance->hasEditor());
}

TEST (Vst3Boundary, ModuleInfoIsInTheBundle)
{
    const auto info = HostFixture::getBundle().getChildFile ("Contents/Resources/moduleinfo.json");
    ASSERT_TRUE (info.existsAsFile());
    const auto json = juce::JSON::parse (info.loadFileAsString());
    EXPECT_EQ (json["Name"].toString(), "RYX");
    EXPECT_TRUE (info.loadFileAsString().contains ("ABCDEF019182FAEB4E4C564B5A525958"))   // component class ID
        << info.loadFileAsString();
}

TEST (Vst3Boundary, ParametersAndDefaultTexts)
{
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);

    // Kept in parameter order, since the loop below compares by index. A new parameter needs its
    // entry at the matching place, and the counts 14 and 15 here and the index ranges in the later
    // tests change with it.
    const std::pair<const char*, const char*> expected[] = {
        { "Bypass", "Off" }, { "Input", "0.00" }, { "Output", "0.00" }, { "RYX Drive", "18.0 dB" },
        { "RYX Frequency", "1.00 kHz" }, { "RYX Amount", "50 %" }, { "Limiter Mode", "Off" },
        { "Channel Mode (ignored in mono)", "Stereo" }, { "HPF", "10.0000000" }, { "LPF", "20000.0000000" },
        { "Filters Placement", "Pre Pedal" }, { "Phase Flip", "Off" }, { "Delay (ms)", "0.00" },
        { "Global Mix", "100.00" },
    };

    // The 14 parameters plus the wrapper's own bypass.
    ASSERT_EQ (instance->getParameters().size(), 15);

    for (int i = 0; i < 14; ++i)
    {
        auto* p = instance->getParameters()[i];
        EXPECT_EQ (p->getName (1024), expected[i].first) << i;
        EXPECT_EQ (p->getCurrentValueAsText(), expected[i].second) << expected[i].first;
        EXPECT_TRUE (p->isAutomatable());
    }

    EXPECT_EQ (instance->getParameters()[14]->getName (1024), "Bypass");
    EXPECT_NE (instance->getBypassParameter(), nullptr);
}

TEST (Vst3Boundary, AcceptsOnlyMatchingMonoOrStereo)
{
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    // loadRyxPlugin returns a prepared instance, so its resources are released before the layout
    // is changed.
    instance->releaseResources();

    using Set = juce::AudioChannelSet;
    EXPECT_FALSE (setLayout (*instance, Set::mono(), Set::stereo()));
    EXPECT_FALSE (setLayout (*instance, Set::stereo(), Set::mono()));
    EXPECT_FALSE (setLayout (*instance, Set::createLCR(), Set::createLCR()));
    EXPECT_TRUE (setLayout (*instance, Set::mono(), Set::mono()));
    EXPECT_TRUE (setLayout (*instance, Set::stereo(), Set::stereo()));
}

TEST (Vst3Boundary, ProcessesMonoAndStereoCleanlyOverRatesAndBlockSizes)
{
    for (const auto channels : { 1, 2 })
        for (const auto rate : { 44100.0, 48000.0, 96000.0 })
            for (const auto block : { 1, 250, 512, 4096 })
            {
                auto instance = HostFixture::loadRyxPlugin (rate, block);
                ASSERT_NE (instance, nullptr);
                instance->releaseResources();
                const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
                ASSERT_TRUE (setLayout (*instance, set, set));
                instance->prepareToPlay (rate, block);

                // At least 4 blocks, otherwise about 16384 samples in total: block size 1 gives
                // 16384 blocks, 250 gives 65, 512 gives 32 and 4096 gives 4.
                const auto check = HostFixture::processNoise (*instance, channels, block, juce::jmax (4, 16384 / block));
                EXPECT_EQ (check.nonFinite, 0) << channels << " ch " << rate << " Hz " << block;
                EXPECT_EQ (check.subnormal, 0) << channels << " ch " << rate << " Hz " << block;
                // Pure silence would pass both checks above; the peak shows that sound came
                // through.
                EXPECT_GT (check.peak, 0.05f);

                // Again after a release / prepare cycle.
                instance->releaseResources();
                instance->prepareToPlay (rate, block);
                EXPECT_EQ (HostFixture::processNoise (*instance, channels, block, 4).nonFinite, 0);
            }
}

TEST (Vst3Boundary, HostStateRoundTripsParameterValues)
{
    auto first = HostFixture::loadRyxPlugin();
    ASSERT_NE (first, nullptr);

    for (int i = 1; i < 14; ++i)   // everything but the bypass, each well away from its default
    {
        auto* p = first->getParameters()[i];
        // Defaults below 0.5 move up, to 0.74 at index 1 and 0.86 at 13; the others move down, to
        // 0.26 and 0.14. The index term keeps neighbours apart, so values restored to the wrong
        // parameter are easier to notice.
        p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 0.73f + 0.01f * (float) i : 0.27f - 0.01f * (float) i);
    }

    juce::MemoryBlock state;
    first->getStateInformation (state);
    EXPECT_GT (state.getSize(), 0u);

    auto second = HostFixture::loadRyxPlugin();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());

    for (int i = 1; i < 14; ++i)
    {
        // The stored values are the snapped plain values, so the texts match exactly.
        auto* p = second->getParameters()[i];
        EXPECT_EQ (p->getCurrentValueAsText(), first->getParameters()[i]->getCurrentValueAsText()) << p->getName (100);
        // Guards the comparison above: if neither the setting nor the restore had any effect, both
        // instances would show the same default texts.
        EXPECT_NE (p->getCurrentValueAsText(), p->getText (p->getDefaultValue(), 1024)) << p->getName (100);
    }
}

TEST (Vst3Boundary, ParametersSetFromAnotherThreadWhileProcessing)
{
    auto instance = HostFixture::loadRyxPlugin (48000.0, 256);
    ASSERT_NE (instance, nullptr);

    std::atomic<bool> done { false };
    // The thread uses the instance and the flag by reference, so it has to be joined before either
    // goes out of scope. An ASSERT that returned between here and the join would destroy a
    // joinable std::thread, which terminates the process.
    std::thread automation ([&]
    {
        std::mt19937 rng (3);
        std::uniform_real_distribution<float> dist (0.0f, 1.0f);
        // The index 1 + i % 13 cycles through 1 to 13 and touches neither bypass: i = 12 gives 13,
        // i = 13 gives 1 again.
        for (int i = 0; i < 2000 && ! done; ++i)
            instance->getParameters()[1 + i % 13]->setValueNotifyingHost (dist (rng));
    });

    const auto check = HostFixture::processNoise (*instance, 2, 256, 400);
    // Stops the automation early if the 400 blocks finish first.
    done = true;
    automation.join();
    EXPECT_EQ (check.nonFinite, 0);
}
