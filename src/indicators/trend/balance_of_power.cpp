#include "indicators/trend/balance_of_power.h"

#include <cmath>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::balance_of_power {

error::SeriesResult balance_of_power(View opens, View highs, View lows, View closes) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const std::size_t n = opens.size();
    Series out(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double range = highs[i] - lows[i];
        if (std::fabs(range) > 1e-10) out[i] = (closes[i] - opens[i]) / range;
    }
    return out;
}

}  // namespace indicators_core::trend::balance_of_power
