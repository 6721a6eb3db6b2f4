/*
 * Gives each test a fresh processor, which prepare sets up with a bus layout, rate and block size
 * before run overwrites a buffer with its output. Seeded noise supplies repeatable input.
 */
#pragma once

#include <gtest/gtest.h>

#include "processor/RyxAudioProcessor.h"

#include <random>

/** A processor with helpers to set plain parameter values and run audio through it. */
class ProcessorFixture : public testing::Test
{
protected:
    RyxAudioProcessor processor;
    juce::MidiBuffer midi;

    void setPlain (const char* id, float plainValue)
    {
        auto* p = processor.parameterState.getParameter (id);
        /* A failed assertion leaves only this helper; the calling test carries on with the
           parameter unchanged. */
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    void prepare (double rate, int block, int channels = 2)
    {
        /* Any count other than 1 selects stereo. Layout and rate are set first so that
           prepareToPlay can read them. */
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        processor.setBusesLayout (layout);
        processor.setRateAndBufferSizeDetails (rate, block);
        processor.prepareToPlay (rate, block);
    }

    /** Runs the buffer through in blocks of the given size. */
    void run (juce::AudioBuffer<float>& buffer, int block)
    {
        for (int start = 0; start < buffer.getNumSamples(); start += block)
        {
            /* Refers to the caller's samples without copying. The last piece may be shorter: 1000
               samples in blocks of 512 give 512 and 488. The block size must be positive for the
               loop to advance. */
            juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                            juce::jmin (block, buffer.getNumSamples() - start));
            processor.processBlock (piece, midi);
        }
    }

public:
    static juce::AudioBuffer<float> noise (int channels, int samples, float amplitude = 0.5f, unsigned seed = 1)
    {
        juce::AudioBuffer<float> b (channels, samples);
        /* One generator fills the channels in turn, so they differ, yet equal arguments repeat the
           same buffer. */
        std::mt19937 rng (seed);
        std::uniform_real_distribution<float> dist (-amplitude, amplitude);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                b.setSample (c, i, dist (rng));

        return b;
    }
};
