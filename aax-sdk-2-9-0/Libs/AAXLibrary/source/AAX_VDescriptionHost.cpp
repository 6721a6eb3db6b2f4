/*
 * Wraps the host's description service and turns the feature objects it hands out into
 * AAX_VFeatureInfo wrappers. The interfaces are queried at construction and held until
 * ReleaseInterfaces.
 */
#include "AAX_VDescriptionHost.h"

#include "AAX_Errors.h"
#include "AAX_VFeatureInfo.h"
#include "AAX_VUtils.h"

AAX_VDescriptionHost::AAX_VDescriptionHost (IACFUnknown* pUnkHost)
{
    AAX_VUtils::QueryVersion (pUnkHost, IID_IAAXDescriptionHostV1, mDescriptionHost);
    AAX_VUtils::QueryVersion (pUnkHost, IID_IACFHostInformation, mHostInformation);
}

AAX_VDescriptionHost::~AAX_VDescriptionHost()
{
    ReleaseInterfaces();
}

void AAX_VDescriptionHost::ReleaseInterfaces()
{
    AAX_VUtils::ReleaseVersion (mHostInformation);
    AAX_VUtils::ReleaseVersion (mDescriptionHost);
}

// Returns null when the service is absent, the host reports an error or it supplies no object.
// Otherwise the caller owns the new wrapper. The host's object is released even after an error
// result, so a failed call that still set the pointer does not leak.
const AAX_IFeatureInfo* AAX_VDescriptionHost::AcquireFeatureProperties (const AAX_Feature_UID& inFeatureID) const
{
    if (mDescriptionHost == nullptr)
        return nullptr;

    IACFUnknown* featureObject = nullptr;
    const AAX_Result result = mDescriptionHost->AcquireFeatureProperties (inFeatureID, &featureObject);

    const AAX_IFeatureInfo* info = nullptr;

    if (result == AAX_SUCCESS && featureObject != nullptr)
        info = new AAX_VFeatureInfo (featureObject, inFeatureID);

    // The wrapper took its own reference; drop the one the host handed out.
    if (featureObject != nullptr)
        featureObject->Release();

    return info;
}
