#include "indicators/internal/exact_sum.h"

#include <cmath>
#include <utility>

namespace indicators_core::internal::exact_sum {

bool sums_to_zero(const double* x, std::size_t n, std::vector<double>& partials) {
    partials.clear();
    for (std::size_t k = 0; k < n; ++k) {
        double v = x[k];
        if (!std::isfinite(v)) return false;
        // Partials ascend in magnitude and do not overlap; v absorbs them from the smallest up,
        // each rounding error that is not zero staying behind as a new partial.
        std::size_t kept = 0;
        for (double p : partials) {
            double a = v, b = p;
            if (std::fabs(a) < std::fabs(b)) std::swap(a, b);
            const double hi = a + b;
            if (!std::isfinite(hi)) return false;
            const double lo = b - (hi - a);  // exact, as |a| >= |b|
            if (lo != 0.0) partials[kept++] = lo;
            v = hi;
        }
        partials.resize(kept);
        if (v != 0.0) partials.push_back(v);
    }
    return partials.empty();
}

}  // namespace indicators_core::internal::exact_sum
