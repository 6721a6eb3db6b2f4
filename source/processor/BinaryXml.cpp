/*
 * Reads an XML element out of a binary block, but measures the nesting of its text before JUCE's
 * recursive parser runs. parse limits the text to the block and its stated length, isNestingWithin
 * walks it once with a counter instead of recursion, and JUCE then does the real parsing. The scan
 * does not test whether the XML is well formed: malformed text may pass it and is left to the
 * parser.
 */
#include "BinaryXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>

namespace BinaryXml
{
namespace
{
    /** Index just past the first occurrence of the terminator at or after pos, or numBytes. */
    size_t skipPast (const char* text, size_t numBytes, size_t pos, const char* terminator) noexcept
    {
        const auto length = std::strlen (terminator);

        for (; pos + length <= numBytes; ++pos)
            if (std::memcmp (text + pos, terminator, length) == 0)
                return pos + length;

        return numBytes;
    }

    bool startsWith (const char* text, size_t numBytes, size_t pos, const char* prefix) noexcept
    {
        const auto length = std::strlen (prefix);
        return pos + length <= numBytes && std::memcmp (text + pos, prefix, length) == 0;
    }
}

bool isNestingWithin (const char* text, size_t numBytes, int maxDepth) noexcept
{
    int depth = 0;
    size_t pos = 0;

    while (pos < numBytes)
    {
        if (text[pos] != '<')
        {
            ++pos;
            continue;
        }

        // The comment and CDATA tests must come before the general "<!" test, which would match
        // them too. Each skip starts behind its opener, so "<!-->" does not end on its own dashes.
        if (startsWith (text, numBytes, pos, "<!--"))            { pos = skipPast (text, numBytes, pos + 4, "-->"); continue; }
        if (startsWith (text, numBytes, pos, "<![CDATA["))       { pos = skipPast (text, numBytes, pos + 9, "]]>"); continue; }
        if (startsWith (text, numBytes, pos, "<?"))              { pos = skipPast (text, numBytes, pos + 2, "?>");  continue; }

        if (startsWith (text, numBytes, pos, "<!"))
        {
            // Document type: may hold a bracketed internal subset with '<' and '>' of its own.
            int brackets = 0;

            // In <!DOCTYPE a [<!ENTITY b "c">]> the first '>' is met at bracket count 1 and passed
            // over; the one after ']' ends the skip.
            for (++pos; pos < numBytes; ++pos)
            {
                if (text[pos] == '[')                          ++brackets;
                else if (text[pos] == ']')                     --brackets;
                else if (text[pos] == '>' && brackets <= 0)    break;
            }

            ++pos;
            continue;
        }

        const bool closing = startsWith (text, numBytes, pos, "</");
        char quote = 0;
        bool selfClosing = false;

        for (++pos; pos < numBytes; ++pos)
        {
            const auto c = text[pos];

            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '>')
            {
                // pos is at least one past the '<' here, so looking back one character stays
                // inside the text.
                selfClosing = text[pos - 1] == '/';
                break;
            }
        }

        ++pos;

        // Stray closing tags stop at 0, so they cannot earn later elements extra depth. With
        // maxDepth 1, <a><b/></a> passes, while <a><b></b></a> fails at <b>.
        if (closing)
            depth = juce::jmax (0, depth - 1);
        else if (! selfClosing && ++depth > maxDepth)
            return false;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> parse (const void* data, size_t sizeInBytes)
{
    constexpr size_t headerBytes = 8;

    if (data == nullptr || sizeInBytes <= headerBytes || sizeInBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    const auto declared = (size_t) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    // A 20-byte block that states 500 bytes has its 12 bytes of text scanned.
    const auto textBytes = juce::jmin (sizeInBytes - headerBytes, declared);

    if (! isNestingWithin (static_cast<const char*> (data) + headerBytes, textBytes, maxNestingDepth))
        return {};

    return juce::AudioProcessor::getXmlFromBinary (data, (int) sizeInBytes);
}
}
