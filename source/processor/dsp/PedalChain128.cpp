// runBatch on 128-bit lanes (4 floats, 2 doubles): SSE2 on x86-64.
#include "PedalChainPasses.h"

#if RYX_VECTOR_LANES
void PedalChain::run128Mono (PedalChain& c, Batch& b) noexcept    { c.runBatch<Lanes128, 1> (b); }
void PedalChain::run128Stereo (PedalChain& c, Batch& b) noexcept  { c.runBatch<Lanes128, 2> (b); }
#endif
