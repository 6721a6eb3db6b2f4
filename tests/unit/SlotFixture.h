/*
 * Listens to the processor for change messages and counts them, so a test can change something,
 * deliver the messages and compare the number that came. SetUp registers the listener and TearDown
 * removes it again. The chunk helpers form a round trip: a saved host chunk can be unpacked to
 * XML, edited, packed again and restored. The blob helpers pack a tree or an element in the same
 * binary form, to be used as a slot snapshot.
 */
#pragma once

#include "ProcessorFixture.h"

#include "processor/ParameterIds.h"

/** A processor with helpers for the A/B slot and state-chunk tests: plain parameter values,
    counting change messages, saving and restoring the host chunk. */
class SlotFixture : public ProcessorFixture,
                    private juce::ChangeListener
{
protected:
    int changeMessages = 0;

    void SetUp() override
    {
        processor.addChangeListener (this);
        /* Anything still pending from before the test is delivered first and then forgotten, so
           counting starts at zero. */
        pumpMessages();
        changeMessages = 0;
    }

    void TearDown() override { processor.removeChangeListener (this); }

    float getPlain (const char* id) const
    {
        auto* p = processor.parameterState.getParameter (id);
        /* An unknown ID gives -12345, which makes the comparison in the test fail instead of
           crashing. */
        return p == nullptr ? -12345.0f : p->convertFrom0to1 (p->getValue());
    }

    /** Every parameter's plain value, keyed by ID. */
    std::map<juce::String, float> allPlainValues() const
    {
        std::map<juce::String, float> values;

        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[ranged->getParameterID()] = ranged->convertFrom0to1 (ranged->getValue());

        return values;
    }

    /** Delivers pending change messages; returns how many arrived. */
    int pumpMessages()
    {
        const auto before = changeMessages;
        /* Change messages are asynchronous and arrive only while the loop runs. Several sent
           before a delivery merge into one callback. */
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        return changeMessages - before;
    }

    juce::MemoryBlock save()
    {
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        return chunk;
    }

    void restore (const juce::MemoryBlock& chunk)
    {
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    }

    static std::unique_ptr<juce::XmlElement> chunkXml (const juce::MemoryBlock& chunk)
    {
        return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    }

    static juce::MemoryBlock chunkFrom (const juce::XmlElement& xml)
    {
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (xml, chunk);
        return chunk;
    }

    /** A snapshot of a tree. */
    static juce::MemoryBlock blobOf (const juce::ValueTree& tree)
    {
        juce::MemoryBlock blob;

        /* A tree that gives no XML, such as an invalid one, leaves the blob empty. */
        if (auto xml = tree.createXml())
            juce::AudioProcessor::copyXmlToBinary (*xml, blob);

        return blob;
    }

    static juce::MemoryBlock blobOf (const juce::XmlElement& xml)
    {
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (xml, blob);
        return blob;
    }

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changeMessages; }
};
