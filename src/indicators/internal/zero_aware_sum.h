#pragma once
// A window's running sum that knows when the window's exact sum is zero.
//
// A running sum (add the entering value, subtract the leaving one, never recompute) keeps the
// rounding of every value that ever passed through it: a window of zeros after a stretch of
// non-zero values can sum to a residue such as -4.4e-16 instead of 0, and a ratio over such a
// sum is then a quotient of residues. This sum gives exactly 0.0 for every window whose exact
// sum is zero and otherwise exactly the running sum the simple average keeps
// (stages::RunningSum), so every other result keeps its rounding.
//
// A window whose non-zero values all have one sign sums to zero exactly when it holds no
// non-zero value: two counts decide it. A window holding values of both signs is decided by
// an exact sum (non-overlapping partial sums, each addition split into its rounded sum and its
// exact error), kept from the first such window on, O(1) amortised per value.
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "indicators/internal/stages.h"

namespace indicators_core::internal {

class ZeroAwareSum {
public:
    // The window x[i - p + 1 .. i] (from x[0] while i < p - 1): x[i] enters, then x[i - p]
    // leaves once i >= p. Called for i = 0, 1, 2, ... over one series with one p >= 1.
    void step(const double* x, std::size_t i, std::size_t p) {
        enter(x[i]);
        if (i >= p) leave(x[i - p]);
        if (positive_ != 0 && negative_ != 0 && !exact_) start_exact(x, i, p);
    }

    // NaN while the window holds a NaN; 0.0 when the window's exact sum is zero; otherwise the
    // running sum.
    double sum() const {
        if (running_.nans != 0) return std::numeric_limits<double>::quiet_NaN();
        if (positive_ == 0 && negative_ == 0) return 0.0;
        if (positive_ != 0 && negative_ != 0 && infinite_ == 0 && exact_is_zero()) return 0.0;
        return running_.sum;
    }

private:
    void count(double v, std::ptrdiff_t by) {
        positive_ += v > 0.0 ? by : 0;
        negative_ += v < 0.0 ? by : 0;
        infinite_ += std::isinf(v) ? by : 0;
    }
    void enter(double v) {
        running_.enter(v);
        count(v, 1);
        if (exact_) exact_add(v);
    }
    void leave(double v) {
        running_.leave(v);
        count(v, -1);
        if (exact_) exact_add(-v);
    }

    // From now on the exact sum is kept: built from the current window.
    void start_exact(const double* x, std::size_t i, std::size_t p);
    // Adds a finite value to the exact sum (NaN and infinities are counted, not summed).
    void exact_add(double v);
    // Whether the exact sum is zero; false once it has overflowed (it is then unknown).
    bool exact_is_zero() const;

    stages::RunningSum running_;
    std::ptrdiff_t positive_ = 0, negative_ = 0, infinite_ = 0;
    bool exact_ = false;
    bool overflowed_ = false;
    std::vector<double> partials_;  // non-overlapping, in increasing magnitude; their sum is exact
};

}  // namespace indicators_core::internal
