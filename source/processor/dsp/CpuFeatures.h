#pragma once

/** The lane widths the DSP can run on, and the one check of what the processor offers. */
enum class LanePath
{
    scalar,     // plain float and double: every build, every processor
    vector128,  // 4 floats, 2 doubles: SSE2 on x86-64, or whatever the compiler maps them to
    avx2        // 8 floats, 4 doubles: x86 processors with AVX2, chosen at run time
};

namespace CpuFeatures
{
    /** True when this build has AVX2 code and the processor (and the OS) can run it. Cheap:
        no lock and no guarded static, so the audio thread may ask. */
    bool hasAvx2() noexcept;

    /** True when code for the path exists in this build and runs on this processor. */
    bool canRun (LanePath path) noexcept;

    /** The widest path that can run here. */
    LanePath fastestPath() noexcept;
}
