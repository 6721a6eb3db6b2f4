#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

/** The lane types the DSP kernels are written against: a kernel is one template, instantiated
    for plain float and double and for vectors of them (4 or 8 floats, 2 or 4 doubles). A vector
    lane does exactly what the scalar does, one IEEE operation per lane in the same order (no
    fused multiply-add), so every instantiation of a kernel gives the scalar's bits.

    The vectors are GCC's vector extensions (GCC and clang) in a one-member struct: the compiler
    maps them onto SSE, onto AVX2 inside functions marked RYX_AVX2_TARGET, and onto pairs of
    registers where a width is not native. Everything here is forced inline, so that a kernel
    instantiated on 256-bit lanes is always compiled into its AVX2 caller and never becomes a
    function of its own built for another instruction set. Lane values go by const reference:
    a 32-byte argument by value would tie the kernels to an ABI that differs between builds with
    and without AVX. */

#if defined (__GNUC__)
 #define RYX_VECTOR_LANES 1
 #define RYX_LANES_INLINE inline __attribute__ ((always_inline))
 #define RYX_LANES_LAMBDA __attribute__ ((always_inline))
#else
 #define RYX_VECTOR_LANES 0
 #define RYX_LANES_INLINE inline
 #define RYX_LANES_LAMBDA
#endif

// 256-bit lanes exist on x86 with GCC or clang; the functions that run them carry this target
// and are chosen at run time (CpuFeatures).
#if RYX_VECTOR_LANES && (defined (__x86_64__) || defined (__i386__))
 #define RYX_AVX2_LANES 1
 #define RYX_AVX2_TARGET __attribute__ ((target ("avx2")))
#else
 #define RYX_AVX2_LANES 0
 #define RYX_AVX2_TARGET
#endif

namespace Lanes
{
    namespace Detail
    {
        template <typename T, int width> struct RawOf;

       #if RYX_VECTOR_LANES
        #define RYX_RAW_LANES(T, width) \
            template <> struct RawOf<T, width> { typedef T type __attribute__ ((vector_size (sizeof (T) * width))); };
        RYX_RAW_LANES (float, 2)         RYX_RAW_LANES (float, 4)         RYX_RAW_LANES (float, 8)
        RYX_RAW_LANES (double, 2)        RYX_RAW_LANES (double, 4)
        RYX_RAW_LANES (std::int32_t, 2)  RYX_RAW_LANES (std::int32_t, 4)  RYX_RAW_LANES (std::int32_t, 8)
        RYX_RAW_LANES (std::uint32_t, 2) RYX_RAW_LANES (std::uint32_t, 4) RYX_RAW_LANES (std::uint32_t, 8)
        RYX_RAW_LANES (std::int64_t, 2)  RYX_RAW_LANES (std::int64_t, 4)
        RYX_RAW_LANES (std::uint64_t, 2) RYX_RAW_LANES (std::uint64_t, 4)
        #undef RYX_RAW_LANES
       #endif

        template <size_t bytes> struct IntegersOf;
        template <> struct IntegersOf<4> { using Signed = std::int32_t; using Unsigned = std::uint32_t; };
        template <> struct IntegersOf<8> { using Signed = std::int64_t; using Unsigned = std::uint64_t; };
    }

    /** A vector of `width` lanes of T. */
    template <typename T, int width>
    struct Vec
    {
        using Scalar = T;
        static constexpr int numLanes = width;
        using Raw = typename Detail::RawOf<T, width>::type;
        Raw v;
    };

    using Float2 = Vec<float, 2>;
    using Float4 = Vec<float, 4>;
    using Float8 = Vec<float, 8>;
    using Double2 = Vec<double, 2>;
    using Double4 = Vec<double, 4>;

    //==============================================================================
    /** What a lane type holds: its scalar, its mask (what comparisons give) and its bits. */
    template <typename V> struct Traits
    {
        static_assert (std::is_arithmetic_v<V>);
        using Scalar = V;
        using Mask = bool;
    };

