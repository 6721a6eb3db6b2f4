// The reference count and the interfaces of one host-side object of the component model, for the
// fake hosts of the AAX library's tests and for the AAX test host. Objects are owned by their
// test or host, never deleted through the count: it is only observed, so that a test can check
// that the module gave back every reference it took.
#pragma once

#include <atomic>
#include <utility>
#include <vector>

#include "ACFBaseTypes.h"
#include "IACFUnknown.h"

class AcfRefCore
{
public:
    /** Answers queries for the interface with this pointer. (Not "Expose": Xlib defines that
        name as a macro, and the AAX test host includes Xlib.) */
    void Offer (const acfIID& iid, void* itf) { exposed.emplace_back (iid, itf); }

    /** The interface's pointer with a reference added, or ACF_E_NOINTERFACE. */
    ACFRESULT Query (const acfIID& iid, void** out);

    /** True when itf is one of the interfaces this object hands out. */
    bool Hands (const void* itf) const;

    /** References the module holds (the host's own are not counted). Atomic: the module may take
        and give back references on threads of its own. */
    std::atomic<int> refs { 0 };

private:
    std::vector<std::pair<acfIID, void*>> exposed;
};

/** IACFUnknown's three methods, answered from an AcfRefCore member. */
#define ACF_UNKNOWN_FROM(core)                                                                       \
    ACFRESULT QueryInterface (const acfIID& iid, void** out) override { return core.Query (iid, out); } \
    acfUInt32 AddRef() override  { return static_cast<acfUInt32> (++core.refs); }                   \
    acfUInt32 Release() override { return static_cast<acfUInt32> (--core.refs); }
