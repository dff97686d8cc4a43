/*
 * Reduces a bar series to one verdict from its closes. Direction weighs the total close change
 * against sqrt(n) times the deviation of the bar-to-bar returns; volatility weighs a trailing
 * window's return deviation against the whole series'. That ratio also yields the intensity and a
 * cap on the trend strength, which together give the confidence.
 */
#include "indicators/trend/market_trend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace indicators_core::trend::market_trend {
namespace {

TrendAnalysis fixed_result() { return {"sideways-medium", "sideways", 0.0, "medium", 0.5, 0.3}; }

struct Dispersion {
    double variance;
    double deviation;
};

// Population variance of the bar-to-bar returns of the closes, sums in index order.
Dispersion return_dispersion(std::span<const double> closes) {
    // There is one return fewer than there are closes; the caller passes at least 2 closes, so
    // count is at least 1.
    const std::size_t count = closes.size() - 1;
    std::vector<double> returns(count);
    for (std::size_t i = 0; i < count; ++i) returns[i] = (closes[i + 1] - closes[i]) / closes[i];
    double sum = 0.0;
    for (double r : returns) sum += r;
    const double mean = sum / static_cast<double>(count);
    double squares = 0.0;
    for (double r : returns) squares += (r - mean) * (r - mean);
    const double variance = squares / static_cast<double>(count);
    return {variance, std::sqrt(variance)};
}

// The smaller of x and 1, taking 1 when x is NaN.
double at_most_one(double x) { return x < 1.0 ? x : 1.0; }

}  // namespace

TrendAnalysis classify_market_trend(std::span<const types::Bar> bars,
                                    std::optional<std::uint32_t> trailing_period_length) {
    const std::size_t n = bars.size();
    if (n < 10) return fixed_result();

    std::vector<double> closes(n);
    for (std::size_t i = 0; i < n; ++i) closes[i] = bars[i].close;

    const Dispersion whole = return_dispersion(closes);
    const double change = (closes[n - 1] - closes[0]) / closes[0];
    const double scale = std::sqrt(static_cast<double>(n)) * whole.deviation;
    // Example: 16 bars, change 0.04 and return deviation 0.01 give scale 0.04 and t = 1, just past
    // sideways, with strength 0.5. Returns of zero dispersion divide by 0.0001 instead of 0.
    const double t = change / (scale == 0.0 ? 0.0001 : scale);

    std::string trend;
    double strength;
    if (std::fabs(t) < 1.0) {
        trend = "sideways";
        strength = 1.0 - std::fabs(t);
    } else {
        trend = t > 0.0 ? "bullish" : "bearish";  // a NaN t reads as bearish
        strength = at_most_one((std::fabs(t) - 1.0) * 0.25 + 0.5);
    }

    std::size_t window;
    if (trailing_period_length) {
        window = *trailing_period_length;
    } else {
        const auto quarter = static_cast<std::size_t>(std::floor(static_cast<double>(n) * 0.25));
        // Example: 40 bars give a quarter of 10, so the window is 10; 48 bars give 12.
        window = quarter >= 11 ? quarter : 10;
    }
    const std::size_t length = std::min(window, n);
    if (length < 2) return fixed_result();

    const Dispersion recent = return_dispersion(std::span<const double>(closes).subspan(n - length));
    // Flat whole-series returns give ratio 0, which reads as low volatility.
    const double ratio = whole.variance == 0.0 ? 0.0 : recent.deviation / whole.deviation;

    std::string volatility;
    double cap;
    if (ratio < 0.7) {
        volatility = "low";
        // Example: ratio 0.5 gives cap 1.0 and ratio 0.6 gives 0.8; ratio 0 gives 2, so the
        // strength alone decides.
        cap = std::min(1.0 - ratio, 1.0) * 2.0;
    } else if (ratio < 1.3) {
        volatility = "medium";
        cap = 0.8;
    } else {
        volatility = "high";  // a NaN ratio included
        cap = at_most_one(0.5 * ratio);
    }

    // Example: ratio 1.55 gives (1.55 - 0.1) / 2.9 = 0.5.
    double intensity = (ratio - 0.1) / 2.9;  // limited to 0 ... 1; NaN stays NaN
    if (intensity < 0.0) intensity = 0.0;
    else if (intensity > 1.0) intensity = 1.0;

    return {trend + "-" + volatility, trend, change, volatility, intensity, std::min(strength, cap)};
}

}  // namespace indicators_core::trend::market_trend
