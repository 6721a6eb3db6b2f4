// Host factory through which the library creates host-side objects.
#pragma once

#include "IACFUnknown.h"

// {382B6A96-7FD0-11D6-BCFE-00306542A024}
DEFINE_ACFUID (acfIID, IID_IACFComponentFactory, 0x382B6A96, 0x7FD0, 0x11D6, 0xBC, 0xFE, 0x00, 0x30, 0x65, 0x42, 0xA0, 0x24)

class IACFComponentFactory : public IACFUnknown
{
public:
    /** Creates an instance of a host class; pUnkOuter is always null (no aggregation). */
    virtual ACFRESULT CreateInstance (const acfCLSID& clsid, IACFUnknown* pUnkOuter, const acfIID& iid, void** ppOut) = 0;
};
