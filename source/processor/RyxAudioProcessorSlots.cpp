// A/B state slots: snapshots, switch, copy, reset, names, baselines and dirty tracking.
#include "RyxAudioProcessor.h"

#include "ParameterIds.h"
#include "SlotRules.h"
#include "SlotTrees.h"
#include "XmlText.h"

#include <algorithm>

namespace
{
// The header spells the same text out as the initial value of slotPresetNames, so a change here
// has to be made there too, or fresh slots and reset slots carry different names.
const juce::String defaultPresetName ("Factory/Default");

// Turns a slot number into an array index by clamping: -3 gives 0 and 7 gives 1. The arrays hold
// two entries, so the result can index them without a further range check.
size_t slotIndex (int slot) noexcept
{
    return (size_t) juce::jlimit (0, 1, slot);
}

juce::String cleanPresetName (const juce::String& name)
{
    // A name XML cannot carry would make every host chunk of this instance unreadable to our own
    // reader; it is checked before trimming, which misreads broken UTF-8.
    if (! XmlText::canCarry (name))
        return defaultPresetName;

    // "  Lead  " becomes "Lead", while a name of blanks only trims to nothing and falls back to
    // the default.
    const auto trimmed = name.trim();
    return trimmed.isEmpty() ? defaultPresetName : trimmed;
}
}

//==============================================================================
void RyxAudioProcessor::captureStateBlob (juce::MemoryBlock& out)
{
    captureLiveSnapshot (out);
}

void RyxAudioProcessor::captureLiveSnapshot (juce::MemoryBlock& out) const
{
    // copyState takes the tree's lock and only writes pending parameter values into the tree, so
    // a read-only caller may use it.
    auto copy = const_cast<juce::AudioProcessorValueTreeState&> (parameterState).copyState();
    SlotTrees::serialiseSnapshot (copy, out);
}

bool RyxAudioProcessor::isValidStateBlob (const juce::MemoryBlock& blob) const
{
    // The test is a full parse whose tree is thrown away, so a caller that needs the tree
    // afterwards does better to parse once itself, as storeSlotBlob does.
    return SlotTrees::parseSnapshot (blob, liveTreeType).isValid();
}

bool RyxAudioProcessor::applyStateBlob (const juce::MemoryBlock& blob)
{
    // A negative slot fails the test before the isStateA flip, so the live slot stays as it is.
    return applyStateBlob (blob, -1);
}

// Parsing comes first, so a rejected snapshot returns before the live tree or isStateA is touched.
// The notification still goes out, because the scope object's destructor sends it.
bool RyxAudioProcessor::applyStateBlob (const juce::MemoryBlock& blob, int slotToMakeLive)
{
    // Ends the load on every way out, also when an allocation throws.
    struct LoadScope
    {
        explicit LoadScope (RyxAudioProcessor& p) : owner (p)
        {
            // parameterChanged returns early while either flag is set, so the values written by
            // replaceState do not count as user edits and do not mark a slot dirty.
            owner.ignoreParameterChanges = true;
            owner.isLoadingState = true;
        }

        ~LoadScope() { owner.endStateLoad(); }

        RyxAudioProcessor& owner;
    };

    const LoadScope scope (*this);

    auto incoming = SlotTrees::parseSnapshot (blob, liveTreeType);

    if (! incoming.isValid())
        return false;

    // Taken before the replacement, since the current bypassOn can no longer be read from the live
    // tree once the incoming one is in place.
    const auto live = parameterState.copyState();
    SlotTrees::stripSlotMeta (incoming);
    SlotTrees::copyParamNode (live, incoming, ParameterIds::bypassOn);

    // replaceState takes the tree's lock; the listener calls it triggers see the loading flags.
    parameterState.replaceState (incoming);

    // Flipped while the flags still hold: automation that arrives once they drop marks the slot
    // that is live now, never the outgoing one.
    if (slotToMakeLive >= 0)
        isStateA = (slotToMakeLive == 0);

    return true;
}

// The flags drop before the hook and the notification, so whatever those two set off already sees
// the load as finished.
void RyxAudioProcessor::endStateLoad()
{
    ignoreParameterChanges = false;
    isLoadingState = false;
    loadingFlagsDropped();
    requestChangeNotification();
}

