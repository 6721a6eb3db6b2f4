// Host-facing effect-parameters interface (the effect's data model), versions 1 to 4.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_IString.h"
#include "IACFUnknown.h"

// Exposes an effect's data model to the host: parameters addressed by string ID, coefficient
// generation, saved state as chunks, curves, custom data and MIDI. Initialize comes first and
// supplies the controller the other calls may depend on; Uninitialize comes last. The plug-in
// implements the interface and the host calls by position, so declaration order fixes the binary
// layout: version 1 takes 3 to 44, version 2 45 to 47, version 3 48 and 49, and version 4 50. Each
// version inherits the previous one and may only append.
class AAX_IACFEffectParameters : public IACFUnknown
{
public:
    virtual AAX_Result Initialize (IACFUnknown* iController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) = 0;
    virtual AAX_Result GetNumberOfParameters (int32_t* oNumControls) const = 0;
    virtual AAX_Result GetMasterBypassParameter (AAX_IString* oIDString) const = 0;
    virtual AAX_Result GetParameterIsAutomatable (AAX_CParamID iParameterID, AAX_CBoolean* oAutomatable) const = 0;
    virtual AAX_Result GetParameterNumberOfSteps (AAX_CParamID iParameterID, int32_t* oNumSteps) const = 0;
    virtual AAX_Result GetParameterName (AAX_CParamID iParameterID, AAX_IString* oName) const = 0;
    virtual AAX_Result GetParameterNameOfLength (AAX_CParamID iParameterID, AAX_IString* oName, int32_t iNameLength) const = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double* oValue) const = 0;
    virtual AAX_Result SetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double iValue) = 0;
    virtual AAX_Result GetParameterType (AAX_CParamID iParameterID, AAX_EParameterType* oParameterType) const = 0;
    virtual AAX_Result GetParameterOrientation (AAX_CParamID iParameterID, AAX_EParameterOrientation* oParameterOrientation) const = 0;
    // The elaborated type name declares AAX_IParameter on the spot, so this header needs no
    // include for it; a caller needs the full definition before using the object.
    virtual AAX_Result GetParameter (AAX_CParamID iParameterID, class AAX_IParameter** oParameter) = 0;
    virtual AAX_Result GetParameterIndex (AAX_CParamID iParameterID, int32_t* oControlIndex) const = 0;
    // Inverse of GetParameterIndex. The host can enumerate parameters by walking indices from 0 up
    // to GetNumberOfParameters minus one and using the returned ID in the other calls.
    virtual AAX_Result GetParameterIDFromIndex (int32_t iControlIndex, AAX_IString* oParameterIDString) const = 0;
    virtual AAX_Result GetParameterValueInfo (AAX_CParamID iParameterID, int32_t iSelector, int32_t* oValue) const = 0;
    // Reverse of GetParameterStringFromValue; the text is converted without changing the
    // parameter's current value.
    virtual AAX_Result GetParameterValueFromString (AAX_CParamID iParameterID, double* oValue, const AAX_IString& iValueString) const = 0;
    virtual AAX_Result GetParameterStringFromValue (AAX_CParamID iParameterID, double iValue, AAX_IString* oValueString, int32_t iMaxLength) const = 0;
    virtual AAX_Result GetParameterValueString (AAX_CParamID iParameterID, AAX_IString* oValueString, int32_t iMaxLength) const = 0;
    virtual AAX_Result GetParameterNormalizedValue (AAX_CParamID iParameterID, double* oValuePtr) const = 0;
    // In AAX the Set and Touch calls are requests that go through the host's automation, and the
    // matching Update calls bring the outcome back. The value is normalized, 0.0 to 1.0, whatever
    // the parameter's real range.
    virtual AAX_Result SetParameterNormalizedValue (AAX_CParamID iParameterID, double iValue) = 0;
    virtual AAX_Result SetParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue) = 0;
    virtual AAX_Result TouchParameter (AAX_CParamID iParameterID) = 0;
    virtual AAX_Result ReleaseParameter (AAX_CParamID iParameterID) = 0;
    virtual AAX_Result UpdateParameterTouch (AAX_CParamID iParameterID, AAX_CBoolean iTouchState) = 0;
    // iSource tells where the change came from, so an implementation can treat, for example, a
    // chunk load differently from an automation move.
    virtual AAX_Result UpdateParameterNormalizedValue (AAX_CParamID iParameterID, double iValue, AAX_EUpdateSource iSource) = 0;
    virtual AAX_Result UpdateParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue) = 0;
    virtual AAX_Result GenerateCoefficients() = 0;
    // oData is raw memory of inDataSize bytes for the given field; writing beyond that size would
    // corrupt neighbouring data.
    virtual AAX_Result ResetFieldData (AAX_CFieldIndex inFieldIndex, void* oData, uint32_t inDataSize) const = 0;
    virtual AAX_Result GetNumberOfChunks (int32_t* oNumChunks) const = 0;
    virtual AAX_Result GetChunkIDFromIndex (int32_t iIndex, AAX_CTypeID* oChunkID) const = 0;
    // Has to be asked before GetChunk, which receives no capacity argument: the caller can size
    // the chunk's buffer only from this answer.
    virtual AAX_Result GetChunkSize (AAX_CTypeID iChunkID, uint32_t* oSize) const = 0;
    virtual AAX_Result GetChunk (AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const = 0;
    // The chunk is const, so an implementation reads it but must not modify or take over the
    // caller's buffer.
    virtual AAX_Result SetChunk (AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk) = 0;
    // The verdict is in oIsEqual; a chunk that differs is a normal outcome and not an error code.
    virtual AAX_Result CompareActiveChunk (const AAX_SPlugInChunk* iChunkP, AAX_CBoolean* oIsEqual) const = 0;
    virtual AAX_Result GetNumberOfChanges (int32_t* oNumChanges) const = 0;
    virtual AAX_Result TimerWakeup() = 0;
    // iNumValues governs both arrays: for 100 input values, oValues must have room for 100
    // results.
    virtual AAX_Result GetCurveData (AAX_CTypeID iCurveType, const float* iValues, uint32_t iNumValues, float* oValues) const = 0;
    // inDataSize is the capacity of oData, and oDataWritten reports how much of it was filled,
    // which may be less.
    virtual AAX_Result GetCustomData (AAX_CTypeID iDataBlockID, uint32_t inDataSize, void* oData, uint32_t* oDataWritten) const = 0;
    virtual AAX_Result SetCustomData (AAX_CTypeID iDataBlockID, uint32_t inDataSize, const void* iData) = 0;
    virtual AAX_Result DoMIDITransfers() = 0;
};

