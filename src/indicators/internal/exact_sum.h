#pragma once
// The exact sum of finite doubles, kept as non-overlapping partial sums: every addition is
// split into its rounded sum and its exact rounding error, and the errors that are not zero
// stay as partials. Values can be added and taken away (added negated) in any order, so a
// window's sum can be kept exactly as values enter and leave it; the cost of an addition is
// the number of partials, a few for ordinary data and never more than about forty.
//
// What it answers is whether the exact sum is zero, which a rounded running sum cannot tell
// from a residue such as -4.4e-16. A sum that passes the largest double is no longer known.
#include <vector>

namespace indicators_core::internal {

class ExactSum {
public:
    // Adds a finite value; NaN and infinities are the caller's to count and are left out.
    void add(double v);
    // Empties the sum (also after an overflow).
    void clear() {
        partials_.clear();
        overflowed_ = false;
    }
    // The exact sum is zero; false once a sum has passed the largest double.
    bool is_zero() const { return !overflowed_ && partials_.empty(); }

private:
    std::vector<double> partials_;  // non-zero, non-overlapping, in increasing magnitude
    bool overflowed_ = false;
};

}  // namespace indicators_core::internal
