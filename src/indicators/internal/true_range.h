#pragma once
// The true range of one bar after the first, for kernels that take bars one at a time;
// `tr_internal` gives the same value at every position after the first.
namespace indicators_core::internal::true_range {

// The largest of high - low, max(high - previous close, 0) and max(previous close - low, 0);
// a NaN difference counts as 0 in the two floored terms and yields to the other terms, so the
// result is never NaN.
inline double true_range_step(double high, double low, double prev_close) {
    const double hc = high - prev_close;
    const double a = (hc > 0.0) ? hc : 0.0;
    const double hl = high - low;
    const double b = (hl > a) ? hl : a;
    const double cl = prev_close - low;
    const double cc = (cl > 0.0) ? cl : 0.0;
    return (b > cc) ? b : cc;
}

}  // namespace indicators_core::internal::true_range
