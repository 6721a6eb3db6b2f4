// Display text of a number with a fixed count of decimals.
#pragma once

#include "AAX_IDisplayDelegate.h"

/** Fixed notation with Precision decimals in the classic locale ("0.500" for 0.5 with 3). */
template <typename T, int32_t Precision = 2, int32_t SpaceAfter = 0>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T>
{
    static_assert (SpaceAfter == 0, "only the plain number text is supported");

public:
    AAX_CNumberDisplayDelegate* Clone() const override { return new AAX_CNumberDisplayDelegate (*this); }

    bool ValueToString (T value, AAX_CString* valueString) const override
    {
        if (valueString == nullptr)
            return false;

        valueString->Clear();
        valueString->AppendNumber (static_cast<double> (value), Precision);
        return true;
    }

    bool ValueToString (T value, int32_t maxNumChars, AAX_CString* valueString) const override
    {
        if (! ValueToString (value, valueString))
            return false;

        const uint32_t limit = maxNumChars < 0 ? 0u : static_cast<uint32_t> (maxNumChars);

        if (valueString->Length() > limit)
            valueString->Erase (limit, valueString->Length() - limit);

        // A cut that ends on the decimal point drops it: "0." reads as "0".
        if (limit > 0 && valueString->Length() == limit && (*valueString)[limit - 1] == '.')
            valueString->Erase (limit - 1, 1);

        return true;
    }

    bool StringToValue (const AAX_CString& valueString, T* value) const override
    {
        double parsed = 0.0;
        const bool ok = valueString.ParseNumber (parsed);

        if (value != nullptr)
            *value = ok ? static_cast<T> (parsed) : T (0);

        return ok;
    }
};
