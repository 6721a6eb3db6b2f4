// Versioned wrapper of a host property map.
#pragma once

#include <map>

#include "AAX_IACFDescriptionHost.h"
#include "AAX_IACFPropertyMap.h"
#include "AAX_IPropertyMap.h"

class AAX_VPropertyMap : public AAX_IPropertyMap
{
public:
    /** A new map created through the owner's component factory; null when the owner has no factory. */
    static AAX_VPropertyMap* Create (IACFUnknown* inOwner);
    /** A new map on an existing host map (its versions and description host are queried from it). */
    static AAX_VPropertyMap* Acquire (IACFUnknown* inPropertyMapUnknown);

    ~AAX_VPropertyMap() override;

    AAX_CBoolean GetProperty (AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const override;
    AAX_CBoolean GetPointerProperty (AAX_EProperty inProperty, const void** outValue) const override;
    AAX_Result AddProperty (AAX_EProperty inProperty, AAX_CPropertyValue inValue) override;
    AAX_Result AddPointerProperty (AAX_EProperty inProperty, const char* inValue) override;
    AAX_Result AddPointerProperty (AAX_EProperty inProperty, const void* inValue) override;
    AAX_Result RemoveProperty (AAX_EProperty inProperty) override;
    AAX_Result AddPropertyWithIDArray (AAX_EProperty inProperty, const AAX_CTypeID* inPluginIDs, uint32_t inNumPluginIDs) override;
    AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty inProperty, const AAX_CTypeID** outPluginIDs, uint32_t* outNumPluginIDs) const override;
    IACFUnknown* GetIUnknown() override;

private:
    AAX_VPropertyMap() = default;

    AAX_IACFPropertyMap*    mIACFPropertyMap = nullptr;
    AAX_IACFPropertyMap_V2* mIACFPropertyMapV2 = nullptr;
    AAX_IACFPropertyMap_V3* mIACFPropertyMapV3 = nullptr;
    AAX_IACFDescriptionHost* mIACFDescriptionHost = nullptr; // present: the host knows every stem format
    std::map<int32_t, const void*> mLocalPointerProperties;   // pointer properties kept without a third version
};
