#include "indicators/trend/balance_of_power.h"

#include <cmath>

#include "indicators/internal/clones.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::balance_of_power {

namespace {

HEXLORIN_CLONES void powers_of(const double* opens, const double* highs, const double* lows, const double* closes,
                               std::size_t n, double* out) {
    for (std::size_t i = 0; i < n; ++i) {
        const double range = highs[i] - lows[i];
        // The quotient is taken for every bar and then chosen, so the loop has no branch and
        // runs several bars per instruction.
        const double power = (closes[i] - opens[i]) / range;
        out[i] = std::fabs(range) > 1e-10 ? power : 0.0;
    }
}

}  // namespace

error::Result<void> balance_of_power_into(View opens, View highs, View lows, View closes, double* out) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    powers_of(opens.data(), highs.data(), lows.data(), closes.data(), opens.size(), out);
    return {};
}

error::SeriesResult balance_of_power(View opens, View highs, View lows, View closes) {
    return error::series_filled(opens.size(),
                                [&](double* out) { return balance_of_power_into(opens, highs, lows, closes, out); });
}

}  // namespace indicators_core::trend::balance_of_power
