// The host side of an offline host processor, versions 1 to 3.
#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// Carries calls from an offline processor back to its host, with vtable positions that continue
// through three derived versions. Positions 3 and 4 belong to the first version, 5 to the second
// and 6 to the third, so new operations may only be appended.
class AAX_IACFHostProcessorDelegate : public IACFUnknown
{
public:
    virtual AAX_Result GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples) = 0; // 3
    virtual int32_t GetSideChainInputNum() = 0;                                                     // 4
};

class AAX_IACFHostProcessorDelegate_V2 : public AAX_IACFHostProcessorDelegate
{
public:
    virtual AAX_Result ForceAnalyze() = 0;                                                          // 5
};

class AAX_IACFHostProcessorDelegate_V3 : public AAX_IACFHostProcessorDelegate_V2
{
public:
    virtual AAX_Result ForceProcess() = 0;                                                          // 6
};
