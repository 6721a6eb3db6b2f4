// The library's interface to a property map.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "IACFUnknown.h"

// Abstract store of values keyed by AAX_EProperty, with separate calls for plain values, pointers
// and arrays of type IDs. Getters answer with an AAX_CBoolean and fill an out-parameter; mutators
// return an AAX_Result.
class AAX_IPropertyMap
{
public:
    virtual ~AAX_IPropertyMap() = default;

    virtual AAX_CBoolean GetProperty (AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const = 0;
    virtual AAX_CBoolean GetPointerProperty (AAX_EProperty inProperty, const void** outValue) const = 0;
    virtual AAX_Result AddProperty (AAX_EProperty inProperty, AAX_CPropertyValue inValue) = 0;
    // A string literal selects this overload over the const void* one, since it needs no
    // conversion to void*. A bare nullptr fits both equally and will not compile.
    virtual AAX_Result AddPointerProperty (AAX_EProperty inProperty, const char* inValue) = 0;
    virtual AAX_Result AddPointerProperty (AAX_EProperty inProperty, const void* inValue) = 0;
    virtual AAX_Result RemoveProperty (AAX_EProperty inProperty) = 0;
    virtual AAX_Result AddPropertyWithIDArray (AAX_EProperty inProperty, const AAX_CTypeID* inPluginIDs, uint32_t inNumPluginIDs) = 0;
    virtual AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty inProperty, const AAX_CTypeID** outPluginIDs, uint32_t* outNumPluginIDs) const = 0;
    /** The newest host interface held (null if none). */
    virtual IACFUnknown* GetIUnknown() = 0;
};
