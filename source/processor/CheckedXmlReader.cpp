/*
 * Builds a juce::XmlElement tree from XML text with expat and refuses input that breaks the given
 * rules. readBinary checks the header, cuts out the text and passes it to read, which creates a
 * parser and a TreeBuilder tied to it. While XML_Parse runs, expat calls the builder's static
 * handlers, which find the builder through the user data; finish then hands over the root or a
 * reason for the refusal. toParameterTree is a separate step that turns a finished element into a
 * ValueTree.
 */
#include "CheckedXmlReader.h"

#include "NumberTexts.h"

#include <expat.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
/** Builds the element while expat parses; refuses by stopping the parser. Holds no recursion of
    its own: the open elements are a stack, bounded by the depth limit. */
class TreeBuilder
{
public:
    // The parser keeps the address of this builder and the builder keeps a reference to the rules,
    // so the builder must not move and both must last until finish returns.
    TreeBuilder (XML_Parser p, const CheckedXmlReader::Rules& r) : parser (p), rules (r)
    {
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetCharacterDataHandler (parser, characterData);
        XML_SetStartDoctypeDeclHandler (parser, startDoctype);
        XML_SetEntityDeclHandler (parser, entityDeclaration);
        // No comment, processing-instruction or default handler: expat drops those.
    }

    CheckedXmlReader::Result finish (const void* data, size_t numBytes)
    {
        CheckedXmlReader::Result result;

        if (numBytes > (size_t) std::numeric_limits<int>::max())
        {
            result.error = "text too long";
            return result;
        }

        // XML_TRUE marks the text as complete, so an element left open at the end is an error and
        // not a wait for more data.
        const auto status = XML_Parse (parser, static_cast<const char*> (data), (int) numBytes, XML_TRUE);

        if (status != XML_STATUS_OK || root == nullptr)
        {
            // A refusal also makes XML_Parse fail, but expat then knows only that it was stopped,
            // so the builder's own reason goes first. The half-built root is deleted with the
            // builder.
            result.error = refusal.isNotEmpty() ? refusal
                                                : juce::String (XML_ErrorString (XML_GetErrorCode (parser)));
            return result;
        }

        result.element = std::move (root);
        return result;
    }

private:
    // The element pointer does not own: the tree under root does. The text is collected here
    // because expat may deliver one run in several pieces.
    struct OpenElement
    {
        juce::XmlElement* element;
        bool keepsText;
        std::string text;
    };

    static TreeBuilder& builder (void* userData) { return *static_cast<TreeBuilder*> (userData); }

    // Keeps the first reason, since expat may still make some calls after a stop. XML_FALSE makes
    // the stop final: the parse cannot be resumed.
    void refuse (const char* reason)
    {
        if (refusal.isEmpty())
            refusal = reason;

        XML_StopParser (parser, XML_FALSE);
    }

    static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& b = builder (userData);

        // Tested before the new element is added: with maxDepth 2, a third nested element finds
        // two open and is refused.
        if ((int) b.open.size() >= b.rules.maxDepth)
            return b.refuse ("nested too deep");

        const auto tag = juce::String::fromUTF8 (name);

        if (! juce::XmlElement::isValidXmlName (tag))
            return b.refuse ("element name outside the framework's names");

        auto element = std::make_unique<juce::XmlElement> (tag);

        // expat passes names and values in turn, ended by a null: id, a, value, 1, null makes two
        // rounds.
        for (auto* a = attributes; *a != nullptr; a += 2)
        {
            const auto attributeName = juce::String::fromUTF8 (a[0]);

            // The framework turns "base64:" attributes into binary values of the size they claim.
            if (attributeName.startsWith ("base64:"))
                return b.refuse ("base64 attribute");

            if (! juce::XmlElement::isValidXmlName (attributeName))
                return b.refuse ("attribute name outside the framework's names");

            element->setAttribute (juce::Identifier (attributeName), juce::String::fromUTF8 (a[1]));
        }

        auto* raw = element.get();

        // Only the document's root meets an empty stack, as expat rejects a second root element.
        // Each other element is released to its parent, which deletes it; raw stays valid through
        // both moves.
        if (b.open.empty())
            b.root = std::move (element);
        else
            b.open.back().element->addChildElement (element.release());

