// The library's parameter: real value, normalized value and text through two owned delegates.
#pragma once

#include <cmath>
#include <iterator>
#include <map>
#include <type_traits>

#include "AAX_Assert.h"
#include "AAX_CParameterValue.h"
#include "AAX_IAutomationDelegate.h"
#include "AAX_IParameter.h"

/** Value changes made through the parameter are requests to the host's automation; the stored
    value changes only when the host confirms it through UpdateNormalizedValue. Without an
    automation delegate a request is confirmed at once. */
template <typename T>
class AAX_CParameter : public AAX_IParameter
{
public:
    // Both delegates are cloned, so the caller keeps its own objects and may destroy them after
    // construction.
    AAX_CParameter (AAX_CParamID identifier, const AAX_IString& name, T defaultValue,
                    const AAX_ITaperDelegate<T>& taperDelegate, const AAX_IDisplayDelegate<T>& displayDelegate,
                    bool automatable = false);
    // Copying stays off because the taper and display pointers are owned raw pointers: a
    // member-wise copy would delete both delegates twice.
    AAX_CParameter (const AAX_CParameter&) = delete;
    AAX_CParameter& operator= (const AAX_CParameter&) = delete;
    ~AAX_CParameter() override;

    AAX_IParameterValue* CloneValue() const override;
    // The pointer refers to storage inside mValue, so it must not be kept longer than the
    // parameter lives.
    AAX_CParamID Identifier() const override { return mValue.Identifier(); }
    void SetName (const AAX_CString& name) override;
    const AAX_CString& Name() const override { return mName; }
    void AddShortenedName (const AAX_CString& name) override;
    const AAX_CString& ShortenedName (int32_t iNumCharacters) const override;
    void ClearShortenedNames() override { mShortenedNames.clear(); }
    bool Automatable() const override { return mAutomatable; }
    void SetAutomationDelegate (AAX_IAutomationDelegate* iAutomationDelegate) override;
    void Touch() override;
    void Release() override;
    void SetNormalizedValue (double newNormalizedValue) override;
    double GetNormalizedValue() const override;
    void SetNormalizedDefaultValue (double normalizedDefault) override;
    double GetNormalizedDefaultValue() const override;
    // Takes the same request path as other changes, so with an automation delegate the stored
    // value still waits for the host.
    void SetToDefaultValue() override { SubmitValue (mDefaultValue); }
    void SetNumberOfSteps (uint32_t numSteps) override;
    uint32_t GetNumberOfSteps() const override { return mNumSteps; }
    // The step is worked out from the current value on each call. No step index is stored, so a
    // new step count changes the answer without changing the value.
    uint32_t GetStepValue() const override { return GetStepValueFromNormalizedValue (GetNormalizedValue()); }
    double GetNormalizedValueFromStep (uint32_t iStep) const override;
    uint32_t GetStepValueFromNormalizedValue (double normalizedValue) const override;
    void SetStepValue (uint32_t iStep) override;
    bool GetValueString (int32_t iMaxNumChars, AAX_CString* valueString) const override;
    bool GetValueString (AAX_CString* valueString) const override;
    // The typed conversions share FromReal, where only the overload whose type equals T succeeds.
    // For a float parameter the bool, int32 and double forms answer false.
    bool GetNormalizedValueFromBool (bool value, double* normalizedValue) const override      { return FromReal (value, normalizedValue); }
    bool GetNormalizedValueFromInt32 (int32_t value, double* normalizedValue) const override  { return FromReal (value, normalizedValue); }
    bool GetNormalizedValueFromFloat (float value, double* normalizedValue) const override    { return FromReal (value, normalizedValue); }
    bool GetNormalizedValueFromDouble (double value, double* normalizedValue) const override  { return FromReal (value, normalizedValue); }
    bool GetNormalizedValueFromString (const AAX_CString& valueString, double* normalizedValue) const override;
    bool GetBoolFromNormalizedValue (double normalizedValue, bool* value) const override      { return ToReal (normalizedValue, value); }
    bool GetInt32FromNormalizedValue (double normalizedValue, int32_t* value) const override  { return ToReal (normalizedValue, value); }
    bool GetFloatFromNormalizedValue (double normalizedValue, float* value) const override    { return ToReal (normalizedValue, value); }
    bool GetDoubleFromNormalizedValue (double normalizedValue, double* value) const override  { return ToReal (normalizedValue, value); }
    bool GetStringFromNormalizedValue (double normalizedValue, int32_t iMaxNumChars, AAX_CString& valueString) const override;
    bool GetStringFromNormalizedValue (double normalizedValue, AAX_CString& valueString) const override;
    bool SetValueFromString (const AAX_CString& newValueString) override;
    // Reads the stored real value, so a request that the host has not confirmed yet is not visible
    // here.
    bool GetValueAsBool (bool* value) const override      { return mValue.GetValueAsBool (value); }
    bool GetValueAsInt32 (int32_t* value) const override  { return mValue.GetValueAsInt32 (value); }
    bool GetValueAsFloat (float* value) const override    { return mValue.GetValueAsFloat (value); }
    bool GetValueAsDouble (double* value) const override  { return mValue.GetValueAsDouble (value); }
    bool GetValueAsString (AAX_IString* value) const override;
    bool SetValueWithBool (bool value) override           { return SetWith (value); }
    bool SetValueWithInt32 (int32_t value) override       { return SetWith (value); }
    bool SetValueWithFloat (float value) override         { return SetWith (value); }
    bool SetValueWithDouble (double value) override       { return SetWith (value); }
    bool SetValueWithString (const AAX_IString& value) override;
    // Only records the type. The step count is left alone, so a parameter switched to discrete
    // keeps its 128 steps until SetNumberOfSteps is called.
    void SetType (AAX_EParameterType iControlType) override { mType = iControlType; }
    AAX_EParameterType GetType() const override { return mType; }
    void SetOrientation (AAX_EParameterOrientation iOrientation) override { mOrientation = iOrientation; }
    AAX_EParameterOrientation GetOrientation() const override { return mOrientation; }
    void SetTaperDelegate (AAX_ITaperDelegateBase& inTaperDelegate, bool inPreserveValue = true) override;
    void SetDisplayDelegate (AAX_IDisplayDelegateBase& inDisplayDelegate) override;
    void UpdateNormalizedValue (double newNormalizedValue) override;

