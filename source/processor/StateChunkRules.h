#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The text rules of the host state chunk "RYXStateV1": limits, the baseline lists, the
    "isStateA" spellings and the checked reading of JUCE's MemoryBlock base-64 form. */
namespace StateChunkRules
{
    inline constexpr int numBaselineValues = 13;
    inline constexpr int maxChunkBytes = 4194304;
    inline constexpr int maxSlotTextChars = 2097152;
    inline constexpr size_t maxSlotBytes = 1048576;

    using Baseline = std::array<float, (size_t) numBaselineValues>;

    /** True for a whole chunk of 1 to maxChunkBytes bytes. */
    bool isAcceptableChunkSize (int sizeInBytes) noexcept;

    /** The 13 values, each with exactly nine decimals, joined by "," without spaces. */
    juce::String formatBaseline (const Baseline& values);

    /** The values of a baseline list: piece i (split at every ",", empty pieces included) read as a
        decimal number (NumberTexts::readLeadingNumber), 0 when it is not one, not finite as a
        float, or missing; stored as read, without clamping. */
    Baseline parseBaseline (const juce::String& text);

    /** Whether a chunk asks for slot A: yes when the attribute is missing or its first character
        after leading white space is 1, t, T, y or Y. */
    bool wantsSlotA (bool attributePresent, const juce::String& value);

    /** The byte count of a base-64 text, or -1 unless the text is "<count>.<chars>" with a count of
        1 to maxSlotBytes written in decimal digits only, exactly as many characters as that count
        needs, and every character from the alphabet. Checked before anything is allocated:
        juce::MemoryBlock::fromBase64Encoding sizes its block from the count alone. */
    int checkedBase64Size (const juce::String& text);

    /** Decodes a slot's base-64 text into out when it is within the limits (at most
        maxSlotTextChars characters, checkedBase64Size accepts it); otherwise out is emptied.
        Returns whether out holds a snapshot. */
    bool decodeSlotBlobText (const juce::String& text, juce::MemoryBlock& out);
}
