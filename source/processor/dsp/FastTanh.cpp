/*
 * Runs the header's single tanh kernel in place over a buffer, through one wrapper per lane width,
 * chosen by the path argument.
 */
#include "FastTanh.h"

namespace
{
template <typename F>
RYX_LANES_INLINE void processLanes (float* data, int n) noexcept
{
    int i = 0;

    for (; i + Lanes::widthOf<F>() <= n; i += Lanes::widthOf<F>())
        Lanes::store (data + i, FastTanh::tanhLanes (Lanes::load<F> (data + i)));

    // For n = 11 on eight lanes, the loop above covers 0 to 7 and this one 8 to 10, with the same
    // bits.
    for (; i < n; ++i)
        data[i] = FastTanh::tanhLanes (data[i]);
}

void processScalar (float* data, int n) noexcept   { processLanes<float> (data, n); }

#if RYX_VECTOR_LANES
void process128 (float* data, int n) noexcept      { processLanes<Lanes::Float4> (data, n); }
#endif

#if RYX_AVX2_LANES
RYX_AVX2_TARGET void processAvx2 (float* data, int n) noexcept { processLanes<Lanes::Float8> (data, n); }
#endif
}

float FastTanh::tanh (float x) noexcept
{
    return tanhLanes (x);
}

void FastTanh::process (float* data, int n, LanePath path) noexcept
{
   #if RYX_AVX2_LANES
    // The processor isn't checked here: the caller may pass avx2 only where CpuFeatures::canRun
    // accepts it.
    if (path == LanePath::avx2)
        return processAvx2 (data, n);
   #endif

   #if RYX_VECTOR_LANES
    // Without AVX2 lanes in the build, avx2 lands here too.
    if (path != LanePath::scalar)
        return process128 (data, n);
   #endif

    processScalar (data, n);
}

void FastTanh::process (float* data, int n) noexcept
{
    process (data, n, CpuFeatures::fastestPath());
}
