// Versioned wrapper of the host's transport.
#pragma once

#include "AAX_IACFTransport.h"
#include "AAX_ITransport.h"

// Carries transport queries and start or stop requests from the plug-in to the host. The
// constructor is given one host object, and the interfaces are kept in separate pointers, since a
// host may offer the early ones and lack later ones. Callers should therefore check the AAX_Result
// of a query before using its output.
class AAX_VTransport : public AAX_ITransport
{
public:
    explicit AAX_VTransport (IACFUnknown* pUnknown);
    ~AAX_VTransport() override;

    AAX_Result GetCurrentTempo (double* TempoBPM) const override;
    AAX_Result GetCurrentMeter (int32_t* MeterNumerator, int32_t* MeterDenominator) const override;
    AAX_Result IsTransportPlaying (bool* isPlaying) const override;
    AAX_Result GetCurrentTickPosition (int64_t* TickPosition) const override;
    AAX_Result GetCurrentLoopPosition (bool* bLooping, int64_t* LoopStartTick, int64_t* LoopEndTick) const override;
    AAX_Result GetCurrentNativeSampleLocation (int64_t* SampleLocation) const override;
    // Converts a sample location supplied by the caller, whereas GetCurrentTickPosition reports
    // where the transport is now.
    AAX_Result GetCustomTickPosition (int64_t* oTickPosition, int64_t iSampleLocation) const override;
    AAX_Result GetBarBeatPosition (int32_t* Bars, int32_t* Beats, int64_t* DisplayTicks, int64_t SampleLocation) const override;
    AAX_Result GetTicksPerQuarter (uint32_t* ticks) const override;
    AAX_Result GetCurrentTicksPerBeat (uint32_t* ticks) const override;
    AAX_Result GetTimelineSelectionStartPosition (int64_t* oSampleLocation) const override;
    AAX_Result GetTimeCodeInfo (AAX_EFrameRate* oFrameRate, int32_t* oOffset) const override;
    AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* oFeetFramesRate, int64_t* oOffset) const override;
    AAX_Result IsMetronomeEnabled (int32_t* isEnabled) const override;
    AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* oHDFrameRate, int64_t* oHDOffset) const override;
    // A request to the host, so a successful result need not mean the transport is already
    // running; IsTransportPlaying gives the actual state.
    AAX_Result RequestTransportStart() override;
    AAX_Result RequestTransportStop() override;
    AAX_Result GetTimelineSelectionEndPosition (int64_t* oSampleLocation) const override;
    AAX_Result GetKeySignature (int64_t iSampleLocation, uint32_t* oKeySignature) const override;

private:
    // The pointers start null, which lets a missing interface be told apart from one the host
    // provided.
    AAX_IACFTransport*        mITransport = nullptr;
    AAX_IACFTransport_V2*     mITransportV2 = nullptr;
    AAX_IACFTransport_V3*     mITransportV3 = nullptr;
    AAX_IACFTransport_V4*     mITransportV4 = nullptr;
    AAX_IACFTransport_V5*     mITransportV5 = nullptr;
    // Typed as a transport control interface, unlike the numbered transport versions above, so it
    // cannot stand in for any of them.
    AAX_IACFTransportControl* mITransportV6 = nullptr;
};
