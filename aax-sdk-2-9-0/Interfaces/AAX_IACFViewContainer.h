// The host window that holds the editor, versions 1 to 3.
#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// Connects an editor to the host window around it: the editor obtains the native view, asks for a
// size and offers mouse events on parameters to the host. Versions 2 and 3 append events for
// several parameters and for the pointer entering or leaving, at positions 10 to 14.
class AAX_IACFViewContainer : public IACFUnknown
{
public:
    virtual int32_t GetType() = 0;                                                                  // 3
    // The pointer is untyped, so it has to be interpreted according to what GetType returns.
    virtual void* GetPtr() = 0;                                                                     // 4
    virtual AAX_Result GetModifiers (uint32_t* outModifiers) = 0;                                   // 5
    // The size is a non-const reference, which needs a named variable and allows the
    // implementation to change it.
    virtual AAX_Result SetViewSize (AAX_Point& inSize) = 0;                                         // 6
    virtual AAX_Result HandleParameterMouseDown (AAX_CParamID inParamID, uint32_t inModifiers) = 0; // 7
    virtual AAX_Result HandleParameterMouseDrag (AAX_CParamID inParamID, uint32_t inModifiers) = 0; // 8
    virtual AAX_Result HandleParameterMouseUp (AAX_CParamID inParamID, uint32_t inModifiers) = 0;   // 9
};

class AAX_IACFViewContainer_V2 : public AAX_IACFViewContainer
{
public:
    // The identifiers come as an array with its length in inNumOfParams; one set of modifiers
    // applies to the whole call.
    virtual AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID* inParamIDs, uint32_t inNumOfParams, uint32_t inModifiers) = 0; // 10
    virtual AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID* inParamIDs, uint32_t inNumOfParams, uint32_t inModifiers) = 0; // 11
    virtual AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID* inParamIDs, uint32_t inNumOfParams, uint32_t inModifiers) = 0;   // 12
};

class AAX_IACFViewContainer_V3 : public AAX_IACFViewContainer_V2
{
public:
    virtual AAX_Result HandleParameterMouseEnter (AAX_CParamID inParamID, uint32_t inModifiers) = 0; // 13
    virtual AAX_Result HandleParameterMouseExit (AAX_CParamID inParamID, uint32_t inModifiers) = 0;  // 14
};
