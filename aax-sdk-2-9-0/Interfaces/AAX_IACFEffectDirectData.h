// Host-facing interface of direct access to an effect's algorithm data, versions 1 and 2.
#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// Gives the host an entry into an effect's direct-data object: Initialize supplies the controller,
// AccessPrivateData then passes an interface for reaching the algorithm's data, and Uninitialize
// ends its use. Version 2 appends notifications at position 6.
class AAX_IACFEffectDirectData : public IACFUnknown
{
public:
    virtual AAX_Result Initialize (IACFUnknown* iController) = 0;                  // 3
    virtual AAX_Result Uninitialize() = 0;                                         // 4
    virtual AAX_Result AccessPrivateData (IACFUnknown* iDataAccessInterface) = 0;  // 5
};

class AAX_IACFEffectDirectData_V2 : public AAX_IACFEffectDirectData
{
public:
    virtual AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                             uint32_t inNotificationDataSize) = 0; // 6
};
