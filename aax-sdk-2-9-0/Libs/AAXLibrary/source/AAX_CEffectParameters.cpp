/*
 * Answers the host's calls on a plug-in's parameters and saved state from a registry of
 * parameters. Initialize wraps the host objects, lets EffectInit set up the plug-in, and then
 * settles which parameters stay out of the saved chunk. A host value update changes the parameter
 * and marks its packets dirty, and GenerateCoefficients later dispatches them. Saving, restoring
 * and comparing state share one chunk parser and one typed view of parameter values, so those
 * three paths must agree on how a type is stored. GetChunkSize has to come before GetChunk, which
 * checks its data against the size last reported. Teardown removes the parameters before the
 * automation delegate they refer to.
 */
#include "AAX_CEffectParameters.h"

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "AAX_Assert.h"
#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_FrameworkHooks.h"
#include "AAX_UIDs.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VController.h"
#include "AAX_VPageTable.h"
#include "AAX_VTransport.h"

namespace
{
    // Hosts see these assertion reports with these line numbers, whatever this file looks like.
    constexpr int32_t kChunkedCountAssertLine = 137;
    constexpr int32_t kCompareMissingParameterLine = 692;
    constexpr int32_t kBuildMissingParameterLine = 844;

    // NotificationReceived copies the state carried by this notification into the parameter named
    // below, if the plug-in has registered one.
    constexpr AAX_CTypeID kPreviewNotification = AAX_eNotificationEvent_ASPreviewState;
    constexpr const char* kPreviewParameterID = "PreviewID";

    // Keeps relative changes inside the normalized range: 0.75 + 0.5 = 1.25 becomes 1.0, and 0.25
    // - 0.5 = -0.25 becomes 0.0. A NaN fails both comparisons and passes through unchanged.
    double clampedToUnit (double value) { return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value); }

    /** Runs use on the registered parameter; an identifier that is null or not registered
        answers -20001 and changes nothing. */
    template <class Registry, class Use>
    AAX_Result withParameter (Registry& registry, AAX_CParamID id, Use&& use)
    {
        // Registry is deduced as const or non-const, so a const method's callback works on a const
        // parameter while a setter gets one it can change.
        auto* parameter = registry.FindParameter (id);

        if (parameter == nullptr)
            return AAX_ERROR_INVALID_PARAMETER_ID;

        // A callback that returns nothing counts as success; one that returns a result decides the
        // answer itself. That keeps plain getters to a single expression.
        if constexpr (std::is_void_v<decltype (use (*parameter))>)
        {
            use (*parameter);
            return AAX_SUCCESS;
        }
        else
        {
            return use (*parameter);
        }
    }

    /** A parameter's value by its own type, probed in the order float, 32-bit integer,
        boolean, double, text; the controls chunk stores, restores and compares it so. */
    struct TypedValue
    {
        enum class Kind { none, floatValue, intValue, boolValue, doubleValue, textValue };

        // The first getter that succeeds settles the kind and the later ones are not tried.
        // BuildChunkData, SetChunk and CompareActiveChunk rely on this order: changing it could
        // make a parameter look for its stored value under another type.
        explicit TypedValue (const AAX_IParameter& parameter)
        {
            if (parameter.GetValueAsFloat (&floatValue))        kind = Kind::floatValue;
            else if (parameter.GetValueAsInt32 (&intValue))     kind = Kind::intValue;
            else if (parameter.GetValueAsBool (&boolValue))     kind = Kind::boolValue;
            else if (parameter.GetValueAsDouble (&doubleValue)) kind = Kind::doubleValue;
            else if (parameter.GetValueAsString (&text))        kind = Kind::textValue;
        }

        // Tells which of the value fields below is meaningful. It stays none when no getter yields
        // a value, and such a parameter gets no chunk entry.
        Kind kind = Kind::none;
        float floatValue = 0.0f;
        int32_t intValue = 0;
        bool boolValue = false;
        double doubleValue = 0.0;
        AAX_CString text;
    };
}

AAX_CEffectParameters::AAX_CEffectParameters() = default;

AAX_CEffectParameters::~AAX_CEffectParameters()
{
    // A host may release the instance without Uninitialize. The parameters go first: each tells
    // the automation delegate that it is going away.
    mParameterManager.RemoveAll();
    DeleteHostWrappers();
}

