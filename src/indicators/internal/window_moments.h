#pragma once
// Second moments over every full window, each window taken afresh from its oldest value to
// its newest, exactly as a plain loop per window rounds them (a running form would leave a
// residue from values that have left the window). Several windows are computed side by side,
// which changes no rounding.
#include <cstddef>

namespace indicators_core::internal::window_moments {

// Welford's recurrence per window: mean = 0, m2 = 0; for the k-th value y (k from 1):
// d = y - mean; mean = d / k + mean; m2 = m2 + (y - mean) * d. For every window start i in
// [0, n - p]: out[i] = m2 of x[i .. i + p - 1]. Requires 1 <= p <= n.
void welford_m2(const double* x, std::size_t n, std::size_t p, double* out);

// The raw-moment variance per window: for every window start i in [0, n - p], with
// sx = x[i] + ... and sxx = x[i] * x[i] + ... (each added to 0.0 in order):
// out[i] = sxx / p - (sx / p) * (sx / p). Requires 1 <= p <= n.
void raw_variance(const double* x, std::size_t n, std::size_t p, double* out);

}  // namespace indicators_core::internal::window_moments
