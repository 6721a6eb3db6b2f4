// The library's abstract host-processor object: both host-facing versions and the hooks a
// derived class uses.
#pragma once

#include "AAX_IACFHostProcessor.h"

class AAX_IHostProcessor : public AAX_IACFHostProcessor_V2
{
public:
    /** Maps an input range to the output range it renders (slot 14). */
    virtual AAX_Result MapInputRange (int64_t inStart, int64_t inEnd, int64_t* outStart, int64_t* outEnd) = 0;
    /** Reads audio from the host (slot 15, the delegate's slot 1). */
    virtual AAX_Result GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples) = 0;
    /** The host's side-chain input (slot 16, the delegate's slot 2). */
    virtual int32_t GetSideChainInputNum() = 0;
};
