// Versioned wrapper of the host side of an offline host processor.
#pragma once

#include "AAX_IACFHostProcessorDelegate.h"
#include "AAX_IHostProcessorDelegate.h"

// Lets an offline processor fetch input audio from the host at a chosen location and ask for
// another analysis or processing run.
class AAX_VHostProcessorDelegate : public AAX_IHostProcessorDelegate
{
public:
    explicit AAX_VHostProcessorDelegate (IACFUnknown* pUnknown);
    ~AAX_VHostProcessorDelegate() override;

    // ioNumSamples goes both ways: it passes in the requested count and may come back changed, so
    // read it again before using the samples.
    AAX_Result GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples) override;
    int32_t GetSideChainInputNum() override;
    AAX_Result ForceAnalyze() override;
    AAX_Result ForceProcess() override;

private:
    AAX_IACFHostProcessorDelegate*    mIHostProcessorDelegate = nullptr;
    AAX_IACFHostProcessorDelegate_V2* mIHostProcessorDelegateV2 = nullptr;
    AAX_IACFHostProcessorDelegate_V3* mIHostProcessorDelegateV3 = nullptr;
};
