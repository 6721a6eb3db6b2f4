// Base interface of every component exchanged with the host.
#pragma once

#include "ACFBaseTypes.h"

// {00000000-0000-0000-C000-000000000046}
DEFINE_ACFUID (acfIID, IID_IACFUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46)

/** Reference-counted component interface: query by identifier, add and drop references. */
class IACFUnknown
{
public:
    virtual ACFRESULT QueryInterface (const acfIID& iid, void** ppOut) = 0;
    virtual acfUInt32 AddRef() = 0;
    virtual acfUInt32 Release() = 0;

protected:
    // Lifetime goes through Release, never through delete on the interface.
    ~IACFUnknown() = default;
};
