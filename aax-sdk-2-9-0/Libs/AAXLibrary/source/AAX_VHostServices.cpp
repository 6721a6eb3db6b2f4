/*
 * Gives access to the host's tracing and assertion services through three interface versions, each
 * made by the host's component factory. The factory is needed only during construction. Each
 * method tests just the version it uses.
 */
#include "AAX_VHostServices.h"

#include "AAX_Errors.h"
#include "AAX_VUtils.h"

// Null until it is assigned, so code that uses it must test it first.
AAX_VHostServices* gHostServices = nullptr;

AAX_VHostServices::AAX_VHostServices (IACFUnknown* pUnkHost)
{
    IACFComponentFactory* factory = AAX_VUtils::QueryFactory (pUnkHost);

    if (factory == nullptr)
        return;

    // Each version is its own creation of the same class.
    AAX_VUtils::CreateVersion (factory, CLSID_AAXHostServices, IID_IAAXHostServicesV1, mIACFHostServices);
    // As versions are created independently, a later one can be present where an earlier one is
    // not, and each holds a reference that the destructor releases separately.
    AAX_VUtils::CreateVersion (factory, CLSID_AAXHostServices, IID_IAAXHostServicesV2, mIACFHostServicesV2);
    AAX_VUtils::CreateVersion (factory, CLSID_AAXHostServices, IID_IAAXHostServicesV3, mIACFHostServicesV3);
    factory->Release();
}

AAX_VHostServices::~AAX_VHostServices()
{
    AAX_VUtils::ReleaseVersion (mIACFHostServicesV3);
    AAX_VUtils::ReleaseVersion (mIACFHostServicesV2);
    AAX_VUtils::ReleaseVersion (mIACFHostServices);
}

AAX_Result AAX_VHostServices::HandleAssertFailure (const char* iFile, int32_t iLine, const char* iNote, int32_t iFlags) const
{
    return mIACFHostServicesV3 != nullptr ? mIACFHostServicesV3->HandleAssertFailure (iFile, iLine, iNote, iFlags)
                                          : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VHostServices::Trace (int32_t iPriority, const char* iMessage) const
{
    return mIACFHostServices != nullptr ? mIACFHostServices->Trace (iPriority, iMessage) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VHostServices::StackTrace (int32_t iTracePriority, int32_t iStackTracePriority, const char* iMessage) const
{
    // Only version 2 is tried; there is no fallback to Trace, so without it the message is not
    // passed on.
    return mIACFHostServicesV2 != nullptr ? mIACFHostServicesV2->StackTrace (iTracePriority, iStackTracePriority, iMessage)
                                          : AAX_ERROR_UNIMPLEMENTED;
}
