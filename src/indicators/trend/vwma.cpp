#include "indicators/trend/vwma.h"

#include <string>

namespace indicators_core::trend::vwma {

error::SeriesResult vwma(View closes, View volumes, std::optional<std::uint32_t> period) {
    using error::IndicatorError;
    const std::size_t n = closes.size();
    const std::size_t p = period.value_or(20);

    if (volumes.size() != n)
        return std::unexpected(IndicatorError::length_mismatch(
            "Array at index 1 has length " + std::to_string(volumes.size()) + ", expected " +
            std::to_string(n)));
    if (first_non_finite(closes) != n || first_non_finite(volumes) != n)
        return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
    if (n == 0) return std::unexpected(IndicatorError::invalid_input("Arrays cannot be empty"));

    Series weighted(n);
    for (std::size_t i = 0; i < n; ++i) weighted[i] = closes[i] * volumes[i];
    // Running sums (each step adds the entering value, then subtracts the leaving one).
    Series out = internal::moving_sum::moving_sum_internal(weighted, p);
    const Series volume_sum = internal::moving_sum::moving_sum_internal(volumes, p);

    // The running volume sum can keep a rounding residue after fractional volumes have left
    // the window; a window whose volumes are all zero is counted exactly instead.
    std::size_t nonzero = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (volumes[i] != 0.0) ++nonzero;
        if (i >= p && volumes[i - p] != 0.0) --nonzero;
        if (nonzero == 0 || volume_sum[i] == 0.0) out[i] = 0.0;
        else out[i] /= volume_sum[i];
    }
    return out;
}

}  // namespace indicators_core::trend::vwma
