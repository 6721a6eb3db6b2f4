/*
 * Converts parameter trees to stored snapshot bytes and back, and edits single parameters in such
 * trees. Saving goes through serialiseSnapshot, which strips slot metadata and the bypass before
 * writing; loading goes through parseSnapshot, which returns an invalid tree for refused bytes.
 * stripStateBlobMeta works on the bytes themselves. No state is kept between calls.
 */
#include "SlotTrees.h"

#include "CheckedXmlReader.h"
#include "ParameterIds.h"

namespace SlotTrees
{
namespace
{
    const juce::Identifier paramType ("PARAM");
    const juce::Identifier idProperty ("id");
    const juce::Identifier valueProperty ("value");
    const juce::Identifier isStateAProperty ("isStateA");
    const juce::Identifier presetNameProperty ("presetName");

    bool isParamWithId (const juce::ValueTree& node, const juce::String& id)
    {
        return node.hasType (paramType) && node.getProperty (idProperty).toString() == id;
    }
}

void removeParamNode (juce::ValueTree& tree, const juce::String& id)
{
    // Counts down because a removal shifts later children forward; counting up would skip the
    // neighbour of a removed duplicate.
    for (int i = tree.getNumChildren(); --i >= 0;)
        if (isParamWithId (tree.getChild (i), id))
            tree.removeChild (i, nullptr);
}

bool copyParamNode (const juce::ValueTree& source, juce::ValueTree& destination, const juce::String& id)
{
    // Clearing comes before the search, so both arguments must not refer to the same tree: the
    // parameter would be gone before it is found.
    removeParamNode (destination, id);

    for (const auto& child : source)
    {
        if (isParamWithId (child, id))
        {
            destination.appendChild (child.createCopy(), nullptr);
            return true;
        }
    }

    return false;
}

void stripSlotMeta (juce::ValueTree& tree)
{
    tree.removeProperty (isStateAProperty, nullptr);
    tree.removeProperty (presetNameProperty, nullptr);
    removeParamNode (tree, ParameterIds::bypassOn);
}

void resetParamsToDefaults (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : tree)
    {
        if (child.hasType (paramType))
        {
            if (auto* parameter = parameters.getParameter (child.getProperty (idProperty).toString()))
            {
                const auto& range = parameter->getNormalisableRange();
                // The default is normalised while the tree holds plain values: on a linear 0 to
                // 200 range, 0.5 becomes 100.
                const auto plain = range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue()));
                child.setProperty (valueProperty, range.snapToLegalValue (plain), nullptr);
            }
        }

        resetParamsToDefaults (child, parameters);
    }
}

juce::ValueTree parseSnapshot (const juce::MemoryBlock& blob, const juce::Identifier& expectedType)
{
    if (blob.getSize() == 0 || blob.getSize() > maxSnapshotBytes)
        return {};

    const auto read = CheckedXmlReader::readBinary (blob.getData(), blob.getSize(), CheckedXmlReader::Rules::snapshot());

    if (read.element == nullptr)
        return {};

    return CheckedXmlReader::toParameterTree (*read.element, expectedType);
}

bool serialiseSnapshot (juce::ValueTree& tree, juce::MemoryBlock& out)
{
    out.reset();
    // This changes the caller's tree, since a ValueTree is a handle to shared data; pass a copy
    // when the bypass must survive.
    stripSlotMeta (tree);

    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, out);

    return ! out.isEmpty();
}

void stripStateBlobMeta (juce::MemoryBlock& blob)
{
    if (auto xml = CheckedXmlReader::readBinary (blob.getData(), blob.getSize(), CheckedXmlReader::Rules::snapshot()).element)
    {
        // Only root attributes go; a bypassOn PARAM in the blob stays, unlike in stripSlotMeta.
        xml->removeAttribute (isStateAProperty);
        xml->removeAttribute (presetNameProperty);
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);
    }
}
}
