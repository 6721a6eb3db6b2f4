/*
 * Checks whether bytes are well-formed UTF-8 and whether the characters they encode may stand in
 * XML. Both checks walk the bytes through one strict decoder and stop at the first broken sequence
 * or refused character, keeping no state between calls.
 */
#include "XmlText.h"

#include <cstring>

namespace XmlText
{
namespace
{
/** Decodes one well-formed UTF-8 sequence at bytes[i], advancing i; -1 when it is broken. */
juce::int64 decodeOne (const unsigned char* bytes, size_t numBytes, size_t& i) noexcept
{
    const auto lead = bytes[i++];

    if (lead < 0x80)
        return lead;

    int extra = 0;
    juce::uint32 c = 0, lowest = 0;

    if      ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1Fu; lowest = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0Fu; lowest = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07u; lowest = 0x10000; }
    else                            return -1;

    for (int k = 0; k < extra; ++k)
    {
        // The bound is tested before the read, so a sequence cut off at the end fails without
        // reading past it.
        if (i >= numBytes || (bytes[i] & 0xC0) != 0x80)
            return -1;

        c = (c << 6) | (bytes[i++] & 0x3Fu);
    }

    // Overlong forms fall below lowest: C1 81 decodes to 0x41, under 0x80, and is refused.
    if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return -1;

    return c;
}

template <typename EachCharacter>
bool forEachCharacter (const char* bytes, size_t numBytes, EachCharacter&& each) noexcept
{
    if (bytes == nullptr)
        return numBytes == 0;

    const auto* b = reinterpret_cast<const unsigned char*> (bytes);

    for (size_t i = 0; i < numBytes;)
    {
        const auto c = decodeOne (b, numBytes, i);

        // The sign is tested before the cast, so each never receives the -1 of a broken sequence.
        if (c < 0 || ! each ((juce::juce_wchar) c))
            return false;
    }

    return true;
}
} // namespace

bool isWellFormedUtf8 (const char* bytes, size_t numBytes) noexcept
{
    return forEachCharacter (bytes, numBytes, [] (juce::juce_wchar) { return true; });
}

bool isXmlCharacter (juce::juce_wchar c) noexcept
{
    const auto u = (juce::uint32) c;
    // Zero, U+FFFE and U+FFFF lie outside these ranges and are refused.
    return u == 0x09 || u == 0x0A || u == 0x0D
        || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD) || (u >= 0x10000 && u <= 0x10FFFF);
}

bool canCarry (const char* bytes, size_t numBytes) noexcept
{
    return forEachCharacter (bytes, numBytes, [] (juce::juce_wchar c) { return isXmlCharacter (c); });
}

bool canCarry (const juce::String& text) noexcept
{
    // The raw bytes, as the string holds them: its own length and character readers decode
    // broken sequences without looking.
    const auto* bytes = text.toRawUTF8();
    return canCarry (bytes, std::strlen (bytes));
}
}
