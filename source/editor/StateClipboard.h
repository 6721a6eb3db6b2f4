#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The state clipboard: one slot's snapshot with its preset name, dirty flag and baseline, shared
    by every plug-in instance and editor of this module in the process ("Copy state" in one
    instance, "Paste state" in another). Each module (VST3, AAX) has its own, made on first use
    and destroyed when the module unloads.

    Contents are outside data to a reader: whoever pastes checks the snapshot before using it.
    The lock is held only while the members are copied in or out. Any thread. */
class StateClipboard
{
public:
    /** What the clipboard holds, copied in and out as a whole. */
    struct Contents
    {
        /** A slot snapshot (the processor's snapshot form); empty when nothing was copied. */
        juce::MemoryBlock stateData;
        /** The copied slot's preset name. */
        juce::String presetName;
        /** The copied slot's dirty flag. */
        bool dirty = false;
        /** The copied slot's has-baseline flag. */
        bool hasBaseline = false;
        /** The copied slot's baseline values (tracked-parameter order), empty at first. */
        std::vector<float> baseline;
    };

    /** The module's clipboard. */
    static StateClipboard& getInstance();

    /** Replaces the contents. */
    void store (const Contents& contents);
    /** A copy of the contents. */
    Contents read() const;
    /** A copy of the snapshot alone (what the state menu tests to enable "Paste state"). */
    juce::MemoryBlock readStateData() const;
    /** Empties the clipboard. */
    void clear();

private:
    StateClipboard() = default;

    juce::CriticalSection lock;
    juce::MemoryBlock stateData;
    juce::String presetName;
    bool dirty = false;
    bool hasBaseline = false;
    std::vector<float> baseline;

    JUCE_DECLARE_NON_COPYABLE (StateClipboard)
};