// Used by Uninitialize and again by the destructor. The pointers are reset to null, so the second
// pass deletes nothing. Parameters must already be gone, because they still refer to the
// automation delegate.
void AAX_CEffectParameters::DeleteHostWrappers()
{
    // The dispatcher keeps no pointer to a controller that is gone.
    mPacketDispatcher.Initialize (nullptr, this);

    delete mController;
    mController = nullptr;
    delete mAutomationDelegate;
    mAutomationDelegate = nullptr;
    delete mTransport;
    mTransport = nullptr;
}

ACFRESULT AAX_CEffectParameters::InnerQueryInterface (const acfIID& riid, void** ppvObjOut)
{
    // The four interface versions are answered by one object; other identifiers and a null output
    // pointer go to the base class.
    if (ppvObjOut != nullptr
        && (riid == IID_IAAXEffectParametersV1 || riid == IID_IAAXEffectParametersV2
            || riid == IID_IAAXEffectParametersV3 || riid == IID_IAAXEffectParametersV4))
    {
        // Converts to the interface base first, so that the void pointer holds the address the
        // host expects for that interface.
        auto* mainInterface = static_cast<AAX_IEffectParameters*> (this);
        *ppvObjOut = mainInterface;
        // This reference belongs to the caller.
        mainInterface->AddRef();
        return ACF_OK;
    }

    return CACFUnknown::InnerQueryInterface (riid, ppvObjOut);
}

void AAX_CEffectParameters::DeleteSelf()
{
    // Deletion takes the same route as the creation and removal of the parameters, so the message
    // thread does not meet a half-deleted object. Nothing may use the object after this call.
    AAX_FrameworkRunMessageThreadWork ([this] { delete this; });
}

//==============================================================================
// The framework's message thread reaches the parameters (its editors' gestures post through
// them), so they are created and deleted as message-thread work.
AAX_Result AAX_CEffectParameters::Initialize (IACFUnknown* iController)
{
    AAX_Result result = AAX_SUCCESS;
    // The lambda writes to a local variable by reference and the result is returned right after,
    // so this relies on the work having finished when the call returns.
    AAX_FrameworkRunMessageThreadWork ([&] { result = InitializeWithHost (iController); });
    return result;
}

AAX_Result AAX_CEffectParameters::InitializeWithHost (IACFUnknown* iController)
{
    // The wrappers exist before EffectInit runs, so an override can already use Controller() and
    // Transport().
    mController = new AAX_VController (iController);
    mAutomationDelegate = new AAX_VAutomationDelegate (iController);
    mTransport = new AAX_VTransport (iController);

    // The manager gets the delegate before EffectInit, so parameters registered there can be
    // connected to it.
    mParameterManager.SetAutomationDelegate (mAutomationDelegate);
    mPacketDispatcher.Initialize (mController, this);

    // A failing EffectInit ends the setup here and its code goes back to the host. The wrappers
    // stay in place until Uninitialize or the destructor deletes them.
    if (const AAX_Result result = EffectInit(); result != AAX_SUCCESS)
        return result;

    // The bypass parameter is looked up after EffectInit, so that one registered there is found.
    // Its state stays out of the controls chunk: restoring a chunk does not switch bypass, and a
    // changed bypass does not make the comparison fail.
    AAX_CString bypassID;
    GetMasterBypassParameter (&bypassID);
    ExcludeFromChunk (bypassID.Get());

    int32_t numParameters = 0;

    if (GetNumberOfParameters (&numParameters) != AAX_SUCCESS)
    {
        AAX_HostTrace (AAX_eTracePriorityHost_Critical, "AAX_CEffectParameters::Initialize - error getting the number of parameters");
    }
    else if (numParameters > 0)
    {
        // For example, 10 registered parameters and 2 identifiers in the filter set give 8. A
        // negative result means that more identifiers are excluded than parameters exist, which is
        // reported to the host but does not fail the setup.
        mNumChunkedParameters = numParameters - static_cast<int32_t> (mFilteredParameters.size());

        if (mNumChunkedParameters < 0)
            AAX_HostAssert (__FILE__, kChunkedCountAssertLine, "mNumChunkedParameters >= 0");
    }

    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
    AAX_FrameworkRunMessageThreadWork ([this]
    {
        // The parameters go first, while the automation delegate they report to still exists.
        mParameterManager.RemoveAll();
        DeleteHostWrappers();
    });

    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData,
                                                        uint32_t inNotificationDataSize)
{
    // The preview state is a 32-bit flag; a notification too short to hold one is ignored.
    if (inNotificationType == kPreviewNotification && inNotificationData != nullptr
        && inNotificationDataSize >= sizeof (int32_t))
    {
        // The preview parameter is optional; without it the notification is accepted and has no
        // effect.
        if (auto* preview = mParameterManager.FindParameter (kPreviewParameterID))
        {
            int32_t state = 0;
            // Copying the bytes avoids reading through a pointer that may not be aligned for a
            // 32-bit integer.
            std::memcpy (&state, inNotificationData, sizeof (state));
            preview->SetValueWithBool (state != 0);
        }
    }

    return AAX_SUCCESS;
}

