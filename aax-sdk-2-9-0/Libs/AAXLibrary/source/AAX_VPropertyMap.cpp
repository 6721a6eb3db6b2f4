/*
 * Wraps a host property map and smooths over differences between hosts. A map comes from Create,
 * which has the factory make a new one, or from Acquire, which wraps one that exists already.
 * Plain values go to version 1, ID arrays to version 2 and pointers to version 3. Without version
 * 3, a fixed set of pointer properties is kept inside the wrapper instead. Stem formats are
 * checked before they are passed on, and that check depends on whether a description host was
 * found.
 */
#include "AAX_VPropertyMap.h"

#include <set>

#include "AAX_Errors.h"
#include "AAX_VUtils.h"

namespace
{
    // Process-procedure properties that older hosts cannot store; the map keeps them itself.
    const std::set<int32_t>& LocallyStoredPointerProperties()
    {
        static const std::set<int32_t> ids { AAX_eProperty_NativeProcessProc, AAX_eProperty_NativeInstanceInitProc,
                                             AAX_eProperty_NativeBackgroundProc, AAX_eProperty_TIDLLFileName,
                                             AAX_eProperty_TIProcessProc, AAX_eProperty_TIInstanceInitProc,
                                             AAX_eProperty_TIBackgroundProc };
        return ids;
    }

    bool IsStemFormatKnownToEveryHost (AAX_CPropertyValue value)
    {
        // Indices 0 to 12 pass at once; 13 and above, and negative ones, go on to the exact
        // comparison below.
        const int16_t index = AAX_STEM_FORMAT_INDEX (value);

        if (index >= 0 && index <= 12)
            return true;

        // These two formats are matched by their whole 32-bit pattern, so 0xFFFF0000 passes this
        // test while 0xFFFF0001 does not.
        const auto raw = static_cast<uint32_t> (value);
        return raw == 0xFFFF0000u || raw == 0xFF9C0000u;
    }
}

// Returns null only when there is no factory. A map that is returned may still lack a host
// interface, which its methods then report one by one.
AAX_VPropertyMap* AAX_VPropertyMap::Create (IACFUnknown* inOwner)
{
    IACFComponentFactory* factory = AAX_VUtils::QueryFactory (inOwner);

    if (factory == nullptr)
        return nullptr;

    auto* map = new AAX_VPropertyMap();
    AAX_VUtils::CreateVersion (factory, CLSID_AAXPropertyMap, IID_IAAXPropertyMapV1, map->mIACFPropertyMap);
    // The later versions are queried from the created object, so all three pointers refer to the
    // same property map.
    AAX_VUtils::QueryVersion (map->mIACFPropertyMap, IID_IAAXPropertyMapV2, map->mIACFPropertyMapV2);
    AAX_VUtils::QueryVersion (map->mIACFPropertyMap, IID_IAAXPropertyMapV3, map->mIACFPropertyMapV3);

    // First success wins: the owner, the factory, then the map's own versions, newest first.
    IACFUnknown* const candidates[] { inOwner, factory, map->mIACFPropertyMapV2, map->mIACFPropertyMapV3, map->mIACFPropertyMap };

    for (auto* candidate : candidates)
    {
        AAX_VUtils::QueryVersion (candidate, IID_IAAXDescriptionHostV1, map->mIACFDescriptionHost);

        if (map->mIACFDescriptionHost != nullptr)
            break;
    }

    factory->Release();
    return map;
}

// Takes references of its own and leaves the caller's reference alone, so the caller still has to
// release it. The description host is looked for on the map object alone, as there is no owner or
// factory to ask.
AAX_VPropertyMap* AAX_VPropertyMap::Acquire (IACFUnknown* inPropertyMapUnknown)
{
    auto* map = new AAX_VPropertyMap();
    AAX_VUtils::QueryVersion (inPropertyMapUnknown, IID_IAAXPropertyMapV1, map->mIACFPropertyMap);
    AAX_VUtils::QueryVersion (inPropertyMapUnknown, IID_IAAXPropertyMapV2, map->mIACFPropertyMapV2);
    AAX_VUtils::QueryVersion (inPropertyMapUnknown, IID_IAAXPropertyMapV3, map->mIACFPropertyMapV3);
    AAX_VUtils::QueryVersion (inPropertyMapUnknown, IID_IAAXDescriptionHostV1, map->mIACFDescriptionHost);
    return map;
}

AAX_VPropertyMap::~AAX_VPropertyMap()
{
    AAX_VUtils::ReleaseVersion (mIACFPropertyMapV3);
    AAX_VUtils::ReleaseVersion (mIACFPropertyMapV2);
    AAX_VUtils::ReleaseVersion (mIACFPropertyMap);
    AAX_VUtils::ReleaseVersion (mIACFDescriptionHost);
}

