#pragma once
// Maximum and minimum that pass over a NaN operand: NaN only when both operands are NaN.
// Between equal operands the first one is kept.
#include <cmath>


namespace indicators_core::trend::nan_skipping {

// `b > a ? b : a` as the one x86 instruction that means exactly that, so that a comparison of
// unpredictable data costs no branch (a NaN operand is rare and its test predictable). Written
// as the instruction itself: the intrinsic clears the unused upper lane first, two more steps
// in a recurrence such as the parabolic stop's.
inline double greater_or_first(double a, double b) {
#if defined(__SSE2__)
    asm("maxsd %1, %0" : "+x"(b) : "x"(a));
    return b;
#else
    return b > a ? b : a;
#endif
}
inline double less_or_first(double a, double b) {
#if defined(__SSE2__)
    asm("minsd %1, %0" : "+x"(b) : "x"(a));
    return b;
#else
    return b < a ? b : a;
#endif
}

inline double max_of(double a, double b) { return std::isnan(a) ? b : greater_or_first(a, b); }
inline double min_of(double a, double b) { return std::isnan(a) ? b : less_or_first(a, b); }
inline double max_of(double a, double b, double c) { return max_of(max_of(a, b), c); }

}  // namespace indicators_core::trend::nan_skipping
