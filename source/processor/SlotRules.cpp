#include "SlotRules.h"

#include "ParameterIds.h"

#include <charconv>
#include <cstring>

namespace SlotRules
{
juce::String CompareText::toString() const
{
    return juce::String::fromUTF8 (chars.data(), length);
}

bool CompareText::operator== (const CompareText& other) const noexcept
{
    return length == other.length && std::memcmp (chars.data(), other.chars.data(), (size_t) length) == 0;
}

bool comparesAsInteger (const juce::String& parameterId) noexcept
{
    namespace Ids = ParameterIds;

    for (auto* id : { Ids::hpfHz, Ids::lpfHz, Ids::globalMix, Ids::limiterButton, Ids::filterButton,
                      Ids::wetPolarity, Ids::channelMode })
        if (parameterId == id)
            return true;

    return false;
}

CompareText formatValueForCompare (const juce::String& parameterId, double plainValue) noexcept
{
    CompareText text;
    auto* first = text.chars.data();
    auto* last = first + text.chars.size();

    // std::to_chars is exact and locale-free, giving the same digits as the "%.2f"-style stream
    // output behind juce::String (double, 2), but into our own buffer: parameterChanged runs on
    // the audio thread for VST3 automation and must not allocate.
    const auto result = comparesAsInteger (parameterId)
                          ? std::to_chars (first, last, juce::roundToInt (plainValue))
                          : std::to_chars (first, last, plainValue, std::chars_format::fixed, 2);

    text.length = result.ec == std::errc() ? (int) (result.ptr - first) : 0;
    return text;
}

bool isDirtyTrackingSuppressed (juce::uint32 suppressUntilMs, juce::uint32 nowMs) noexcept
{
    // A deadline of 0 means none. Without this test the signed difference (0 - now) is positive
    // whenever the counter lies between 2^31 and 2^32, and every change would be ignored.
    return suppressUntilMs != 0 && (juce::int32) (suppressUntilMs - nowMs) > 0;
}

juce::uint32 makeSuppressDeadline (juce::uint32 nowMs) noexcept
{
    const auto deadline = nowMs + suppressWindowMs;
    return deadline == 0 ? 1u : deadline;
}

bool shouldRaiseDeadline (juce::uint32 currentMs, juce::uint32 wantedMs) noexcept
{
    return currentMs == 0 || (juce::int32) (wantedMs - currentMs) > 0;
}
}
