// The host side of the component model: reference-counted host objects that answer queries for
// the interfaces they expose. The host keeps every object it makes until it shuts down, so that
// it can check afterwards that the module gave back every reference it took.
#pragma once

#include <atomic>
#include <utility>
#include <vector>

#include "ACFBaseTypes.h"
#include "IACFUnknown.h"

namespace aaxhost
{
    /** The reference count and the interfaces of one host object. */
    class RefCore
    {
    public:
        void Offer (const acfIID& iid, void* itf) { exposed.emplace_back (iid, itf); }

        ACFRESULT Query (const acfIID& iid, void** out)
        {
            if (out == nullptr)
                return ACF_E_POINTER;

            for (auto& [id, itf] : exposed)
            {
                if (id == iid)
                {
                    *out = itf;
                    ++refs;
                    return ACF_OK;
                }
            }

            *out = nullptr;
            return ACF_E_NOINTERFACE;
        }

        /** True when itf is one of the interfaces this object hands out. */
        bool Hands (const void* itf) const
        {
            for (const auto& entry : exposed)
                if (entry.second == itf)
                    return true;

            return false;
        }

        /** References the module holds (the host's own are not counted). */
        std::atomic<int> refs { 0 };

    private:
        std::vector<std::pair<acfIID, void*>> exposed;
    };

    /** Base of the host objects the host owns. */
    class HostObject
    {
    public:
        virtual ~HostObject() = default;
        RefCore core;
    };

    #define AAXHOST_UNKNOWN                                                                          \
        ACFRESULT QueryInterface (const acfIID& iid, void** out) override { return core.Query (iid, out); } \
        acfUInt32 AddRef() override  { return static_cast<acfUInt32> (++core.refs); }               \
        acfUInt32 Release() override { return static_cast<acfUInt32> (--core.refs); }
}
