// Base of an object with direct access to an effect's algorithm data. Linked into the module;
// no class of this system derives from it and none is registered with the host.
#pragma once

#include "AAX_IEffectDirectData.h"
#include "CACFUnknown.h"

class AAX_IACFEffectParameters;
class AAX_IController;
class AAX_IPrivateDataAccess;
class AAX_VController;

class AAX_CEffectDirectData : public AAX_IEffectDirectData,
                              public CACFUnknown
{
public:
    ACF_DECLARE_STANDARD_UNKNOWN()

    AAX_CEffectDirectData();
    /** Releases what Uninitialize releases. */
    ~AAX_CEffectDirectData() override;
    AAX_CEffectDirectData (const AAX_CEffectDirectData&) = delete;
    AAX_CEffectDirectData& operator= (const AAX_CEffectDirectData&) = delete;

    ACFRESULT InnerQueryInterface (const acfIID& riid, void** ppvObjOut) override;

    /** Wraps the controller, queries the effect parameters, then runs InitializeDirectData;
        -20011 for a null host object. */
    AAX_Result Initialize (IACFUnknown* iController) override;
    AAX_Result Uninitialize() override;
    /** Hands the host's private-data access, wrapped for the call, to UpdatePrivateData. */
    AAX_Result AccessPrivateData (IACFUnknown* iDataAccessInterface) override;
    AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                     uint32_t inNotificationDataSize) override;

    /** Initialisation hook of a derived class. */
    virtual AAX_Result InitializeDirectData();
    /** Hook of a derived class with the private-data access of one AccessPrivateData call. */
    virtual AAX_Result UpdatePrivateData (AAX_IPrivateDataAccess* iPrivateDataAccess);

    AAX_IController* Controller();
    AAX_IACFEffectParameters* EffectParameters();

private:
    void ReleaseHostConnections();

    AAX_VController* mController = nullptr;
    AAX_IACFEffectParameters* mEffectParameters = nullptr;
};
