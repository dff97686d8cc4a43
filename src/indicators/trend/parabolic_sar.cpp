#include "indicators/trend/parabolic_sar.h"

#include "indicators/trend/nan_skipping.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::parabolic_sar {

namespace {

// The stops and trends of n bars; Trend is the trends' element type (i32 for the library's
// record, double for a float64 result array).
template <class Trend>
void fill(View highs, View lows, View closes, const std::optional<PSARConfig>& config, Trend* trends,
          double* stops) {
    using nan_skipping::max_of;
    using nan_skipping::min_of;
    const double step = config ? config->step.value_or(0.02) : 0.02;
    const double limit = config ? config->max.value_or(0.2) : 0.2;
    const std::size_t n = highs.size();
    if (n == 0) return;

    trends[0] = -1;
    stops[0] = highs[0];
    double extreme = lows[0];
    double acceleration = step;

    for (std::size_t i = 1; i < n; ++i) {
        const double prev = stops[i - 1];
        double sar = prev - (prev - extreme) * acceleration;
        if (trends[i - 1] == -1) {
            // A falling stop never lies below the last two highs; a high reaching it resets it.
            sar = max_of(sar, highs[i - 1]);
            if (i >= 2) sar = max_of(sar, highs[i - 2]);
            if (highs[i] >= sar) sar = extreme;
        } else {
            sar = min_of(sar, lows[i - 1]);
            if (i >= 2) sar = min_of(sar, lows[i - 2]);
            if (sar >= lows[i]) sar = extreme;
        }
        stops[i] = sar;
        // The trend follows the close, not the penetration test; a NaN close gives 1.
        trends[i] = sar > closes[i] ? -1 : 1;

        // The old extreme takes part even on the bar where the trend turns.
        const double next_extreme = trends[i] == -1 ? min_of(extreme, lows[i]) : max_of(extreme, highs[i]);
        if (trends[i] != trends[i - 1]) {
            acceleration = step;
        } else if (!(next_extreme == extreme) && limit > acceleration) {
            // Not clipped to the limit: the factor can pass it by less than one step.
            acceleration = acceleration + step;
        }
        extreme = next_extreme;
    }
}

}  // namespace

error::Result<void> parabolic_sar_into(View highs, View lows, View closes, const std::optional<PSARConfig>& config,
                                       double* trends, double* stops) {
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    fill(highs, lows, closes, config, trends, stops);
    return {};
}

error::Result<PSARResult> parabolic_sar(View highs, View lows, View closes, const std::optional<PSARConfig>& config) {
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t n = highs.size();
    PSARResult out{std::vector<std::int32_t>(n), Series(n)};
    fill(highs, lows, closes, config, out.trends.data(), out.psar_result.data());
    return out;
}

}  // namespace indicators_core::trend::parabolic_sar
