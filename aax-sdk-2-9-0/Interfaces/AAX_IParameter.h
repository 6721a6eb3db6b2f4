// A host-visible parameter of an effect instance.
#pragma once

#include "AAX.h"
#include "AAX_CString.h"
#include "AAX_Enums.h"
#include "AAX_IDisplayDelegate.h"
#include "AAX_IParameterValue.h"
#include "AAX_ITaperDelegate.h"

// Represents one parameter in three forms: a normalized double, a typed value and display text.
// Setters express a wish to change, and the stored value moves when the host's answer arrives
// through UpdateNormalizedValue. A taper delegate and a display delegate can be replaced at run
// time, and an automation delegate links the parameter to the host.
class AAX_IAutomationDelegate;

class AAX_IParameter
{
public:
    virtual ~AAX_IParameter() = default;

    // Returns the value as a separate object of the AAX_IParameterValue type, detached from the
    // parameter's automation and naming functions.
    virtual AAX_IParameterValue* CloneValue() const = 0;
    virtual AAX_CParamID Identifier() const = 0;
    virtual void SetName (const AAX_CString& name) = 0;
    virtual const AAX_CString& Name() const = 0;
    virtual void AddShortenedName (const AAX_CString& name) = 0;
    // Returns a reference, so a caller that needs the text after the names change must copy it.
    virtual const AAX_CString& ShortenedName (int32_t iNumCharacters) const = 0;
    virtual void ClearShortenedNames() = 0;
    virtual bool Automatable() const = 0;
    virtual void SetAutomationDelegate (AAX_IAutomationDelegate* iAutomationDelegate) = 0;
    // Touch and Release belong together around an edit; a missing Release would leave the gesture
    // open.
    virtual void Touch() = 0;
    virtual void Release() = 0;
    // A read directly after this call can still give the old value, since the change waits for
    // UpdateNormalizedValue.
    virtual void SetNormalizedValue (double newNormalizedValue) = 0;
    virtual double GetNormalizedValue() const = 0;
    virtual void SetNormalizedDefaultValue (double normalizedDefault) = 0;
    virtual double GetNormalizedDefaultValue() const = 0;
    virtual void SetToDefaultValue() = 0;
    virtual void SetNumberOfSteps (uint32_t numSteps) = 0;
    virtual uint32_t GetNumberOfSteps() const = 0;
    virtual uint32_t GetStepValue() const = 0;
    virtual double GetNormalizedValueFromStep (uint32_t iStep) const = 0;
    // Works on the value passed in, whereas GetStepValue reads the parameter's own.
    virtual uint32_t GetStepValueFromNormalizedValue (double normalizedValue) const = 0;
    virtual void SetStepValue (uint32_t iStep) = 0;
    virtual bool GetValueString (int32_t iMaxNumChars, AAX_CString* valueString) const = 0;
    virtual bool GetValueString (AAX_CString* valueString) const = 0;
    // This group converts without changing the parameter. The bool tells whether the conversion
    // worked, so the output should be used only when it is true.
    virtual bool GetNormalizedValueFromBool (bool value, double* normalizedValue) const = 0;
    virtual bool GetNormalizedValueFromInt32 (int32_t value, double* normalizedValue) const = 0;
    virtual bool GetNormalizedValueFromFloat (float value, double* normalizedValue) const = 0;
    virtual bool GetNormalizedValueFromDouble (double value, double* normalizedValue) const = 0;
    virtual bool GetNormalizedValueFromString (const AAX_CString& valueString, double* normalizedValue) const = 0;
    virtual bool GetBoolFromNormalizedValue (double normalizedValue, bool* value) const = 0;
    virtual bool GetInt32FromNormalizedValue (double normalizedValue, int32_t* value) const = 0;
    virtual bool GetFloatFromNormalizedValue (double normalizedValue, float* value) const = 0;
    virtual bool GetDoubleFromNormalizedValue (double normalizedValue, double* value) const = 0;
    // Text goes out by reference here but by pointer in GetValueString.
    virtual bool GetStringFromNormalizedValue (double normalizedValue, int32_t iMaxNumChars, AAX_CString& valueString) const = 0;
    virtual bool GetStringFromNormalizedValue (double normalizedValue, AAX_CString& valueString) const = 0;
    virtual bool SetValueFromString (const AAX_CString& newValueString) = 0;
    virtual bool GetValueAsBool (bool* value) const = 0;
    virtual bool GetValueAsInt32 (int32_t* value) const = 0;
    virtual bool GetValueAsFloat (float* value) const = 0;
    virtual bool GetValueAsDouble (double* value) const = 0;
    // Uses the AAX_IString interface, while GetValueString needs the concrete AAX_CString.
    virtual bool GetValueAsString (AAX_IString* value) const = 0;
    // The typed setters report failure through the bool, for instance when a parameter's type does
    // not fit the argument.
    virtual bool SetValueWithBool (bool value) = 0;
    virtual bool SetValueWithInt32 (int32_t value) = 0;
    virtual bool SetValueWithFloat (float value) = 0;
    virtual bool SetValueWithDouble (double value) = 0;
    virtual bool SetValueWithString (const AAX_IString& value) = 0;
    virtual void SetType (AAX_EParameterType iControlType) = 0;
    virtual AAX_EParameterType GetType() const = 0;
    virtual void SetOrientation (AAX_EParameterOrientation iOrientation) = 0;
    virtual AAX_EParameterOrientation GetOrientation() const = 0;
    // A new taper changes how real and normalized values correspond, so inPreserveValue decides
    // whether the real value is kept across the swap.
    virtual void SetTaperDelegate (AAX_ITaperDelegateBase& inTaperDelegate, bool inPreserveValue = true) = 0;
    // Takes the untyped base, so an implementation must recover the delegate for its own value
    // type. There is no preserve flag because display text does not alter the value.
    virtual void SetDisplayDelegate (AAX_IDisplayDelegateBase& inDisplayDelegate) = 0;
    /** The host's confirmation of a value; the only way the stored value changes. */
    virtual void UpdateNormalizedValue (double newNormalizedValue) = 0;
};
