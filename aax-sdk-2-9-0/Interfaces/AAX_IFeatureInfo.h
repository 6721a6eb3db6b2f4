// The library's interface to the host's information on one feature.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"

class AAX_IPropertyMap;

class AAX_IFeatureInfo
{
public:
    virtual ~AAX_IFeatureInfo() = default;

    virtual AAX_Result SupportLevel (AAX_ESupportLevel& oSupportLevel) const = 0;
    /** A new property map of the feature (the caller owns it), or null. */
    virtual const AAX_IPropertyMap* AcquireProperties() const = 0;
    virtual const AAX_Feature_UID& ID() const = 0;
};
