/*
 * Tests the pedal's sound path at three levels: the rules and targets of PedalChain, its filters
 * and delay line against their JUCE counterparts, and the whole RyxAudioProcessor fed with noise
 * or impulses. Many tests run two instances on the same input and compare the results, often bit
 * for bit, so even a reordered float operation can fail them. Parameters set before prepare are in
 * force from the first sample, while those set afterwards ramp, and several tests depend on that
 * order.
 */
#include "AllocationGuard.h"
#include "ProcessorFixture.h"

#include "processor/ParameterIds.h"

#include <cmath>
#include <iostream>

namespace Ids = ParameterIds;

namespace
{
// Returns the largest difference in one channel over the samples from..to - 1; a negative to means
// up to the end of a. A result of exactly 0 is used as proof of equal samples, so b must have at
// least the same range.
float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel,
                        int from = 0, int to = -1)
{
    float worst = 0.0f;
    const auto end = to < 0 ? a.getNumSamples() : to;

    for (int i = from; i < end; ++i)
        worst = std::max (worst, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return worst;
}

bool allFinite (const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (c, i)))
                return false;

    return true;
}
}

TEST (PedalChainRules, RampLengths)
{
    const auto r44 = PedalChain::rampLengthsFor (44100.0);
    EXPECT_EQ (r44.cutoffAndPlacement, 882);
    // One sample shorter than the 882 of the cutoffs, although both are about 20 ms. The bypass
    // test below starts its exact comparison at this length.
    EXPECT_EQ (r44.gainsMixBypassDriveFrequencyAmount, 881);
    EXPECT_EQ (r44.wetSign, 2205);
    EXPECT_EQ (r44.delay, 1014);

    const auto r48 = PedalChain::rampLengthsFor (48000.0);
    EXPECT_EQ (r48.cutoffAndPlacement, 960);
    EXPECT_EQ (r48.wetSign, 2400);
}

TEST (PedalChainRules, BandPassQFollowsDrive)
{
    // Q is 0.4 up to 12 dB of drive and 1.0 from 24 dB, with a straight line between: 18 dB gives
    // 0.4 + 6 * 0.05 = 0.7.
    const std::pair<float, float> cases[] = { { 0.0f, 0.4f }, { 12.0f, 0.4f }, { 18.0f, 0.7f },
                                              { 24.0f, 1.0f }, { 30.0f, 1.0f }, { 36.0f, 1.0f } };
    for (const auto& [drive, q] : cases)
        EXPECT_FLOAT_EQ (PedalChain::bandPassQForDrive (drive), q) << drive;
}

TEST (PedalChainRules, SampleRateRule)
{
    // 8000 Hz is the lowest rate that is kept; anything below it, zero and NaN included, becomes
    // 44100.
    EXPECT_DOUBLE_EQ (sanitiseSampleRate (8000.0), 8000.0);
    EXPECT_DOUBLE_EQ (sanitiseSampleRate (7999.0), 44100.0);
    EXPECT_DOUBLE_EQ (sanitiseSampleRate (std::nan ("")), 44100.0);
    EXPECT_DOUBLE_EQ (sanitiseSampleRate (0.0), 44100.0);
    EXPECT_DOUBLE_EQ (sanitiseSampleRate (96000.0), 96000.0);
}

