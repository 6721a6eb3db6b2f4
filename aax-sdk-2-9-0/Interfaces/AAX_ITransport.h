// The library's interface to the host's transport.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"

// Answers questions about the host's tempo, meter, position, loop, selection and time code, and
// asks the host to start or stop. Results come back through out-parameters, with the AAX_Result
// telling whether the call worked. Some queries concern the current state, others a sample
// location that the caller passes in.
class AAX_ITransport
{
public:
    virtual ~AAX_ITransport() = default;

    virtual AAX_Result GetCurrentTempo (double* TempoBPM) const = 0;
    virtual AAX_Result GetCurrentMeter (int32_t* MeterNumerator, int32_t* MeterDenominator) const = 0;
    virtual AAX_Result IsTransportPlaying (bool* isPlaying) const = 0;
    virtual AAX_Result GetCurrentTickPosition (int64_t* TickPosition) const = 0;
    virtual AAX_Result GetCurrentLoopPosition (bool* bLooping, int64_t* LoopStartTick, int64_t* LoopEndTick) const = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation (int64_t* SampleLocation) const = 0;
    virtual AAX_Result GetCustomTickPosition (int64_t* oTickPosition, int64_t iSampleLocation) const = 0;
    // SampleLocation is the input here although it comes last; the three pointers before it
    // receive the answer.
    virtual AAX_Result GetBarBeatPosition (int32_t* Bars, int32_t* Beats, int64_t* DisplayTicks, int64_t SampleLocation) const = 0;
    virtual AAX_Result GetTicksPerQuarter (uint32_t* ticks) const = 0;
    virtual AAX_Result GetCurrentTicksPerBeat (uint32_t* ticks) const = 0;
    virtual AAX_Result GetTimelineSelectionStartPosition (int64_t* oSampleLocation) const = 0;
    virtual AAX_Result GetTimeCodeInfo (AAX_EFrameRate* oFrameRate, int32_t* oOffset) const = 0;
    virtual AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* oFeetFramesRate, int64_t* oOffset) const = 0;
    // The flag is an int32_t, unlike the bool of IsTransportPlaying, so the two cannot share a
    // variable.
    virtual AAX_Result IsMetronomeEnabled (int32_t* isEnabled) const = 0;
    virtual AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* oHDFrameRate, int64_t* oHDOffset) const = 0;
    // This and the stop request are the non-const calls: they ask the host to act instead of
    // reading from it.
    virtual AAX_Result RequestTransportStart() = 0;
    virtual AAX_Result RequestTransportStop() = 0;
    virtual AAX_Result GetTimelineSelectionEndPosition (int64_t* oSampleLocation) const = 0;
    virtual AAX_Result GetKeySignature (int64_t iSampleLocation, uint32_t* oKeySignature) const = 0;
};
