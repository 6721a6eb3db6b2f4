// Versioned wrapper of the host's information on one feature.
#pragma once

#include "AAX_IACFFeatureInfo.h"
#include "AAX_IFeatureInfo.h"

// Pairs a feature's ID with the host's information on it, from which the support level and
// properties are read.
class AAX_VFeatureInfo : public AAX_IFeatureInfo
{
public:
    AAX_VFeatureInfo (IACFUnknown* pUnknown, const AAX_Feature_UID& inFeatureID);
    ~AAX_VFeatureInfo() override;

    AAX_Result SupportLevel (AAX_ESupportLevel& oSupportLevel) const override;
    const AAX_IPropertyMap* AcquireProperties() const override;
    const AAX_Feature_UID& ID() const override { return mFeatureID; }

private:
    // Held by value, so the reference from ID() stays valid for as long as this wrapper lives.
    AAX_Feature_UID      mFeatureID;
    AAX_IACFFeatureInfo* mIACFFeatureInfo = nullptr;
};