TEST (PedalChainRules, TargetsFromMissingAndBadValues)
{
    // Value initialisation leaves null pointers here, so this read has to come up with the default
    // of each parameter.
    RawParameterValues raw {};
    auto t = readPedalTargets (raw, 48000.0);
    EXPECT_FLOAT_EQ (t.driveDb, 18.0f);
    EXPECT_FLOAT_EQ (t.frequencyHz, 1000.0f);
    EXPECT_FLOAT_EQ (t.lowPassHz, 20000.0f);
    // The target is the reverse of the parameter: 1 means that the pedal is heard, 0 that it is
    // bypassed.
    EXPECT_FLOAT_EQ (t.bypass, 1.0f);

    std::array<std::atomic<float>, ParameterTable::numParameters> values;
    for (size_t i = 0; i < values.size(); ++i)
    {
        values[i] = std::nanf ("");
        // raw only points at the atomics, so the values written below are seen by the next read,
        // and the array has to outlive it.
        raw[i] = &values[i];
    }
    using ParameterTable::rawIndexOf;
    values[rawIndexOf (Ids::lpfHz)] = 30000.0f;      // above 0.49 fs
    values[rawIndexOf (Ids::hpfHz)] = 1.0f;          // below 10
    values[rawIndexOf (Ids::limiterButton)] = 7.4f;  // above the last index
    values[rawIndexOf (Ids::channelMode)] = -3.0f;

    t = readPedalTargets (raw, 48000.0);
    EXPECT_FLOAT_EQ (t.inputGain, 1.0f);
    EXPECT_FLOAT_EQ (t.amount, 0.5f);
    // The upper limit follows the sample rate: 0.49 * 48000 is 23520 Hz, so 30000 is cut to that.
    EXPECT_FLOAT_EQ (t.lowPassHz, 0.49f * 48000.0f);
    EXPECT_FLOAT_EQ (t.highPassHz, 10.0f);
    // 7.4 is limited to the last index, 2, and the -3 of the channel mode ends up as stereo.
    EXPECT_EQ (t.limiterMode, 2);
    EXPECT_FALSE (t.dualMono);
    EXPECT_FLOAT_EQ (t.bypass, 1.0f);    // NaN bypass counts as off
    EXPECT_FLOAT_EQ (t.wetSign, 1.0f);
}

TEST (PedalChainRules, LanePathsFallBackToOnesThatRun)
{
    PedalChain chain;

    for (const auto path : { LanePath::scalar, LanePath::vector128, LanePath::avx2 })
    {
        chain.setLanePath (path);
        EXPECT_TRUE (CpuFeatures::canRun (chain.getLanePath())) << (int) path;
        // The setter takes a request: a path that this processor cannot run is replaced by the
        // fastest one that it can.
        EXPECT_EQ (chain.getLanePath(), CpuFeatures::canRun (path) ? path : CpuFeatures::fastestPath()) << (int) path;
    }

    EXPECT_TRUE (CpuFeatures::canRun (LanePath::scalar));
    EXPECT_TRUE (CpuFeatures::canRun (CpuFeatures::fastestPath()));
}

TEST (PedalChainRules, ConstantBlockPathEqualsPerSampleStepping)
{
    // On every lane path the processor has.
    for (const auto path : { LanePath::scalar, LanePath::vector128, LanePath::avx2 })
    {
        // Without this skip the chain would fall back to another path, and that one would be
        // tested twice under the wrong name.
        if (! CpuFeatures::canRun (path))
            continue;

        // Moves drive, cutoffs, delay and limiter away from their defaults so that these stages
        // take part in the comparison.
        PedalTargets targets;
        targets.driveDb = 27.0f;
        targets.frequencyHz = 700.0f;
        targets.amount = 0.8f;
        targets.highPassHz = 80.0f;
        targets.lowPassHz = 9000.0f;
        targets.delayMs = 1.3f;
        targets.limiterMode = 1;

        PedalChain fast, stepped;
        fast.setLanePath (path);
        stepped.setLanePath (path);
        fast.prepare (48000.0, 256, targets);
        stepped.prepare (48000.0, 256, targets);
        // The only difference between the two chains: this one steps its smoothers for every
        // sample even when they have arrived, while the other may treat a settled block as
        // constant.
        stepped.setAlwaysStepSmoothers (true);

        auto a = ProcessorFixture::noise (2, 4096, 0.9f);
        auto b = a;

        // The change at sample 1024 leaves 3072 samples, more than the 2400 of the longest ramp at
        // 48 kHz, the wet sign's. The run therefore covers settled, ramping and settled again.
        for (int start = 0; start < 4096; start += 256)
        {
            // A change half-way makes both ramp, then settle again.
            if (start == 1024)
            {
                targets.placement = 1.0f;
                targets.driveDb = 6.0f;
                targets.wetSign = -1.0f;
            }

            float* pa[] = { a.getWritePointer (0, start), a.getWritePointer (1, start) };
            float* pb[] = { b.getWritePointer (0, start), b.getWritePointer (1, start) };
            fast.process (pa, 2, 256, targets);
            stepped.process (pb, 2, 256, targets);
        }

        // If the ramps had not ended, the return to the constant path would not have been
        // compared.
        EXPECT_TRUE (fast.isSettled());
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 4096; ++i)
                ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << "path " << (int) path << ", channel " << c << " sample " << i;
    }
}

