/*
 * Implements the AAX string interface on top of std::string, adding number formatting and parsing.
 * Null C strings are treated as empty text when constructing, setting or comparing, and are
 * ignored when appending. Numbers use the classic locale in both directions, so the decimal
 * separator is a point whatever the user's locale.
 */
#include "AAX_CString.h"

#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

AAX_CString::AAX_CString (const char* str) : mString (str != nullptr ? str : "") {}
AAX_CString::AAX_CString (const std::string& str) : mString (str) {}
AAX_CString::AAX_CString (const AAX_CString& other) : AAX_IString(), mString (other.mString) {}
// Goes through the C string, so text after an embedded NUL is lost, whereas copying another
// AAX_CString keeps it.
AAX_CString::AAX_CString (const AAX_IString& other) : AAX_CString (other.Get()) {}
AAX_CString::AAX_CString (AAX_CString&& other) noexcept : mString (std::move (other.mString)) {}
AAX_CString::~AAX_CString() = default;

uint32_t AAX_CString::Length() const     { return static_cast<uint32_t> (mString.length()); }
uint32_t AAX_CString::MaxLength() const  { return 0xFFFFFFFEu; }
const char* AAX_CString::Get() const     { return mString.c_str(); }
void AAX_CString::Set (const char* iString) { mString = (iString != nullptr ? iString : ""); }

AAX_IString& AAX_CString::operator= (const char* iString)
{
    Set (iString);
    return *this;
}

AAX_IString& AAX_CString::operator= (const AAX_IString& iOther)
{
    if (&iOther != this)
        Set (iOther.Get());

    return *this;
}

AAX_CString& AAX_CString::operator= (const AAX_CString& other)
{
    if (&other != this)
        mString = other.mString;

    return *this;
}

AAX_CString& AAX_CString::operator= (AAX_CString&& other) noexcept
{
    if (&other != this)
        mString = std::move (other.mString);

    return *this;
}

void AAX_CString::Clear() { mString.clear(); }

// Comparisons stop at the first NUL, like the C text they stand for.
bool AAX_CString::operator== (const AAX_CString& other) const { return std::strcmp (Get(), other.Get()) == 0; }
bool AAX_CString::operator!= (const AAX_CString& other) const { return ! (*this == other); }
bool AAX_CString::operator!= (const char* other) const        { return std::strcmp (Get(), other != nullptr ? other : "") != 0; }

// A count beyond the length copies the whole string; "Volume" with count 3 gives "Vol".
void AAX_CString::CopyPrefix (uint32_t count, AAX_IString& target) const
{
    target.Set (mString.substr (0, count).c_str());
}

void AAX_CString::AppendNumber (double number) { AppendNumber (number, 3); }

// Fixed notation with rounding: 1.23456 at precision 3 appends "1.235". A negative precision
// counts as 0.
void AAX_CString::AppendNumber (double number, int32_t precision)
{
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    stream << std::fixed << std::setprecision (precision < 0 ? 0 : precision) << number;
    mString += stream.str();
}

void AAX_CString::Append (const char* text)
{
    if (text != nullptr)
        mString += text;
}

void AAX_CString::Erase (uint32_t pos, uint32_t count)
{
    mString.erase (pos, count); // std::out_of_range past the end
}

// Reads a leading number and ignores what follows, so "12.5 dB" yields 12.5. Without a leading
// number, as in an empty string, it returns false and sets outValue to 0.
bool AAX_CString::ParseNumber (double& outValue) const
{
    std::istringstream stream (mString);
    stream.imbue (std::locale::classic());

    double value = 0.0;

    if (! (stream >> value))
    {
        outValue = 0.0;
        return false;
    }

    outValue = value;
    return true;
}
