// The chain's batch runners, one per lane path and channel count: each is runBatch built for
// its lanes (the AVX2 ones with that target, chosen at run time).
#include "PedalChainPasses.h"

struct PedalChain::Paths
{
    template <typename L, int numChannels>
    static RYX_LANES_INLINE void run (PedalChain& chain, Batch& b) noexcept  { chain.runBatch<L, numChannels> (b); }

    static void scalarMono (PedalChain& c, Batch& b) noexcept                { run<ScalarLanes, 1> (c, b); }
    static void scalarStereo (PedalChain& c, Batch& b) noexcept              { run<ScalarLanes, 2> (c, b); }

   #if RYX_VECTOR_LANES
    static void mono128 (PedalChain& c, Batch& b) noexcept                   { run<Lanes128, 1> (c, b); }
    static void stereo128 (PedalChain& c, Batch& b) noexcept                 { run<Lanes128, 2> (c, b); }
   #endif

   #if RYX_AVX2_LANES
    RYX_AVX2_TARGET static void monoAvx2 (PedalChain& c, Batch& b) noexcept  { run<LanesAvx2, 1> (c, b); }
    RYX_AVX2_TARGET static void stereoAvx2 (PedalChain& c, Batch& b) noexcept { run<LanesAvx2, 2> (c, b); }
   #endif
};

PedalChain::BatchRunner PedalChain::batchRunnerFor (LanePath path, int numChannels) noexcept
{
    const auto stereo = numChannels >= 2;

   #if RYX_AVX2_LANES
    if (path == LanePath::avx2)
        return stereo ? &Paths::stereoAvx2 : &Paths::monoAvx2;
   #endif

   #if RYX_VECTOR_LANES
    if (path == LanePath::vector128)
        return stereo ? &Paths::stereo128 : &Paths::mono128;
   #endif

    juce::ignoreUnused (path);
    return stereo ? &Paths::scalarStereo : &Paths::scalarMono;
}
