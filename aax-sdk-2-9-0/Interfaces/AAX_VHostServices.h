// Versioned wrapper of the host's trace and assertion services.
#pragma once

#include "AAX_IACFHostServices.h"
#include "AAX_IHostServices.h"

class AAX_VHostServices : public AAX_IHostServices
{
public:
    /** Creates the three versions through the host's component factory. */
    explicit AAX_VHostServices (IACFUnknown* pUnkHost);
    ~AAX_VHostServices() override;

    AAX_Result HandleAssertFailure (const char* iFile, int32_t iLine, const char* iNote, int32_t iFlags) const override;
    AAX_Result Trace (int32_t iPriority, const char* iMessage) const override;
    AAX_Result StackTrace (int32_t iTracePriority, int32_t iStackTracePriority, const char* iMessage) const override;

private:
    AAX_IACFHostServices*    mIACFHostServices = nullptr;
    AAX_IACFHostServices_V2* mIACFHostServicesV2 = nullptr;
    AAX_IACFHostServices_V3* mIACFHostServicesV3 = nullptr;
};

/** The module's host services, set by ACFStartup and cleared by ACFShutdown; null before and after. */
extern AAX_VHostServices* gHostServices;
