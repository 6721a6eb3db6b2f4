// runBatch on 256-bit lanes (8 floats, 4 doubles), built for AVX2 and chosen at run time.
#include "PedalChainPasses.h"

#if RYX_AVX2_LANES
RYX_AVX2_TARGET void PedalChain::runAvx2Mono (PedalChain& c, Batch& b) noexcept    { c.runBatch<LanesAvx2, 1> (b); }
RYX_AVX2_TARGET void PedalChain::runAvx2Stereo (PedalChain& c, Batch& b) noexcept  { c.runBatch<LanesAvx2, 2> (b); }
#endif
