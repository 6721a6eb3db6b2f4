/*
 * Forwards each transport call to one of six interface pointers that the constructor queries from
 * the host object and the destructor releases. The pointers are independent: a host may supply
 * some and not others, and each method checks just the one it needs. When that pointer is null,
 * AAX_V_FORWARD returns the method's fallback code without making the call, so the output
 * arguments keep whatever the caller put in them. Otherwise the host's own result is returned
 * unchanged.
 */
#include "AAX_VTransport.h"

#include "AAX_Errors.h"
#include "AAX_VUtils.h"

// QueryVersion first releases whatever pointer it finds in the member, so the members must already
// be null when this body runs. With a null pUnknown they all stay null and each method answers its
// fallback code.
AAX_VTransport::AAX_VTransport (IACFUnknown* pUnknown)
{
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXTransportV1, mITransport);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXTransportV2, mITransportV2);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXTransportV3, mITransportV3);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXTransportV4, mITransportV4);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXTransportV5, mITransportV5);
    // Held as V6 but queried under the separate transport control identifier; of the methods here,
    // the start and stop requests use it.
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXTransportControlV1, mITransportV6);
}

// Gives back the references taken by the constructor, newest interface first. Versions that were
// not obtained are null and are skipped.
AAX_VTransport::~AAX_VTransport()
{
    AAX_VUtils::ReleaseVersion (mITransportV6);
    AAX_VUtils::ReleaseVersion (mITransportV5);
    AAX_VUtils::ReleaseVersion (mITransportV4);
    AAX_VUtils::ReleaseVersion (mITransportV3);
    AAX_VUtils::ReleaseVersion (mITransportV2);
    AAX_VUtils::ReleaseVersion (mITransport);
}

// The methods of the first version answer AAX_ERROR_NULL_OBJECT when it is missing, while those of
// later versions answer AAX_ERROR_UNIMPLEMENTED, so a caller can tell having no transport from
// having an older one.
AAX_Result AAX_VTransport::GetCurrentTempo (double* TempoBPM) const
{ AAX_V_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCurrentTempo (TempoBPM)); }
AAX_Result AAX_VTransport::GetCurrentMeter (int32_t* MeterNumerator, int32_t* MeterDenominator) const
{ AAX_V_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCurrentMeter (MeterNumerator, MeterDenominator)); }
AAX_Result AAX_VTransport::IsTransportPlaying (bool* isPlaying) const
{ AAX_V_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, IsTransportPlaying (isPlaying)); }
AAX_Result AAX_VTransport::GetCurrentTickPosition (int64_t* TickPosition) const
{ AAX_V_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCurrentTickPosition (TickPosition)); }
AAX_Result AAX_VTransport::GetCurrentLoopPosition (bool* bLooping, int64_t* LoopStartTick, int64_t* LoopEndTick) const
{ AAX_V_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCurrentLoopPosition (bLooping, LoopStartTick, LoopEndTick)); }
AAX_Result AAX_VTransport::GetCurrentNativeSampleLocation (int64_t* SampleLocation) const
{ AAX_V_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCurrentNativeSampleLocation (SampleLocation)); }
AAX_Result AAX_VTransport::GetCustomTickPosition (int64_t* oTickPosition, int64_t iSampleLocation) const
{ AAX_V_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCustomTickPosition (oTickPosition, iSampleLocation)); }
AAX_Result AAX_VTransport::GetBarBeatPosition (int32_t* Bars, int32_t* Beats, int64_t* DisplayTicks, int64_t SampleLocation) const
{ AAX_V_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetBarBeatPosition (Bars, Beats, DisplayTicks, SampleLocation)); }
AAX_Result AAX_VTransport::GetTicksPerQuarter (uint32_t* ticks) const
{ AAX_V_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetTicksPerQuarter (ticks)); }
AAX_Result AAX_VTransport::GetCurrentTicksPerBeat (uint32_t* ticks) const
{ AAX_V_FORWARD (mITransport, AAX_ERROR_NULL_OBJECT, GetCurrentTicksPerBeat (ticks)); }
// Needs the second version; the matching end position needs the fourth, so a host can answer the
// start of a selection and not its end.
AAX_Result AAX_VTransport::GetTimelineSelectionStartPosition (int64_t* oSampleLocation) const
{ AAX_V_FORWARD (mITransportV2, AAX_ERROR_UNIMPLEMENTED, GetTimelineSelectionStartPosition (oSampleLocation)); }
AAX_Result AAX_VTransport::GetTimeCodeInfo (AAX_EFrameRate* oFrameRate, int32_t* oOffset) const
{ AAX_V_FORWARD (mITransportV2, AAX_ERROR_UNIMPLEMENTED, GetTimeCodeInfo (oFrameRate, oOffset)); }
AAX_Result AAX_VTransport::GetFeetFramesInfo (AAX_EFeetFramesRate* oFeetFramesRate, int64_t* oOffset) const
{ AAX_V_FORWARD (mITransportV2, AAX_ERROR_UNIMPLEMENTED, GetFeetFramesInfo (oFeetFramesRate, oOffset)); }
AAX_Result AAX_VTransport::IsMetronomeEnabled (int32_t* isEnabled) const
{ AAX_V_FORWARD (mITransportV2, AAX_ERROR_UNIMPLEMENTED, IsMetronomeEnabled (isEnabled)); }
AAX_Result AAX_VTransport::GetHDTimeCodeInfo (AAX_EFrameRate* oHDFrameRate, int64_t* oHDOffset) const
{ AAX_V_FORWARD (mITransportV3, AAX_ERROR_UNIMPLEMENTED, GetHDTimeCodeInfo (oHDFrameRate, oHDOffset)); }
// Not const, unlike the getters, because it asks the host to change its transport state.
AAX_Result AAX_VTransport::RequestTransportStart()
{ AAX_V_FORWARD (mITransportV6, AAX_ERROR_UNIMPLEMENTED, RequestTransportStart()); }
AAX_Result AAX_VTransport::RequestTransportStop()
{ AAX_V_FORWARD (mITransportV6, AAX_ERROR_UNIMPLEMENTED, RequestTransportStop()); }
AAX_Result AAX_VTransport::GetTimelineSelectionEndPosition (int64_t* oSampleLocation) const
{ AAX_V_FORWARD (mITransportV4, AAX_ERROR_UNIMPLEMENTED, GetTimelineSelectionEndPosition (oSampleLocation)); }
AAX_Result AAX_VTransport::GetKeySignature (int64_t iSampleLocation, uint32_t* oKeySignature) const
{ AAX_V_FORWARD (mITransportV5, AAX_ERROR_UNIMPLEMENTED, GetKeySignature (iSampleLocation, oKeySignature)); }
