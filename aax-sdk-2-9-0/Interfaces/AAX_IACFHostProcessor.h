// Host-facing interface of an offline (AudioSuite) host processor, versions 1 and 2.
#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// Fixes the binary contract through which a host drives an offline processor object. The trailing
// number on an operation is its vtable position; counting starts at 3 because the IACFUnknown
// operations take 0 to 2. Reordering, inserting or removing a virtual would make already built
// binaries call the wrong function.
class AAX_IACFHostProcessor : public IACFUnknown
{
public:
    virtual AAX_Result Initialize (IACFUnknown* iController) = 0;                                        // 3
    virtual AAX_Result Uninitialize() = 0;                                                               // 4
    virtual AAX_Result SetInputRange (int64_t inStart, int64_t inEnd, int64_t* outStart, int64_t* outEnd) = 0; // 5
    virtual AAX_Result SetPosition (int64_t inSample) = 0;                                               // 6
    // The sample count goes by pointer so the implementation can write one back, while BeginRender
    // takes its count by value.
    virtual AAX_Result Render (const float* const inAudioIns[], int32_t inAudioInCount,
                               float* const inAudioOuts[], int32_t inAudioOutCount, int32_t* ioNumSamples) = 0; // 7
    virtual AAX_Result BeginRender (int32_t inAudioInCount, int32_t inAudioOutCount, int32_t inNumSamples) = 0; // 8
    virtual AAX_Result EndRender() = 0;                                                                  // 9
    virtual AAX_Result Analyze (const float* const inAudioIns[], int32_t inAudioInCount, int32_t* ioNumSamples) = 0; // 10
    virtual AAX_Result BeginAnalysis (int32_t inAudioInCount, int32_t inNumSamples) = 0;                 // 11
    virtual AAX_Result EndAnalysis() = 0;                                                                // 12
};

// Derives instead of editing the first version, so positions 3 to 12 stay valid.
class AAX_IACFHostProcessor_V2 : public AAX_IACFHostProcessor
{
public:
    virtual AAX_Result GetOption (int32_t inSelector, int32_t* outValue) const = 0;                      // 13
};