TEST (PedalChainRules, RecoversFromANonFiniteBlowUp)
{
    PedalTargets targets;
    PedalChain chain;
    chain.prepare (48000.0, 512, targets);

    auto bad = targets;
    // The chain was prepared with a finite gain, so infinity arrives as a new target in the middle
    // of running, and even that block must come out finite.
    bad.inputGain = std::numeric_limits<float>::infinity();

    auto buffer = ProcessorFixture::noise (2, 512);
    float* p[] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    chain.process (p, 2, 512, bad);
    EXPECT_TRUE (allFinite (buffer));

    // Back to sane targets: after the ramp the output is finite and carries signal again.
    float peak = 0.0f;
    for (int block = 0; block < 8; ++block)
    {
        auto next = ProcessorFixture::noise (2, 512, 0.5f, (unsigned) block + 7);
        float* q[] = { next.getWritePointer (0), next.getWritePointer (1) };
        chain.process (q, 2, 512, targets);
        ASSERT_TRUE (allFinite (next));
        // Overwritten for each block, so the check after the loop looks at the last block only:
        // the signal has to be back by then, 4096 samples later.
        peak = next.getMagnitude (0, 0, 512);
    }
    EXPECT_GT (peak, 0.01f);
}

//==============================================================================
class PedalProcessorTests : public ProcessorFixture {};

TEST_F (PedalProcessorTests, MonoEqualsStereoPerChannel)
{
    auto stereo = noise (2, 2048);
    // Both stereo channels and the mono buffer get the same samples, so all three outputs must
    // agree exactly.
    stereo.copyFrom (1, 0, stereo, 0, 0, 2048);
    juce::AudioBuffer<float> mono (1, 2048);
    mono.copyFrom (0, 0, stereo, 0, 0, 2048);

    prepare (48000.0, 512, 2);
    run (stereo, 512);

    RyxAudioProcessor other;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    // The layout has to be in place before prepareToPlay, which sets the processor up for it.
    ASSERT_TRUE (other.setBusesLayout (layout));
    other.prepareToPlay (48000.0, 512);
    for (int start = 0; start < 2048; start += 512)
    {
        // A buffer made from write pointers refers to the samples without copying them, so the
        // result lands in mono itself.
        juce::AudioBuffer<float> piece (mono.getArrayOfWritePointers(), 1, start, 512);
        other.processBlock (piece, midi);
    }

    EXPECT_EQ (maxAbsDifference (stereo, mono, 0), 0.0f);
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ (stereo.getSample (1, i), mono.getSample (0, i));
}

TEST_F (PedalProcessorTests, BypassAndMixZeroGiveTheExactInputAfterTheRamp)
{
    for (const auto* which : { Ids::bypassOn, Ids::globalMix })
    {
        RyxAudioProcessor p;
        p.prepareToPlay (44100.0, 512);
        auto* param = p.parameterState.getParameter (which);
        // Set after prepareToPlay so that the change ramps. The values are normalised: 1 switches
        // the bypass on, and 0 takes the mix to 0 %.
        param->setValueNotifyingHost (which == Ids::bypassOn ? 1.0f : 0.0f);

        const auto input = noise (2, 4096, 0.8f, 3);
        auto buffer = input;
        for (int start = 0; start < 4096; start += 512)
        {
            juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, start, 512);
            p.processBlock (piece, midi);
        }

        // The ramp is 881 samples; from there on the output is the input, bit for bit.
        EXPECT_GT (maxAbsDifference (buffer, input, 0, 0, 400), 0.0f) << which;
        // From here on not even a rounding error may remain, so the dry input must pass through
        // without extra arithmetic that changes it.
        EXPECT_EQ (maxAbsDifference (buffer, input, 0, 881), 0.0f) << which;
        EXPECT_EQ (maxAbsDifference (buffer, input, 1, 881), 0.0f) << which;
    }
}

