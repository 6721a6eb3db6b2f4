// The reader of outside XML and the number rules behind it.
#include <gtest/gtest.h>

#include "processor/CheckedXmlReader.h"
#include "processor/NumberTexts.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <optional>

namespace
{
using Rules = CheckedXmlReader::Rules;

CheckedXmlReader::Result readText (const std::string& text, const Rules& rules)
{
    return CheckedXmlReader::read (text.data(), text.size(), rules);
}

/** What the reader kept, written back on one line; "refused" when it refused the text. */
juce::String kept (const std::string& text, const Rules& rules)
{
    const auto result = readText (text, rules);

    if (result.element == nullptr)
        return "refused";

    return result.element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

Rules withDepth (int depth)
{
    auto rules = Rules::snapshot();
    rules.maxDepth = depth;
    return rules;
}

std::string nested (int levels)
{
    std::string text;

    for (int i = 0; i < levels; ++i)
        text += "<a>";

    for (int i = 0; i < levels; ++i)
        text += "</a>";

    return text;
}

std::string binaryForm (const std::string& text, juce::uint32 statedLength)
{
    std::string bytes ("VC2!");

    for (int i = 0; i < 4; ++i)
        bytes += (char) ((statedLength >> (8 * i)) & 0xff);

    return bytes + text + '\0';
}

std::string binaryForm (const std::string& text)
{
    return binaryForm (text, (juce::uint32) text.size());
}
}

//==============================================================================
TEST (CheckedXmlReader, KeepsOnlyWhatOurFormatsHold)
{
    const auto snapshot = Rules::snapshot();
    const auto chunk = Rules::stateChunk();

    struct Case { std::string text; Rules rules; const char* expected; };
    const Case cases[] = {
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a x=\"1\"/>", snapshot, "<a x=\"1\"/>" },
        // Comments, processing instructions and white space between elements are dropped.
        { "<a>\n  <!-- c --><?pi data?>\r\n\t<b y='2'/>\n</a>", snapshot, "<a><b y=\"2\"/></a>" },
        // The processing instruction followed by text that made the framework's parser loop.
        { "<a><?x?>t</a>", snapshot, "refused" },
        { "<a>text</a>", snapshot, "refused" },
        { "<a><![CDATA[x]]></a>", snapshot, "refused" },
        { "<a><![CDATA[ \n ]]></a>", snapshot, "<a/>" },
        // Text stays only where the chunk has it, after the child elements, in one piece.
        { "<R><STATE_A>ab<x/>c&amp;d</STATE_A><state_b>7.</state_b></R>", chunk,
          "<R><STATE_A><x/>abc&amp;d</STATE_A><state_b>7.</state_b></R>" },
        { "<R><STATE_A><![CDATA[a<b]]></STATE_A></R>", chunk, "<R><STATE_A>a&lt;b</STATE_A></R>" },
        { "<R>loose<STATE_A>1</STATE_A></R>", chunk, "refused" },
        { "<R><STATE_A><x>t</x></STATE_A></R>", chunk, "refused" },
        // Predefined entities and character references are fine; nothing else is.
        { "<a v=\"&lt;&#65;&#x42;&amp;&quot;\"/>", snapshot, "<a v=\"&lt;AB&amp;&quot;\"/>" },
        { "<a v=\"&e;\"/>", snapshot, "refused" },
        { "<!DOCTYPE a><a/>", snapshot, "refused" },
        { "<!DOCTYPE x [<!ENTITY a \"x&a;\">]><x v=\"&a;\"/>", snapshot, "refused" },
        { "<!DOCTYPE x SYSTEM \"file:///etc/passwd\"><x/>", snapshot, "refused" },
        // The framework would decode these into binary values of the size they claim.
        { "<a base64:b=\"-1.\"/>", snapshot, "refused" },
        { "<a><b base64:c=\"2000000000.\"/></a>", snapshot, "refused" },
        { "<a Base64-b=\"1\"/>", snapshot, "<a Base64-b=\"1\"/>" },
        // Not well formed.
        { "<a>", snapshot, "refused" },
        { "<a/><b/>", snapshot, "refused" },
        { "<a/>junk", snapshot, "refused" },
        { "<a>&#x", snapshot, "refused" },
        { "<a x='1' x='2'/>", snapshot, "refused" },
        { "<a<!--/>-->>", snapshot, "refused" },
        { "<a></\xff\xff\xff>", snapshot, "refused" },
        { "<a>\xc3", snapshot, "refused" },
        { "<a v=\"\xc3\"/>", snapshot, "refused" },
        { "<a v=\"\x01\"/>", snapshot, "refused" },
        { "", snapshot, "refused" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (kept (c.text, c.rules), c.expected) << c.text;
}

TEST (CheckedXmlReader, NestingIsCountedByTheParser)
{
    struct Case { std::string text; int maxDepth; bool accepted; };
    const Case cases[] = {
        { "<a><b/><c x='1'/></a>", 2, true },
        { "<a><b><c/></b></a>", 2, false },       // a self-closing element is a level too
        { "<a><b><c/></b></a>", 3, true },
        // Closing tags inside comments, CDATA and attribute values do not lower the count.
        { "<a><!-- </a></a> --><b><!-- </b> --><c/></b></a>", 2, false },
        { "<a x=\"/>/>\"><b y='&lt;/b>'/></a>", 2, true },
        { "<a x=\"/>/>\"><b y='&lt;/b>'><c/></b></a>", 2, false },
        { "<a><b y='</b>'/></a>", 2, false },     // '<' has no place in a value
        // A '>' hidden behind a comment or a processing instruction is no tag end.
        { "<a<!--/>-->></a>", 64, false },
        { "<a<?/>?>></a>", 64, false },
        { nested (64), 64, true },
        { nested (65), 64, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (readText (c.text, withDepth (c.maxDepth)).element != nullptr, c.accepted) << c.text.substr (0, 60);

    // Three hundred thousand levels are refused at level 65, without recursion or a crash.
    std::string deep;

    for (int i = 0; i < 300000; ++i)
        deep += "<a>";

    EXPECT_EQ (readText (deep, Rules::snapshot()).error, "nested too deep");
}

TEST (CheckedXmlReader, EncodingIsUtf8UnlessAFileDeclaresOtherwise)
{
    // Latin-1 bytes are broken UTF-8: the binary form and snapshots are UTF-8 whatever they say.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\xe9\"/>";
    EXPECT_EQ (readText (latin1, Rules::snapshot()).element, nullptr);

    const auto fromFile = readText (latin1, Rules::presetFile());
    ASSERT_NE (fromFile.element, nullptr);
    EXPECT_EQ (fromFile.element->getStringAttribute ("v"), juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")));

    // A file in UTF-16 with a byte-order mark.
    std::string utf16 = "\xff\xfe";

    for (const char c : std::string ("<a v=\"1\"/>"))
    {
        utf16 += c;
        utf16 += '\0';
    }

    EXPECT_EQ (kept (utf16, Rules::presetFile()), "<a v=\"1\"/>");

    // In the binary form the text ends at the first zero byte, as the framework reads it.
    const auto binary = binaryForm (utf16);
    EXPECT_EQ (CheckedXmlReader::readBinary (binary.data(), binary.size(), Rules::snapshot()).element, nullptr);
}

TEST (CheckedXmlReader, BinaryFormIsTakenAsTheFrameworkTakesIt)
{
    auto read = [] (const std::string& bytes)
    {
        const auto result = CheckedXmlReader::readBinary (bytes.data(), bytes.size(), Rules::snapshot());
        return result.element == nullptr ? juce::String ("refused") : result.element->getTagName();
    };

    const std::string text = "<abc/>";
    EXPECT_EQ (read (binaryForm (text)), "abc");
    EXPECT_EQ (read (binaryForm (text, 1000)), "abc");                       // no more than is there
    EXPECT_EQ (read (binaryForm (text + "<junk", (juce::uint32) text.size())), "abc");   // no more than stated
    EXPECT_EQ (read (binaryForm (text + std::string (1, '\0') + "<junk")), "abc");       // up to a zero byte
    EXPECT_EQ (read (binaryForm (text, 3)), "refused");
    EXPECT_EQ (read (binaryForm (text, 0)), "refused");
    EXPECT_EQ (read (binaryForm (text, 0x80000000u)), "refused");            // negative as the framework reads it
    EXPECT_EQ (read ("VC2?" + binaryForm (text).substr (4)), "refused");
    EXPECT_EQ (read (binaryForm (text).substr (0, 8)), "refused");

    // What the framework writes comes back.
    juce::XmlElement written ("RYXParamsV1");
    written.createNewChildElement ("PARAM")->setAttribute ("id", "x\"<&>");
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (written, blob);
    const auto back = CheckedXmlReader::readBinary (blob.getData(), blob.getSize(), Rules::snapshot());
    ASSERT_NE (back.element, nullptr);
    EXPECT_TRUE (back.element->isEquivalentTo (&written, false));
}

TEST (CheckedXmlReader, ParameterValuesMustBeStrictNumbers)
{
    const juce::Identifier type ("RYXParamsV1");

    auto treeOf = [&type] (const std::string& text)
    {
        const auto read = readText (text, Rules::snapshot());
        return read.element == nullptr ? juce::ValueTree() : CheckedXmlReader::toParameterTree (*read.element, type);
    };

    auto withValue = [] (const std::string& value)
    {
        return "<RYXParamsV1><PARAM id=\"inputGain\" value=\"" + value + "\"/><PARAM id=\"x\"/></RYXParamsV1>";
    };

    for (const auto* good : { "0", "-4.590000629425049", "20000.0", " 1.5 ", "1e3", ".5", "5.", "+2" })
        EXPECT_TRUE (treeOf (withValue (good)).isValid()) << good;

    for (const auto* bad : { "nan", "NaN", "inf", "-inf", "1e9999999999", "0e6666666666", "1e39", "1e-400", "",
                             "abc", "1.0 dB", "0x10", "1,5", "--1", "1e", "." })
        EXPECT_FALSE (treeOf (withValue (bad)).isValid()) << bad;

    EXPECT_FALSE (treeOf ("<Other><PARAM id=\"inputGain\" value=\"1\"/></Other>").isValid());
    EXPECT_FALSE (treeOf ("<ryxparamsv1/>").isValid());

    const auto tree = treeOf (withValue ("0.25"));
    ASSERT_TRUE (tree.hasType (type));
    EXPECT_EQ (tree.getChild (0).getProperty ("value").toString(), "0.25");
}

TEST (CheckedXmlReader, ParameterTreesHoldOnlyParamChildrenWithIdAndValue)
{
    // Whatever else a snapshot or preset carries is left out, so no later reading of the tree
    // (the framework's, which reads any child with an id, or a search by property name) meets it.
    struct Case { std::string text; const char* expected; };
    const Case cases[] = {
        { "<RYXParamsV1 isStateA=\"1\" inputGain=\"1e9999999999\"><PARAM id=\"inputGain\" value=\"2\" x=\"nan\"/></RYXParamsV1>",
          "<RYXParamsV1><PARAM id=\"inputGain\" value=\"2\"/></RYXParamsV1>" },
        { "<RYXParamsV1><A id=\"wetPolarity\" value=\"0e6666666666\"/><PARAM id=\"hpfHz\"/></RYXParamsV1>",
          "<RYXParamsV1><PARAM id=\"hpfHz\"/></RYXParamsV1>" },
        { "<RYXParamsV1><G><PARAM id=\"inputGain\" value=\"nan\"/></G><PARAM value=\"1\"><b/></PARAM></RYXParamsV1>",
          "<RYXParamsV1><PARAM value=\"1\"/></RYXParamsV1>" },
        { "<RYXParamsV1><param id=\"inputGain\" value=\"3\"/></RYXParamsV1>", "<RYXParamsV1/>" },
    };

    for (const auto& c : cases)
    {
        const auto read = readText (c.text, Rules::snapshot());
        ASSERT_NE (read.element, nullptr) << c.text;
        const auto tree = CheckedXmlReader::toParameterTree (*read.element, "RYXParamsV1");
        ASSERT_TRUE (tree.isValid()) << c.text;
        EXPECT_EQ (tree.createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()), c.expected) << c.text;
    }
}

//==============================================================================
TEST (NumberTexts, StrictNumbers)
{
    struct Case { const char* text; std::optional<double> value; };
    const Case cases[] = {
        { "0", 0.0 }, { "-0.5", -0.5 }, { "+2", 2.0 }, { "\t 18.0 \n", 18.0 }, { "1e3", 1000.0 },
        { "2.5E-3", 0.0025 }, { ".5", 0.5 }, { "5.", 5.0 }, { "1e0009", 1.0e9 },
        { "340282346638528859811704183484516925440", 3.4028234663852886e38 },   // the largest float
        { "3.5e38", {} }, { "1e39", {} }, { "1e-400", {} }, { "1e10000", {} }, { "1e99999", {} },
        { "nan", {} }, { "inf", {} }, { "infinity", {} }, { "", {} }, { " ", {} }, { ".", {} }, { "-", {} },
        { "1e", {} }, { "1e+", {} }, { "e5", {} }, { "1.2.3", {} }, { "1 2", {} }, { "0x1p3", {} }, { "1f", {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (NumberTexts::readStrictNumber (c.text), c.value) << "'" << c.text << "'";
}

TEST (NumberTexts, LeadingNumbersReadLikeTheFrameworkButSafely)
{
    struct Case { const char* text; double value; };
    const Case cases[] = {
        { "0.5", 0.5 }, { "  -1.25xyz", -1.25 }, { "1.7", 1.7 }, { "3e2,", 300.0 }, { "4e", 4.0 }, { "4e+", 4.0 },
        { "+.5", 0.5 }, { "abc", 0.0 }, { "", 0.0 }, { "nan", 0.0 }, { "-inf", 0.0 }, { "1e39", 0.0 },
        { "1e9999999999", 0.0 }, { "0e5000000000", 0.0 }, { "1e-9999999999", 0.0 },
        { "99999999999999999999999", 1.0e23 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (NumberTexts::readLeadingNumber (c.text), c.value) << "'" << c.text << "'";

        // Where the framework's reader is safe and finite, the two agree.
        if (std::isfinite (c.value) && c.value != 0.0)
            EXPECT_FLOAT_EQ ((float) NumberTexts::readLeadingNumber (c.text), (float) juce::String (c.text).getDoubleValue()) << c.text;
    }
}

TEST (NumberTexts, NonZeroIntegers)
{
    struct Case { const char* text; bool nonZero; };
    const Case cases[] = {
        { "1", true }, { "0", false }, { "", false }, { "yes", false }, { " -3", true }, { "00", false },
        { "007", true }, { "+1", false }, { "0.9", false }, { "2147483648", true }, { "-2147483648", true },
        { "99999999999999999999999999", true }, { "4294967296", true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (NumberTexts::readsAsNonZeroInteger (c.text), c.nonZero) << "'" << c.text << "'";
}
