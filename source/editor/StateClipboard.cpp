#include "StateClipboard.h"

StateClipboard& StateClipboard::getInstance()
{
    // A function-level static: made on first use with thread-safe initialisation, one per module
    // because every module links its own copy of the plug-in library.
    static StateClipboard instance;
    return instance;
}

void StateClipboard::store (const Contents& contents)
{
    // The copies that allocate are made before the lock is taken, so it only covers swaps.
    juce::MemoryBlock newData (contents.stateData);
    auto newName = contents.presetName;
    auto newBaseline = contents.baseline;

    const juce::ScopedLock sl (lock);
    stateData.swapWith (newData);
    presetName.swapWith (newName);
    dirty = contents.dirty;
    hasBaseline = contents.hasBaseline;
    baseline.swap (newBaseline);
}

StateClipboard::Contents StateClipboard::read() const
{
    Contents contents;
    const juce::ScopedLock sl (lock);
    // Copy-constructed: assigning an empty MemoryBlock hands null pointers to memcpy.
    contents.stateData = juce::MemoryBlock (stateData);
    contents.presetName = presetName;
    contents.dirty = dirty;
    contents.hasBaseline = hasBaseline;
    contents.baseline = baseline;
    return contents;
}

juce::MemoryBlock StateClipboard::readStateData() const
{
    const juce::ScopedLock sl (lock);
    return juce::MemoryBlock (stateData);
}

void StateClipboard::clear()
{
    store ({});
}