TEST_F (PedalProcessorTests, AmountZeroGivesTheGainedInputUnfiltered)
{
    setPlain (Ids::ryxAmount, 0.0f);
    setPlain (Ids::inputGain, 6.0f);
    setPlain (Ids::outputGain, -3.0f);
    setPlain (Ids::hpfHz, 2000.0f);    // would change the dry part if it were filtered
    // Called after the values are set, so the gains hold from the first sample and the loop can
    // compare from 0.
    prepare (48000.0, 256);

    const auto input = noise (2, 1024, 0.3f);
    auto buffer = input;
    run (buffer, 256);

    // Decibels to factors: 6 dB is about 1.995 and -3 dB about 0.708. The comparison allows a few
    // units in the last place, since the gains may be multiplied in another order.
    const auto gin = std::pow (10.0f, 6.0f * 0.05f), gout = std::pow (10.0f, -3.0f * 0.05f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1024; ++i)
            ASSERT_FLOAT_EQ (buffer.getSample (c, i), input.getSample (c, i) * gin * gout) << i;
}

TEST_F (PedalProcessorTests, ThirdChannelAndMidiAreLeftAlone)
{
    prepare (48000.0, 256);
    auto buffer = noise (3, 256);
    const auto input = buffer;
    // The event is there to show that processBlock does not empty the MIDI buffer.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 3);
    processor.processBlock (buffer, midi);
    EXPECT_EQ (maxAbsDifference (buffer, input, 2), 0.0f);
    EXPECT_GT (maxAbsDifference (buffer, input, 0), 0.0f);
    EXPECT_EQ (midi.getNumEvents(), 1);
}

TEST_F (PedalProcessorTests, LongBlocksRunAsPreparedSizePieces)
{
    prepare (48000.0, 512);
    auto whole = noise (2, 2048);
    auto pieces = whole;
    // 2048 samples are four times the prepared size. The processor has to split them itself and
    // give the same samples as a host that sends four blocks of 512.
    processor.processBlock (whole, midi);
    const auto wholeLevel = processor.outputMeterLevel.load();

    RyxAudioProcessor other;
    other.prepareToPlay (48000.0, 512);
    for (int start = 0; start < 2048; start += 512)
    {
        juce::AudioBuffer<float> piece (pieces.getArrayOfWritePointers(), 2, start, 512);
        other.processBlock (piece, midi);
    }

    EXPECT_EQ (maxAbsDifference (whole, pieces, 0), 0.0f);
    EXPECT_EQ (maxAbsDifference (whole, pieces, 1), 0.0f);
    // Meters followed four blocks, not one long one.
    EXPECT_FLOAT_EQ (wholeLevel, other.outputMeterLevel.load());
}

TEST_F (PedalProcessorTests, NanInputIsProcessedAsZero)
{
    prepare (48000.0, 256);
    auto withNan = noise (2, 256);
    auto withZero = withNan;
    withNan.setSample (0, 100, std::nanf (""));
    // Infinity is treated like NaN. Either one, once inside a filter, would stay in its state and
    // spoil the samples after it, so the whole block is compared.
    withNan.setSample (1, 10, std::numeric_limits<float>::infinity());
    withZero.setSample (0, 100, 0.0f);
    withZero.setSample (1, 10, 0.0f);

    processor.processBlock (withNan, midi);

    RyxAudioProcessor other;
    other.prepareToPlay (48000.0, 256);
    other.processBlock (withZero, midi);

    EXPECT_EQ (maxAbsDifference (withNan, withZero, 0), 0.0f);
    EXPECT_EQ (maxAbsDifference (withNan, withZero, 1), 0.0f);
}

