// The host's transport state, versions 1 to 5, and its transport control (version 6).
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "IACFUnknown.h"

// Reports the host's playback position, tempo, meter and timeline settings through output
// pointers, with the status as the return value. Five versions form one inheritance chain whose
// vtable positions run from 3 to 19, so a new query can only go at the end of a new version.
// Starting and stopping playback sits in a separate interface.
class AAX_IACFTransport : public IACFUnknown
{
public:
    virtual AAX_Result GetCurrentTempo (double* TempoBPM) const = 0;                                              // 3
    virtual AAX_Result GetCurrentMeter (int32_t* MeterNumerator, int32_t* MeterDenominator) const = 0;             // 4
    virtual AAX_Result IsTransportPlaying (bool* isPlaying) const = 0;                                            // 5
    virtual AAX_Result GetCurrentTickPosition (int64_t* TickPosition) const = 0;                                  // 6
    virtual AAX_Result GetCurrentLoopPosition (bool* bLooping, int64_t* LoopStartTick, int64_t* LoopEndTick) const = 0; // 7
    virtual AAX_Result GetCurrentNativeSampleLocation (int64_t* SampleLocation) const = 0;                        // 8
    // Converts the sample location passed in by value, not the current one; GetBarBeatPosition
    // takes its location the same way.
    virtual AAX_Result GetCustomTickPosition (int64_t* oTickPosition, int64_t iSampleLocation) const = 0;         // 9
    virtual AAX_Result GetBarBeatPosition (int32_t* Bars, int32_t* Beats, int64_t* DisplayTicks, int64_t SampleLocation) const = 0; // 10
    virtual AAX_Result GetTicksPerQuarter (uint32_t* ticks) const = 0;                                            // 11
    virtual AAX_Result GetCurrentTicksPerBeat (uint32_t* ticks) const = 0;                                        // 12
};

class AAX_IACFTransport_V2 : public AAX_IACFTransport
{
public:
    virtual AAX_Result GetTimelineSelectionStartPosition (int64_t* oSampleLocation) const = 0;                   // 13
    virtual AAX_Result GetTimeCodeInfo (AAX_EFrameRate* oFrameRate, int32_t* oOffset) const = 0;                  // 14
    virtual AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* oFeetFramesRate, int64_t* oOffset) const = 0;      // 15
    // The flag is a four-byte int32_t, unlike the bool of IsTransportPlaying, so the address of a
    // bool must not be passed here.
    virtual AAX_Result IsMetronomeEnabled (int32_t* isEnabled) const = 0;                                         // 16
};

class AAX_IACFTransport_V3 : public AAX_IACFTransport_V2
{
public:
    // The offset is 64 bits wide here but 32 bits in GetTimeCodeInfo, so the two calls cannot
    // share one offset variable.
    virtual AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* oHDFrameRate, int64_t* oHDOffset) const = 0;            // 17
};

// The selection end arrives two versions after the selection start, so a host that stops at
// version 2 or 3 can report the start alone.
class AAX_IACFTransport_V4 : public AAX_IACFTransport_V3
{
public:
    virtual AAX_Result GetTimelineSelectionEndPosition (int64_t* oSampleLocation) const = 0;                     // 18
};

class AAX_IACFTransport_V5 : public AAX_IACFTransport_V4
{
public:
    virtual AAX_Result GetKeySignature (int64_t iSampleLocation, uint32_t* oKeySignature) const = 0;              // 19
};

/** Transport requests, a separate chain: positions restart after the base operations. */
class AAX_IACFTransportControl : public IACFUnknown
{
public:
    // This chain does not derive from AAX_IACFTransport, and position 3 there is GetCurrentTempo.
    // A transport pointer must therefore be exchanged for this interface by a query, never
    // reinterpreted.
    virtual AAX_Result RequestTransportStart() = 0;                                                               // 3
    virtual AAX_Result RequestTransportStop() = 0;                                                                // 4
};
