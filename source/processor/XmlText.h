#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

/** Which texts can travel through our XML and come back. A juce::String keeps whatever bytes it
    was made from (a name read from disk, a pasted text), and the framework neither validates them
    nor refuses to write characters that XML 1.0 does not allow: such a text in a host chunk makes
    the whole chunk unreadable to our checked reader, and broken UTF-8 sends the framework's path
    code into endless recursion. Pure functions. */
namespace XmlText
{
    /** True for well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no
        surrogates, nothing above U+10FFFF. */
    bool isWellFormedUtf8 (const char* bytes, size_t numBytes) noexcept;

    /** True for the characters XML 1.0 allows: tab, line feed, carriage return, U+0020 to
        U+D7FF, U+E000 to U+FFFD and U+10000 to U+10FFFF. */
    bool isXmlCharacter (juce::juce_wchar c) noexcept;

    /** True when the bytes are well-formed UTF-8 of XML characters only. */
    bool canCarry (const char* bytes, size_t numBytes) noexcept;

    /** True when the text's bytes are well-formed UTF-8 of XML characters only, so that it can
        stand in an attribute we write and our reader gives back the same text. */
    bool canCarry (const juce::String& text) noexcept;
}