    /** Requests a new real value: through the host's automation, or at once without it. */
    void SubmitValue (T newValue);

private:
    template <typename U> bool FromReal (U value, double* normalizedValue) const;
    template <typename U> bool ToReal (double normalizedValue, U* value) const;
    template <typename U> bool SetWith (U value);

    AAX_CString mName;
    // Keyed by name length, which lets ShortenedName search by size and leaves room for one name
    // per length.
    std::map<uint32_t, AAX_CString> mShortenedNames;
    // Only reported through Automatable(). Whether a change becomes a host request depends on
    // mAutomationDelegate instead.
    bool mAutomatable;
    // Not 0 once the constructor has run, since SetNumberOfSteps refuses 0. A count of 1 is
    // accepted and makes the step conversions answer 0.
    uint32_t mNumSteps = 0;
    AAX_EParameterType mType = AAX_eParameterType_Continuous;
    AAX_EParameterOrientation mOrientation = AAX_eParameterOrientation_Default;
    // Both delegates are clones owned by the parameter: the setters replace them and the
    // destructor deletes them.
    AAX_ITaperDelegate<T>* mTaperDelegate = nullptr;
    AAX_IDisplayDelegate<T>* mDisplayDelegate = nullptr;
    // Not owned. It has to stay alive while set here, because even the destructor calls it;
    // SetAutomationDelegate with null detaches it earlier.
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    // While true, the next accepted UpdateNormalizedValue stores and posts even when the real
    // value is unchanged, and then clears the flag.
    bool mNeedNotify = true;
    AAX_CParameterValue<T> mValue;
    // Kept as a real value, so a new taper can move its normalized position but not the default
    // itself.
    T mDefaultValue;
};

