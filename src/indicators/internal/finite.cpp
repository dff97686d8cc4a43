// The scan for NaN and infinities that the library checks run before computing.
#include <cmath>

#include "indicators/primitives.h"

namespace indicators_core {

std::size_t first_non_finite(View values) {
    // A block is tested as a whole: x * 0.0 is NaN exactly when x is NaN or infinite, and sums
    // of such products, one per lane, are NaN when any term is. Lanes keep the additions
    // independent so the loop vectorises; only a block that fails is scanned one by one.
    constexpr std::size_t lanes = 8, block = 64;
    const std::size_t n = values.size();
    const double* x = values.data();
    std::size_t i = 0;
    for (; i + block <= n; i += block) {
        double acc[lanes] = {};
        for (std::size_t j = 0; j < block; j += lanes)
            for (std::size_t l = 0; l < lanes; ++l) acc[l] += x[i + j + l] * 0.0;
        bool hit = false;
        for (std::size_t l = 0; l < lanes; ++l) hit |= std::isnan(acc[l]);
        if (hit) break;
    }
    for (; i < n; ++i)
        if (!std::isfinite(x[i])) return i;
    return n;
}

}  // namespace indicators_core
