#include "NumberTexts.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace NumberTexts
{
namespace
{
    // The white space juce::String's readers skip.
    bool isSpace (char c) noexcept     { return c == ' ' || (c >= 9 && c <= 13); }
    bool isDigit (char c) noexcept     { return c >= '0' && c <= '9'; }

    const char* skipSpace (const char* p, const char* end) noexcept
    {
        while (p < end && isSpace (*p))
            ++p;

        return p;
    }

    const char* skipDigits (const char* p, const char* end) noexcept
    {
        while (p < end && isDigit (*p))
            ++p;

        return p;
    }

    bool isFiniteAsFloat (double v) noexcept
    {
        return std::isfinite (v) && std::abs (v) <= (double) std::numeric_limits<float>::max();
    }

    /** The number in [first, last), which holds a sign, digits, a point and an exponent only.
        Empty when it is out of range for a double or not finite as a float. */
    std::optional<double> convert (const char* first, const char* last) noexcept
    {
        // from_chars takes no leading '+'; it is locale-free and exact for any digit count.
        if (first < last && *first == '+')
            ++first;

        double value = 0.0;
        const auto result = std::from_chars (first, last, value, std::chars_format::general);

        if (result.ec != std::errc() || result.ptr != last || ! isFiniteAsFloat (value))
            return {};

        return value;
    }

    struct Mantissa
    {
        const char* end = nullptr;
        int numDigits = 0;
    };

    /** Reads [sign] digits [. digits] from p: where it ends and how many digits it has. */
    Mantissa readMantissa (const char* p, const char* end) noexcept
    {
        if (p < end && (*p == '+' || *p == '-'))
            ++p;

        const auto integerEnd = skipDigits (p, end);
        auto numDigits = (int) (integerEnd - p);
        p = integerEnd;

        if (p < end && *p == '.')
        {
            const auto fractionEnd = skipDigits (p + 1, end);
            numDigits += (int) (fractionEnd - (p + 1));
            p = fractionEnd;
        }

        return { p, numDigits };
    }
}

std::optional<double> readStrictNumber (const juce::String& text)
{
    const auto* start = text.toRawUTF8();
    const auto* end = start + text.getNumBytesAsUTF8();

    auto first = skipSpace (start, end);
    auto last = end;

    while (last > first && isSpace (last[-1]))
        --last;

    const auto mantissa = readMantissa (first, last);

    if (mantissa.numDigits == 0)
        return {};

    auto p = mantissa.end;

    if (p < last && (*p == 'e' || *p == 'E'))
    {
        ++p;

        if (p < last && (*p == '+' || *p == '-'))
            ++p;

        const auto exponentEnd = skipDigits (p, last);
        const auto exponentDigits = exponentEnd - p;

        if (exponentDigits < 1 || exponentDigits > maxExponentDigits)
            return {};

        p = exponentEnd;
    }

    if (p != last)
        return {};

    return convert (first, last);
}

double readLeadingNumber (const juce::String& text)
{
    const auto* start = text.toRawUTF8();
    const auto* end = start + text.getNumBytesAsUTF8();

    const auto first = skipSpace (start, end);
    const auto mantissa = readMantissa (first, end);

    // "nan", "inf" and texts without a digit have no number in this reading.
    if (mantissa.numDigits == 0)
        return 0.0;

    auto last = mantissa.end;

    if (last < end && (*last == 'e' || *last == 'E'))
    {
        auto p = last + 1;

        if (p < end && (*p == '+' || *p == '-'))
            ++p;

        // An exponent without digits is not part of the number, as in the framework's reading.
        if (const auto exponentEnd = skipDigits (p, end); exponentEnd > p)
            last = exponentEnd;
    }

    // Out of range (an exponent of any length included) or not finite as a float: 0.
    return convert (first, last).value_or (0.0);
}

bool readsAsNonZeroInteger (const juce::String& text)
{
    const auto* start = text.toRawUTF8();
    const auto* end = start + text.getNumBytesAsUTF8();

    auto p = skipSpace (start, end);

    if (p < end && *p == '-')
        ++p;

    for (; p < end && isDigit (*p); ++p)
        if (*p != '0')
            return true;

    return false;
}
}
