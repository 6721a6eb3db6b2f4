// Versioned wrapper of the host's automation.
#pragma once

#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IACFController.h"
#include "AAX_IAutomationDelegate.h"

// Passes a plug-in's automation traffic to the host: registration of parameters, value posts, and
// touch and release requests. Calls are keyed by parameter ID, and posted values are normalized.
// One host object supplies two interfaces, because the name-changed notification goes through the
// controller and not through the automation interface.
class AAX_VAutomationDelegate : public AAX_IAutomationDelegate
{
public:
    explicit AAX_VAutomationDelegate (IACFUnknown* pUnknown);
    ~AAX_VAutomationDelegate() override;

    AAX_Result RegisterParameter (AAX_CParamID iParameterID) override;
    AAX_Result UnregisterParameter (AAX_CParamID iParameterID) override;
    // Const because posting alters no member of this wrapper; the effect is on the host's side.
    AAX_Result PostSetValueRequest (AAX_CParamID iParameterID, double normalizedValue) const override;
    AAX_Result PostCurrentValue (AAX_CParamID iParameterID, double normalizedValue) const override;
    AAX_Result PostTouchRequest (AAX_CParamID iParameterID) override;
    AAX_Result PostReleaseRequest (AAX_CParamID iParameterID) override;
    AAX_Result GetTouchState (AAX_CParamID iParameterID, AAX_CBoolean* outTouched) override;
    AAX_Result ParameterNameChanged (AAX_CParamID iParameterID) override;

private:
    AAX_IACFAutomationDelegate* mIAutomationDelegate = nullptr;
    AAX_IACFController_V2*      mIControllerV2 = nullptr; // only for the name-changed notification
};
