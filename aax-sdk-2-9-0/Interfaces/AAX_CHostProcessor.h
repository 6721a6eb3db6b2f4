// Base of an offline (AudioSuite) host processor. Linked into the module; no class of this
// system derives from it and none is registered with the host.
#pragma once

#include "AAX_IHostProcessor.h"
#include "CACFUnknown.h"

class AAX_IACFEffectParameters;
class AAX_IController;
class AAX_VController;
class AAX_VHostProcessorDelegate;

class AAX_CHostProcessor : public AAX_IHostProcessor,
                           public CACFUnknown
{
public:
    ACF_DECLARE_STANDARD_UNKNOWN()

    AAX_CHostProcessor();
    /** Releases what Uninitialize releases. */
    ~AAX_CHostProcessor() override;
    AAX_CHostProcessor (const AAX_CHostProcessor&) = delete;
    AAX_CHostProcessor& operator= (const AAX_CHostProcessor&) = delete;

    ACFRESULT InnerQueryInterface (const acfIID& riid, void** ppvObjOut) override;

    /** Wraps the controller; with a host object also the delegate and the effect parameters.
        -20011 for a null host object. */
    AAX_Result Initialize (IACFUnknown* iController) override;
    AAX_Result Uninitialize() override;
    /** Stores the range and what MapInputRange makes of it; -20030 for a null out pointer. */
    AAX_Result SetInputRange (int64_t inStart, int64_t inEnd, int64_t* outStart, int64_t* outEnd) override;
    AAX_Result SetPosition (int64_t inSample) override;
    AAX_Result Render (const float* const inAudioIns[], int32_t inAudioInCount,
                       float* const inAudioOuts[], int32_t inAudioOutCount, int32_t* ioNumSamples) override;
    AAX_Result BeginRender (int32_t inAudioInCount, int32_t inAudioOutCount, int32_t inNumSamples) override;
    AAX_Result EndRender() override;
    AAX_Result Analyze (const float* const inAudioIns[], int32_t inAudioInCount, int32_t* ioNumSamples) override;
    AAX_Result BeginAnalysis (int32_t inAudioInCount, int32_t inNumSamples) override;
    AAX_Result EndAnalysis() override;
    AAX_Result GetOption (int32_t inSelector, int32_t* outValue) const override;

    /** Copies the input range to the output range. */
    AAX_Result MapInputRange (int64_t inStart, int64_t inEnd, int64_t* outStart, int64_t* outEnd) override;
    AAX_Result GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples) override;
    int32_t GetSideChainInputNum() override;

    AAX_IController* Controller();
    AAX_IACFEffectParameters* EffectParameters();
    int64_t GetInputStart() const  { return mInputStart; }
    int64_t GetInputEnd() const    { return mInputEnd; }
    int64_t GetOutputStart() const { return mOutputStart; }
    int64_t GetOutputEnd() const   { return mOutputEnd; }
    int64_t GetPosition() const    { return mPosition; }

private:
    void ReleaseHostConnections();

    AAX_VController* mController = nullptr;
    AAX_VHostProcessorDelegate* mHostProcessorDelegate = nullptr;
    AAX_IACFEffectParameters* mEffectParameters = nullptr;
    int64_t mInputStart = 0;
    int64_t mInputEnd = 0;
    int64_t mOutputStart = 0;
    int64_t mOutputEnd = 0;
    int64_t mPosition = 0;
};
