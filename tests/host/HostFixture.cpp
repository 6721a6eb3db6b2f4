/*
 * Finds the bundle, scans it and creates an instance from the scan: loadRyxPlugin calls
 * describePlugin, which calls getBundle. A failed step records a test failure and returns an empty
 * result without throwing, so callers still have to check the pointer.
 */
#include "HostFixture.h"

namespace HostFixture
{
juce::File getBundle()
{
    // The variable is read on each call and wins over the compiled-in path.
    if (auto* fromEnvironment = std::getenv ("RYX_VST3"))
        return juce::File (fromEnvironment);

    return juce::File (RYX_VST3_BUNDLE);
}

juce::PluginDescription describePlugin()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, getBundle().getFullPathName());

    if (found.isEmpty())
    {
        ADD_FAILURE() << "no plug-in found in " << getBundle().getFullPathName();
        return {};
    }

    return *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> loadRyxPlugin (double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (describePlugin(), sampleRate, blockSize, error);

    if (instance == nullptr)
    {
        ADD_FAILURE() << "could not load RYX.vst3: " << error;
        return {};
    }

    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
    return instance;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
{
    // The first match wins: for "Bypass", which two parameters share, that is the one at index 0.
    for (auto* p : instance.getParameters())
        if (p->getName (1024) == name)
            return p;

    return nullptr;
}
}
