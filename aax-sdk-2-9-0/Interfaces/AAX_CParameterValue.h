// Identifier and value of one parameter of type T.
#pragma once

#include <atomic>
#include <cstring>
#include <type_traits>

#include "AAX_Assert.h"
#include "AAX_IParameterValue.h"

/** Only the accessor of T's own kind succeeds; the others answer false and write nothing.
    The host confirms values on one thread while another reads them (a dispatch of coefficient
    packets, the chunk, the editor), so the value is atomic. */
template <typename T>
class AAX_CParameterValue : public AAX_IParameterValue
{
public:
    AAX_CParameterValue (AAX_CParamID identifier, const T& value = T()) : mValue (value)
    {
        CopyIdentifier (identifier);
    }

    AAX_CParameterValue (const AAX_CParameterValue& other) : AAX_IParameterValue(), mValue (other.Get())
    {
        CopyIdentifier (other.mIdentifier);
    }

    AAX_IParameterValue* Clone() const override { return new AAX_CParameterValue (*this); }
    AAX_CParamID Identifier() const override    { return mIdentifier; }

    bool GetValueAsBool (bool* value) const override       { return Get (value); }
    bool GetValueAsInt32 (int32_t* value) const override   { return Get (value); }
    bool GetValueAsFloat (float* value) const override     { return Get (value); }
    bool GetValueAsDouble (double* value) const override   { return Get (value); }
    bool GetValueAsString (AAX_IString*) const override    { return false; }

    T Get() const                 { return mValue.load (std::memory_order_relaxed); }
    void Set (const T& value)     { mValue.store (value, std::memory_order_relaxed); }

private:
    template <typename U>
    bool Get (U* out) const
    {
        if constexpr (std::is_same_v<T, U>)
        {
            if (out == nullptr)
                return false;

            *out = Get();
            return true;
        }
        else
        {
            (void) out;
            return false;
        }
    }

    // Identifiers keep at most 31 characters; longer ones are reported and cut.
    void CopyIdentifier (AAX_CParamID identifier)
    {
        const size_t len = identifier != nullptr ? std::strlen (identifier) : 0;
        AAX_ASSERT (len < eParameterDefaultMaxIdentifierSize);

        const size_t kept = len < static_cast<size_t> (eParameterDefaultMaxIdentifierSize) ? len
                                                                                            : static_cast<size_t> (eParameterDefaultMaxIdentifierSize) - 1;
        if (kept > 0)
            std::memcpy (mIdentifier, identifier, kept);

        mIdentifier[kept] = 0;
    }

    char mIdentifier[eParameterDefaultMaxIdentifierSize] = {};
    std::atomic<T> mValue;
};
