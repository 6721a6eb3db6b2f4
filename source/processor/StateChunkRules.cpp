/*
 * Checks and converts the texts of the host state chunk. Baselines go out through formatBaseline
 * and come back through parseBaseline, which fills gaps with 0. Slot snapshots pass
 * decodeSlotBlobText, which lets checkedBase64Size compare the stated count with the real text
 * before JUCE decodes it.
 */
#include "StateChunkRules.h"

#include "NumberTexts.h"

#include <cstring>

namespace StateChunkRules
{
namespace
{
    constexpr const char* base64Alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

    bool isBase64Character (juce::juce_wchar c) noexcept
    {
        // strchr also matches the terminating zero, and its narrowing to char could turn 0x141
        // into 'A', so both cases are excluded first.
        return c != 0 && c < 128 && std::strchr (base64Alphabet, (int) c) != nullptr;
    }
}

bool isAcceptableChunkSize (int sizeInBytes) noexcept
{
    return sizeInBytes >= 1 && sizeInBytes <= maxChunkBytes;
}

juce::String formatBaseline (const Baseline& values)
{
    juce::StringArray pieces;

    for (auto v : values)
        pieces.add (juce::String ((double) v, 9));

    return pieces.joinIntoString (",");
}

Baseline parseBaseline (const juce::String& text)
{
    Baseline values {};
    int start = 0;

    // "1,,3" gives 1, 0, 3 and ten zeros; pieces after the thirteenth are never read.
    for (auto& value : values)
    {
        const auto comma = text.indexOfChar (start, ',');
        value = (float) NumberTexts::readLeadingNumber (comma < 0 ? text.substring (start) : text.substring (start, comma));

        if (comma < 0)
            break;

        start = comma + 1;
    }

    return values;
}

bool wantsSlotA (bool attributePresent, const juce::String& value)
{
    if (! attributePresent)
        return true;

    // An empty text yields the character 0 here, so a present but empty attribute selects slot B.
    const auto first = value.trimStart()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

int checkedBase64Size (const juce::String& text)
{
    const auto dot = text.indexOfChar ('.');

    // Seven digits hold every count up to the limit; longer runs are refused before reading them.
    if (dot < 1 || dot > 7)
        return -1;

    const auto digits = text.substring (0, dot);

    if (! digits.containsOnly ("0123456789"))
        return -1;

    const auto count = digits.getIntValue();

    if (count < 1 || (size_t) count > maxSlotBytes)
        return -1;

    const auto payload = text.getCharPointer() + dot + 1;
    // Bits divided by six, rounded up: 1 byte needs 2 characters, 3 bytes need 4.
    const auto expectedChars = ((size_t) count * 8 + 5) / 6;

    size_t numChars = 0;

    // The length test comes first, so the scan stops at the first surplus character. A '.' is
    // valid here, being part of the alphabet.
    for (auto p = payload; ! p.isEmpty(); ++p, ++numChars)
        if (numChars >= expectedChars || ! isBase64Character (*p))
            return -1;

    return numChars == expectedChars ? count : -1;
}

bool decodeSlotBlobText (const juce::String& text, juce::MemoryBlock& out)
{
    out.reset();

    if (text.length() > maxSlotTextChars)
        return false;

    const auto trimmed = text.trim();

    if (checkedBase64Size (trimmed) < 0)
        return false;

    if (! out.fromBase64Encoding (trimmed) || out.getSize() < 1 || out.getSize() > maxSlotBytes)
    {
        out.reset();
        return false;
    }

    return true;
}
}
