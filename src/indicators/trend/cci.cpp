#include "indicators/trend/cci.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "indicators/internal/window_sums.h"
#include "indicators/trend/since.h"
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
    // The mean is taken afresh over each window: a running sum would leave a residue that
    // turns a window of equal prices into about +-66.67 instead of 0. Windows are summed side
    // by side; deviations are taken from the mean at i, not from each bar's own mean.
    // The windows are taken a cache-sized chunk at a time.
    const std::size_t windows = n - p + 1;
    constexpr std::size_t chunk = 2048;
    double mean[chunk], deviation[chunk];
    std::size_t first = 0, count = 0;  // the windows whose mean and deviation are at hand
    // A window is of equal prices when the price has stayed unchanged for p-1 bars.
    since::for_each_count(tp.data(), n, [&](std::size_t i, double unchanged) {
        if (i + 1 < p) return;
        const std::size_t w = i + 1 - p;
        if (w == first + count) {
            first = w;
            count = std::min(chunk, windows - w);
            internal::window_sums::plain(tp.data() + w, count + p - 1, p, mean);
            for (std::size_t k = 0; k < count; ++k) mean[k] = mean[k] / pd;
            internal::window_sums::abs_deviations(tp.data() + w, count + p - 1, p, mean, deviation);
        }
        const double m = mean[w - first];
        if (std::isnan(m)) return;
        // Equal finite prices deviate by 0 (even where their sum overflows); equal infinite
        // ones do not: their deviation |inf - inf| is NaN, and so is the index.
        if (unchanged + 1.0 >= pd && std::isfinite(tp[i])) {
            out[i] = 0.0;
            return;
        }
        const double md = deviation[w - first] / pd;
        out[i] = md == 0.0 ? 0.0 : (tp[i] - m) / (md * 0.015);
    });
    return out;
}

}  // namespace indicators_core::trend::cci