//==============================================================================
bool RyxAudioProcessor::storeSlotBlob (int slot, const juce::MemoryBlock& blob)
{
    // The lock is re-entrant, which copySlot and resetSlotToDefault rely on: both call this method
    // while already holding it.
    const juce::ScopedLock operation (slotOperationLock);
    const auto index = slotIndex (slot);
    auto tree = SlotTrees::parseSnapshot (blob, liveTreeType);

    if (! tree.isValid())
        return false;

    juce::MemoryBlock cleaned;

    if (! SlotTrees::serialiseSnapshot (tree, cleaned))
        return false;

    // The copy is made before taking the spin lock, so the lock only covers a swap.
    juce::MemoryBlock stored (cleaned);
    {
        const juce::SpinLock::ScopedLockType lock (slotLock);
        // After the swap the old bytes sit in stored, which is declared outside the braces, so
        // they are freed only once the spin lock has been released.
        slotBlobs[index].swapWith (stored);
    }

    // For the live slot the parameters have to follow the new snapshot. That path needs no
    // notification of its own, because the end of the load sends one.
    if ((int) index == getActiveSlot())
        return applyStateBlob (cleaned);

    requestChangeNotification();
    return true;
}

bool RyxAudioProcessor::getSlotBlob (int slot, juce::MemoryBlock& out) const
{
    const juce::ScopedLock operation (slotOperationLock);
    const auto index = slotIndex (slot);

    // Edits to the live slot go into the parameter tree and not into slotBlobs, so the stored copy
    // may be out of date and a fresh capture is taken instead.
    if ((int) index == getActiveSlot())
    {
        captureLiveSnapshot (out);
    }
    else
    {
        const juce::SpinLock::ScopedLockType lock (slotLock);
        // Copy-constructed: assigning an empty MemoryBlock hands null pointers to memcpy.
        out = juce::MemoryBlock (slotBlobs[index]);
    }

    // On false, out still holds whatever was read, so the caller has to go by the return value and
    // not by the size of the block.
    return isValidStateBlob (out);
}

bool RyxAudioProcessor::getSlotState (int slot, juce::ValueTree& out) const
{
    // Cleared first, so that both failure returns leave the caller with an invalid tree.
    out = {};
    juce::MemoryBlock blob;

    if (! getSlotBlob (slot, blob))
        return false;

    auto tree = SlotTrees::parseSnapshot (blob, liveTreeType);

    if (! tree.isValid())
        return false;

    SlotTrees::stripSlotMeta (tree);
    out = tree;
    return true;
}

//==============================================================================
void RyxAudioProcessor::switchToStateA()  { switchToSlot (0); }
void RyxAudioProcessor::switchToStateB()  { switchToSlot (1); }

void RyxAudioProcessor::switchToSlot (int target)
{
    // Taken before the live slot is tested, so two threads asking for a switch run one after the
    // other and the second decides by the result of the first.
    const juce::ScopedLock operation (slotOperationLock);

    if (getActiveSlot() == target)
        return;

    // The two indices add up to 1: switching to slot 1 saves the live tree into slot 0.
    const auto outgoing = (size_t) (1 - target);

    {
        // The one nesting of the class: slotLock first, the tree's lock (inside the capture)
        // second. Nothing takes them the other way round.
        const juce::SpinLock::ScopedLockType lock (slotLock);
        juce::MemoryBlock live;
        captureStateBlob (live);

        // An empty capture is dropped, so the outgoing slot keeps its previous snapshot and does
        // not lose its contents.
        if (! live.isEmpty())
            slotBlobs[outgoing].swapWith (live);
    }

    juce::MemoryBlock incoming;
    {
        // The bytes are copied out under the lock and applied after it is released, so the
        // listener calls set off by the load never run with slotLock held.
        const juce::SpinLock::ScopedLockType lock (slotLock);
        incoming = juce::MemoryBlock (slotBlobs[(size_t) target]);
    }

    // On failure isStateA has not been flipped, so the outgoing slot stays live with its values
    // unchanged.
    if (! applyStateBlob (incoming, target))
        return;

    markSlotLive (target);
}

