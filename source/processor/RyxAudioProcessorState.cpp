// The host state chunk "RYXStateV1": both slots with their names, flags and baselines, the live
// slot and the shortcut switch. bypassOn is not part of it.
#include "RyxAudioProcessor.h"

#include "CheckedXmlReader.h"
#include "NumberTexts.h"
#include "RyxIdentity.h"
#include "SlotTrees.h"
#include "StateChunkRules.h"

namespace
{
const juce::String stateTag ("RYXStateV1");
const juce::String defaultPresetName ("Factory/Default");

const char* flagText (bool value) noexcept
{
    return value ? "1" : "0";
}

/** A flag attribute: its integer value is not 0; the fallback when it is missing. */
bool readFlag (const juce::XmlElement& state, const char* name, bool fallback)
{
    return state.hasAttribute (name) ? NumberTexts::readsAsNonZeroInteger (state.getStringAttribute (name)) : fallback;
}

/** The text of the first child with this tag (any case), or an empty text when there is none. */
juce::String childText (const juce::XmlElement& parent, const juce::String& tag)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child->getAllSubText();

    return {};
}
}

//==============================================================================
juce::String RyxAudioProcessor::formatSlotBaseline (int slot) const
{
    StateChunkRules::Baseline values {};
    const auto stored = getSlotBaseline (slot);
    std::copy (stored.begin(), stored.end(), values.begin());
    return StateChunkRules::formatBaseline (values);
}

void RyxAudioProcessor::readSlotBaselineAttribute (int slot, const juce::XmlElement& state,
                                                   const juce::String& attributeName)
{
    const auto values = StateChunkRules::parseBaseline (state.getStringAttribute (attributeName));
    auto& baseline = slotBaselines[(size_t) juce::jlimit (0, 1, slot)];

    for (size_t i = 0; i < values.size(); ++i)
        baseline[i].store (values[i], std::memory_order_relaxed);
}

//==============================================================================
void RyxAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Hosts may save on a thread of their own: no switch may come between reading the live slot
    // and storing the capture into it.
    const juce::ScopedLock operation (slotOperationLock);
    juce::XmlElement state (stateTag);

    // Read once: the slot that is live now decides which snapshot the capture refreshes.
    const auto liveIsA = isStateA.load();
    const auto live = (size_t) (liveIsA ? 0 : 1);
    stateSaveReadLiveSlot();
    state.setAttribute ("isStateA", flagText (liveIsA));
    state.setAttribute ("uiShortcutsEnabled", flagText (uiShortcutsEnabled.load()));

    juce::MemoryBlock captured;
    captureStateBlob (captured);

    std::array<juce::MemoryBlock, 2> blobs;
    {
        const juce::SpinLock::ScopedLockType lock (slotLock);

        // An empty capture must not wipe the live slot's stored snapshot.
        if (! captured.isEmpty())
            slotBlobs[live].swapWith (captured);
    }
    {
        const juce::SpinLock::ScopedLockType lock (slotLock);
        // Copy-constructed: assigning an empty MemoryBlock hands null pointers to memcpy.
        blobs[0] = juce::MemoryBlock (slotBlobs[0]);
        blobs[1] = juce::MemoryBlock (slotBlobs[1]);
    }

    juce::String nameA, nameB;
    getSlotPresetNames (nameA, nameB);
    state.setAttribute ("slotPresetA", nameA);
    state.setAttribute ("slotPresetB", nameB);

    state.setAttribute ("slotDirtyA", flagText (slotDirty[0].load()));
    state.setAttribute ("slotDirtyB", flagText (slotDirty[1].load()));
    state.setAttribute ("slotHasBaselineA", flagText (slotHasBaseline[0].load()));
    state.setAttribute ("slotHasBaselineB", flagText (slotHasBaseline[1].load()));
    state.setAttribute ("slotBaselineA01", formatSlotBaseline (0));
    state.setAttribute ("slotBaselineB01", formatSlotBaseline (1));

    state.createNewChildElement ("STATE_A")->addTextElement (blobs[0].toBase64Encoding());
    state.createNewChildElement ("STATE_B")->addTextElement (blobs[1].toBase64Encoding());

    state.setAttribute ("pluginVersion", RyxIdentity::versionString);

    copyXmlToBinary (state, destData);
}

void RyxAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Whatever the host hands over, nothing may propagate into it (an allocation failure while
    // decoding included); what was restored up to that point stays.
    try
    {
        restoreState (data, sizeInBytes);
    }
    catch (...)
    {
    }
}

void RyxAudioProcessor::restoreState (const void* data, int sizeInBytes)
{
    const juce::ScopedLock operation (slotOperationLock);

    if (data == nullptr || ! StateChunkRules::isAcceptableChunkSize (sizeInBytes))
        return;

    const auto state = CheckedXmlReader::readBinary (data, (size_t) sizeInBytes,
                                                     CheckedXmlReader::Rules::stateChunk()).element;

    if (state == nullptr || ! state->getTagName().equalsIgnoreCase (stateTag))
        return;

    setSlotPresetNames (state->getStringAttribute ("slotPresetA", defaultPresetName),
                        state->getStringAttribute ("slotPresetB", defaultPresetName));

    uiShortcutsEnabled = readFlag (*state, "uiShortcutsEnabled", true);

    slotDirty[0] = readFlag (*state, "slotDirtyA", false);
    slotDirty[1] = readFlag (*state, "slotDirtyB", false);
    slotHasBaseline[0] = readFlag (*state, "slotHasBaselineA", false);
    slotHasBaseline[1] = readFlag (*state, "slotHasBaselineB", false);

    readSlotBaselineAttribute (0, *state, "slotBaselineA01");
    readSlotBaselineAttribute (1, *state, "slotBaselineB01");

    std::array<juce::MemoryBlock, 2> blobs;
    StateChunkRules::decodeSlotBlobText (childText (*state, "STATE_A"), blobs[0]);
    StateChunkRules::decodeSlotBlobText (childText (*state, "STATE_B"), blobs[1]);

    for (auto& blob : blobs)
        SlotTrees::stripStateBlobMeta (blob);

    {
        const juce::SpinLock::ScopedLockType lock (slotLock);
        slotBlobs[0].swapWith (blobs[0]);
        slotBlobs[1].swapWith (blobs[1]);
    }

    const auto wanted = StateChunkRules::wantsSlotA (state->hasAttribute ("isStateA"),
                                                     state->getStringAttribute ("isStateA"))
                            ? 0 : 1;

    juce::MemoryBlock candidate;
    int applied = -1;

    for (const auto slot : { wanted, 1 - wanted })
    {
        {
            const juce::SpinLock::ScopedLockType lock (slotLock);
            candidate = juce::MemoryBlock (slotBlobs[(size_t) slot]);
        }

        if (applyStateBlob (candidate, slot))
        {
            applied = slot;
            break;
        }
    }

    if (applied < 0)
        return;

    markSlotLive (applied);
}