// The render info is only forward-declared inside the parameter list, which suffices for a
// pointer.
class AAX_IACFEffectParameters_V2 : public AAX_IACFEffectParameters
{
public:
    virtual AAX_Result RenderAudio_Hybrid (struct AAX_SHybridRenderInfo* ioRenderInfo) = 0;
    // Addresses the node by context field index, as AddMIDINode does, whereas
    // UpdateControlMIDINodes uses the type ID given to AddControlMIDINode. The packet is a
    // reference, so there is no null case.
    virtual AAX_Result UpdateMIDINodes (AAX_CFieldIndex inFieldIndex, AAX_CMidiPacket& iPacket) = 0;
    virtual AAX_Result UpdateControlMIDINodes (AAX_CTypeID nodeID, AAX_CMidiPacket& iPacket) = 0;
};

// Complements GetCurveData with the meters and axis limits needed to display a curve.
class AAX_IACFEffectParameters_V3 : public AAX_IACFEffectParameters_V2
{
public:
    virtual AAX_Result GetCurveDataMeterIds (AAX_CTypeID iCurveType, uint32_t* oXMeterId, uint32_t* oYMeterId) const = 0;
    virtual AAX_Result GetCurveDataDisplayRange (AAX_CTypeID iCurveType, float* oXMin, float* oXMax, float* oYMin, float* oYMax) const = 0;
};

class AAX_IACFEffectParameters_V4 : public AAX_IACFEffectParameters_V3
{
public:
    // The caller owns the table object and the effect edits it in place; both host and table
    // arrive as IACFUnknown, so the needed interfaces must be queried from them first.
    virtual AAX_Result UpdatePageTable (uint32_t inTableType, int32_t inTablePageSize, IACFUnknown* iHostUnknown, IACFUnknown* ioPageTableUnknown) const = 0;
};