TEST_F (PedalProcessorTests, FullDelayIs288SamplesAt48k)
{
    setPlain (Ids::ryxAmount, 1.0f);
    prepare (48000.0, 512);
    // 6 ms, the longest delay the parameter allows, is 6 * 48 = 288 samples at this rate.
    EXPECT_EQ (processor.getPedalChain().getDelayCapacity(), 288);

    juce::AudioBuffer<float> impulse (1, 2048);
    impulse.clear();
    impulse.setSample (0, 0, 0.5f);

    auto undelayed = impulse;
    run (undelayed, 512);

    RyxAudioProcessor delayedProcessor;
    delayedProcessor.parameterState.getParameter (Ids::ryxAmount)->setValueNotifyingHost (1.0f);
    auto* delayParam = delayedProcessor.parameterState.getParameter (Ids::msDelayForPhase);
    // setValueNotifyingHost takes a normalised value, so the 6 ms are converted. It runs before
    // prepareToPlay, so the delay does not ramp up from 0.
    delayParam->setValueNotifyingHost (delayParam->convertTo0to1 (6.0f));
    delayedProcessor.prepareToPlay (48000.0, 512);
    EXPECT_FLOAT_EQ (delayedProcessor.getPedalChain().getDelaySamplesTarget(), 288.0f);

    auto delayed = impulse;
    for (int start = 0; start < 2048; start += 512)
    {
        juce::AudioBuffer<float> piece (delayed.getArrayOfWritePointers(), 1, start, 512);
        delayedProcessor.processBlock (piece, midi);
    }

    // Output minus the dry impulse is the wet path; delayed, it is the undelayed wet shifted.
    auto wet = [&impulse] (const juce::AudioBuffer<float>& b, int i) { return b.getSample (0, i) - impulse.getSample (0, i); };

    // Only the wet part is delayed. The dry impulse still leaves at sample 0, and nothing else may
    // be heard before sample 288.
    for (int i = 0; i < 288; ++i)
        ASSERT_EQ (wet (delayed, i), 0.0f) << i;
    // Near and not equal, because at i = 288 the undelayed wet value comes from subtracting the
    // impulse of 0.5, which rounds.
    for (int i = 288; i < 2048; ++i)
        ASSERT_NEAR (wet (delayed, i), wet (undelayed, i - 288), 1.0e-6f) << i;
    // The undelayed wet part starts at sample 0, so the shift found above is the full 288 and not
    // a comparison of silence.
    EXPECT_NE (wet (undelayed, 0), 0.0f);
}

TEST_F (PedalProcessorTests, PolarityInvertsOnlyTheWetPart)
{
    prepare (48000.0, 512);
    const auto input = noise (2, 1024, 0.2f);
    auto normal = input;
    run (normal, 512);

    RyxAudioProcessor flipped;
    flipped.parameterState.getParameter (Ids::wetPolarity)->setValueNotifyingHost (1.0f);
    flipped.prepareToPlay (48000.0, 512);
    auto inverted = input;
    for (int start = 0; start < 1024; start += 512)
    {
        juce::AudioBuffer<float> piece (inverted.getArrayOfWritePointers(), 2, start, 512);
        flipped.processBlock (piece, midi);
    }

    for (int i = 0; i < 1024; ++i)
    {
        const auto dry = input.getSample (0, i);
        // The output is dry plus wet. With the dry part taken away, the two runs must be mirror
        // images, apart from the rounding of the subtraction.
        ASSERT_NEAR (inverted.getSample (0, i) - dry, -(normal.getSample (0, i) - dry), 1.0e-6f) << i;
    }
}

TEST_F (PedalProcessorTests, LimiterHoldsTheCeiling)
{
    for (const auto mode : { 1.0f, 2.0f })
        for (const auto channelMode : { 0.0f, 1.0f })
        {
            RyxAudioProcessor p;
            auto set = [&p] (const char* id, float v)
            {
                auto* param = p.parameterState.getParameter (id);
                param->setValueNotifyingHost (param->convertTo0to1 (v));
            };
            set (Ids::limiterButton, mode);
            set (Ids::channelMode, channelMode);
            // Together with the input gain this pushes the signal far beyond the ceiling, so the
            // limiter has to work in each of the four combinations of modes.
            set (Ids::outputGain, 24.0f);
            set (Ids::inputGain, 12.0f);
            p.prepareToPlay (48000.0, 512);

            auto buffer = noise (2, 8192, 1.0f);
            for (int start = 0; start < 8192; start += 512)
            {
                juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, start, 512);
                p.processBlock (piece, midi);
            }

            EXPECT_LE (buffer.getMagnitude (0, 8192), OutputLimiter::ceiling) << mode << " " << channelMode;
            // Guards against passing with silence: the output has to come close to the ceiling as
            // well as stay under it.
            EXPECT_GT (buffer.getMagnitude (0, 8192), 0.9f);
        }
}

