// The library's interface to the host side of an offline host processor.
#pragma once

#include "AAX.h"

class AAX_IHostProcessorDelegate
{
public:
    virtual ~AAX_IHostProcessorDelegate() = default;

    virtual AAX_Result GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples) = 0;
    virtual int32_t GetSideChainInputNum() = 0;
    virtual AAX_Result ForceAnalyze() = 0;
    virtual AAX_Result ForceProcess() = 0;
};
