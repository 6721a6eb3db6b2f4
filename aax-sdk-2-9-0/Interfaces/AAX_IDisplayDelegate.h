// Conversion between a parameter's real value and its display text.
#pragma once

#include "AAX.h"
#include "AAX_CString.h"

// Untyped root of the display delegates, so that code such as AAX_IParameter can accept one
// without knowing its value type.
class AAX_IDisplayDelegateBase
{
public:
    virtual ~AAX_IDisplayDelegateBase() = default;
};

template <typename T>
class AAX_IDisplayDelegate : public AAX_IDisplayDelegateBase
{
public:
    // Copies a delegate through the interface, without knowledge of the concrete class.
    virtual AAX_IDisplayDelegate* Clone() const = 0;
    virtual bool ValueToString (T value, int32_t maxNumChars, AAX_CString* valueString) const = 0;
    virtual bool ValueToString (T value, AAX_CString* valueString) const = 0;
    virtual bool StringToValue (const AAX_CString& valueString, T* value) const = 0;
};
