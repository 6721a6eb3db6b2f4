/*
 * Hosts the plug-in for tests: loads it through Vst3Loading, runs audio through it, and takes its
 * saved state apart and puts it together again. That state is nested: the host's XML holds the
 * component state as text, this decodes to the plug-in's own XML chunk, and each slot in the chunk
 * holds one more encoded tree. To change a stored value, take savedChunk, edit it with
 * setSlotValue, turn it into bytes with chunkBytes and hand those to restoreChunk.
 */
#include "HostFixture.h"

#include <cmath>
#include <random>

namespace HostFixture
{
juce::File getBundle()
{
    return Vst3Loading::ryxBundle();
}

// A failure is reported without ending the test, and the caller still gets a description, filled
// only as far as the scan came.
juce::PluginDescription describePlugin()
{
    juce::PluginDescription description;
    juce::String error;

    if (! Vst3Loading::describe (getBundle(), description, error))
        ADD_FAILURE() << error;

    return description;
}

// Returns null after reporting a failure, so callers must check the pointer before they use it.
std::unique_ptr<juce::AudioPluginInstance> loadRyxPlugin (double sampleRate, int blockSize)
{
    juce::String error;
    auto instance = Vst3Loading::load (getBundle(), sampleRate, blockSize, error);

    if (instance == nullptr)
        ADD_FAILURE() << "could not load RYX.vst3: " << error;

    return instance;
}

bool setLayout (juce::AudioPluginInstance& instance, const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return instance.setBusesLayout (layout);
}

void processSilentBlock (juce::AudioPluginInstance& instance)
{
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    instance.processBlock (buffer, midi);
}

OutputCheck processNoise (juce::AudioPluginInstance& instance, int channels, int blockSize, int blocks)
{
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng (42);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    OutputCheck check;

    for (int b = 0; b < blocks; ++b)
    {
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, dist (rng));

        // The block is processed in place, so the loop above has to refill the buffer with noise
        // before each call.
        instance.processBlock (buffer, midi);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto v = buffer.getSample (c, i);
                check.nonFinite += std::isfinite (v) ? 0 : 1;
                check.subnormal += std::fpclassify (v) == FP_SUBNORMAL ? 1 : 0;
                // A NaN leaves the peak as it was, because std::max keeps its first argument when
                // the comparison is false; nonFinite is what shows it. An infinity does raise the
                // peak.
                check.peak = std::max (check.peak, std::abs (v));
            }
    }

    return check;
}

//==============================================================================
namespace
{
// Null when the bytes lack JUCE's header. The header also stores the text's length, so bytes after
// the XML, such as the trailer, do no harm.
std::unique_ptr<juce::XmlElement> xmlFromBinary (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

/** The parameter tree stored in a slot's text. */
std::unique_ptr<juce::XmlElement> slotTree (const juce::XmlElement& chunk, const char* slotTag)
{
    juce::MemoryBlock blob;

    if (auto* child = chunk.getChildByName (slotTag); child == nullptr || ! blob.fromBase64Encoding (child->getAllSubText()))
        return {};

    return xmlFromBinary (blob);
}
}

// Stays empty when the host's state cannot be read or has no component element; savedChunk then
// returns null.
juce::MemoryBlock savedComponentState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState, component;
    instance.getStateInformation (hostState);

    if (auto xml = xmlFromBinary (hostState))
        if (auto* child = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (child->getAllSubText());

    return component;
}

std::unique_ptr<juce::XmlElement> savedChunk (juce::AudioPluginInstance& instance)
{
    return xmlFromBinary (savedComponentState (instance));
}

juce::MemoryBlock chunkBytes (const juce::XmlElement& chunk)
{
    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (chunk, bytes);
    return bytes;
}

// Starts from the instance's current state and swaps only the component's text, so the rest of the
// host's state goes back unchanged.
void restoreChunk (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    auto xml = xmlFromBinary (hostState);
    auto* child = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;
    ASSERT_NE (child, nullptr) << "the host's state has no component state";

    // The old text has to go first: readers join all text below the element, so old and new would
    // run together.
    child->deleteAllChildElements();
    // This is MemoryBlock's own text form, a byte count and a dot before the characters. Standard
    // base64 would not read back.
    child->addTextElement (chunk.toBase64Encoding());

    const auto edited = chunkBytes (*xml);
    instance.setStateInformation (edited.getData(), (int) edited.getSize());
}

// Empty when the slot is missing or cannot be decoded. A repeated ID keeps its last value.
std::map<juce::String, double> slotValues (const juce::XmlElement& chunk, const char* slotTag)
{
    std::map<juce::String, double> values;

    if (auto tree = slotTree (chunk, slotTag))
        for (auto* param : tree->getChildWithTagNameIterator ("PARAM"))
            values[param->getStringAttribute ("id")] = param->getDoubleAttribute ("value");

    return values;
}

// A chunk without an "isStateA" attribute counts as having slot A live. If no chunk can be read,
// the map holds at most "bypassOn".
std::map<juce::String, double> heldValues (juce::AudioPluginInstance& instance)
{
    std::map<juce::String, double> values;

    if (const auto chunk = savedChunk (instance))
        values = slotValues (*chunk, chunk->getIntAttribute ("isStateA", 1) != 0 ? "STATE_A" : "STATE_B");

    // The plug-in's own "Bypass" comes first; the wrapper's, of the same name, last.
    if (auto* bypass = findParameter (instance, "Bypass"))
        values["bypassOn"] = bypass->getValue() > 0.5f ? 1.0 : 0.0;

    return values;
}

// Edits only the XML element in memory; the plug-in sees the value once the chunk is restored. A
// failed assertion ends this function but not its caller.
void setSlotValue (juce::XmlElement& chunk, const char* slotTag, const char* id, double value)
{
    auto tree = slotTree (chunk, slotTag);
    ASSERT_NE (tree, nullptr) << slotTag;
    auto* param = tree->getChildByAttribute ("id", id);
    ASSERT_NE (param, nullptr) << slotTag << " " << id;
    param->setAttribute ("value", value);

    // Cannot be null here, since slotTree has found the same element.
    auto* child = chunk.getChildByName (slotTag);
    child->deleteAllChildElements();
    child->addTextElement (chunkBytes (*tree).toBase64Encoding());
}
}
