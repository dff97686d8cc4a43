#pragma once
// Maximum and minimum that pass over a NaN operand: NaN only when both operands are NaN.
// Between equal operands the first one is kept.
#include <cmath>

#include "indicators/internal/pick.h"

namespace indicators_core::trend::nan_skipping {

// `b > a ? b : a` and `b < a ? b : a`: the first operand on a tie or when either is NaN.
inline double greater_or_first(double a, double b) { return internal::greater_else(b, a); }
inline double less_or_first(double a, double b) { return internal::less_else(b, a); }

inline double max_of(double a, double b) { return std::isnan(a) ? b : greater_or_first(a, b); }
inline double min_of(double a, double b) { return std::isnan(a) ? b : less_or_first(a, b); }
inline double max_of(double a, double b, double c) { return max_of(max_of(a, b), c); }

}  // namespace indicators_core::trend::nan_skipping