AAX_CBoolean AAX_VPropertyMap::GetProperty (AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const
{
    return mIACFPropertyMap != nullptr ? mIACFPropertyMap->GetValue (inProperty, outValue) : AAX_CBoolean (0);
}

AAX_CBoolean AAX_VPropertyMap::GetPointerProperty (AAX_EProperty inProperty, const void** outValue) const
{
    // With version 3 the host's answer is final and the local store is not consulted;
    // AddPointerProperty makes the same choice, so both look in the same place. In the local case
    // the return is 1 only when the property was stored, and outValue is otherwise untouched.
    if (mIACFPropertyMapV3 != nullptr)
        return mIACFPropertyMapV3->GetPointerValue (inProperty, outValue);

    if (outValue == nullptr)
        return 0;

    const auto found = mLocalPointerProperties.find (inProperty);

    if (found == mLocalPointerProperties.end())
        return 0;

    *outValue = found->second;
    return 1;
}

AAX_Result AAX_VPropertyMap::AddProperty (AAX_EProperty inProperty, AAX_CPropertyValue inValue)
{
    if (inProperty == AAX_eProperty_StemFormat)
    {
        // Both always run; the input's failure wins.
        const AAX_Result inputResult  = AddProperty (AAX_eProperty_InputStemFormat, inValue);
        // One stem format property is stored as two. If a format is refused for lack of a
        // description host, both calls return AAX_ERROR_PROPERTY_UNDEFINED and neither reaches the
        // host. If only one call fails, the value set by the other stays.
        const AAX_Result outputResult = AddProperty (AAX_eProperty_OutputStemFormat, inValue);
        return inputResult != AAX_SUCCESS ? inputResult : outputResult;
    }

    // A host without the description service knows only the first thirteen stem formats.
    if ((inProperty == AAX_eProperty_InputStemFormat || inProperty == AAX_eProperty_OutputStemFormat)
        && mIACFDescriptionHost == nullptr && ! IsStemFormatKnownToEveryHost (inValue))
        return AAX_ERROR_PROPERTY_UNDEFINED;

    return mIACFPropertyMap != nullptr ? mIACFPropertyMap->AddProperty (inProperty, inValue) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::AddPointerProperty (AAX_EProperty inProperty, const char* inValue)
{
    // The cast selects the overload for untyped pointers, so strings and procedures follow the
    // same rules.
    return AddPointerProperty (inProperty, static_cast<const void*> (inValue));
}

AAX_Result AAX_VPropertyMap::AddPointerProperty (AAX_EProperty inProperty, const void* inValue)
{
    if (mIACFPropertyMapV3 != nullptr)
        return mIACFPropertyMapV3->AddPointerProperty (inProperty, inValue);

    if (LocallyStoredPointerProperties().count (inProperty) == 0)
        return AAX_ERROR_UNIMPLEMENTED;

    // Only the address is stored, so the string or procedure must outlive its use through this
    // map. Adding the same property again replaces the earlier pointer.
    mLocalPointerProperties[inProperty] = inValue;
    return AAX_SUCCESS;
}

AAX_Result AAX_VPropertyMap::RemoveProperty (AAX_EProperty inProperty)
{
    return mIACFPropertyMap != nullptr ? mIACFPropertyMap->RemoveProperty (inProperty) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::AddPropertyWithIDArray (AAX_EProperty inProperty, const AAX_CTypeID* inPluginIDs, uint32_t inNumPluginIDs)
{
    return mIACFPropertyMapV2 != nullptr ? mIACFPropertyMapV2->AddPropertyWithIDArray (inProperty, inPluginIDs, inNumPluginIDs)
                                         : AAX_ERROR_UNIMPLEMENTED;
}

AAX_CBoolean AAX_VPropertyMap::GetPropertyWithIDArray (AAX_EProperty inProperty, const AAX_CTypeID** outPluginIDs, uint32_t* outNumPluginIDs) const
{
    return mIACFPropertyMapV2 != nullptr ? mIACFPropertyMapV2->GetPropertyWithIDArray (inProperty, outPluginIDs, outNumPluginIDs)
                                         : AAX_CBoolean (0);
}

// Returns the newest interface available, without adding a reference: the pointer is good only
// while this wrapper holds its own. The result is null if the host map could not be obtained.
IACFUnknown* AAX_VPropertyMap::GetIUnknown()
{
    if (mIACFPropertyMapV3 != nullptr) return mIACFPropertyMapV3;
    if (mIACFPropertyMapV2 != nullptr) return mIACFPropertyMapV2;
    return mIACFPropertyMap;
}
