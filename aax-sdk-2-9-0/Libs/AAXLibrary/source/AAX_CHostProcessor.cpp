/*
 * Implements the default behaviour of an AAX host processor: it connects to the host, records the
 * ranges and position it is given, and forwards audio requests. Initialize builds the controller
 * and delegate wrappers that GetAudio, GetSideChainInputNum and the accessors rely on, and
 * Uninitialize or the destructor tears them down. Render and Analyze do no work here and report
 * that they are unimplemented.
 */
#include "AAX_CHostProcessor.h"

#include "AAX_Errors.h"
#include "AAX_IACFEffectParameters.h"
#include "AAX_UIDs.h"
#include "AAX_VController.h"
#include "AAX_VHostProcessorDelegate.h"
#include "AAX_VUtils.h"

AAX_CHostProcessor::AAX_CHostProcessor() = default;

AAX_CHostProcessor::~AAX_CHostProcessor()
{
    ReleaseHostConnections();
}

ACFRESULT AAX_CHostProcessor::InnerQueryInterface (const acfIID& riid, void** ppvObjOut)
{
    // Both interface versions are answered with the same pointer; other IDs, and a null ppvObjOut,
    // go to the base class.
    if (ppvObjOut != nullptr && (riid == IID_IAAXHostProcessorV2 || riid == IID_IAAXHostProcessorV1))
    {
        auto* mainInterface = static_cast<AAX_IHostProcessor*> (this);
        *ppvObjOut = mainInterface;
        // By COM convention the caller owns the returned reference and must release it.
        mainInterface->AddRef();
        return ACF_OK;
    }

    return CACFUnknown::InnerQueryInterface (riid, ppvObjOut);
}

AAX_Result AAX_CHostProcessor::Initialize (IACFUnknown* iController)
{
    // Created before the null check, so after a failed Initialize with a null iController,
    // Controller() still returns a wrapper while no delegate is created.
    mController = new AAX_VController (iController);

    if (iController == nullptr)
        return AAX_ERROR_NOT_INITIALIZED;

    mHostProcessorDelegate = new AAX_VHostProcessorDelegate (iController);
    // The outcome is not checked, so AAX_SUCCESS does not prove that mEffectParameters was
    // obtained.
    AAX_VUtils::QueryVersion (iController, IID_IAAXEffectParametersV1, mEffectParameters);
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::Uninitialize()
{
    ReleaseHostConnections();
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::SetInputRange (int64_t inStart, int64_t inEnd, int64_t* outStart, int64_t* outEnd)
{
    if (outStart == nullptr || outEnd == nullptr)
        return AAX_ERROR_PLUGIN_NULL_PARAMETER;

    mInputStart = inStart;
    mInputEnd = inEnd;
    const AAX_Result result = MapInputRange (inStart, inEnd, outStart, outEnd);
    // Copied whatever MapInputRange returned, so a replacement must write both outputs even when
    // it fails. With the default mapping, input 100 to 500 is recorded as output 100 to 500.
    mOutputStart = *outStart;
    mOutputEnd = *outEnd;
    (void) result; // the hook's own result is not the host's business
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::MapInputRange (int64_t inStart, int64_t inEnd, int64_t* outStart, int64_t* outEnd)
{
    *outStart = inStart;
    *outEnd = inEnd;
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::SetPosition (int64_t inSample)
{
    // Stored as given, without comparing it to the input or output range.
    mPosition = inSample;
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::Render (const float* const*, int32_t, float* const*, int32_t, int32_t*) { return AAX_ERROR_UNIMPLEMENTED; }
AAX_Result AAX_CHostProcessor::BeginRender (int32_t, int32_t, int32_t)                                { return AAX_SUCCESS; }
AAX_Result AAX_CHostProcessor::EndRender()                                                            { return AAX_SUCCESS; }
AAX_Result AAX_CHostProcessor::Analyze (const float* const*, int32_t, int32_t*)                       { return AAX_ERROR_UNIMPLEMENTED; }
AAX_Result AAX_CHostProcessor::BeginAnalysis (int32_t, int32_t)                                       { return AAX_SUCCESS; }
AAX_Result AAX_CHostProcessor::EndAnalysis()                                                          { return AAX_SUCCESS; }
AAX_Result AAX_CHostProcessor::GetOption (int32_t, int32_t*) const                                    { return AAX_ERROR_UNIMPLEMENTED; }

AAX_Result AAX_CHostProcessor::GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples)
{
    return mHostProcessorDelegate != nullptr ? mHostProcessorDelegate->GetAudio (inAudioIns, inAudioInCount, inLocation, ioNumSamples)
                                             : AAX_ERROR_NULL_OBJECT;
}

int32_t AAX_CHostProcessor::GetSideChainInputNum()
{
    // Without a delegate the answer is 0, whereas GetAudio reports an error.
    return mHostProcessorDelegate != nullptr ? mHostProcessorDelegate->GetSideChainInputNum() : 0;
}

AAX_IController* AAX_CHostProcessor::Controller()                { return mController; }
AAX_IACFEffectParameters* AAX_CHostProcessor::EffectParameters() { return mEffectParameters; }

void AAX_CHostProcessor::ReleaseHostConnections()
{
    AAX_VUtils::ReleaseVersion (mEffectParameters);
    delete mHostProcessorDelegate;
    // Cleared because this runs again from the destructor after Uninitialize; deleting a null
    // pointer does nothing, and GetAudio tests for null.
    mHostProcessorDelegate = nullptr;
    delete mController;
    mController = nullptr;
}