//==============================================================================
AAX_Result AAX_CEffectParameters::GetNumberOfParameters (int32_t* oNumControls) const
{
    *oNumControls = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter (AAX_IString* oIDString) const
{
    // The bypass is recognised by its fixed identifier. An empty string tells the caller that no
    // such parameter is registered, and the call still succeeds.
    oIDString->Set (mParameterManager.FindParameter (cDefaultMasterBypassID) != nullptr ? cDefaultMasterBypassID : "");
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable (AAX_CParamID iParameterID, AAX_CBoolean* oAutomatable) const
{
    *oAutomatable = 0;
    // The output was cleared beforehand, so an unknown identifier leaves a defined "not
    // automatable" along with the error.
    return withParameter (mParameterManager, iParameterID, [&] (const AAX_IParameter& p) { *oAutomatable = p.Automatable() ? 1 : 0; });
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps (AAX_CParamID iParameterID, int32_t* oNumSteps) const
{
    return withParameter (mParameterManager, iParameterID, [&] (const AAX_IParameter& p) -> AAX_Result
    {
        // The parameter counts steps unsigned while the host's type is signed. A count of
        // 0x80000000 would turn negative in the cast, so it is refused and the output stays
        // untouched.
        const uint32_t steps = p.GetNumberOfSteps();

        if (steps > 0x7FFFFFFFu)
            return AAX_ERROR_SIGNED_INT_OVERFLOW;

        *oNumSteps = static_cast<int32_t> (steps);
        return AAX_SUCCESS;
    });
}

AAX_Result AAX_CEffectParameters::GetParameterName (AAX_CParamID iParameterID, AAX_IString* oName) const
{
    // An unknown identifier gives an empty name and success here, unlike the getters that go
    // through withParameter.
    if (const auto* parameter = mParameterManager.FindParameter (iParameterID))
        *oName = parameter->Name();
    else
        *oName = "";

    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNameOfLength (AAX_CParamID iParameterID, AAX_IString* oName, int32_t iNameLength) const
{
    // The output is checked before the lookup because the paths below write to it, including the
    // one for an unknown identifier.
    if (oName == nullptr)
        return AAX_ERROR_INVALID_STRING_CONVERSION;

    const auto* parameter = mParameterManager.FindParameter (iParameterID);

    if (parameter == nullptr)
    {
        oName->Set ("");
        return AAX_SUCCESS;
    }

    const AAX_CString& shortName = parameter->ShortenedName (iNameLength);
    // Works on a copy limited to 255 characters; variants beyond that point are not considered.
    const std::string text = shortName.StdString().substr (0, 255);

    // The short name may hold several variants, one per line: the longest that fits wins.
    size_t bestLength = 0;
    size_t lineStart = 0;

    // The condition includes the position at the end of the text, so a final line without a
    // newline is handled too. After the last line lineStart becomes text.size() + 1, which ends
    // the loop.
    while (lineStart <= text.size())
    {
        size_t lineEnd = text.find ('\n', lineStart);

        if (lineEnd == std::string::npos)
            lineEnd = text.size();

        const size_t length = lineEnd - lineStart;

        // For "Frequency\nFreq\nFrq" and a length of 5, the first line (9) is too long, "Freq" (4)
        // is taken and "Frq" (3) is not longer than it. Among lines of equal length the first one
        // wins. The comparison is made in 64 bits, so a negative iNameLength matches nothing.
        if (length > bestLength && static_cast<int64_t> (length) <= iNameLength)
        {
            bestLength = length;
            oName->Set (text.substr (lineStart, length).c_str());
        }

        lineStart = lineEnd + 1;
    }

    // No line fitted, so the start of the short name is used instead. A length below 1 leaves no
    // room for a character and gives an empty name.
    if (bestLength == 0)
    {
        if (iNameLength >= 1)
            shortName.CopyPrefix (static_cast<uint32_t> (iNameLength), *oName);
        else
            oName->Set ("");
    }

    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double* oValue) const
{
    return withParameter (mParameterManager, iParameterID, [&] (const AAX_IParameter& p) { *oValue = p.GetNormalizedDefaultValue(); });
}

AAX_Result AAX_CEffectParameters::SetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double iValue)
{
    return withParameter (mParameterManager, iParameterID, [&] (AAX_IParameter& p) { p.SetNormalizedDefaultValue (iValue); });
}

AAX_Result AAX_CEffectParameters::GetParameterType (AAX_CParamID iParameterID, AAX_EParameterType* oParameterType) const
{
    return withParameter (mParameterManager, iParameterID, [&] (const AAX_IParameter& p) { *oParameterType = p.GetType(); });
}

AAX_Result AAX_CEffectParameters::GetParameterOrientation (AAX_CParamID iParameterID, AAX_EParameterOrientation* oParameterOrientation) const
{
    return withParameter (mParameterManager, iParameterID, [&] (const AAX_IParameter& p) { *oParameterOrientation = p.GetOrientation(); });
}

AAX_Result AAX_CEffectParameters::GetParameter (AAX_CParamID iParameterID, AAX_IParameter** oParameter)
{
    *oParameter = mParameterManager.FindParameter (iParameterID);
    // For an unknown identifier the output has already been set to null, so the caller gets no
    // stale pointer. The parameter remains owned by the manager.
    return *oParameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIndex (AAX_CParamID iParameterID, int32_t* oControlIndex) const
{
    *oControlIndex = mParameterManager.IndexOf (iParameterID);
    // The manager marks an unknown identifier with -1, which also reaches the caller through the
    // output.
    return *oControlIndex != -1 ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex (int32_t iControlIndex, AAX_IString* oParameterIDString) const
{
    // A null entry is treated as an invalid index: the output becomes empty and the answer is an
    // error. UpdateAllParameters in the editor skips such an index.
    const auto* parameter = mParameterManager.GetParameter (iControlIndex);

    if (parameter == nullptr)
    {
        *oParameterIDString = "";
        return AAX_ERROR_INVALID_PARAMETER_ID;
    }

    *oParameterIDString = parameter->Identifier();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueInfo (AAX_CParamID, int32_t, int32_t* oValue) const
{
    *oValue = 0;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString (AAX_CParamID iParameterID, double* oValue,
                                                               const AAX_IString& iValueString) const
{
    // The host's string is copied into the library's own string class, which the parameter's
    // conversion takes.
    const AAX_CString text (iValueString);

    return withParameter (mParameterManager, iParameterID, [&] (const AAX_IParameter& p) -> AAX_Result
    {
        // Only converts: the parameter is const here, so its current value does not change.
        return p.GetNormalizedValueFromString (text, oValue) ? AAX_SUCCESS : AAX_ERROR_INVALID_STRING_CONVERSION;
    });
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue (AAX_CParamID iParameterID, double iValue,
                                                               AAX_IString* oValueString, int32_t iMaxLength) const
{
    return withParameter (mParameterManager, iParameterID, [&] (const AAX_IParameter& p) -> AAX_Result
    {
        AAX_CString text;
        // The text is handed over even when the conversion fails; the return code is what tells
        // the caller whether it can be used.
        const bool converted = p.GetStringFromNormalizedValue (iValue, iMaxLength, text);
        *oValueString = text;
        return converted ? AAX_SUCCESS : AAX_ERROR_INVALID_STRING_CONVERSION;
    });
}

AAX_Result AAX_CEffectParameters::GetParameterValueString (AAX_CParamID iParameterID, AAX_IString* oValueString, int32_t iMaxLength) const
{
    return withParameter (mParameterManager, iParameterID, [&] (const AAX_IParameter& p)
    {
        AAX_CString text;
        p.GetValueString (iMaxLength, &text); // its own result does not matter here
        *oValueString = text;
    });
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue (AAX_CParamID iParameterID, double* oValuePtr) const
{
    return withParameter (mParameterManager, iParameterID, [&] (const AAX_IParameter& p) { *oValuePtr = p.GetNormalizedValue(); });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue (AAX_CParamID iParameterID, double iValue)
{
    // This method itself marks no packet dirty and counts no change; that happens in
    // UpdateParameterNormalizedValue.
    return withParameter (mParameterManager, iParameterID, [&] (AAX_IParameter& p) { p.SetNormalizedValue (iValue); });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue)
{
    double current = 0.0;

    // Reading the current value also checks the identifier, so an unknown one stops here before
    // anything is set.
    if (const AAX_Result result = GetParameterNormalizedValue (iParameterID, &current); result != AAX_SUCCESS)
        return result;

    return SetParameterNormalizedValue (iParameterID, clampedToUnit (current + iValue));
}

AAX_Result AAX_CEffectParameters::TouchParameter (AAX_CParamID iParameterID)
{
    return withParameter (mParameterManager, iParameterID, [&] (AAX_IParameter& p) { p.Touch(); });
}

AAX_Result AAX_CEffectParameters::ReleaseParameter (AAX_CParamID iParameterID)
{
    // Ends the gesture that TouchParameter began. It is not a reference count, and the parameter
    // stays registered.
    return withParameter (mParameterManager, iParameterID, [&] (AAX_IParameter& p) { p.Release(); });
}

AAX_Result AAX_CEffectParameters::UpdateParameterTouch (AAX_CParamID, AAX_CBoolean)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue (AAX_CParamID iParameterID, double iValue, AAX_EUpdateSource)
{
    return withParameter (mParameterManager, iParameterID, [&] (AAX_IParameter& p) -> AAX_Result
    {
        // The old value has to be read before the update, since the comparison below needs it.
        const double previous = p.GetNormalizedValue();
        p.UpdateNormalizedValue (iValue);

        // The packets are marked even when the value is unchanged. Nothing is sent yet;
        // GenerateCoefficients does that, so several updates can be collected before one dispatch.
        // The result is kept so that the change is still counted if marking fails.
        const AAX_Result result = mPacketDispatcher.MarkDirty (iParameterID);

        // A NaN on either side counts as a change. Otherwise setting 0.5 over 0.5 leaves the
        // counter alone, while 0.5 to 0.6 raises it by one.
        if (previous != iValue || std::isnan (previous) || std::isnan (iValue))
            ++mNumPlugInChanges;

        return result;
    });
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue)
{
    double current = 0.0;

    if (const AAX_Result result = GetParameterNormalizedValue (iParameterID, &current); result != AAX_SUCCESS)
        return result;

    // Goes through the absolute update, so a relative change also marks packets and counts as a
    // change. A step that is clamped away, such as 1.0 + 0.1, still marks the packets but leaves
    // the counter as it is.
    return UpdateParameterNormalizedValue (iParameterID, clampedToUnit (current + iValue), AAX_eUpdateSource_Unspecified);
}

AAX_Result AAX_CEffectParameters::GenerateCoefficients()
{
    // Sends what MarkDirty has collected since the values last changed.
    return mPacketDispatcher.DispatchAll();
}

AAX_Result AAX_CEffectParameters::ResetFieldData (AAX_CFieldIndex, void* oData, uint32_t inDataSize) const
{
    // Private data starts as zero bytes by default. A field that needs other contents, or objects
    // with constructors, has to be set up in an override. A null pointer is accepted and nothing
    // is written.
    if (oData != nullptr)
        std::memset (oData, 0, inDataSize);

    return AAX_SUCCESS;
}

//==============================================================================
AAX_Result AAX_CEffectParameters::GetNumberOfChunks (int32_t* oNumChunks) const
{
    *oNumChunks = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex (int32_t iIndex, AAX_CTypeID* oChunkID) const
{
    // The controls chunk is the only one this class offers, so index 0 is the single valid index;
    // the output is cleared for others.
    if (iIndex != 0)
    {
        *oChunkID = 0;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }

    *oChunkID = kControlsChunkID;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkSize (AAX_CTypeID iChunkID, uint32_t* oSize) const
{
    if (iChunkID != kControlsChunkID)
    {
        *oSize = 0;
        return AAX_ERROR_INVALID_CHUNK_ID;
    }

    // Fills the shared parser with the current values, although the method is const. The size is
    // remembered in mChunkSize because GetChunk compares against it, so a change to one method
    // must keep the other in step.
    BuildChunkData();
    mChunkSize = mChunkParser.ComputeChunkSize();

    // A negative size marks a failure in the parser and must be caught before the cast, which
    // would turn it into a huge unsigned number.
    if (mChunkSize < 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;

    *oSize = static_cast<uint32_t> (mChunkSize);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk (AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const
{
    if (iChunkID != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;

    // The data is built again because values may have changed since GetChunkSize. If a text
    // parameter has grown in the meantime and the size went from 120 to 124 bytes, the request is
    // refused and the host has to ask for the size again.
    BuildChunkData();

    // The host made room for the size it was last told; anything else would write past it.
    if (mChunkSize == 0 || mChunkParser.ComputeChunkSize() != mChunkSize)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;

    oChunk->fVersion = mChunkParser.GetChunkVersion();
    // Clearing the whole field and copying at most its size minus one keeps the name terminated,
    // which strncpy alone does not ensure for a long name.
    std::memset (oChunk->fName, 0, sizeof (oChunk->fName));
    std::strncpy (reinterpret_cast<char*> (oChunk->fName), kControlsChunkName, sizeof (oChunk->fName) - 1);

    return mChunkParser.GetChunkData (oChunk);
}

AAX_Result AAX_CEffectParameters::SetChunk (AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk)
{
    if (iChunkID != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;

    // Replaces whatever the shared parser held, including data from an earlier build.
    mChunkParser.ParseChunk (iChunk);

    int32_t numParameters = 0;

    if (const AAX_Result result = GetNumberOfParameters (&numParameters); result != AAX_SUCCESS)
    {
        AAX_HostTrace (AAX_eTracePriorityHost_Critical, "AAX_CEffectParameters::SetChunk - error getting the number of parameters");
        return result;
    }

    for (int32_t i = 0; i < numParameters; ++i)
    {
        auto* parameter = mParameterManager.GetParameter (i);

        // Excluded parameters, such as the bypass, keep their present value even if the chunk has
        // an entry under their identifier.
        if (parameter == nullptr || mFilteredParameters.count (parameter->Identifier()) != 0)
            continue;

        // A missing entry, or one of another type, leaves the parameter as it is.
        const AAX_CParamID id = parameter->Identifier();
        // The live parameter, not the chunk, decides which type is read, in the same way as
        // BuildChunkData decided which type to store.
        const TypedValue current (*parameter);
        double storedDouble = 0.0;
        int32_t storedInt = 0;
        AAX_CString storedText;

        switch (current.kind)
        {
            // Floats are stored as doubles. Every float fits a double exactly, so the cast back
            // restores the same value.
            case TypedValue::Kind::floatValue:
                if (mChunkParser.ReadDouble (id, &storedDouble))
                    parameter->SetValueWithFloat (static_cast<float> (storedDouble));
                break;
            case TypedValue::Kind::intValue:
                if (mChunkParser.ReadInt32 (id, &storedInt))
                    parameter->SetValueWithInt32 (storedInt);
                break;
            // Booleans are stored as integers 1 or 0; on reading, a value other than 0 counts as
            // true.
            case TypedValue::Kind::boolValue:
                if (mChunkParser.ReadInt32 (id, &storedInt))
                    parameter->SetValueWithBool (storedInt != 0);
                break;
            case TypedValue::Kind::doubleValue:
                if (mChunkParser.ReadDouble (id, &storedDouble))
                    parameter->SetValueWithDouble (storedDouble);
                break;
            case TypedValue::Kind::textValue:
                if (mChunkParser.ReadString (id, &storedText))
                    parameter->SetValueWithString (storedText);
                break;
            case TypedValue::Kind::none:
                break;
        }
    }

    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk (const AAX_SPlugInChunk* iChunkP, AAX_CBoolean* oIsEqual) const
{
    *oIsEqual = 0;

    // A chunk this class does not know (a deriving framework's own) cannot be told equal: the
    // host would otherwise take a changed state for the saved one.
    if (iChunkP == nullptr || iChunkP->fChunkID != kControlsChunkID)
        return AAX_SUCCESS;

    // Overwrites the shared parser, so data built before this call is gone. GetChunkSize and
    // GetChunk are unaffected because they build their own data first.
    mChunkParser.ParseChunk (iChunkP);

    int32_t numParameters = 0;

    if (const AAX_Result result = GetNumberOfParameters (&numParameters); result != AAX_SUCCESS)
    {
        AAX_HostTrace (AAX_eTracePriorityHost_Critical, "AAX_CEffectParameters::CompareActiveChunk - error getting the number of parameters");
        return result;
    }

    for (int32_t i = 0; i < numParameters; ++i)
    {
        const auto* parameter = mParameterManager.GetParameter (i);

        if (parameter == nullptr)
        {
            // The missing parameter is reported to the host and passed over; it does not make the
            // chunks unequal.
            AAX_HostAssert (__FILE__, kCompareMissingParameterLine, "NULL != parameter");
            continue;
        }

        const AAX_CParamID id = parameter->Identifier();

        if (mFilteredParameters.count (id) != 0)
            continue;

        // Floats and doubles compare as floats (a NaN never equals); a parameter that yields no
        // value is not compared.
        const TypedValue current (*parameter);
        double storedDouble = 0.0;
        int32_t storedInt = 0;
        AAX_CString storedText;
        // Starts as true so that a parameter of kind none, which has no stored entry, does not
        // count as a difference.
        bool equal = true;

        switch (current.kind)
        {
            case TypedValue::Kind::floatValue:
                // A missing entry makes the result unequal, whereas SetChunk would leave the
                // parameter as it is.
                equal = mChunkParser.ReadDouble (id, &storedDouble) && static_cast<float> (storedDouble) == current.floatValue;
                break;
            case TypedValue::Kind::intValue:
                equal = mChunkParser.ReadInt32 (id, &storedInt) && storedInt == current.intValue;
                break;
            case TypedValue::Kind::boolValue:
                // Both sides are reduced to true or false first, so a stored 2 equals a current
                // true.
                equal = mChunkParser.ReadInt32 (id, &storedInt) && (storedInt != 0) == current.boolValue;
                break;
            case TypedValue::Kind::doubleValue:
                // Rounding both sides to float hides tiny differences: 0.1 and 0.1 + 1e-12 are
                // different doubles but the same float, so they compare equal.
                equal = mChunkParser.ReadDouble (id, &storedDouble)
                        && static_cast<float> (storedDouble) == static_cast<float> (current.doubleValue);
                break;
            case TypedValue::Kind::textValue:
                equal = mChunkParser.ReadString (id, &storedText) && storedText == current.text;
                break;
            case TypedValue::Kind::none:
                break;
        }

        // The first difference settles the answer. The output still holds the 0 written at the
        // start, so returning success reports "not equal".
        if (! equal)
            return AAX_SUCCESS;
    }

    *oIsEqual = 1;
    return AAX_SUCCESS;
}

void AAX_CEffectParameters::BuildChunkData() const
{
    // Without this, entries left by an earlier build or by a chunk parsed in SetChunk or
    // CompareActiveChunk could end up in the new data.
    mChunkParser.Reset();

    int32_t numParameters = 0;

    if (GetNumberOfParameters (&numParameters) != AAX_SUCCESS)
    {
        AAX_HostTrace (AAX_eTracePriorityHost_Critical, "AAX_CEffectParameters::BuildChunkData - error getting the number of parameters");
        // Leaves the parser empty rather than half filled. The method has no result, so its
        // callers go on with the empty data.
        return;
    }

    for (int32_t i = 0; i < numParameters; ++i)
    {
        const auto* parameter = mParameterManager.GetParameter (i);

        if (parameter == nullptr)
        {
            // A gap in the registry is reported and skipped, and the remaining parameters are
            // still stored.
            AAX_HostAssert (__FILE__, kBuildMissingParameterLine, "NULL != parameter");
            continue;
        }

        const AAX_CParamID id = parameter->Identifier();

        if (mFilteredParameters.count (id) != 0)
            continue;

        const TypedValue current (*parameter);

        // These storage types must match the reads in SetChunk and CompareActiveChunk: float and
        // double share the double form, integer and boolean share the 32-bit form. A change here
        // also affects chunks already saved in sessions.
        switch (current.kind)
        {
            case TypedValue::Kind::floatValue:  mChunkParser.StoreDouble (id, static_cast<double> (current.floatValue)); break;
            case TypedValue::Kind::intValue:    mChunkParser.StoreInt32 (id, current.intValue); break;
            case TypedValue::Kind::boolValue:   mChunkParser.StoreInt32 (id, current.boolValue ? 1 : 0); break;
            case TypedValue::Kind::doubleValue: mChunkParser.StoreDouble (id, current.doubleValue); break;
            case TypedValue::Kind::textValue:   mChunkParser.StoreString (id, current.text); break;
            case TypedValue::Kind::none:        break; // no entry
        }
    }
}

// Keeps a parameter out of storing, restoring and comparing alike. InitializeWithHost computes
// mNumChunkedParameters after EffectInit, so exclusions made in EffectInit are part of that count.
void AAX_CEffectParameters::ExcludeFromChunk (AAX_CParamID inParameterID)
{
    if (inParameterID != nullptr)
        mFilteredParameters.insert (inParameterID);
}

//==============================================================================
AAX_Result AAX_CEffectParameters::GetNumberOfChanges (int32_t* oNumChanges) const
{
    // A negative counter is not reported, and the caller's variable then keeps its previous
    // content. The counter itself is raised in UpdateParameterNormalizedValue.
    if (mNumPlugInChanges >= 0)
        *oNumChanges = mNumPlugInChanges;

    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TimerWakeup()                                         { return AAX_SUCCESS; }
// Reports that curves are not offered, as do the other curve queries below, instead of giving
// success with unset output.
AAX_Result AAX_CEffectParameters::GetCurveData (AAX_CTypeID, const float*, uint32_t, float*) const { return AAX_ERROR_UNIMPLEMENTED; }

AAX_Result AAX_CEffectParameters::GetCustomData (AAX_CTypeID, uint32_t, void*, uint32_t* oDataWritten) const
{
    // Zero bytes written tells the caller that there is no custom data, so the success code does
    // not suggest a filled buffer.
    if (oDataWritten != nullptr)
        *oDataWritten = 0;

    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetCustomData (AAX_CTypeID, uint32_t, const void*)     { return AAX_SUCCESS; }
AAX_Result AAX_CEffectParameters::DoMIDITransfers()                                       { return AAX_SUCCESS; }
// Answers unimplemented, so an effect that renders audio this way has to override it.
AAX_Result AAX_CEffectParameters::RenderAudio_Hybrid (AAX_SHybridRenderInfo*)             { return AAX_ERROR_UNIMPLEMENTED; }
AAX_Result AAX_CEffectParameters::UpdateMIDINodes (AAX_CFieldIndex, AAX_CMidiPacket&)      { return AAX_SUCCESS; }
AAX_Result AAX_CEffectParameters::UpdateControlMIDINodes (AAX_CTypeID, AAX_CMidiPacket&)   { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::GetCurveDataMeterIds (AAX_CTypeID, uint32_t*, uint32_t*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetCurveDataDisplayRange (AAX_CTypeID, float*, float*, float*, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::UpdatePageTable (uint32_t inTableType, int32_t inTablePageSize, IACFUnknown*,
                                                   IACFUnknown* ioPageTableUnknown) const
{
    // The wrapper queries the host table's versions and releases them when it goes.
    AAX_VPageTable pageTable (ioPageTableUnknown);

    // A host object without a supported page table interface is no error; there is simply nothing
    // to edit.
    if (! pageTable.Supported())
        return AAX_SUCCESS;

    // Passes the wrapped table to the overload below, where an effect can make its edits without
    // handling host interfaces. The wrapper lives until this call returns, so an override must not
    // keep a reference to it.
    return UpdatePageTable (inTableType, inTablePageSize, pageTable);
}

// The default leaves the table unchanged and says so with its return code.
AAX_Result AAX_CEffectParameters::UpdatePageTable (uint32_t, int32_t, AAX_IPageTable&) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

// Hook for the effect's own setup, called by InitializeWithHost once the host wrappers, automation
// delegate and packet dispatcher are ready. A result other than success stops the initialization.
AAX_Result AAX_CEffectParameters::EffectInit()
{
    return AAX_SUCCESS;
}

//==============================================================================
AAX_IController* AAX_CEffectParameters::Controller()              { return mController; }
// The controller and transport getters answer null once DeleteHostWrappers has run. The objects
// belong to this class, so callers must not delete them or keep them past Uninitialize.
const AAX_IController* AAX_CEffectParameters::Controller() const  { return mController; }
AAX_ITransport* AAX_CEffectParameters::Transport()                { return mTransport; }
const AAX_ITransport* AAX_CEffectParameters::Transport() const    { return mTransport; }
