/*
 * Passes parameter registration, value, touch and release calls from the plug-in to the host's
 * automation interface. The constructor queries the host object for that interface and,
 * separately, for a controller interface used only to announce name changes. Either may be
 * unavailable on its own, so each method depends only on the interface it uses.
 */
#include "AAX_VAutomationDelegate.h"

#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_VUtils.h"

AAX_VAutomationDelegate::AAX_VAutomationDelegate (IACFUnknown* pUnknown)
{
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXAutomationDelegateV1, mIAutomationDelegate);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXControllerV2, mIControllerV2);
}

AAX_VAutomationDelegate::~AAX_VAutomationDelegate()
{
    AAX_VUtils::ReleaseVersion (mIControllerV2);
    AAX_VUtils::ReleaseVersion (mIAutomationDelegate);
}

AAX_Result AAX_VAutomationDelegate::RegisterParameter (AAX_CParamID iParameterID)
{ AAX_V_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, RegisterParameter (iParameterID)); }
AAX_Result AAX_VAutomationDelegate::UnregisterParameter (AAX_CParamID iParameterID)
{ AAX_V_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, UnregisterParameter (iParameterID)); }
AAX_Result AAX_VAutomationDelegate::PostSetValueRequest (AAX_CParamID iParameterID, double normalizedValue) const
{ AAX_V_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, PostSetValueRequest (iParameterID, normalizedValue)); }
AAX_Result AAX_VAutomationDelegate::PostCurrentValue (AAX_CParamID iParameterID, double normalizedValue) const
{ AAX_V_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, PostCurrentValue (iParameterID, normalizedValue)); }
AAX_Result AAX_VAutomationDelegate::PostTouchRequest (AAX_CParamID iParameterID)
{ AAX_V_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, PostTouchRequest (iParameterID)); }
AAX_Result AAX_VAutomationDelegate::PostReleaseRequest (AAX_CParamID iParameterID)
{ AAX_V_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, PostReleaseRequest (iParameterID)); }
AAX_Result AAX_VAutomationDelegate::GetTouchState (AAX_CParamID iParameterID, AAX_CBoolean* outTouched)
{ AAX_V_FORWARD (mIAutomationDelegate, AAX_ERROR_NULL_OBJECT, GetTouchState (iParameterID, outTouched)); }

// Without the controller interface the call reports AAX_ERROR_UNIMPLEMENTED, even for a bad
// identifier, because that check comes first.
AAX_Result AAX_VAutomationDelegate::ParameterNameChanged (AAX_CParamID iParameterID)
{
    if (mIControllerV2 == nullptr)
        return AAX_ERROR_UNIMPLEMENTED;

    if (iParameterID == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    // An identifier must end within its 32-byte buffer.
    uint32_t length = 0;

    // The bound is tested before the character is read, so the scan never passes the buffer's end
    // when no terminator is found.
    while (length < static_cast<uint32_t> (eParameterDefaultMaxIdentifierSize) && iParameterID[length] != 0)
        ++length;

    // Rejects an empty identifier and one that fills the buffer without a terminator; the longest
    // accepted has 31 characters.
    if (length == 0 || length == static_cast<uint32_t> (eParameterDefaultMaxIdentifierSize))
        return AAX_ERROR_INVALID_PARAMETER_ID;

    // The size includes the terminator, so "Gain" is sent as 5 bytes.
    return mIControllerV2->SendNotification (AAX_eNotificationEvent_ParameterNameChanged, iParameterID, length + 1);
}
