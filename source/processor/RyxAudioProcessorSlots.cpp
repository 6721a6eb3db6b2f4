// Minimal slot operations; the full A/B slot behaviour replaces this file.
#include "RyxAudioProcessor.h"

void RyxAudioProcessor::captureStateBlob (juce::MemoryBlock& out)
{
    out.reset();

    if (auto xml = parameterState.copyState().createXml())
        copyXmlToBinary (*xml, out);
}

void RyxAudioProcessor::switchToStateA() {}
void RyxAudioProcessor::switchToStateB() {}
bool RyxAudioProcessor::copySlot (int, int) { return false; }
bool RyxAudioProcessor::resetSlotToDefault (int) { return false; }
bool RyxAudioProcessor::getSlotBlob (int, juce::MemoryBlock&) const { return false; }
bool RyxAudioProcessor::getSlotState (int, juce::ValueTree&) const { return false; }
bool RyxAudioProcessor::storeSlotBlob (int, const juce::MemoryBlock&) { return false; }
void RyxAudioProcessor::setSlotMeta (int, const juce::String&, bool, bool, const std::vector<float>&) {}
bool RyxAudioProcessor::isValidStateBlob (const juce::MemoryBlock&) const { return false; }
bool RyxAudioProcessor::applyStateBlob (const juce::MemoryBlock&) { return false; }
void RyxAudioProcessor::getSlotPresetNames (juce::String& a, juce::String& b) const
{
    const juce::SpinLock::ScopedLockType lock (presetNameLock);
    a = slotPresetNames[0];
    b = slotPresetNames[1];
}
void RyxAudioProcessor::setSlotPresetNames (const juce::String& a, const juce::String& b)
{
    const juce::SpinLock::ScopedLockType lock (presetNameLock);
    slotPresetNames = { a, b };
}
void RyxAudioProcessor::setSlotPresetName (int slot, const juce::String& name)
{
    const juce::SpinLock::ScopedLockType lock (presetNameLock);
    slotPresetNames[(size_t) juce::jlimit (0, 1, slot)] = name;
}
void RyxAudioProcessor::captureSlotBaseline (int) {}
void RyxAudioProcessor::updateSlotDirty (int) {}
void RyxAudioProcessor::parameterChanged (const juce::String&, float) {}
