#include "indicators/internal/zero_aware_sum.h"

#include <utility>

namespace indicators_core::internal {

void ZeroAwareSum::start_exact(const double* x, std::size_t i, std::size_t p) {
    exact_ = true;
    partials_.clear();
    const std::size_t first = i + 1 >= p ? i + 1 - p : 0;
    for (std::size_t k = first; k <= i; ++k) exact_add(x[k]);
}

void ZeroAwareSum::exact_add(double v) {
    if (!std::isfinite(v) || overflowed_) return;
    // Each partial is added to the value in turn; the exact rounding error of every addition
    // is kept as a partial when it is not zero, and the last rounded sum ends the list.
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

bool ZeroAwareSum::exact_is_zero() const { return !overflowed_ && partials_.empty(); }

}  // namespace indicators_core::internal