TEST_F (PedalProcessorTests, LimiterOffLetsLoudSamplesThrough)
{
    // With an amount of 0 only the dry path is heard, so the 1.5 can be expected back unchanged;
    // the limiter is off by default.
    setPlain (Ids::ryxAmount, 0.0f);
    prepare (48000.0, 64);
    juce::AudioBuffer<float> buffer (1, 64);
    buffer.clear();
    buffer.setSample (0, 5, 1.5f);
    juce::AudioBuffer<float> stereo (2, 64);
    stereo.clear();
    stereo.copyFrom (0, 0, buffer, 0, 0, 64);
    processor.processBlock (stereo, midi);
    EXPECT_FLOAT_EQ (stereo.getSample (0, 5), 1.5f);
}

TEST_F (PedalProcessorTests, EveryRateAndBlockSizeGivesFiniteOutput)
{
    // 8000 Hz is kept by prepare and must be used by the block as well.
    for (const auto rate : { 8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto block : { 1, 250, 512, 4096 })
        {
            RyxAudioProcessor p;
            // Stores rate and block size in the base class, where getSampleRate finds them, as a
            // host wrapper does before it prepares the processor.
            p.setRateAndBufferSizeDetails (rate, block);
            p.prepareToPlay (rate, block);
            EXPECT_DOUBLE_EQ (p.getPreparedSampleRate(), rate);
            auto buffer = noise (2, 8192, 1.0f);
            for (int start = 0; start < 8192; start += block)
            {
                // The last piece may be shorter: with blocks of 250 it has the 192 samples left
                // after 32 full ones.
                juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, start, juce::jmin (block, 8192 - start));
                p.processBlock (piece, midi);
            }
            ASSERT_TRUE (allFinite (buffer)) << rate << " " << block;
            EXPECT_GT (buffer.getMagnitude (0, 8192), 0.01f) << rate << " " << block;
        }
}

TEST_F (PedalProcessorTests, ProcessBlockAllocatesNothing)
{
    prepare (48000.0, 512);
    auto buffer = noise (2, 2048);

    {
        // The guard counts only while it is in scope. The buffer is made before it, and the scope
        // ends before the parameters are set, so only processBlock is measured.
        ScopedAllocationGuard guard;
        processor.processBlock (buffer, midi);   // settled, and split into pieces
        EXPECT_EQ (guard.getCount(), 0u);
    }

    // Every parameter ramping.
    setPlain (Ids::ryxDriveDb, 3.0f);
    setPlain (Ids::ryxFreq, 3000.0f);
    setPlain (Ids::hpfHz, 300.0f);
    setPlain (Ids::lpfHz, 5000.0f);
    setPlain (Ids::filterButton, 1.0f);
    setPlain (Ids::msDelayForPhase, 3.0f);
    setPlain (Ids::wetPolarity, 1.0f);
    setPlain (Ids::limiterButton, 2.0f);
    setPlain (Ids::channelMode, 1.0f);

    // The setters above ran without a guard. Their new targets are picked up by this block, so the
    // ramps start under the guard's eye.
    ScopedAllocationGuard guard;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (guard.getCount(), 0u);
}

TEST (AllocationGuardSelfTest, CountsAnAllocation)
{
    ScopedAllocationGuard guard;
    auto v = std::make_unique<std::vector<int>> (100);
    // One allocation for the vector object and one for its 100 ints. Without this check, a guard
    // that counted nothing would let the test above pass.
    EXPECT_GE (guard.getCount(), 2u);
}

TEST (BiquadFilterTests, MatchesTheFrameworkFilterBitForBit)
{
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    const Coefficients::Ptr designs[] = {
        Coefficients::makeHighPass (48000.0, 20.0f, 0.7f),
        Coefficients::makePeakFilter (44100.0, 2500.0f, 0.5f, 1.0f),
        Coefficients::makeBandPass (96000.0, 700.0f, 0.4f),
        Coefficients::makeHighShelf (48000.0, 900.0f, 0.707f, 2.0f),
    };

    for (const auto& design : designs)
    {
        juce::dsp::IIR::Filter<float> reference (design);
        // Both filters must start from an empty state, or the first samples would already differ.
        reference.reset();
        BiquadFilter ours;
        ours.coefficients = design;
        ours.reset();

        const auto input = ProcessorFixture::noise (1, 4096);
        for (int i = 0; i < 4096; ++i)
        {
            const auto x = input.getSample (0, i);
            ASSERT_EQ (ours.processSample (x), reference.processSample (x)) << i;
        }
    }
}

