#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The dirty-tracking rules of the A/B slots: the text a tracked value is compared in and the
    suppression window that a baseline capture opens. Pure functions, safe on the audio thread. */
namespace SlotRules
{
    /** Length of the suppression window a baseline capture opens, in milliseconds. */
    inline constexpr juce::uint32 suppressWindowMs = 200;

    /** A compare text held in a fixed buffer, so that building one never touches the heap. */
    struct CompareText
    {
        std::array<char, 48> chars {};
        int length = 0;

        /** The text as a juce::String (allocates; for tests and diagnostics only). */
        juce::String toString() const;

        bool operator== (const CompareText& other) const noexcept;
        bool operator!= (const CompareText& other) const noexcept { return ! operator== (other); }
    };

    /** True for the IDs whose values compare as whole numbers (cutoffs, mix, switches, choices). */
    bool comparesAsInteger (const juce::String& parameterId) noexcept;

    /** The text a plain value is compared in: rounded to the nearest integer (halves to the even
        neighbour) for comparesAsInteger IDs, else exactly two decimals. Same characters as
        juce::String (juce::roundToInt (v)) and juce::String (v, 2), without allocating. */
    CompareText formatValueForCompare (const juce::String& parameterId, double plainValue) noexcept;

    /** True while parameter changes must be ignored: a deadline is set (0 means none) and lies
        ahead of nowMs, read as a signed 32-bit difference so the test survives the counter's wrap. */
    bool isDirtyTrackingSuppressed (juce::uint32 suppressUntilMs, juce::uint32 nowMs) noexcept;

    /** The deadline a capture at nowMs sets: nowMs + suppressWindowMs, never 0 (0 means none). */
    juce::uint32 makeSuppressDeadline (juce::uint32 nowMs) noexcept;

    /** True when wantedMs should replace currentMs: there is no deadline yet, or wantedMs lies later. */
    bool shouldRaiseDeadline (juce::uint32 currentMs, juce::uint32 wantedMs) noexcept;
}
