#pragma once
// Maximum and minimum that pass over a NaN operand: NaN only when both operands are NaN.
// Between equal operands the first one is kept.
#include <cmath>

namespace indicators_core::trend::nan_skipping {

inline double max_of(double a, double b) { return std::isnan(a) ? b : (b > a ? b : a); }
inline double min_of(double a, double b) { return std::isnan(a) ? b : (b < a ? b : a); }
inline double max_of(double a, double b, double c) { return max_of(max_of(a, b), c); }

}  // namespace indicators_core::trend::nan_skipping