    template <typename T, int width> struct Traits<Vec<T, width>>
    {
        using Scalar = T;
        using Mask = Vec<typename Detail::IntegersOf<sizeof (T)>::Signed, width>;
    };

    namespace Detail
    {
        template <typename V> struct BitsFor                    { using type = typename IntegersOf<sizeof (V)>::Unsigned; };
        template <typename T, int width> struct BitsFor<Vec<T, width>> { using type = Vec<typename IntegersOf<sizeof (T)>::Unsigned, width>; };
    }

    template <typename V> using ScalarOf = typename Traits<V>::Scalar;
    template <typename V> using MaskOf = typename Traits<V>::Mask;
    template <typename V> using BitsOf = typename Detail::BitsFor<V>::type;

    template <typename V> constexpr int widthOf() noexcept
    {
        if constexpr (std::is_arithmetic_v<V>) return 1;
        else return V::numLanes;
    }

    /** C consecutive lanes of V taken out as one value: a plain scalar for C = 1. */
    template <typename V, int C>
    using Piece = std::conditional_t<C == 1, ScalarOf<V>, Vec<ScalarOf<V>, C>>;

    //==============================================================================
    // Arithmetic, comparisons and bit operations, lane by lane.
    template <typename T, int n> RYX_LANES_INLINE Vec<T, n> operator+ (const Vec<T, n>& a, const Vec<T, n>& b) noexcept { return { a.v + b.v }; }
    template <typename T, int n> RYX_LANES_INLINE Vec<T, n> operator- (const Vec<T, n>& a, const Vec<T, n>& b) noexcept { return { a.v - b.v }; }
    template <typename T, int n> RYX_LANES_INLINE Vec<T, n> operator* (const Vec<T, n>& a, const Vec<T, n>& b) noexcept { return { a.v * b.v }; }
    template <typename T, int n> RYX_LANES_INLINE Vec<T, n> operator/ (const Vec<T, n>& a, const Vec<T, n>& b) noexcept { return { a.v / b.v }; }
    template <typename T, int n> RYX_LANES_INLINE Vec<T, n> operator- (const Vec<T, n>& a) noexcept { return { -a.v }; }
    template <typename T, int n> RYX_LANES_INLINE Vec<T, n> operator& (const Vec<T, n>& a, const Vec<T, n>& b) noexcept { return { a.v & b.v }; }
    template <typename T, int n> RYX_LANES_INLINE Vec<T, n> operator| (const Vec<T, n>& a, const Vec<T, n>& b) noexcept { return { a.v | b.v }; }
    template <typename T, int n> RYX_LANES_INLINE Vec<T, n> operator~ (const Vec<T, n>& a) noexcept { return { ~a.v }; }
    template <typename T, int n> RYX_LANES_INLINE Vec<T, n> operator<< (const Vec<T, n>& a, int s) noexcept { return { a.v << s }; }

    template <typename T, int n> RYX_LANES_INLINE Vec<T, n>& operator+= (Vec<T, n>& a, const Vec<T, n>& b) noexcept { a.v += b.v; return a; }
    template <typename T, int n> RYX_LANES_INLINE Vec<T, n>& operator*= (Vec<T, n>& a, const Vec<T, n>& b) noexcept { a.v *= b.v; return a; }

   #define RYX_LANES_COMPARISON(op) \
    template <typename T, int n> RYX_LANES_INLINE MaskOf<Vec<T, n>> operator op (const Vec<T, n>& a, const Vec<T, n>& b) noexcept \
    { return { (typename MaskOf<Vec<T, n>>::Raw) (a.v op b.v) }; }
    RYX_LANES_COMPARISON (<) RYX_LANES_COMPARISON (<=) RYX_LANES_COMPARISON (>) RYX_LANES_COMPARISON (>=)
   #undef RYX_LANES_COMPARISON

