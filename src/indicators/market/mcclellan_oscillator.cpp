/*
 * Checks for enough bars and all-finite values, takes advances minus declines per bar, and returns
 * the fast exponential average of that difference minus the slow one, NaN before the slow one's
 * first full period.
 */
#include "indicators/market/mcclellan_oscillator.h"

#include <limits>

namespace indicators_core::market::mcclellan_oscillator {

error::SeriesResult mcclellan_oscillator(View advances, View declines) {
    const std::size_t n = advances.size();
    if (n < SLOW_PERIOD)
        return std::unexpected(
            error::IndicatorError::invalid_input("Advances and declines arrays must have at least 39 data points"));
    // Only the first n declines are scanned and read; extra values are ignored.
    declines = declines.first(n);
    if (first_non_finite(advances) != n || first_non_finite(declines) != n)
        return std::unexpected(error::IndicatorError::invalid_input(error::NON_FINITE_INPUT));
    // Reused as the result once both averages are built from it.
    Series net(n);
    for (std::size_t i = 0; i < n; ++i) net[i] = advances[i] - declines[i];
    const Series fast = internal::ema::ema_internal(net, FAST_PERIOD);
    const Series slow = internal::ema::ema_internal(net, SLOW_PERIOD);
    // The slow average defines the first value; the fast one has existed since bar 18.
    for (std::size_t i = 0; i < n; ++i)
        net[i] = i + 1 < SLOW_PERIOD ? std::numeric_limits<double>::quiet_NaN() : fast[i] - slow[i];
    return net;
}

}  // namespace indicators_core::market::mcclellan_oscillator
