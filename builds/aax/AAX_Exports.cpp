// The seven ACF entry points of the AAX module. JUCE's AAX wrapper includes this file by name
// (<AAX_Exports.cpp>), so the module compiles it as part of the wrapper's translation unit;
// do not also list it as a separate source of the module.

#include "AAX_Errors.h"
#include "AAX_FrameworkHooks.h"
#include "AAX_Init.h"
#include "AAX_Version.h"
#include "AAX_VHostServices.h"
#include "CACFUnknown.h"
#include "IACFDefinition.h"

#if defined (_WIN32)
 #define AAX_ACF_EXPORT extern "C" // exported by name through RyxAaxExports.def
#else
 #define AAX_ACF_EXPORT extern "C" __attribute__ ((visibility ("default")))
#endif

AAX_ACF_EXPORT ACFRESULT ACFRegisterPlugin (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition);
AAX_ACF_EXPORT ACFRESULT ACFRegisterComponent (IACFUnknown* pUnkHost, acfUInt32 index, IACFComponentDefinition** ppComponentDefinition);
AAX_ACF_EXPORT ACFRESULT ACFGetClassFactory (IACFUnknown* pUnkHost, const acfCLSID& clsid, const acfIID& iid, void** ppOut);
AAX_ACF_EXPORT ACFRESULT ACFCanUnloadNow (IACFUnknown* pUnkHost);
AAX_ACF_EXPORT ACFRESULT ACFStartup (IACFUnknown* pUnkHost);
AAX_ACF_EXPORT ACFRESULT ACFShutdown (IACFUnknown* pUnkHost);
AAX_ACF_EXPORT ACFRESULT ACFGetSDKVersion (acfUInt64* oSDKVersion);

ACFRESULT ACFRegisterPlugin (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    try
    {
        return AAXRegisterPlugin (pUnkHost, ppPluginDefinition);
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFRESULT ACFRegisterComponent (IACFUnknown*, acfUInt32, IACFComponentDefinition** ppComponentDefinition)
{
    if (ppComponentDefinition == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    *ppComponentDefinition = nullptr; // the module registers no further components
    return ACF_OK;
}

ACFRESULT ACFGetClassFactory (IACFUnknown*, const acfCLSID&, const acfIID&, void** ppOut)
{
    if (ppOut == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    *ppOut = nullptr; // the module hands out no class factory
    return AAX_ERROR_UNIMPLEMENTED;
}

ACFRESULT ACFCanUnloadNow (IACFUnknown*)
{
    return gLiveObjectCount.load (std::memory_order_relaxed);
}

ACFRESULT ACFStartup (IACFUnknown* pUnkHost)
{
    try
    {
        if (gHostServices == nullptr && pUnkHost != nullptr)
        {
            gHostServices = new AAX_VHostServices (pUnkHost);
        }
        else if (gHostServices != nullptr && pUnkHost == nullptr)
        {
            delete gHostServices;
            gHostServices = nullptr;
        }

        // After the host services, so that the framework's start can already trace.
        if (pUnkHost != nullptr)
            AAX_FrameworkStartup();

        return ACF_OK;
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFRESULT ACFShutdown (IACFUnknown*)
{
    try
    {
        AAX_FrameworkShutdown();
        delete gHostServices;
        gHostServices = nullptr;
        return ACF_OK;
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFRESULT ACFGetSDKVersion (acfUInt64* oSDKVersion)
{
    if (oSDKVersion == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    *oSDKVersion = AAX_SDK_VERSION_AND_REVISION;
    return ACF_OK;
}