    //==============================================================================
    namespace Detail
    {
        // x in every lane of a 128-bit vector, then shuffled into every lane of V: the form that
        // GCC turns into a single broadcast also for vectors wider than the instruction set the
        // template is read under (an initialiser or a scalar operand of the full width becomes
        // lane inserts there).
        template <typename T, size_t... i>
        RYX_LANES_INLINE auto fill128 (T x, std::index_sequence<i...>) noexcept
        {
            return typename RawOf<T, (int) sizeof... (i)>::type { ((void) i, x)... };
        }

        template <typename V, size_t... i>
        RYX_LANES_INLINE V splat (ScalarOf<V> x, std::index_sequence<i...>) noexcept
        {
            using T = ScalarOf<V>;
            const auto full = fill128 (x, std::make_index_sequence<16 / sizeof (T)>());
            return { __builtin_shufflevector (full, full, ((void) i, 0)...) };
        }
    }

    /** Every lane set to x. */
    template <typename V> RYX_LANES_INLINE V broadcast (ScalarOf<V> x) noexcept
    {
        if constexpr (std::is_arithmetic_v<V>)
        {
            return x;
        }
        else
        {
            return Detail::splat<V> (x, std::make_index_sequence<(size_t) V::numLanes>());
        }
    }

    /** a where the mask is set, else b. */
    template <typename V> RYX_LANES_INLINE V select (const MaskOf<V>& mask, const V& a, const V& b) noexcept
    {
        if constexpr (std::is_arithmetic_v<V>) return mask ? a : b;
        else return { mask.v ? a.v : b.v };
    }

    /** A mask with every lane set (or clear). */
    template <typename M> RYX_LANES_INLINE M allLanes (bool set) noexcept
    {
        if constexpr (std::is_same_v<M, bool>) return set;
        else return broadcast<M> (set ? -1 : 0);
    }

    /** Lanes set in either mask. */
    template <typename M> RYX_LANES_INLINE M either (const M& a, const M& b) noexcept
    {
        if constexpr (std::is_same_v<M, bool>) return a || b;
        else return a | b;
    }

    /** True when every lane of the mask is set. */
    template <typename M> RYX_LANES_INLINE bool allSet (const M& mask) noexcept
    {
        if constexpr (std::is_same_v<M, bool>)
        {
            return mask;
        }
        else
        {
            auto all = true;
            for (int i = 0; i < M::numLanes; ++i)
                all = all && mask.v[i] != 0;
            return all;
        }
    }

    /** The mask with every lane flipped. */
    template <typename M> RYX_LANES_INLINE M invert (const M& mask) noexcept
    {
        if constexpr (std::is_same_v<M, bool>) return ! mask;
        else return ~mask;
    }

    /** A choice of lanes known when compiling: the slots (C lanes each) before slot count, or
        the even slots. select with one of these is a blend by constant lanes. */
    template <int C, int count> struct FirstSlots
    {
        static constexpr bool chooses (int lane) noexcept   { return lane < count * C; }
    };

    template <int C> struct EvenSlots
    {
        static constexpr bool chooses (int lane) noexcept   { return (lane / C) % 2 == 0; }
    };

    namespace Detail
    {
        template <typename Choice, typename V, size_t... i>
        RYX_LANES_INLINE V blend (const V& a, const V& b, std::index_sequence<i...>) noexcept
        {
            return { __builtin_shufflevector (a.v, b.v, (Choice::chooses ((int) i) ? (int) i : V::numLanes + (int) i)...) };
        }
    }

    template <typename V, int C, int count>
    RYX_LANES_INLINE V select (const FirstSlots<C, count>&, const V& a, const V& b) noexcept
    {
        return Detail::blend<FirstSlots<C, count>> (a, b, std::make_index_sequence<(size_t) V::numLanes>());
    }

    template <typename V, int C>
    RYX_LANES_INLINE V select (const EvenSlots<C>&, const V& a, const V& b) noexcept
    {
        return Detail::blend<EvenSlots<C>> (a, b, std::make_index_sequence<(size_t) V::numLanes>());
    }

    /** Lanes set in both masks. */
    template <typename M> RYX_LANES_INLINE M both (const M& a, const M& b) noexcept
    {
        if constexpr (std::is_same_v<M, bool>) return a && b;
        else return a & b;
    }

