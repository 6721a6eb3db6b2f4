/*
 * Wraps one host feature object, together with the ID it was requested by, and reports its support
 * level and properties. Without the host interface, SupportLevel leaves its output unwritten and
 * returns an error.
 */
#include "AAX_VFeatureInfo.h"

#include "AAX_Errors.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VUtils.h"

AAX_VFeatureInfo::AAX_VFeatureInfo (IACFUnknown* pUnknown, const AAX_Feature_UID& inFeatureID)
    : mFeatureID (inFeatureID)
{
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXFeatureInfoV1, mIACFFeatureInfo);
}

AAX_VFeatureInfo::~AAX_VFeatureInfo()
{
    AAX_VUtils::ReleaseVersion (mIACFFeatureInfo);
}

AAX_Result AAX_VFeatureInfo::SupportLevel (AAX_ESupportLevel& oSupportLevel) const
{
    return mIACFFeatureInfo != nullptr ? mIACFFeatureInfo->SupportLevel (oSupportLevel) : AAX_ERROR_NULL_OBJECT;
}

const AAX_IPropertyMap* AAX_VFeatureInfo::AcquireProperties() const
{
    if (mIACFFeatureInfo == nullptr)
        return nullptr;

    IACFUnknown* mapObject = nullptr;
    const AAX_Result result = mIACFFeatureInfo->AcquireProperties (&mapObject);

    const AAX_IPropertyMap* map = nullptr;

    if (result == AAX_SUCCESS && mapObject != nullptr)
        map = AAX_VPropertyMap::Acquire (mapObject);

    // Acquire has already queried its own references, so the one received from the host is dropped
    // last. The returned map belongs to the caller.
    if (mapObject != nullptr)
        mapObject->Release();

    return map;
}
