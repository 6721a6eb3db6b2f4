// The host's description service, version 1.
#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

class AAX_IACFDescriptionHost : public IACFUnknown
{
public:
    /** Gives the host object describing a feature (its support level and properties). */
    virtual AAX_Result AcquireFeatureProperties (const AAX_Feature_UID& inFeatureID, IACFUnknown** outFeatureProperties) = 0; // 3
};
