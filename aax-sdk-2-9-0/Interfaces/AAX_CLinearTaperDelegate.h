// Linear mapping between [minimum, maximum] and [0, 1].
#pragma once

#include <cmath>

#include "AAX_ITaperDelegate.h"

/** RealPrecision 0 keeps real values unrounded; a positive value rounds them to 1/RealPrecision. */
template <typename T, int32_t RealPrecision = 0>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    AAX_CLinearTaperDelegate (T minimumValue = T (0), T maximumValue = T (1))
        : mMinValue (minimumValue), mMaxValue (maximumValue) {}

    AAX_CLinearTaperDelegate* Clone() const override { return new AAX_CLinearTaperDelegate (*this); }
    T GetMaximumValue() const override               { return mMaxValue; }
    T GetMinimumValue() const override               { return mMinValue; }

    T ConstrainRealValue (T value) const override
    {
        // Equal bounds leave a single legal value, so it is returned before any rounding and even
        // a NaN input becomes the minimum.
        if (mMinValue == mMaxValue)
            return mMinValue;

        // Rounding must precede the clamp, or it could push a value past a bound: with precision
        // 10 and maximum 0.97, 0.96 rounds to 1.0 and is then cut to 0.97.
        if constexpr (RealPrecision > 0)
            value = static_cast<T> (std::round (static_cast<double> (value) * RealPrecision) / RealPrecision);

        // The minimum may be the larger bound, giving an inverted range, so the clamp needs them
        // in order.
        const T lo = mMinValue < mMaxValue ? mMinValue : mMaxValue;
        const T hi = mMinValue < mMaxValue ? mMaxValue : mMinValue;

        if (value > hi) return hi;
        if (value < lo) return lo;
        return value; // NaN passes through
    }

    T NormalizedToReal (double normalizedValue) const override
    {
        // Works in double for every T; inverted ranges need no special case: from 20 to 10, 0.25
        // gives 17.5.
        const double real = static_cast<double> (mMinValue)
                          + (static_cast<double> (mMaxValue) - static_cast<double> (mMinValue)) * normalizedValue;
        return ConstrainRealValue (static_cast<T> (real));
    }

    double RealToNormalized (T realValue) const override
    {
        const T constrained = ConstrainRealValue (realValue);

        // Equal bounds would make the division below 0/0, so the midpoint is returned.
        if (mMinValue == mMaxValue)
            return 0.5;

        return (static_cast<double> (constrained) - static_cast<double> (mMinValue))
             / (static_cast<double> (mMaxValue) - static_cast<double> (mMinValue));
    }

private:
    T mMinValue;
    T mMaxValue;
};
