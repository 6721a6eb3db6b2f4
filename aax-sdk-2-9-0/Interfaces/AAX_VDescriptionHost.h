// Versioned wrapper of the host's description service and host information.
#pragma once

#include "AAX_IACFDescriptionHost.h"
#include "AAX_IDescriptionHost.h"
#include "IACFDefinition.h"

class AAX_VDescriptionHost : public AAX_IDescriptionHost
{
public:
    explicit AAX_VDescriptionHost (IACFUnknown* pUnkHost);
    ~AAX_VDescriptionHost() override;

    const AAX_IFeatureInfo* AcquireFeatureProperties (const AAX_Feature_UID& inFeatureID) const override;

    /** True when the host offers the description service. */
    bool Supported() const                  { return mDescriptionHost != nullptr; }
    IACFDefinition* HostDefinition() const  { return mHostInformation; }
    /** Drops both host interfaces (the owning collection calls this in its destruction order). */
    void ReleaseInterfaces();

private:
    AAX_IACFDescriptionHost* mDescriptionHost = nullptr;
    IACFDefinition*          mHostInformation = nullptr;
};
