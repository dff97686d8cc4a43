#include "indicators/patterns/rectangle.h"

#include <algorithm>
#include <cmath>

#include "indicators/patterns/window_lines.h"

namespace indicators_core::patterns::rectangle {

error::SeriesResult rectangle(View opens, View highs, View lows, View closes, std::uint32_t min_points,
                              double slope_tolerance, double min_spread, std::uint32_t lookback,
                              std::uint32_t trend_bars, double min_trend) {
    const std::uint64_t start = std::uint64_t{lookback} + trend_bars;
    return window_lines::scan(
        opens, highs, lows, closes, min_points, lookback, start, [&](std::uint64_t i, const window_lines::Reading& r) {
            if (std::fabs(r.upper_slope) > slope_tolerance || std::fabs(r.lower_slope) > slope_tolerance) return 0.0;
            if (min_spread > (r.upper - r.lower) / r.lower) return 0.0;
            // The trend of the closes over the trend_bars bars that end where the window begins;
            // i >= lookback + trend_bars keeps both bars inside the series.
            const std::uint64_t begin = i - lookback, before = begin - trend_bars;
            const double trend = (closes[begin] - closes[before]) / closes[before];
            if (trend > min_trend && r.breaks_above()) return 1.0;
            if (trend < -min_trend && r.breaks_below()) return -1.0;
            return 0.0;
        });
}

}  // namespace indicators_core::patterns::rectangle
