/*
 * Gives a direct-data object its host connections and default hooks. Initialize wraps the
 * controller, queries the effect parameters from it and then calls InitializeDirectData, so that
 * hook finds both ready. Uninitialize and the destructor share one release method.
 */
#include "AAX_CEffectDirectData.h"

#include "AAX_Errors.h"
#include "AAX_IACFEffectParameters.h"
#include "AAX_UIDs.h"
#include "AAX_VController.h"
#include "AAX_VPrivateDataAccess.h"
#include "AAX_VUtils.h"

AAX_CEffectDirectData::AAX_CEffectDirectData() = default;

AAX_CEffectDirectData::~AAX_CEffectDirectData()
{
    ReleaseHostConnections();
}

ACFRESULT AAX_CEffectDirectData::InnerQueryInterface (const acfIID& riid, void** ppvObjOut)
{
    if (ppvObjOut != nullptr && (riid == IID_IAAXEffectDirectDataV1 || riid == IID_IAAXEffectDirectDataV2))
    {
        // The host must receive the address of the AAX_IEffectDirectData part, not of the whole
        // object; the added reference belongs to the caller.
        auto* mainInterface = static_cast<AAX_IEffectDirectData*> (this);
        *ppvObjOut = mainInterface;
        mainInterface->AddRef();
        return ACF_OK;
    }

    return CACFUnknown::InnerQueryInterface (riid, ppvObjOut);
}

AAX_Result AAX_CEffectDirectData::Initialize (IACFUnknown* iController)
{
    // Created before the null test, so the wrapper exists even on the error path and is deleted by
    // ReleaseHostConnections.
    mController = new AAX_VController (iController);

    if (iController == nullptr)
        return AAX_ERROR_NOT_INITIALIZED;

    AAX_VUtils::QueryVersion (iController, IID_IAAXEffectParametersV1, mEffectParameters);
    return InitializeDirectData();
}

AAX_Result AAX_CEffectDirectData::Uninitialize()
{
    ReleaseHostConnections();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDirectData::AccessPrivateData (IACFUnknown* iDataAccessInterface)
{
    // The wrapper lives for this call alone, so UpdatePrivateData must not keep the pointer.
    AAX_VPrivateDataAccess dataAccess (iDataAccessInterface);
    return UpdatePrivateData (&dataAccess);
}

AAX_Result AAX_CEffectDirectData::NotificationReceived (AAX_CTypeID, const void*, uint32_t) { return AAX_SUCCESS; }
AAX_Result AAX_CEffectDirectData::InitializeDirectData()                                     { return AAX_SUCCESS; }
AAX_Result AAX_CEffectDirectData::UpdatePrivateData (AAX_IPrivateDataAccess*)                { return AAX_SUCCESS; }

AAX_IController* AAX_CEffectDirectData::Controller()                { return mController; }
AAX_IACFEffectParameters* AAX_CEffectDirectData::EffectParameters() { return mEffectParameters; }

void AAX_CEffectDirectData::ReleaseHostConnections()
{
    AAX_VUtils::ReleaseVersion (mEffectParameters);
    delete mController;
    // Cleared because the destructor calls this again after Uninitialize.
    mController = nullptr;
}
