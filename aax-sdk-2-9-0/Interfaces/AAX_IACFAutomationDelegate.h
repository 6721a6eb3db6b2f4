// The host's automation service, version 1.
#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// Carries an effect's automation traffic to the host: a parameter is registered by ID, then
// values, touches and releases are posted under that same ID. Calls are dispatched by position,
// counted after the three IACFUnknown operations, so the declaration order must not change.
class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
    virtual AAX_Result RegisterParameter (AAX_CParamID iParameterID) = 0;                             // 3
    virtual AAX_Result UnregisterParameter (AAX_CParamID iParameterID) = 0;                           // 4
    virtual AAX_Result PostSetValueRequest (AAX_CParamID iParameterID, double normalizedValue) const = 0; // 5
    virtual AAX_Result PostCurrentValue (AAX_CParamID iParameterID, double normalizedValue) const = 0; // 6
    virtual AAX_Result PostTouchRequest (AAX_CParamID iParameterID) = 0;                              // 7
    virtual AAX_Result PostReleaseRequest (AAX_CParamID iParameterID) = 0;                            // 8
    // The touch state arrives through outTouched; the returned code only reports whether the query
    // itself worked.
    virtual AAX_Result GetTouchState (AAX_CParamID iParameterID, AAX_CBoolean* outTouched) = 0;       // 9
};
