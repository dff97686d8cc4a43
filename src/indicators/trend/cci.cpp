#include "indicators/trend/cci.h"

#include <cmath>
#include <limits>

#include "indicators/trend/typical_price.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::cci {

error::SeriesResult cci(View highs, View lows, View closes, const std::optional<CCIConfig>& config) {
    using error::IndicatorError;
    const std::size_t p = config ? config->period.value_or(20) : 20;

    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));

    const std::size_t n = highs.size();
    Series tp(n);
    for (std::size_t i = 0; i < n; ++i) tp[i] = typical_price::typical_price_of(highs[i], lows[i], closes[i]);

    Series out(n, std::numeric_limits<double>::quiet_NaN());
    if (p > n) return out;
    const double pd = static_cast<double>(p);
    for (std::size_t i = p - 1; i < n; ++i) {
        const double* window = tp.data() + (i + 1 - p);
        // The mean is taken afresh over each window: a running sum would leave a residue
        // that turns a window of equal prices into about +-66.67 instead of 0.
        double sum = 0.0;
        bool all_equal = true;
        for (std::size_t k = 0; k < p; ++k) {
            sum += window[k];
            all_equal = all_equal && window[k] == tp[i];
        }
        const double mean = sum / pd;
        if (std::isnan(mean)) continue;
        // Equal finite prices deviate by 0 (even where their sum overflows); equal infinite
        // ones do not: their deviation |inf - inf| is NaN, and so is the index.
        if (all_equal && std::isfinite(tp[i])) {
            out[i] = 0.0;
            continue;
        }
        // Deviations are taken from the mean at i, not from each bar's own mean.
        double deviation = 0.0;
        for (std::size_t k = 0; k < p; ++k) deviation += std::fabs(window[k] - mean);
        deviation /= pd;
        out[i] = deviation == 0.0 ? 0.0 : (tp[i] - mean) / (deviation * 0.015);
    }
    return out;
}

}  // namespace indicators_core::trend::cci
