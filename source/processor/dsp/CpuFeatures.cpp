#include "CpuFeatures.h"

#include "Lanes.h"

namespace CpuFeatures
{
bool hasAvx2() noexcept
{
   #if RYX_AVX2_LANES
    // __builtin_cpu_init is a no-op once the runtime has filled in the feature bits; calling it
    // makes the answer right even from a static constructor that runs before the runtime's.
    // The check includes the OS's support for the 256-bit register state.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
   #else
    return false;
   #endif
}

bool canRun (LanePath path) noexcept
{
    switch (path)
    {
        case LanePath::scalar:    return true;
        case LanePath::vector128: return RYX_VECTOR_LANES != 0;
        case LanePath::avx2:      return hasAvx2();
    }

    return false;
}

LanePath fastestPath() noexcept
{
    return hasAvx2() ? LanePath::avx2 : canRun (LanePath::vector128) ? LanePath::vector128 : LanePath::scalar;
}
}
