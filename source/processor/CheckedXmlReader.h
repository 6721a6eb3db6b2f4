#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

/** The one reader for XML that comes from outside: host chunks, slot snapshots (slots, the state
    clipboard, a chunk's STATE_A and STATE_B) and preset files. Outside bytes never reach
    juce::XmlDocument, which does not validate its input (it reads past buffers on broken UTF-8,
    loops on some processing instructions and expands entities recursively).

    The text is parsed by expat, a conforming parser (strict well-formedness and encoding checks,
    no recursion), and the juce::XmlElement is built here, holding only what our formats hold:
    elements, their attributes, and text inside the elements a format gives text. Comments,
    processing instructions and white space between elements are dropped; the XML declaration
    is accepted. The text is refused when it is not well formed, declares a document type or an
    entity, uses an undeclared entity, nests deeper than the limit, has other text outside the
    text elements, or has an attribute the framework would decode ("base64:..."). */
class CheckedXmlReader
{
public:
    /** Deepest element nesting accepted. Our formats nest two levels. */
    static constexpr int maxNestingDepth = 64;

    /** What a format may hold. */
    struct Rules
    {
        /** Tag names (compared ignoring case) whose text is kept, as one text child after their
            child elements. Elsewhere white space is dropped and other text refused. */
        juce::StringArray textElements;
        /** False: the bytes are UTF-8 (or UTF-16 after its byte-order mark), whatever the XML
            declaration says; the binary form is UTF-8. True: the encoding may also come from the
            declaration (files). */
        bool encodingFromDocument = false;
        int maxDepth = maxNestingDepth;

        /** A slot snapshot: no text anywhere. */
        static Rules snapshot();
        /** The host chunk: text in STATE_A and STATE_B. */
        static Rules stateChunk();
        /** A preset file: no text; encoding from the document. */
        static Rules presetFile();
    };

    /** The result of a read: the element, or null and the reason it was refused. */
    struct Result
    {
        std::unique_ptr<juce::XmlElement> element;
        juce::String error;
    };

    /** Reads an XML text of numBytes bytes. */
    static Result read (const void* data, size_t numBytes, const Rules& rules);

    /** Reads the form of juce::AudioProcessor::copyXmlToBinary ('VC2!', a 32-bit little-endian
        length, the text, a zero byte), taking the text as getXmlFromBinary does: at most the
        stated length, at most what is there, up to the first zero byte. */
    static Result readBinary (const void* data, size_t numBytes, const Rules& rules);

    /** The parameter tree of an element, holding only what the format has: the root and its
        "PARAM" children with their "id" and "value"; other attributes, other children and deeper
        levels are left out. Invalid when the root's type is not expectedType or a "value" is not a
        number in the strict form (NumberTexts::readStrictNumber): the framework reads the values
        as numbers when the tree becomes its state, and its reader must only see safe text. */
    static juce::ValueTree toParameterTree (const juce::XmlElement& element, const juce::Identifier& expectedType);
};
