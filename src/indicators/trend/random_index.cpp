#include "indicators/trend/random_index.h"

#include <cmath>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::random_index {

error::Result<RandomIndexResult> random_index(View highs, View lows, View closes, std::optional<std::uint32_t> r_period,
                                              std::optional<std::uint32_t> k_period,
                                              std::optional<std::uint32_t> d_period) {
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t n = highs.size();

    // Highest high and lowest low over partial windows at the start; a NaN at the bar itself
    // gives NaN, an older NaN in the window is passed over.
    const Series hh = moving_max::moving_max_internal(highs, r_period.value_or(9));
    const Series ll = moving_min::moving_min_internal(lows, r_period.value_or(9));
    Series raw(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double range = hh[i] - ll[i];
        if (std::fabs(range) > 1e-10) raw[i] = ((closes[i] - ll[i]) / range) * 100.0;  // a NaN range stays 0
    }

    RandomIndexResult out;
    out.k = internal::sma::sma_internal(raw, k_period.value_or(3));
    out.d = internal::sma::sma_internal(out.k, d_period.value_or(3));
    out.j.resize(n);
    for (std::size_t i = 0; i < n; ++i) out.j[i] = out.k[i] * 3.0 - (out.d[i] + out.d[i]);
    return out;
}

}  // namespace indicators_core::trend::random_index
