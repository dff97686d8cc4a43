#pragma once
// The true range of one bar after the first, as tr_internal computes it: the largest of
// high - low, max(high - previous close, 0) and max(previous close - low, 0). A NaN difference
// yields to the other terms (each comparison keeps its right operand when it fails), so the
// result is never NaN. Kernels that compute the true range beside other work in one pass call
// this instead of keeping a second copy of the rule.
namespace indicators_core::internal::true_range {

inline double bar_range(double high, double low, double prev_close) {
    const double hc = high - prev_close;
    const double a = (hc > 0.0) ? hc : 0.0;
    const double hl = high - low;
    const double b = (hl > a) ? hl : a;
    const double cl = prev_close - low;
    const double cc = (cl > 0.0) ? cl : 0.0;
    return (b > cc) ? b : cc;
}

}  // namespace indicators_core::internal::true_range