//==============================================================================
template <typename T>
AAX_CParameter<T>::AAX_CParameter (AAX_CParamID identifier, const AAX_IString& name, T defaultValue,
                                   const AAX_ITaperDelegate<T>& taperDelegate, const AAX_IDisplayDelegate<T>& displayDelegate,
                                   bool automatable)
    : mName (name.Get()),
      mAutomatable (automatable),
      mTaperDelegate (taperDelegate.Clone()),
      mDisplayDelegate (displayDelegate.Clone()),
      mValue (identifier, T()),
      mDefaultValue (defaultValue)
{
    // mType still has its initial value Continuous here, so a new parameter starts with 128 steps.
    if (mNumSteps == 0)
    {
        switch (mType)
        {
            case AAX_eParameterType_Discrete:   mNumSteps = 2; break;
            case AAX_eParameterType_Continuous: mNumSteps = 128; break;
            default:                            AAX_ASSERT (0); break;
        }
    }

    // No automation delegate is set yet, so the default is stored at once. It passes through the
    // taper in both directions, so the stored value is what the taper makes of it and can differ
    // from mDefaultValue, for example when the taper clamps.
    SetToDefaultValue();
}

// Unregisters first, while the identifier in mValue and both delegates still exist, and only then
// frees the delegates.
template <typename T>
AAX_CParameter<T>::~AAX_CParameter()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->UnregisterParameter (Identifier());

    delete mTaperDelegate;
    delete mDisplayDelegate;
}

// Returns a new snapshot that the caller owns. Later changes to the parameter do not reach it.
template <typename T>
AAX_IParameterValue* AAX_CParameter<T>::CloneValue() const
{
    return new AAX_CParameterValue<T> (Identifier(), mValue.Get());
}

template <typename T>
void AAX_CParameter<T>::SetName (const AAX_CString& name)
{
    mName = name;

    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->ParameterNameChanged (Identifier());
}

// A second name of the same length replaces the first one.
template <typename T>
void AAX_CParameter<T>::AddShortenedName (const AAX_CString& name)
{
    mShortenedNames[name.Length()] = name;
}

// Picks the longest stored name that fits into iNumCharacters. The full name is returned for a
// negative count, when it is shorter than or as long as the count, or when no short names exist.
// The result is a reference into this object, so ClearShortenedNames invalidates a short one.
template <typename T>
const AAX_CString& AAX_CParameter<T>::ShortenedName (int32_t iNumCharacters) const
{
    if (iNumCharacters < 0 || iNumCharacters >= static_cast<int32_t> (mName.Length()) || mShortenedNames.empty())
        return mName;

    // Finds the first name longer than the request; the entry before it is the best fit. With
    // names of 4 and 8 characters, a request for 6 finds 8 and steps back to 4, and a request for
    // 8 finds the end and steps back to 8.
    auto next = mShortenedNames.upper_bound (static_cast<uint32_t> (iNumCharacters));

    // Every stored name is longer than asked for: the shortest one is the best left.
    if (next == mShortenedNames.begin())
        return next->second;

    return std::prev (next)->second;
}

// Leaves the old delegate before joining the new one, so the parameter is registered with at most
// one of them through this method. Null detaches it, after which requests are confirmed at once.
template <typename T>
void AAX_CParameter<T>::SetAutomationDelegate (AAX_IAutomationDelegate* iAutomationDelegate)
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->UnregisterParameter (Identifier());

    mAutomationDelegate = iAutomationDelegate;

    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->RegisterParameter (Identifier());
}

// Pairs with Release. SubmitValue makes its own pair around each request, so a caller that holds a
// touch over a longer gesture gets nested pairs.
template <typename T>
void AAX_CParameter<T>::Touch()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostTouchRequest (Identifier());
}

template <typename T>
void AAX_CParameter<T>::Release()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostReleaseRequest (Identifier());
}

// Converts to a real value first, and SubmitValue converts back. The number posted to the host is
// therefore the taper's version of the input, not always the input itself.
template <typename T>
void AAX_CParameter<T>::SetNormalizedValue (double newNormalizedValue)
{
    if (mTaperDelegate != nullptr)
        SubmitValue (mTaperDelegate->NormalizedToReal (newNormalizedValue));
}

