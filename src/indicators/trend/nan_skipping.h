#pragma once
// Maximum and minimum that pass over a NaN operand: NaN only when both operands are NaN.
// Between equal operands the first one is kept.
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace indicators_core::trend::nan_skipping {

// `b > a ? b : a` as the one x86 instruction that means exactly that, so that a comparison of
// unpredictable data costs no branch (a NaN operand is rare and its test predictable).
inline double greater_or_first(double a, double b) {
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(b), _mm_set_sd(a)));
#else
    return b > a ? b : a;
#endif
}
inline double less_or_first(double a, double b) {
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_min_sd(_mm_set_sd(b), _mm_set_sd(a)));
#else
    return b < a ? b : a;
#endif
}

inline double max_of(double a, double b) { return std::isnan(a) ? b : greater_or_first(a, b); }
inline double min_of(double a, double b) { return std::isnan(a) ? b : less_or_first(a, b); }
inline double max_of(double a, double b, double c) { return max_of(max_of(a, b), c); }

}  // namespace indicators_core::trend::nan_skipping
