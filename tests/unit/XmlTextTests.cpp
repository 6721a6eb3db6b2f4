/*
 * Tests two questions about a text's bytes, whether they are well-formed UTF-8 and whether an XML
 * document can carry them, and then checks the second answer against real XML. The first test runs
 * a table of byte strings through the predicates. The second writes texts into an attribute and
 * reads them back with the checked reader, so a wrong answer from canCarry shows up as a lost or
 * altered name. Both build their strings with rawText, which lets broken bytes get as far as the
 * code under test.
 */
#include <gtest/gtest.h>

#include "processor/CheckedXmlReader.h"
#include "processor/XmlText.h"

#include <string>
#include <vector>

namespace
{
/** A string holding exactly these bytes, broken or not, as one read from disk would. */
juce::String rawText (const std::string& bytes)
{
    // The end pointer comes from size(), so a cut-off sequence such as "ab\xf4" stays three bytes
    // long.
    return juce::String (juce::CharPointer_UTF8 (bytes.data()), juce::CharPointer_UTF8 (bytes.data() + bytes.size()));
}
}

TEST (XmlText, WellFormedUtf8AndWhatXmlCanCarry)
{
    const struct
    {
        const char* what;
        std::string bytes;
        // Carriable implies well formed, so no row is false, true. Rows with true, false are valid
        // UTF-8 for characters that XML 1.0 excludes, such as U+0003 or U+FFFE.
        bool wellFormed, carriable;
    } cases[] {
        { "empty", "", true, true },
        { "ASCII", "My Bass", true, true },
        { "tab, line feed, carriage return", "a\tb\nc\rd", true, true },
        { "U+007F", "\x7f", true, true },
        { "two-byte", "\xc3\xa9", true, true },
        { "U+D7FF", "\xed\x9f\xbf", true, true },
        { "U+E000", "\xee\x80\x80", true, true },
        { "U+FFFD", "\xef\xbf\xbd", true, true },
        { "four-byte U+1F600", "\xf0\x9f\x98\x80", true, true },
        { "U+10FFFF", "\xf4\x8f\xbf\xbf", true, true },
        { "U+0003", "a\x03" "b", true, false },
        { "U+001F", "\x1f", true, false },
        { "U+FFFE", "x\xef\xbf\xbe", true, false },
        { "U+FFFF", "x\xef\xbf\xbfy", true, false },
        { "lead byte before '/'", "\xc3/", false, false },
        { "lead byte at the end", "ab\xf4", false, false },
        { "stray continuation byte", "\x80", false, false },
        { "overlong '/'", "\xc0\xaf", false, false },
        { "overlong three-byte", "\xe0\x80\xaf", false, false },
        { "overlong four-byte", "\xf0\x80\x80\xaf", false, false },
        { "surrogate U+D800", "\xed\xa0\x80", false, false },
        { "above U+10FFFF", "\xf4\x90\x80\x80", false, false },
        { "U+13F3FF from a broken name", "\xf4\xbf\x8f\xbf", false, false },
        { "five-byte form", "\xf8\x88\x80\x80\x80", false, false },
        { "0xFF", "a\xff", false, false },
        { "short three-byte", "\xe2\x82", false, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (XmlText::isWellFormedUtf8 (c.bytes.data(), c.bytes.size()), c.wellFormed) << c.what;
        EXPECT_EQ (XmlText::canCarry (c.bytes.data(), c.bytes.size()), c.carriable) << c.what;
        // The String overload must agree with the one that takes bytes and a size.
        EXPECT_EQ (XmlText::canCarry (rawText (c.bytes)), c.carriable) << c.what;
    }

    EXPECT_TRUE (XmlText::canCarry (nullptr, 0));
    // Zero is checked here because a table row, built from a C literal, would end at the zero
    // byte.
    EXPECT_FALSE (XmlText::isXmlCharacter (0));
    // One past U+10FFFF, the last code point.
    EXPECT_FALSE (XmlText::isXmlCharacter ((juce::juce_wchar) 0x110000));
}

TEST (XmlText, CarriableTextsSurviveTheFrameworksWriterAndOurReaderTheOthersSpoilTheDocument)
{
    // What the host chunk does with a slot name: an attribute, written by the framework as the
    // processor writes it, read back by our checked reader.
    const auto roundTrip = [] (const juce::String& text) -> std::unique_ptr<juce::XmlElement>
    {
        juce::XmlElement element ("RYXStateV1");
        element.setAttribute ("slotPresetA", text);
        const auto written = element.toString (juce::XmlElement::TextFormat().singleLine());
        // A null element means that the reader refused the text.
        return CheckedXmlReader::read (written.toRawUTF8(), written.getNumBytesAsUTF8(),
                                       CheckedXmlReader::Rules::stateChunk()).element;
    };

    // Tab and line ends are the delicate ones: XML turns a literal one inside an attribute into a
    // space, so they survive only if written as character references.
    const std::vector<std::string> carriable { "User/My Bass", "User/~Draft", "a&b<c>\"d'", "Tab\tand\nlines\r",
                                               "\x7f\xc2\x80\xc2\x9f", "\xef\xbf\xbd\xf4\x8f\xbf\xbf\xf0\x9f\x98\x80" };

    for (const auto& bytes : carriable)
    {
        const auto text = rawText (bytes);
        ASSERT_TRUE (XmlText::canCarry (text)) << bytes;
        const auto read = roundTrip (text);
        // Stops the test here, as the next line dereferences the result.
        ASSERT_NE (read, nullptr) << bytes;
        EXPECT_EQ (read->getStringAttribute ("slotPresetA"), text) << bytes;
    }

    // The first literal is split because a hex escape takes all hex digits that follow: "\x03b"
    // would be the single byte 0x3b, a semicolon.
    for (const std::string bytes : { "User/a\x03" "b/x", "x\xef\xbf\xbfy", "\xf4\xbf\x8f\xbf" })
    {
        ASSERT_FALSE (XmlText::canCarry (rawText (bytes))) << bytes;
        EXPECT_EQ (roundTrip (rawText (bytes)), nullptr) << bytes;
    }
}
