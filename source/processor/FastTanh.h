#pragma once

/** The saturator's hyperbolic tangent, for whole batches of samples.

    Works in double precision so that the float result stays within an ulp of the true value:
    tanh |x| = e / (e + 2) with e = expm1 (2|x|), expm1 from a power of two and a short
    polynomial on the remainder, |x| held at 9.5 (where the float result is 1 already), the sign
    put back last. 0 and -0 come back unchanged, NaN stays NaN and ±inf gives ±1.

    The batch call runs four values per AVX2 register where the processor has it, else two per
    SSE2 register where the intrinsics exist; every lane does the operations of the scalar call
    in the same order (no FMA), so all of them give the same bits. */
namespace FastTanh
{
    /** One value. */
    float tanh (float x) noexcept;

    /** Replaces each of the n values at data by its tanh. */
    void process (float* data, int n) noexcept;
}