    template <typename V> RYX_LANES_INLINE V load (const ScalarOf<V>* p) noexcept
    {
        if constexpr (std::is_arithmetic_v<V>)
        {
            return *p;
        }
        else
        {
            typename V::Raw r;
            std::memcpy (&r, p, sizeof r);
            return V { r };
        }
    }

    template <typename V> RYX_LANES_INLINE void store (ScalarOf<V>* p, const V& x) noexcept
    {
        if constexpr (std::is_arithmetic_v<V>) *p = x;
        else std::memcpy (p, &x.v, sizeof x.v);
    }

    template <typename V> RYX_LANES_INLINE ScalarOf<V> lane (const V& x, int i) noexcept
    {
        if constexpr (std::is_arithmetic_v<V>) { (void) i; return x; }
        else return x.v[i];
    }

    /** The lanes' bit patterns, and back. */
    template <typename V> RYX_LANES_INLINE BitsOf<V> bitsOf (const V& x) noexcept
    {
        if constexpr (std::is_arithmetic_v<V>)
        {
            BitsOf<V> b;
            std::memcpy (&b, &x, sizeof b);
            return b;
        }
        else
        {
            return { (typename BitsOf<V>::Raw) x.v };
        }
    }

    template <typename V> RYX_LANES_INLINE V fromBits (const BitsOf<V>& b) noexcept
    {
        if constexpr (std::is_arithmetic_v<V>)
        {
            V x;
            std::memcpy (&x, &b, sizeof x);
            return x;
        }
        else
        {
            return { (typename V::Raw) b.v };
        }
    }

    /** The sign bit of each lane. */
    template <typename V> RYX_LANES_INLINE BitsOf<V> signBits() noexcept
    {
        return broadcast<BitsOf<V>> ((ScalarOf<BitsOf<V>>) 1 << (sizeof (ScalarOf<V>) * 8 - 1));
    }

    /** |x| by clearing the sign bit (as std::abs does). */
    template <typename V> RYX_LANES_INLINE V abs (const V& x) noexcept
    {
        return fromBits<V> (bitsOf (x) & ~signBits<V>());
    }

    /** Lanes that hold neither an infinity nor a NaN (NaN fails the comparison). */
    template <typename V> RYX_LANES_INLINE MaskOf<V> isFinite (const V& x) noexcept
    {
        return abs (x) <= broadcast<V> (std::numeric_limits<ScalarOf<V>>::max());
    }

    /** The larger of a and b as std::max (a, b) picks it. */
    template <typename V> RYX_LANES_INLINE V larger (const V& a, const V& b) noexcept
    {
        return select<V> (a < b, b, a);
    }

    /** The largest lane, for values that are not NaN. */
    template <typename V> RYX_LANES_INLINE ScalarOf<V> largestLane (const V& x) noexcept
    {
        auto m = lane (x, 0);
        for (int i = 1; i < widthOf<V>(); ++i)
            m = m < lane (x, i) ? lane (x, i) : m;
        return m;
    }

