// The host's plug-in collection, version 1.
#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// Receives what a plug-in module offers: its effects, each an ID paired with a descriptor object,
// plus the manufacturer name, package names, version and properties. The host implements it, so
// the order of declarations is a binary contract.
class AAX_IACFCollection : public IACFUnknown
{
public:
    // Positions 3 to 6 hold host operations the library never calls.
    virtual AAX_Result Reserved3() = 0;
    virtual AAX_Result Reserved4() = 0;
    virtual AAX_Result Reserved5() = 0;
    virtual AAX_Result Reserved6() = 0;
    // Sits at position 7 only because the four reserved entries hold 3 to 6; dropping one would
    // send this call to a different host function.
    virtual AAX_Result AddEffect (const char* inEffectID, IACFUnknown* inEffectDescriptor) = 0;    // 7
    virtual AAX_Result SetManufacturerName (const char* inPackageName) = 0;                        // 8
    virtual AAX_Result AddPackageName (const char* inPackageName) = 0;                             // 9
    virtual AAX_Result SetPackageVersion (uint32_t inVersion) = 0;                                 // 10
    virtual AAX_Result SetProperties (IACFUnknown* inProperties) = 0;                              // 11
};
