#include "indicators/internal/exact_sum.h"

#include <cmath>
#include <utility>

namespace indicators_core::internal {

void ExactSum::add(double v) {
    if (!std::isfinite(v) || overflowed_) return;
    // Each partial, smallest first, is added to the value in turn; the exact error of every
    // addition is kept as a partial when it is not zero, and the last rounded sum ends the list.
    std::size_t kept = 0;
    for (double partial : partials_) {
        double big = v, small = partial;
        if (std::fabs(big) < std::fabs(small)) std::swap(big, small);
        const double hi = big + small;
        const double lo = small - (hi - big);
        if (lo != 0.0) partials_[kept++] = lo;
        v = hi;
    }
    if (!std::isfinite(v)) {  // past the largest double: the exact sum is no longer known
        overflowed_ = true;
        partials_.clear();
        return;
    }
    partials_.resize(kept);
    if (v != 0.0) partials_.push_back(v);
}

}  // namespace indicators_core::internal
