#pragma once
// `a > b ? a : b` and `a < b ? a : b`: b when either operand is NaN or on a tie. On x86 each is
// the one instruction that means exactly that, so a comparison of unpredictable data costs no
// branch. Written as the instruction itself: the intrinsic first clears the unused upper lane,
// two more steps in every dependency chain these sit in (running extremes, stops).
namespace indicators_core::internal {

inline double greater_else(double a, double b) {
#if defined(__SSE2__)
    asm("maxsd %1, %0" : "+x"(a) : "x"(b));  // a = a > b ? a : b
    return a;
#else
    return a > b ? a : b;
#endif
}

inline double less_else(double a, double b) {
#if defined(__SSE2__)
    asm("minsd %1, %0" : "+x"(a) : "x"(b));  // a = a < b ? a : b
    return a;
#else
    return a < b ? a : b;
#endif
}

// `x > y ? 0.0 : value`: 0.0 when x is greater, value otherwise (also when either is NaN), with
// the comparison's mask instead of a branch, for choices that follow the data.
inline double zero_if_greater(double x, double y, double value) {
#if defined(__SSE2__)
    asm("cmpltsd %1, %0\n\t"  // y = y < x ? all ones : 0
        "andnpd %2, %0"       // y = ~y & value
        : "+x"(y)
        : "x"(x), "x"(value));
    return y;
#else
    return x > y ? 0.0 : value;
#endif
}

}  // namespace indicators_core::internal
