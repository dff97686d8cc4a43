#pragma once
// Whether a run of values adds up to exactly zero in real arithmetic. A running sum can leave a
// rounding residue (1e-17 where the values of a window cancel); a ratio over such a sum must
// see the zero, not the residue.
#include <cstddef>
#include <vector>

namespace indicators_core::internal::exact_sum {

// True when x[0] + ... + x[n-1] is exactly 0 (the empty run included). The sum is kept exactly
// as a list of non-overlapping partial sums (each addition split by two-sum into its rounded
// value and its rounding error); non-zero non-overlapping partials never cancel, so the sum is
// zero exactly when no partial is left. False for a non-finite value and when a partial sum
// leaves the double range. `partials` is scratch space the caller may reuse between calls.
bool sums_to_zero(const double* x, std::size_t n, std::vector<double>& partials);

}  // namespace indicators_core::internal::exact_sum