    //==============================================================================
    // Conversions between float and double lanes of the same count, each lane rounded as a cast
    // rounds it.
    RYX_LANES_INLINE double toDouble (float x) noexcept      { return (double) x; }
    RYX_LANES_INLINE float toFloat (double x) noexcept       { return (float) x; }
   #if RYX_VECTOR_LANES
    RYX_LANES_INLINE Double2 toDouble (const Float2& x) noexcept { return { __builtin_convertvector (x.v, Double2::Raw) }; }
    // Lane by lane: GCC 12 builds __builtin_convertvector from four floats to four doubles as
    // two two-lane conversions through memory even for AVX, this as one vcvtps2pd.
    RYX_LANES_INLINE Double4 toDouble (const Float4& x) noexcept
    {
        return { Double4::Raw { (double) x.v[0], (double) x.v[1], (double) x.v[2], (double) x.v[3] } };
    }
    RYX_LANES_INLINE Float2 toFloat (const Double2& x) noexcept  { return { __builtin_convertvector (x.v, Float2::Raw) }; }
    RYX_LANES_INLINE Float4 toFloat (const Double4& x) noexcept  { return { __builtin_convertvector (x.v, Float4::Raw) }; }
    RYX_LANES_INLINE Float4 lowerHalf (const Float8& x) noexcept { return { __builtin_shufflevector (x.v, x.v, 0, 1, 2, 3) }; }
    RYX_LANES_INLINE Float4 upperHalf (const Float8& x) noexcept { return { __builtin_shufflevector (x.v, x.v, 4, 5, 6, 7) }; }
    RYX_LANES_INLINE Float8 join (const Float4& a, const Float4& b) noexcept
    {
        return { __builtin_shufflevector (a.v, b.v, 0, 1, 2, 3, 4, 5, 6, 7) };
    }
   #endif

    /** fn applied in double precision: each float lane widened, fn on double lanes of the same
        count (two halves for eight floats), the results rounded back to float. */
    template <typename F, typename Fn> RYX_LANES_INLINE F inDouble (const F& x, Fn&& fn) noexcept
    {
        if constexpr (widthOf<F>() == 8)
            return join (inDouble (lowerHalf (x), fn), inDouble (upperHalf (x), fn));
        else
            return toFloat (fn (toDouble (x)));
    }

    /** The same for a function of two arguments. */
    template <typename F, typename Fn> RYX_LANES_INLINE F inDouble (const F& x, const F& y, Fn&& fn) noexcept
    {
        if constexpr (widthOf<F>() == 8)
            return join (inDouble (lowerHalf (x), lowerHalf (y), fn), inDouble (upperHalf (x), upperHalf (y), fn));
        else
            return toFloat (fn (toDouble (x), toDouble (y)));
    }

    //==============================================================================
    /** Turns a square of rows into its columns: lane i of rows[k] becomes lane k of rows[i]. */
    template <typename V> RYX_LANES_INLINE void transpose (V (&rows)[(size_t) widthOf<V>()]) noexcept
    {
        if constexpr (widthOf<V>() == 4)
        {
            const auto t0 = __builtin_shufflevector (rows[0].v, rows[1].v, 0, 4, 1, 5);
            const auto t1 = __builtin_shufflevector (rows[0].v, rows[1].v, 2, 6, 3, 7);
            const auto t2 = __builtin_shufflevector (rows[2].v, rows[3].v, 0, 4, 1, 5);
            const auto t3 = __builtin_shufflevector (rows[2].v, rows[3].v, 2, 6, 3, 7);
            rows[0].v = __builtin_shufflevector (t0, t2, 0, 1, 4, 5);
            rows[1].v = __builtin_shufflevector (t0, t2, 2, 3, 6, 7);
            rows[2].v = __builtin_shufflevector (t1, t3, 0, 1, 4, 5);
            rows[3].v = __builtin_shufflevector (t1, t3, 2, 3, 6, 7);
        }
        else if constexpr (widthOf<V>() == 8)
        {
            // Pairs interleaved, then pairs of pairs, then the 128-bit halves exchanged.
            typename V::Raw t[8], u[8];
            for (size_t k = 0; k < 8; k += 2)
            {
                t[k] = __builtin_shufflevector (rows[k].v, rows[k + 1].v, 0, 8, 1, 9, 4, 12, 5, 13);
                t[k + 1] = __builtin_shufflevector (rows[k].v, rows[k + 1].v, 2, 10, 3, 11, 6, 14, 7, 15);
            }
            for (size_t k = 0; k < 8; k += 4)
                for (size_t h = 0; h < 2; ++h)
                {
                    u[k + h * 2] = __builtin_shufflevector (t[k + h], t[k + h + 2], 0, 1, 8, 9, 4, 5, 12, 13);
                    u[k + h * 2 + 1] = __builtin_shufflevector (t[k + h], t[k + h + 2], 2, 3, 10, 11, 6, 7, 14, 15);
                }
            for (size_t k = 0; k < 4; ++k)
            {
                rows[k].v = __builtin_shufflevector (u[k], u[k + 4], 0, 1, 2, 3, 8, 9, 10, 11);
                rows[k + 4].v = __builtin_shufflevector (u[k], u[k + 4], 4, 5, 6, 7, 12, 13, 14, 15);
            }
        }
    }