        b.open.push_back ({ raw, b.rules.textElements.contains (tag, true), {} });
    }

    static void XMLCALL endElement (void* userData, const XML_Char*)
    {
        auto& b = builder (userData);

        // Reached when a self-closing root element is refused: nothing was pushed, yet expat can
        // still report its end.
        if (b.open.empty())
            return;

        auto& closing = b.open.back();

        // Text goes after the child elements: the framework's single-line writer fails on text
        // followed by a nested element.
        if (closing.keepsText && ! closing.text.empty())
            closing.element->addTextElement (juce::String::fromUTF8 (closing.text.data(), (int) closing.text.size()));

        // Comes last because closing refers into the vector.
        b.open.pop_back();
    }

    // The text is not zero-terminated, so length is its sole bound. CDATA content arrives here too
    // and follows the same rules.
    static void XMLCALL characterData (void* userData, const XML_Char* text, int length)
    {
        auto& b = builder (userData);

        if (b.open.empty())
            return;

        if (b.open.back().keepsText)
        {
            b.open.back().text.append (text, (size_t) length);
            return;
        }

        // White space between elements (a preset file's line breaks and indents) is dropped;
        // other text has no place in our formats.
        for (int i = 0; i < length; ++i)
            if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r')
                return b.refuse ("text outside a text element");
    }

    // expat reports the start of the declaration before its internal subset, so the parse is
    // stopped before entities can be declared and expanded.
    static void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        builder (userData).refuse ("document type declaration");
    }

    static void XMLCALL entityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int,
                                           const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        builder (userData).refuse ("entity declaration");
    }

    XML_Parser parser;
    const CheckedXmlReader::Rules& rules;
    std::unique_ptr<juce::XmlElement> root;
    std::vector<OpenElement> open;
    juce::String refusal;
};

// XML_Parser is itself a pointer type, so the owner below is declared on the type it points to and
// frees it through expat.
struct ParserDeleter
{
    void operator() (XML_Parser p) const noexcept { XML_ParserFree (p); }
};
}

//==============================================================================
CheckedXmlReader::Rules CheckedXmlReader::Rules::snapshot()
{
    return {};
}

CheckedXmlReader::Rules CheckedXmlReader::Rules::stateChunk()
{
    Rules rules;
    // Text inside these elements is kept; the tag comparison ignores case.
    rules.textElements = { "STATE_A", "STATE_B" };
    return rules;
}

CheckedXmlReader::Rules CheckedXmlReader::Rules::presetFile()
{
    Rules rules;
    rules.encodingFromDocument = true;
    return rules;
}

CheckedXmlReader::Result CheckedXmlReader::read (const void* data, size_t numBytes, const Rules& rules)
{
    if (data == nullptr || numBytes == 0)
        return { nullptr, "no text" };

    // A null encoding lets expat follow the document's XML declaration; "UTF-8" overrides whatever
    // the declaration names.
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter> parser (
        XML_ParserCreate (rules.encodingFromDocument ? nullptr : "UTF-8"));

    if (parser == nullptr)
        return { nullptr, "no parser" };

    // Parameter entities are never read (no external DTD subset is fetched or parsed).
    XML_SetParamEntityParsing (parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    // Declared after the parser and so destroyed before it, which keeps the builder's parser
    // handle valid throughout.
    TreeBuilder builder (parser.get(), rules);
    return builder.finish (data, numBytes);
}

CheckedXmlReader::Result CheckedXmlReader::readBinary (const void* data, size_t numBytes, const Rules& rules)
{
    constexpr size_t headerBytes = 8;
    constexpr juce::uint32 magic = 0x21324356;   // "VC2!"

    if (data == nullptr || numBytes <= headerBytes || juce::ByteOrder::littleEndianInt (data) != magic)
        return { nullptr, "not the binary form" };

    // The framework reads the stated length as a signed int: a length of 2^31 or more is none.
    const auto stated = (juce::int32) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (stated <= 0)
        return { nullptr, "no text" };

    const auto* text = static_cast<const char*> (data) + headerBytes;
    const auto available = juce::jmin (numBytes - headerBytes, (size_t) stated);
    // The stored text ends in a zero byte, which expat would reject as a character. A 20-byte
    // block stating 50 has 12 bytes available; with a zero at offset 10, the first 10 are read.
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, available));

    return read (text, zero != nullptr ? (size_t) (zero - text) : available, rules);
}

juce::ValueTree CheckedXmlReader::toParameterTree (const juce::XmlElement& element, const juce::Identifier& expectedType)
{
    // An invalid tree is the sign of failure, so callers can tell it from a valid tree without
    // parameters.
    if (element.getTagName() != expectedType.toString())
        return {};

    static const juce::Identifier paramType ("PARAM"), idAttribute ("id"), valueAttribute ("value");
    juce::ValueTree tree (expectedType);

    for (auto* child : element.getChildIterator())
    {
        if (child->getTagName() != paramType.toString())
            continue;

        juce::ValueTree param (paramType);

        // A missing id or value stays missing in the tree instead of turning into an empty text.
        if (child->hasAttribute (idAttribute))
            param.setProperty (idAttribute, child->getStringAttribute (idAttribute), nullptr);

        if (child->hasAttribute (valueAttribute))
        {
            const auto value = child->getStringAttribute (valueAttribute);

            // One value that is not a strict number rejects the whole tree, so a partly read
            // parameter set is never returned.
            if (! NumberTexts::readStrictNumber (value))
                return {};

            // Kept as the text it was, as the framework's own reading of the tree keeps it.
            param.setProperty (valueAttribute, value, nullptr);
        }

        tree.appendChild (param, nullptr);
    }

    return tree;
}
