#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Reading XML stored in the form of juce::AudioProcessor::copyXmlToBinary ('VC2!', a 32-bit
    little-endian length, the text, a zero byte) from data that may come from outside. */
namespace BinaryXml
{
    /** Deepest element nesting accepted. Slot snapshots and the host chunk nest two levels. */
    inline constexpr int maxNestingDepth = 64;

    /** True when the elements of the XML text nest no deeper than maxDepth. Comments, CDATA
        sections, processing instructions, the document type and quoted attribute values are
        skipped so that their content cannot hide or fake tags. */
    bool isNestingWithin (const char* text, size_t numBytes, int maxDepth) noexcept;

    /** The element in the block, as juce::AudioProcessor::getXmlFromBinary reads it, or null when
        it does not parse or nests deeper than maxNestingDepth. JUCE's parser recurses once per
        level, so a deeply nested block from a host would otherwise overflow the stack. */
    std::unique_ptr<juce::XmlElement> parse (const void* data, size_t sizeInBytes);
}