// Must run after the snapshot has been applied, because both the baseline and the dirty test read
// the live parameters. A slot without a baseline takes one from the values just loaded and so
// starts clean; one that has a baseline is compared with it.
void RyxAudioProcessor::markSlotLive (int slot)
{
    if (! slotHasBaseline[(size_t) slot].load())
        captureSlotBaseline (slot);

    updateSlotDirty (slot);
    dirtySuppressUntilMs.store (0, std::memory_order_release);
    requestChangeNotification();
}

bool RyxAudioProcessor::copySlot (int from, int to)
{
    const juce::ScopedLock operation (slotOperationLock);
    const auto source = slotIndex (from);
    const auto target = slotIndex (to);

    if (source == target)
        return true;

    juce::MemoryBlock blob;

    if (! getSlotBlob ((int) source, blob))
        return false;

    const auto baseline = getSlotBaseline ((int) source);
    juce::String names[2];
    getSlotPresetNames (names[0], names[1]);
    const auto name = names[source].trim();
    const auto dirty = slotDirty[source].load();
    const auto hasBaseline = slotHasBaseline[source].load();

    // The name and baseline follow only after the snapshot was stored, so a failed copy leaves the
    // target's metadata as it was.
    if (! storeSlotBlob ((int) target, blob))
        return false;

    setSlotMeta ((int) target, name.isEmpty() ? defaultPresetName : name, dirty, hasBaseline, baseline);
    return true;
}

bool RyxAudioProcessor::resetSlotToDefault (int slot)
{
    const juce::ScopedLock operation (slotOperationLock);
    const auto index = slotIndex (slot);

    // Starts from a copy of the live tree, so the defaults are written into a complete tree and
    // the live parameters do not move unless the slot turns out to be live.
    auto tree = parameterState.copyState();
    SlotTrees::resetParamsToDefaults (tree, parameterState);

    juce::MemoryBlock blob;

    if (! SlotTrees::serialiseSnapshot (tree, blob))
        return false;

    // Normalised values, the same scale as the stored baselines. An entry without a parameter
    // stays 0.
    std::array<float, numTrackedParameters> defaults {};

    for (size_t i = 0; i < defaults.size(); ++i)
        if (auto* p = trackedParameters[i])
            defaults[i] = juce::jlimit (0.0f, 1.0f, p->getDefaultValue());

    if (! storeSlotBlob ((int) index, blob))
        return false;

    setSlotPresetName ((int) index, defaultPresetName);

    for (size_t i = 0; i < defaults.size(); ++i)
        slotBaselines[index][i].store (defaults[i], std::memory_order_relaxed);

    slotHasBaseline[index] = true;
    slotDirty[index] = false;
    requestChangeNotification();
    return true;
}

//==============================================================================
void RyxAudioProcessor::setSlotMeta (int slot, const juce::String& name, bool dirty, bool hasBaseline,
                                     const std::vector<float>& baseline)
{
    const auto index = slotIndex (slot);
    setSlotPresetName ((int) index, name);

    // The vector may have any length: { -0.2, 1.7 } stores 0 and 1 and fills the remaining entries
    // with 0, and surplus values are ignored.
    for (size_t i = 0; i < (size_t) numTrackedParameters; ++i)
    {
        // A NaN entry reads as 0 as well: jlimit would pass it through.
        const auto v = i < baseline.size() && baseline[i] >= 0.0f ? juce::jmin (baseline[i], 1.0f) : 0.0f;
        slotBaselines[index][i].store (v, std::memory_order_relaxed);
    }

    slotHasBaseline[index] = hasBaseline;
    slotDirty[index] = hasBaseline && dirty;
    requestChangeNotification();
}

std::vector<float> RyxAudioProcessor::getSlotBaseline (int slot) const
{
    const auto& values = slotBaselines[slotIndex (slot)];
    std::vector<float> result;
    result.reserve (values.size());

    for (const auto& v : values)
        result.push_back (v.load (std::memory_order_relaxed));

    return result;
}

void RyxAudioProcessor::setSlotPresetName (int slot, const juce::String& name)
{
    // Cleaned before the lock is taken and, being declared first, destroyed after it is released,
    // so the spin lock covers just the swap and the old string is freed outside it.
    auto cleaned = cleanPresetName (name);
    const juce::SpinLock::ScopedLockType lock (presetNameLock);
    slotPresetNames[slotIndex (slot)].swapWith (cleaned);
}

