/*
 * Computes support and resistance levels from one bar; the standard and Fibonacci sets centre on
 * the typical price, the Camarilla set on the close.
 */
#include "indicators/trend/pivots.h"

#include "indicators/trend/typical_price.h"

namespace indicators_core::trend::pivots {

PivotPointsResult pivot_points(double high, double low, double close) {
    const double p = typical_price::typical_price_of(high, low, close);
    // Example: high 12, low 6 and close 9 give P 9, r1 12, r2 15, r3 18, s1 6, s2 3 and s3 0.
    return {
        .pivot = p,
        .r1 = (p + p) - low,
        .r2 = p + (high - low),
        .r3 = ((p - low) + (p - low)) + high,
        .s1 = (p + p) - high,
        .s2 = p - (high - low),
        .s3 = low - ((high - p) + (high - p)),
    };
}

FibonacciPivotPointsResult fibonacci_pivot_points(double high, double low, double close) {
    const double p = typical_price::typical_price_of(high, low, close);
    const double range = high - low;
    // Example: a range of 6 puts r1 at P + 2.292 and s5 at P - 15.708.
    return {
        .pivot = p,
        .r1 = p + 0.382 * range,
        .r2 = p + 0.618 * range,
        .r3 = p + range,
        .r4 = p + 1.618 * range,
        .r5 = p + 2.618 * range,
        .s1 = p - 0.382 * range,
        .s2 = p - 0.618 * range,
        .s3 = p - range,
        .s4 = p - 1.618 * range,
        .s5 = p - 2.618 * range,
    };
}

PivotPointsResult camarilla_pivot_points(double high, double low, double close) {
    const double range = high - low;
    // No typical price here: the close itself is the pivot.
    return {
        .pivot = close,
        .r1 = close + 0.0916 * range,
        .r2 = close + 0.183 * range,
        .r3 = close + 0.275 * range,
        .s1 = close - 0.0916 * range,
        .s2 = close - 0.183 * range,
        .s3 = close - 0.275 * range,
    };
}

}  // namespace indicators_core::trend::pivots