TEST (BiquadFilterTests, SectionsFoundNeutralPassTheirInputBitForBit)
{
    // The chain skips sections found neutral. Gain-1 shelves and peaks often are (not always:
    // the normalisation may leave b0 an ulp off 1); whichever are found must give back their
    // input exactly, also where a shelf's denominator is smallest (a low sine). A gain of 2 and
    // the high-pass are never neutral.
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    int found = 0;

    auto input = ProcessorFixture::noise (2, 8192, 30.0f);
    // The second channel becomes a slow sine, 0.003 radians per sample: about 3.8 Hz at 8 kHz and
    // 92 Hz at 192 kHz, below the corners of all the shelves.
    for (int i = 0; i < 8192; ++i)
        input.setSample (1, i, std::sin ((float) i * 0.003f));

    for (const auto rate : { 8000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        // The flag says whether a design may be found neutral. It does not demand it, as rounding
        // decides that for each rate.
        const std::pair<Coefficients::Ptr, bool> designs[] = {
            { Coefficients::makePeakFilter (rate, 2500.0f, 0.5f, 1.0f), true },
            { Coefficients::makeLowShelf (rate, 220.0f, 0.707f, 1.0f), true },
            { Coefficients::makeLowShelf (rate, 300.0f, 0.707f, 1.0f), true },
            { Coefficients::makeHighShelf (rate, 900.0f, 0.707f, 1.0f), true },
            { Coefficients::makeHighShelf (rate, 900.0f, 0.707f, 2.0f), false },
            { Coefficients::makeHighPass (rate, 20.0f, 0.7f), false },
        };

        for (const auto& [design, mayBeNeutral] : designs)
        {
            if (! BiquadFilter::isNeutral (design->getRawCoefficients()))
                continue;

            ASSERT_TRUE (mayBeNeutral) << rate;
            ++found;

            for (int c = 0; c < 2; ++c)
            {
                // A new filter for each channel, so the sine does not start with state left behind
                // by the noise.
                BiquadFilter f;
                f.coefficients = design;
                f.reset();

                for (int i = 0; i < 8192; ++i)
                    ASSERT_EQ (f.processSample (input.getSample (c, i)), input.getSample (c, i)) << rate << " " << i;
            }
        }
    }

    std::cout << "[ neutral stages ] " << found << " of 20 gain-1 designs found neutral" << std::endl;
    // Four gain-1 designs at five rates make 20. More than half must be found, or the loop would
    // have compared next to nothing and still passed.
    EXPECT_GT (found, 10);
}

TEST (UnpreparedProcessor, PassesDryWithNonFiniteSamplesZeroed)
{
    RyxAudioProcessor p;
    juce::MidiBuffer midi;
    auto buffer = ProcessorFixture::noise (2, 64);
    buffer.setSample (0, 3, std::nanf (""));
    // Copied after the NaN was set, so sample 3 holds NaN here and is left out of the comparison:
    // NaN equals nothing.
    const auto input = buffer;
    p.processBlock (buffer, midi);

    EXPECT_EQ (buffer.getSample (0, 3), 0.0f);
    for (int i = 0; i < 64; ++i)
        if (i != 3)
            ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, i));
    // The output meter works even though prepareToPlay was not called.
    EXPECT_GT (p.outputMeterLevel.load(), 0.0f);
}