    //==============================================================================
    // Moving lanes, for stages that are skewed across the lanes of a vector: C lanes hold one
    // stage (one lane per channel), the next C the next stage, and so on.
    namespace Detail
    {
        template <int C, typename T, int n, size_t... i>
        RYX_LANES_INLINE Vec<T, n> shiftIn (const Vec<T, n>& own, const Vec<T, n>& front, std::index_sequence<i...>) noexcept
        {
            // Result lanes 0..C-1 from front's first C lanes, the rest from own moved up by C.
            return { __builtin_shufflevector (front.v, own.v, ((int) i < C ? (int) i : n + (int) i - C)...) };
        }

        template <int first, typename T, int n, size_t... i>
        RYX_LANES_INLINE auto take (const Vec<T, n>& x, std::index_sequence<i...>) noexcept
        {
            return Vec<T, (int) sizeof... (i)> { __builtin_shufflevector (x.v, x.v, (first + (int) i)...) };
        }

        template <typename T, int n, int C, size_t... i>
        RYX_LANES_INLINE Vec<T, n> spread (const Vec<T, C>& piece, std::index_sequence<i...>) noexcept
        {
            return { __builtin_shufflevector (piece.v, piece.v, ((int) i % C)...) };
        }
    }

    /** C lanes repeated across a vector of the full width. */
    template <typename V, int C> RYX_LANES_INLINE V widen (const Piece<V, C>& piece) noexcept
    {
        if constexpr (C == 1)
        {
            return broadcast<V> (piece);
        }
        else if constexpr (C == widthOf<V>())
        {
            return piece;
        }
        else if constexpr (C == 2 && std::is_same_v<ScalarOf<V>, float>)
        {
            // Two floats are one 64-bit lane: broadcast that, which stays in registers (a
            // shuffle from the narrow vector goes through memory with some compilers).
            using Pairs = Vec<double, V::numLanes / 2>;
            double pair;
            std::memcpy (&pair, &piece.v, sizeof pair);
            return { (typename V::Raw) broadcast<Pairs> (pair).v };
        }
        else
        {
            return Detail::spread<ScalarOf<V>, V::numLanes> (piece, std::make_index_sequence<(size_t) V::numLanes>());
        }
    }

    /** The piece in lanes 0..C-1, then own's lanes moved up by C (its last C lanes drop out). */
    template <int C, typename V> RYX_LANES_INLINE V shiftIn (const V& own, const Piece<V, C>& piece) noexcept
    {
        if constexpr (widthOf<V>() == C)
        {
            (void) own;
            return widen<V, C> (piece);
        }
        else
        {
            return Detail::shiftIn<C> (own, widen<V, C> (piece), std::make_index_sequence<(size_t) V::numLanes>());
        }
    }

    /** The C lanes of a slot (lanes slot * C .. slot * C + C - 1). */
    template <int C, int slot, typename V> RYX_LANES_INLINE Piece<V, C> takeSlot (const V& x) noexcept
    {
        if constexpr (std::is_arithmetic_v<V>) return x;
        else if constexpr (C == 1) return x.v[slot];
        else return Detail::take<slot * C> (x, std::make_index_sequence<(size_t) C>());
    }

    /** The same with the slot known only at run time. */
    template <int C, typename V> RYX_LANES_INLINE Piece<V, C> takeSlot (const V& x, int slot) noexcept
    {
        if constexpr (std::is_arithmetic_v<V>)
        {
            (void) slot;
            return x;
        }
        else
        {
            ScalarOf<V> lanes[(size_t) V::numLanes];
            store (lanes, x);
            return load<Piece<V, C>> (lanes + slot * C);
        }
    }

