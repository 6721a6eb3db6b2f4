// The host's information on one feature, version 1.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "IACFUnknown.h"

class AAX_IACFFeatureInfo : public IACFUnknown
{
public:
    virtual AAX_Result SupportLevel (AAX_ESupportLevel& oSupportLevel) const = 0;   // 3
    virtual AAX_Result AcquireProperties (IACFUnknown** outProperties) = 0;       // 4
};