template <typename T>
double AAX_CParameter<T>::GetNormalizedValue() const
{
    return mTaperDelegate != nullptr ? mTaperDelegate->RealToNormalized (mValue.Get()) : 0.0;
}

// Changes only the default, constrained to what the taper allows. The current value stays until
// SetToDefaultValue is called.
template <typename T>
void AAX_CParameter<T>::SetNormalizedDefaultValue (double normalizedDefault)
{
    if (mTaperDelegate != nullptr)
        mDefaultValue = mTaperDelegate->ConstrainRealValue (mTaperDelegate->NormalizedToReal (normalizedDefault));
}

template <typename T>
double AAX_CParameter<T>::GetNormalizedDefaultValue() const
{
    return mTaperDelegate != nullptr ? mTaperDelegate->RealToNormalized (mDefaultValue) : 0.0;
}

// The current value is not snapped to the new grid; only the later step conversions use the count.
template <typename T>
void AAX_CParameter<T>::SetNumberOfSteps (uint32_t numSteps)
{
    AAX_ASSERT (0 < numSteps);

    if (numSteps > 0)
        mNumSteps = numSteps;
}

// Spreads the steps evenly over 0 to 1 with both ends included, hence the division by mNumSteps -
// 1. With 5 steps, step 2 gives 2 * 0.25 = 0.5, and step 9 gives 2.25, which is cut to 1.0. Fewer
// than 2 steps would divide by zero, so they answer 0.0.
template <typename T>
double AAX_CParameter<T>::GetNormalizedValueFromStep (uint32_t iStep) const
{
    if (mNumSteps < 2)
        return 0.0;

    const double value = iStep * (1.0 / (mNumSteps - 1));
    return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
}

// The inverse of GetNormalizedValueFromStep, rounding to the nearest step. With 5 steps, 0.6 gives
// 0.6 / 0.25 + 0.5 = 2.9, so step 2, and 0.7 gives 3.3, so step 3.
template <typename T>
uint32_t AAX_CParameter<T>::GetStepValueFromNormalizedValue (double normalizedValue) const
{
    if (mNumSteps < 2)
        return 0;

    double step = normalizedValue / (1.0 / (mNumSteps - 1)) + 0.5;
    const double last = static_cast<double> (mNumSteps - 1);

    // Both limits are applied before the cast, because converting a double outside the range of
    // uint32_t is undefined behaviour.
    if (! (step > 0.0)) step = 0.0; // also NaN
    if (step > last)    step = last;

    return static_cast<uint32_t> (step);
}

// With fewer than 2 steps there is nothing to choose between, so the call leaves the value alone
// instead of forcing it to 0.0.
template <typename T>
void AAX_CParameter<T>::SetStepValue (uint32_t iStep)
{
    if (mNumSteps >= 2)
        SetNormalizedValue (GetNormalizedValueFromStep (iStep));
}

template <typename T>
bool AAX_CParameter<T>::GetValueString (int32_t iMaxNumChars, AAX_CString* valueString) const
{
    return mDisplayDelegate != nullptr && mDisplayDelegate->ValueToString (mValue.Get(), iMaxNumChars, valueString);
}

template <typename T>
bool AAX_CParameter<T>::GetValueString (AAX_CString* valueString) const
{
    return mDisplayDelegate != nullptr && mDisplayDelegate->ValueToString (mValue.Get(), valueString);
}

// Parses the text with the display delegate and maps the result with the taper; the parameter's
// own value is not touched. A null normalizedValue is accepted, so a caller can just test whether
// the text parses.
template <typename T>
bool AAX_CParameter<T>::GetNormalizedValueFromString (const AAX_CString& valueString, double* normalizedValue) const
{
    if (mTaperDelegate == nullptr || mDisplayDelegate == nullptr)
        return false;

    T parsed {};

    if (! mDisplayDelegate->StringToValue (valueString, &parsed))
        return false;

    if (normalizedValue != nullptr)
        *normalizedValue = mTaperDelegate->RealToNormalized (parsed);

    return true;
}

