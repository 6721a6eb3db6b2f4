// runBatch on plain float and double lanes: every build has it, and tests run it beside the
// vector paths.
#include "PedalChainPasses.h"

void PedalChain::runScalarMono (PedalChain& c, Batch& b) noexcept    { c.runBatch<ScalarLanes, 1> (b); }
void PedalChain::runScalarStereo (PedalChain& c, Batch& b) noexcept  { c.runBatch<ScalarLanes, 2> (b); }

PedalChain::BatchRunner PedalChain::batchRunnerFor (LanePath path, int numChannels) noexcept
{
    const auto stereo = numChannels >= 2;

   #if RYX_AVX2_LANES
    if (path == LanePath::avx2)
        return stereo ? &runAvx2Stereo : &runAvx2Mono;
   #endif

   #if RYX_VECTOR_LANES
    if (path == LanePath::vector128)
        return stereo ? &run128Stereo : &run128Mono;
   #endif

    juce::ignoreUnused (path);
    return stereo ? &runScalarStereo : &runScalarMono;
}
