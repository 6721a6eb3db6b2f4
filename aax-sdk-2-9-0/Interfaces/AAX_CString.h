// The library's string: names, identifiers and display texts.
#pragma once

#include <string>

#include "AAX_IString.h"

/** A byte string; every setter treats a null text as the empty text. */
class AAX_CString : public AAX_IString
{
public:
    AAX_CString() = default;
    AAX_CString (const char* str);
    AAX_CString (const std::string& str);
    AAX_CString (const AAX_CString& other);
    AAX_CString (const AAX_IString& other);
    AAX_CString (AAX_CString&& other) noexcept;
    ~AAX_CString() override;

    uint32_t Length() const override;
    uint32_t MaxLength() const override;
    const char* Get() const override;
    void Set (const char* iString) override;
    AAX_IString& operator= (const char* iString) override;
    AAX_IString& operator= (const AAX_IString& iOther) override;

    AAX_CString& operator= (const AAX_CString& other);
    AAX_CString& operator= (AAX_CString&& other) noexcept;

    /** Empties the text. */
    void Clear();
    /** The text, NUL-terminated (non-virtual). */
    const char* CString() const { return mString.c_str(); }
    /** The standard string holding the text. */
    const std::string& StdString() const { return mString; }

    char operator[] (uint32_t index) const { return mString[index]; }
    char& operator[] (uint32_t index)      { return mString[index]; }

    bool operator== (const AAX_CString& other) const;
    bool operator!= (const AAX_CString& other) const;
    bool operator!= (const char* other) const;

    /** Sets target (through its Set) to the first count bytes, or all of them when count is larger. */
    void CopyPrefix (uint32_t count, AAX_IString& target) const;

    /** Appends the number in fixed notation with 3 decimals (classic locale). */
    void AppendNumber (double number);
    /** Appends the number in fixed notation with the given decimals (classic locale). */
    void AppendNumber (double number, int32_t precision);
    /** Appends a NUL-terminated text (null appends nothing). */
    void Append (const char* text);
    /** Removes up to count characters from pos; throws std::out_of_range when pos is past the end. */
    void Erase (uint32_t pos, uint32_t count);
    /** Reads a number from the start of the text (classic locale); false and 0.0 on failure. */
    bool ParseNumber (double& outValue) const;

private:
    std::string mString;
};
