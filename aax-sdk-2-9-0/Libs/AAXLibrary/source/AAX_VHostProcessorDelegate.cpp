/*
 * Passes the calls of an offline processor to the host's delegate, whose three interface versions
 * are queried separately and held until destruction. Audio and side chain calls use version 1,
 * ForceAnalyze version 2 and ForceProcess version 3.
 */
#include "AAX_VHostProcessorDelegate.h"

#include "AAX_Errors.h"
#include "AAX_VUtils.h"

AAX_VHostProcessorDelegate::AAX_VHostProcessorDelegate (IACFUnknown* pUnknown)
{
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXHostProcessorDelegateV3, mIHostProcessorDelegateV3);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXHostProcessorDelegateV2, mIHostProcessorDelegateV2);
    AAX_VUtils::QueryVersion (pUnknown, IID_IAAXHostProcessorDelegateV1, mIHostProcessorDelegate);
}

AAX_VHostProcessorDelegate::~AAX_VHostProcessorDelegate()
{
    AAX_VUtils::ReleaseVersion (mIHostProcessorDelegateV3);
    AAX_VUtils::ReleaseVersion (mIHostProcessorDelegateV2);
    AAX_VUtils::ReleaseVersion (mIHostProcessorDelegate);
}

AAX_Result AAX_VHostProcessorDelegate::GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples)
{ AAX_V_FORWARD (mIHostProcessorDelegate, AAX_ERROR_NULL_OBJECT, GetAudio (inAudioIns, inAudioInCount, inLocation, ioNumSamples)); }
// The return value is a count and not a result code, so the fallback is 0. An error code here
// would be read as a number of inputs; 0 can mean either no side chain or no delegate.
int32_t AAX_VHostProcessorDelegate::GetSideChainInputNum()
{ AAX_V_FORWARD (mIHostProcessorDelegate, 0, GetSideChainInputNum()); }
AAX_Result AAX_VHostProcessorDelegate::ForceAnalyze()
{ AAX_V_FORWARD (mIHostProcessorDelegateV2, AAX_ERROR_UNIMPLEMENTED, ForceAnalyze()); }
AAX_Result AAX_VHostProcessorDelegate::ForceProcess()
{ AAX_V_FORWARD (mIHostProcessorDelegateV3, AAX_ERROR_UNIMPLEMENTED, ForceProcess()); }
