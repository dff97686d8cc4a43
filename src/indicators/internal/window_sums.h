#pragma once
// Sums over every full window, each accumulated afresh from 0.0 in index order (oldest value
// first), exactly as a plain loop per window would round them. Several windows are summed side
// by side, which changes no rounding but lets the additions of different windows overlap.
// `out` never overlaps the inputs: a window may be summed twice, and written twice, to the same value.
#include <cstddef>

namespace indicators_core::internal::window_sums {

// For every window start i in [0, n - p]: out[i] = sum over k in [0, p) of weights[k] * x[i + k],
// added in the order k = 0 .. p-1 to a sum that starts at 0.0. Requires 1 <= p <= n.
void weighted(const double* x, std::size_t n, const double* weights, std::size_t p, double* out);

// The same with no weights: out[i] = x[i] + ... + x[i + p - 1], added to 0.0 in that order.
void plain(const double* x, std::size_t n, std::size_t p, double* out);

// Path lengths: for every i in [0, n - p - 1]: out[i] = |x[i+1] - x[i]| + ... + |x[i+p] - x[i+p-1]|,
// added to 0.0 in that order. Requires 1 <= p < n.
void abs_steps(const double* x, std::size_t n, std::size_t p, double* out);

// Deviations from a centre per window: for every window start i in [0, n - p]:
// out[i] = |x[i] - centres[i]| + ... + |x[i+p-1] - centres[i]|, added to 0.0 in that order.
// Requires 1 <= p <= n; `centres` has n - p + 1 entries.
void abs_deviations(const double* x, std::size_t n, std::size_t p, const double* centres, double* out);

}  // namespace indicators_core::internal::window_sums
