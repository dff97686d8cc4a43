#pragma once
// Pivot levels from one bar's high, low and close: a pivot with resistances (r) above it and
// supports (s) below it. They cannot fail; NaN and infinities propagate through the formulas.
#include "json/record.h"

namespace indicators_core::trend::pivots {

struct PivotPointsResult {
    double pivot, r1, r2, r3, s1, s2, s3;

    static constexpr auto json_table() {
        using R = PivotPointsResult;
        return json::table<R>("PivotPointsResult", {{"pivot", &R::pivot},
                                                    {"r1", &R::r1},
                                                    {"r2", &R::r2},
                                                    {"r3", &R::r3},
                                                    {"s1", &R::s1},
                                                    {"s2", &R::s2},
                                                    {"s3", &R::s3}});
    }
};

struct FibonacciPivotPointsResult {
    double pivot, r1, r2, r3, r4, r5, s1, s2, s3, s4, s5;

    static constexpr auto json_table() {
        using R = FibonacciPivotPointsResult;
        return json::table<R>("FibonacciPivotPointsResult", {{"pivot", &R::pivot},
                                                             {"r1", &R::r1},
                                                             {"r2", &R::r2},
                                                             {"r3", &R::r3},
                                                             {"r4", &R::r4},
                                                             {"r5", &R::r5},
                                                             {"s1", &R::s1},
                                                             {"s2", &R::s2},
                                                             {"s3", &R::s3},
                                                             {"s4", &R::s4},
                                                             {"s5", &R::s5}});
    }
};

// Standard levels around P = ((high + low) + close) / 3.
PivotPointsResult pivot_points(double high, double low, double close);
// P plus and minus 0.382, 0.618, 1, 1.618 and 2.618 times the range.
FibonacciPivotPointsResult fibonacci_pivot_points(double high, double low, double close);
// Levels around the close itself at 0.0916, 0.183 and 0.275 times the range.
PivotPointsResult camarilla_pivot_points(double high, double low, double close);

}  // namespace indicators_core::trend::pivots