void RyxAudioProcessor::getSlotPresetNames (juce::String& a, juce::String& b) const
{
    const juce::SpinLock::ScopedLockType lock (presetNameLock);
    a = slotPresetNames[0];
    b = slotPresetNames[1];
}

void RyxAudioProcessor::setSlotPresetNames (const juce::String& a, const juce::String& b)
{
    auto cleanedA = cleanPresetName (a);
    auto cleanedB = cleanPresetName (b);
    const juce::SpinLock::ScopedLockType lock (presetNameLock);
    slotPresetNames[0].swapWith (cleanedA);
    slotPresetNames[1].swapWith (cleanedB);
}

//==============================================================================
void RyxAudioProcessor::captureSlotBaseline (int slot)
{
    const auto index = slotIndex (slot);

    // Changes arriving on other threads while the baseline is taken are ignored.
    const auto deadline = SlotRules::makeSuppressDeadline (juce::Time::getMillisecondCounter());
    auto current = dirtySuppressUntilMs.load();

    // A failed exchange reloads current, so each round tests the value another thread has just
    // written and ends when shouldRaiseDeadline turns it down.
    while (SlotRules::shouldRaiseDeadline (current, deadline)
           && ! dirtySuppressUntilMs.compare_exchange_weak (current, deadline))
    {
    }

    for (size_t i = 0; i < (size_t) numTrackedParameters; ++i)
    {
        const auto* p = trackedParameters[i];
        slotBaselines[index][i].store (p != nullptr ? juce::jlimit (0.0f, 1.0f, p->getValue()) : 0.0f,
                                       std::memory_order_relaxed);
    }

    slotHasBaseline[index] = true;
    slotDirty[index] = false;

    // Pairs with the acquire load in parameterChanged: a thread that reads this zero also sees the
    // baseline values stored above, although those stores are relaxed.
    dirtySuppressUntilMs.store (0, std::memory_order_release);
    requestChangeNotification();
}

// Both values go through the parameter's range and are compared as formatted text, so a difference
// too small to show in the text does not count. Moving a control back to its baseline therefore
// clears the flag again. The loop stops at the first difference.
void RyxAudioProcessor::updateSlotDirty (int slot)
{
    const auto index = slotIndex (slot);

    if (! slotHasBaseline[index].load())
        return;

    bool dirty = false;

    for (size_t i = 0; i < (size_t) numTrackedParameters && ! dirty; ++i)
    {
        const auto* p = trackedParameters[i];

        // Every non-null entry came from parameterState.getParameter, so the tree has it and the
        // text comparison always applies.
        if (p == nullptr)
            continue;

        const auto& range = p->getNormalisableRange();
        const auto current = juce::jlimit (0.0f, 1.0f, p->getValue());
        const auto base = slotBaselines[index][i].load (std::memory_order_relaxed);

        const auto baseText = SlotRules::formatValueForCompare (trackedParameterIds[i], range.convertFrom0to1 (base));
        const auto currentText = SlotRules::formatValueForCompare (trackedParameterIds[i], range.convertFrom0to1 (current));
        dirty = baseText != currentText;
    }

    // exchange returns the previous flag, so a run of automation on an already dirty slot asks for
    // no further notifications.
    if (slotDirty[index].exchange (dirty) != dirty)
        requestChangeNotification();
}

// The new value is ignored, because updateSlotDirty reads all tracked parameters itself; one
// parameter returning to its baseline does not make the slot clean while another still differs.
void RyxAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    // Runs on the audio thread for VST3 automation: no locks, no allocation on this path.
    if (ignoreParameterChanges.load() || isLoadingState.load())
        return;

    if (SlotRules::isDirtyTrackingSuppressed (dirtySuppressUntilMs.load (std::memory_order_acquire),
                                              juce::Time::getMillisecondCounter()))
        return;

    if (std::find (trackedParameterIds.begin(), trackedParameterIds.end(), parameterID) == trackedParameterIds.end())
        return;

    // Parameter changes act on the live tree, so only the live slot's flag can be affected; the
    // other slot keeps the flag it had.
    updateSlotDirty (getActiveSlot());
}
