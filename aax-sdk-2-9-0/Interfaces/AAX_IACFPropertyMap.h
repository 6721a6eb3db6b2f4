// The host's property map, versions 1 to 3.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "IACFUnknown.h"

// Stores property values under AAX_EProperty keys, with later versions adding array and pointer
// values under the same kind of key.
class AAX_IACFPropertyMap : public IACFUnknown
{
public:
    // Lookups return a boolean and edits return an AAX_Result. Success is zero in AAX_Result, so
    // the two kinds of return need opposite tests.
    virtual AAX_CBoolean GetValue (AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const = 0;  // 3
    virtual AAX_Result AddProperty (AAX_EProperty inProperty, AAX_CPropertyValue inValue) = 0;         // 4
    virtual AAX_Result RemoveProperty (AAX_EProperty inProperty) = 0;                                  // 5
};

class AAX_IACFPropertyMap_V2 : public AAX_IACFPropertyMap
{
public:
    virtual AAX_Result AddPropertyWithIDArray (AAX_EProperty inProperty, const AAX_CTypeID* inPluginIDs, uint32_t inNumPluginIDs) = 0; // 6
    // Hands back a pointer to an array and its count; the caller provides no array storage.
    virtual AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty inProperty, const AAX_CTypeID** outPluginIDs, uint32_t* outNumPluginIDs) const = 0; // 7
};

class AAX_IACFPropertyMap_V3 : public AAX_IACFPropertyMap_V2
{
public:
    virtual AAX_CBoolean GetPointerValue (AAX_EProperty inProperty, const void** outValue) const = 0;  // 8
    virtual AAX_Result AddPointerProperty (AAX_EProperty inProperty, const void* inValue) = 0;         // 9
};
