/*
 * Finds a VST3 plug-in with JUCE's format class and brings it up ready to process. load() takes
 * the first description from describe(), creates the instance from it and prepares it, while error
 * text travels back through the caller's string.
 */
#include "Vst3Loading.h"

#include <cstdlib>

namespace Vst3Loading
{
juce::File ryxBundle()
{
    if (auto* fromEnvironment = std::getenv ("RYX_VST3"))
        return juce::File (fromEnvironment);

    return juce::File (RYX_VST3_BUNDLE);
}

bool describe (const juce::File& bundle, juce::PluginDescription& description, juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
    {
        error = "no plug-in found in " + bundle.getFullPathName();
        return false;
    }

    // Copied out because found owns the descriptions and deletes them on return.
    description = *found.getFirst();
    return true;
}

std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle, double sampleRate, int blockSize, juce::String& error)
{
    juce::PluginDescription description;

    if (! describe (bundle, description, error))
        return {};

    juce::VST3PluginFormat format;
    auto instance = format.createInstanceFromDescription (description, sampleRate, blockSize, error);

    if (instance != nullptr)
    {
        // Sets what getSampleRate() and getBlockSize() report before prepareToPlay runs with the
        // same values.
        instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);
    }

    return instance;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* p : instance.getParameters())
        if (p->getName (1024) == name)
            return p;

    return nullptr;
}
}