    namespace Detail
    {
        template <typename V, int C, size_t... i>
        RYX_LANES_INLINE V perSlot (const ScalarOf<V>* values, std::index_sequence<i...>) noexcept
        {
            constexpr int slots = V::numLanes / C;

            if constexpr (slots == 1)
            {
                return broadcast<V> (values[0]);
            }
            else if constexpr (C == 1)
            {
                return { typename V::Raw { values[i]... } };
            }
            else
            {
                // The slots' values side by side, then each repeated C times.
                const auto packed = perSlot<Vec<ScalarOf<V>, slots>, 1> (values, std::make_index_sequence<(size_t) slots>());
                return { __builtin_shufflevector (packed.v, packed.v, ((int) i / C)...) };
            }
        }
    }

    namespace Detail
    {
        template <int C, typename T, int n, size_t... i>
        RYX_LANES_INLINE Vec<T, n * C> repeatEach (const Vec<T, n>& x, std::index_sequence<i...>) noexcept
        {
            return { __builtin_shufflevector (x.v, x.v, ((int) i / C)...) };
        }

        template <int C, typename T, int n, size_t... i>
        RYX_LANES_INLINE Vec<T, n> shiftSlots (const Vec<T, n>& x, std::index_sequence<i...>) noexcept
        {
            return { __builtin_shufflevector (x.v, x.v, (((int) i / C) % 2 == 1 ? (int) i - C : (int) i)...) };
        }
    }

    /** Each odd slot (C lanes) takes the slot before it; even slots keep what they hold. */
    template <int C, typename V> RYX_LANES_INLINE V shiftSlots (const V& x) noexcept
    {
        return Detail::shiftSlots<C> (x, std::make_index_sequence<(size_t) V::numLanes>());
    }

    /** A vector of slots (C lanes each) from pairs of values: slots 0 and 1 from the first pair,
        2 and 3 from the second, and so on. */
    template <typename F, int C, size_t numPairs>
    RYX_LANES_INLINE F fromPairs (const Float2 (&pairs)[numPairs]) noexcept
    {
        constexpr int slots = F::numLanes / C;
        static_assert (slots == 2 * (int) numPairs);
        Vec<float, slots> packed;

        if constexpr (C == 2 && numPairs == 2)
        {
            // Each pair spread over four lanes on its own, then the two joined: no shuffle that
            // needs an index register.
            const auto first = __builtin_shufflevector (pairs[0].v, pairs[0].v, 0, 0, 1, 1);
            const auto second = __builtin_shufflevector (pairs[1].v, pairs[1].v, 0, 0, 1, 1);
            return { __builtin_shufflevector (first, second, 0, 1, 2, 3, 4, 5, 6, 7) };
        }
        else if constexpr (numPairs == 1)
        {
            packed = pairs[0];
        }
        else if constexpr (numPairs == 2)
        {
            packed.v = __builtin_shufflevector (pairs[0].v, pairs[1].v, 0, 1, 2, 3);
        }
        else
        {
            static_assert (numPairs == 4);
            const auto low = __builtin_shufflevector (pairs[0].v, pairs[1].v, 0, 1, 2, 3);
            const auto high = __builtin_shufflevector (pairs[2].v, pairs[3].v, 0, 1, 2, 3);
            packed.v = __builtin_shufflevector (low, high, 0, 1, 2, 3, 4, 5, 6, 7);
        }

        if constexpr (C == 1)
            return packed;
        else
            return Detail::repeatEach<C> (packed, std::make_index_sequence<(size_t) F::numLanes>());
    }

    /** A vector whose slot s (its C lanes) holds values[s]. */
    template <typename V, int C> RYX_LANES_INLINE V perSlot (const ScalarOf<V>* values) noexcept
    {
        if constexpr (std::is_arithmetic_v<V>)
            return values[0];
        else
            return Detail::perSlot<V, C> (values, std::make_index_sequence<(size_t) V::numLanes>());
    }
}