// Formats any normalized value without changing the parameter. A real value outside the taper's
// range answers false, but by then valueString has already been written, so callers must go by the
// result and not by the text.
template <typename T>
bool AAX_CParameter<T>::GetStringFromNormalizedValue (double normalizedValue, int32_t iMaxNumChars, AAX_CString& valueString) const
{
    if (mTaperDelegate == nullptr || mDisplayDelegate == nullptr)
        return false;

    const T real = mTaperDelegate->NormalizedToReal (normalizedValue);

    if (! mDisplayDelegate->ValueToString (real, iMaxNumChars, &valueString))
        return false;

    return ! (real > mTaperDelegate->GetMaximumValue() || real < mTaperDelegate->GetMinimumValue());
}

template <typename T>
bool AAX_CParameter<T>::GetStringFromNormalizedValue (double normalizedValue, AAX_CString& valueString) const
{
    if (mTaperDelegate == nullptr || mDisplayDelegate == nullptr)
        return false;

    const T real = mTaperDelegate->NormalizedToReal (normalizedValue);

    if (! mDisplayDelegate->ValueToString (real, &valueString))
        return false;

    return ! (real > mTaperDelegate->GetMaximumValue() || real < mTaperDelegate->GetMinimumValue());
}

// True means that the text was parsed and handed to SubmitValue. It does not mean that the stored
// value has changed: the host may still have to confirm it.
template <typename T>
bool AAX_CParameter<T>::SetValueFromString (const AAX_CString& newValueString)
{
    if (mDisplayDelegate == nullptr)
        return false;

    T parsed {};

    if (! mDisplayDelegate->StringToValue (newValueString, &parsed))
        return false;

    SubmitValue (parsed);
    return true;
}

// Uses the display delegate, because mValue has no text form and its own GetValueAsString answers
// false.
template <typename T>
bool AAX_CParameter<T>::GetValueAsString (AAX_IString* value) const
{
    if (value == nullptr)
        return false;

    // Formatting goes into a local string because GetValueString needs an AAX_CString, and so the
    // caller's string is written only on success.
    AAX_CString text;
    const bool ok = GetValueString (&text);

    if (ok)
        *value = text;

    return ok;
}

template <typename T>
bool AAX_CParameter<T>::SetValueWithString (const AAX_IString& value)
{
    return SetValueFromString (AAX_CString (value.Get()));
}

// Replaces the taper and then settles the value under the new one. Take a value of 5 on a linear 0
// to 10 taper replaced by a linear 0 to 20 taper: preserving the value submits 5 again, now at
// 0.25, while not preserving it keeps the position 0.5 and stores 10.
template <typename T>
void AAX_CParameter<T>::SetTaperDelegate (AAX_ITaperDelegateBase& inTaperDelegate, bool inPreserveValue)
{
    auto* newTaper = dynamic_cast<AAX_ITaperDelegate<T>*> (&inTaperDelegate);

    if (newTaper == nullptr)
        return; // a taper of another value type cannot serve this parameter

    const bool hadTaper = mTaperDelegate != nullptr;
    // Must be read before the swap, since it needs the old taper's mapping.
    const double normalized = hadTaper ? GetNormalizedValue() : 0.0;

    AAX_ITaperDelegate<T>* oldTaper = mTaperDelegate;
    // Cloned before the old taper is deleted, so passing in the taper this parameter already owns
    // still works.
    mTaperDelegate = newTaper->Clone();
    delete oldTaper;
    // The real value may stay the same while its normalized position moves, so the next update
    // must not be skipped as unchanged.
    mNeedNotify = true;

    // The first taper makes conversion possible at all, so the default is submitted. The
    // position-keeping branch updates directly and does not wait for a host request.
    if (! hadTaper)
        SetToDefaultValue();
    else if (inPreserveValue)
        SubmitValue (mValue.Get());
    else
        UpdateNormalizedValue (normalized);
}

