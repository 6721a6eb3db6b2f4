#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The slot snapshot: the parameter tree without slot metadata and without the bypass, in the
    form of juce::AudioProcessor::copyXmlToBinary. Helpers on such trees and their bytes. */
namespace SlotTrees
{
    /** Largest snapshot accepted, in bytes. */
    inline constexpr size_t maxSnapshotBytes = 1048576;

    /** Removes every direct "PARAM" child whose "id" equals id (exact case); deeper levels stay. */
    void removeParamNode (juce::ValueTree& tree, const juce::String& id);

    /** Replaces the destination's "PARAM" child of this id with a deep copy of the source's first
        one, appended last. False, and no such child left, when the source has none. */
    bool copyParamNode (const juce::ValueTree& source, juce::ValueTree& destination, const juce::String& id);

    /** Removes the root properties "isStateA" and "presetName" and the "bypassOn" PARAM. */
    void stripSlotMeta (juce::ValueTree& tree);

    /** Sets "value" of every "PARAM" (at any depth) that names a parameter of the tree object to
        that parameter's default in plain units, snapped to its range. Others keep their value. */
    void resetParamsToDefaults (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters);

    /** The tree of an acceptable snapshot: 1 to maxSnapshotBytes bytes, read by CheckedXmlReader
        into a parameter tree of the expected type whose values are numbers. Otherwise an invalid
        tree. */
    juce::ValueTree parseSnapshot (const juce::MemoryBlock& blob, const juce::Identifier& expectedType);

    /** stripSlotMeta on the tree itself, then its XML in out (old content replaced). False with out empty
        when no XML results. */
    bool serialiseSnapshot (juce::ValueTree& tree, juce::MemoryBlock& out);

    /** Removes the root properties "isStateA" and "presetName" from bytes that CheckedXmlReader
        reads, writing them back in place; bytes it refuses stay as they are. */
    void stripStateBlobMeta (juce::MemoryBlock& blob);
}
