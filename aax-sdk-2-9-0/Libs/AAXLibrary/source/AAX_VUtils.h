// Helpers the AAX_V wrappers share to obtain and drop host interface versions.
#pragma once

#include "AAX_UIDs.h"
#include "IACFComponentFactory.h"

/** Forwards to a host version when it is present, else answers the missing result. */
#define AAX_V_FORWARD(version, missing, call) \
    return (version) != nullptr ? (version)->call : (missing)

namespace AAX_VUtils
{
    /** Releases and clears a held version pointer. */
    template <class T>
    void ReleaseVersion (T*& member)
    {
        if (member != nullptr)
        {
            member->Release();
            member = nullptr;
        }
    }

    /** Queries one version from a host object; a failed query just leaves the member null. */
    template <class T>
    void QueryVersion (IACFUnknown* host, const acfIID& iid, T*& member)
    {
        ReleaseVersion (member);

        if (host == nullptr)
            return;

        void* out = nullptr;

        if (host->QueryInterface (iid, &out) == ACF_OK && out != nullptr)
            member = static_cast<T*> (out);
    }

    /** The host's component factory, or null when it has none. A host that answers the query
        with success but a null pointer is broken: that raises ACF_E_POINTER as an integer. */
    inline IACFComponentFactory* QueryFactory (IACFUnknown* host)
    {
        if (host == nullptr)
            return nullptr;

        void* out = nullptr;

        if (host->QueryInterface (IID_IACFComponentFactory, &out) != ACF_OK)
            return nullptr;

        if (out == nullptr)
            throw ACF_E_POINTER;

        return static_cast<IACFComponentFactory*> (out);
    }

    /** Creates one version through the factory; a failed creation leaves the member null. */
    template <class T>
    void CreateVersion (IACFComponentFactory* factory, const acfCLSID& clsid, const acfIID& iid, T*& member)
    {
        ReleaseVersion (member);

        if (factory == nullptr)
            return;

        void* out = nullptr;

        if (factory->CreateInstance (clsid, nullptr, iid, &out) == ACF_OK && out != nullptr)
            member = static_cast<T*> (out);
    }
}