TEST (TptFilterTests, MatchesTheFrameworkFilterBitForBit)
{
    using Reference = juce::dsp::StateVariableTPTFilter<float>;

    for (const auto type : { TptFilter::Type::highpass, TptFilter::Type::lowpass })
    {
        Reference reference;
        reference.prepare ({ 48000.0, 512, 2 });
        reference.setType (type == TptFilter::Type::highpass ? juce::dsp::StateVariableTPTFilterType::highpass
                                                             : juce::dsp::StateVariableTPTFilterType::lowpass);
        // 1 / sqrt (2) is the Butterworth value, which gives no peak at the cutoff.
        reference.setResonance (1.0f / std::sqrt (2.0f));

        TptFilter ours;
        ours.prepare (48000.0);
        ours.setType (type);
        ours.setResonance (1.0f / std::sqrt (2.0f));

        const auto input = ProcessorFixture::noise (2, 2048);
        for (int i = 0; i < 2048; ++i)
        {
            // A cutoff that moves every sample, as during a ramp.
            const auto cutoff = 20.0f + 10.0f * (float) i;
            // Runs from 20 Hz to 20490 Hz, below the 24 kHz limit at this rate. The cutoff is set
            // once per sample, before the channels, which share it but keep their own state.
            reference.setCutoffFrequency (cutoff);
            ours.setCutoffFrequency (cutoff);

            for (int c = 0; c < 2; ++c)
                ASSERT_EQ (ours.processSample (c, input.getSample (c, i)),
                           reference.processSample (c, input.getSample (c, i))) << i;
        }
    }
}

namespace
{
    /** The framework's linear delay line with the wet delay's capacity, as the reference. */
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> frameworkDelayLine()
    {
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line;
        line.setMaximumDelayInSamples (296);
        line.prepare ({ 48000.0, 512, 2 });
        line.reset();
        return line;
    }
}

TEST (WetDelayLineTests, BatchesGiveTheFrameworksSamples)
{
    // Batches of the chain's sizes pushed whole, then read with a delay that holds, ramps
    // (its whole part changing inside a batch) and sits at the capacity.
    auto reference = frameworkDelayLine();

    WetDelayLine ours;
    ours.setMaximumDelayInSamples (296, PedalBatch::maxSize);

    const auto input = ProcessorFixture::noise (2, 8192);
    int start = 0, batch = 0;

    for (const auto size : { 256, 1, 200, 256, 64, 255, 256, 17, 256 })
    {
        // batch counts from 1 once this line has run. Odd batches hold one delay, 41.25 for the
        // first two of them and the capacity of 296 after that; even batches ramp.
        const auto rampBatch = batch++ % 2 == 1;
        float delays[PedalBatch::maxSize], out[PedalBatch::maxSize];

        for (int i = 0; i < size; ++i)
            delays[i] = rampBatch ? 3.0f + 0.37f * (float) i : (batch < 5 ? 41.25f : 296.0f);

        for (int c = 0; c < 2; ++c)
        {
            // The whole batch is written before the first sample is read, so each delay has to be
            // counted from its own sample and not from the newest one.
            ours.push (c, input.getReadPointer (c, start), size);

            // Covers both forms of read: one delay per sample for a ramp, a single delay for a
            // batch that holds.
            if (rampBatch)
                ours.read (c, out, size, delays);
            else
                ours.read (c, out, size, delays[0]);

            for (int i = 0; i < size; ++i)
            {
                // The reference pushes and pops sample by sample, which defines what the batch has
                // to give.
                reference.pushSample (c, input.getSample (c, start + i));
                ASSERT_EQ (out[i], reference.popSample (c, delays[i])) << "batch " << batch << ", sample " << i;
            }
        }

        start += size;
    }
}

TEST (WetDelayLineTests, MatchesTheFrameworkDelayLineBitForBit)
{
    auto reference = frameworkDelayLine();

    WetDelayLine ours;
    ours.setMaximumDelayInSamples (296);

    const auto input = ProcessorFixture::noise (2, 4096);
    for (int i = 0; i < 4096; ++i)
    {
        // Whole, fractional, moving and kept delays, up to the capacity.
        const auto delay = i < 1000 ? 288.0f : i < 2000 ? 0.37f * (float) (i - 1000) * 0.3f : i < 3000 ? -1.0f : 17.25f;

        // The -1 keeps the delay of the last call: 0.37 * 999 * 0.3, about 110.9 samples, holds
        // from 2000 to 2999.
        for (int c = 0; c < 2; ++c)
        {
            reference.pushSample (c, input.getSample (c, i));
            ours.pushSample (c, input.getSample (c, i));
            // Popping follows the push, so a delay of 0, reached at i = 1000, gives back the
            // sample just pushed.
            ASSERT_EQ (ours.popSample (c, delay), reference.popSample (c, delay)) << i;
        }
    }
}
