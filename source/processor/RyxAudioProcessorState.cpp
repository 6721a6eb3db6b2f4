// Minimal host state: the live parameter tree only; the full state chunk replaces this file.
#include "RyxAudioProcessor.h"

void RyxAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    captureStateBlob (destData);
}

void RyxAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->hasTagName (parameterState.state.getType()))
            parameterState.replaceState (juce::ValueTree::fromXml (*xml));
}
