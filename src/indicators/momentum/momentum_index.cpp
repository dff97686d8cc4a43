/*
 * Computes the momentum index by filling the warm-up positions with NaN and running a branch-free
 * difference over two offset views of the values; momentum_index allocates the series and
 * delegates to momentum_index_into.
 */
#include "indicators/momentum/momentum_index.h"

#include <algorithm>
#include <limits>

#include "indicators/internal/clones.h"

namespace indicators_core::momentum::momentum_index {
namespace {

// No recurrence, so it vectorises.
HEXLORIN_CLONES void differences(const double* newest, const double* oldest, std::size_t count, double* out) {
    for (std::size_t i = 0; i < count; ++i) out[i] = newest[i] - oldest[i];
}

}  // namespace

void momentum_index_into(View values, std::optional<std::uint32_t> period, double* out) {
    const std::size_t p = period.value_or(14);
    const std::size_t n = values.size();
    // Testing p == 0 first keeps p - 1 from wrapping; n >= p keeps n - back at 1 or more.
    if (p == 0 || n < p) {
        std::fill_n(out, n, std::numeric_limits<double>::quiet_NaN());
        return;
    }
    // With p = 3 and values 1, 4, 2, 7, back is 2, so out is NaN, NaN, 2 - 1 = 1, 7 - 4 = 3.
    const std::size_t back = p - 1;
    std::fill_n(out, back, std::numeric_limits<double>::quiet_NaN());
    differences(values.data() + back, values.data(), n - back, out + back);
}

Series momentum_index(View values, std::optional<std::uint32_t> period) {
    Series out(values.size());
    momentum_index_into(values, period, out.data());
    return out;
}

}  // namespace indicators_core::momentum::momentum_index