// A delegate of another value type is ignored and the current one stays. The clone is made before
// the delete, so the parameter's own delegate can be passed in.
template <typename T>
void AAX_CParameter<T>::SetDisplayDelegate (AAX_IDisplayDelegateBase& inDisplayDelegate)
{
    auto* newDisplay = dynamic_cast<AAX_IDisplayDelegate<T>*> (&inDisplayDelegate);

    if (newDisplay == nullptr)
        return;

    AAX_IDisplayDelegate<T>* oldDisplay = mDisplayDelegate;
    mDisplayDelegate = newDisplay->Clone();
    delete oldDisplay;

    // The value is the same but its text may now differ, so it is posted again.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostCurrentValue (Identifier(), GetNormalizedValue());
}

// The one place that writes the stored value. The host calls it to confirm a request, and
// SubmitValue calls it directly when there is no automation delegate.
template <typename T>
void AAX_CParameter<T>::UpdateNormalizedValue (double newNormalizedValue)
{
    if (mTaperDelegate == nullptr)
        return;

    // A non-finite value from the host would poison the stored value; keep the last good one.
    if (! std::isfinite (newNormalizedValue))
        return;

    const T newValue = mTaperDelegate->NormalizedToReal (newNormalizedValue);

    // Compares real values after the taper, so two normalized inputs that map to the same real
    // value count as no change and are not posted twice.
    if (! mNeedNotify && newValue == mValue.Get())
        return;

    mValue.Set (newValue);

    // Post what was stored: the taper may have clamped the value the host sent.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostCurrentValue (Identifier(), mTaperDelegate->RealToNormalized (newValue));

    mNeedNotify = false;
}

// The common end of the setters that request a change. Without a taper nothing can be normalized,
// so the request is dropped.
template <typename T>
void AAX_CParameter<T>::SubmitValue (T newValue)
{
    if (mTaperDelegate == nullptr)
        return;

    const double normalized = mTaperDelegate->RealToNormalized (newValue);

    // Checked before Touch, so a value that cannot be normalized leaves no trace at the host.
    if (! std::isfinite (normalized))
        return;

    if (mAutomationDelegate != nullptr)
    {
        // The request is enclosed in a touch and a release. mValue is not written here; that
        // happens when UpdateNormalizedValue comes back.
        Touch();
        mAutomationDelegate->PostSetValueRequest (Identifier(), normalized);
        Release();
    }
    else
    {
        // Makes the direct update go through even when the value equals the stored one.
        mNeedNotify = true;
        UpdateNormalizedValue (normalized);
    }
}

template <typename T>
template <typename U>
bool AAX_CParameter<T>::FromReal (U value, double* normalizedValue) const
{
    // Decided at compile time, so there is no silent conversion between types: a mismatch answers
    // false and leaves the output unwritten.
    if constexpr (std::is_same_v<T, U>)
    {
        if (normalizedValue == nullptr)
            return false;

        *normalizedValue = mTaperDelegate->RealToNormalized (value);
        return true;
    }
    else
    {
        (void) value; (void) normalizedValue;
        return false;
    }
}

// The reverse of FromReal with the same type rule. The result comes from the given normalized
// value and not from the parameter's own.
template <typename T>
template <typename U>
bool AAX_CParameter<T>::ToReal (double normalizedValue, U* value) const
{
    if constexpr (std::is_same_v<T, U>)
    {
        if (value == nullptr)
            return false;

        *value = mTaperDelegate->NormalizedToReal (normalizedValue);
        return true;
    }
    else
    {
        (void) normalizedValue; (void) value;
        return false;
    }
}

// For a float parameter, SetValueWithDouble (0.5) answers false and submits nothing. True means
// submitted, not yet confirmed.
template <typename T>
template <typename U>
bool AAX_CParameter<T>::SetWith (U value)
{
    if constexpr (std::is_same_v<T, U>)
    {
        SubmitValue (value);
        return true;
    }
    else
    {
        (void) value;
        return false;
    }
}

// Compiled once in the library; every parameter of this system is a float parameter.
extern template class AAX_CParameter<float>;
