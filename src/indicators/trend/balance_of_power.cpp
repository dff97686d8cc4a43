#include "indicators/trend/balance_of_power.h"

#include <cmath>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::balance_of_power {

error::Result<void> balance_of_power_into(View opens, View highs, View lows, View closes, double* out) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    for (std::size_t i = 0; i < opens.size(); ++i) {
        const double range = highs[i] - lows[i];
        // The quotient is taken for every bar and then chosen, so the loop has no branch and
        // runs several bars per instruction.
        const double power = (closes[i] - opens[i]) / range;
        out[i] = std::fabs(range) > 1e-10 ? power : 0.0;
    }
    return {};
}

error::SeriesResult balance_of_power(View opens, View highs, View lows, View closes) {
    return error::series_filled(opens.size(),
                                [&](double* out) { return balance_of_power_into(opens, highs, lows, closes, out); });
}

}  // namespace indicators_core::trend::balance_of_power
