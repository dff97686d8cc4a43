/*
 * Computes the Chande forecast oscillator from the closes by fitting a least-squares line over a
 * sliding window, then turns its crossings of two levels into signals. The runner reads the
 * config, range-checks the period only when a config was supplied, requires enough closes, and
 * refuses non-finite closes, in that order. Only then does it compute the oscillator and scan bars
 * from `period` on. Earlier bars always hold 0.
 */
#include "strategies/trend/chande_forecast_oscillator.h"

#include <cmath>

#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::trend::chande_forecast_oscillator {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct ChandeForecastOscillator {
    using Config = types::configs::ChandeForecastOscillatorConfig;
    static constexpr std::string_view config_description = "Chande Forecast Oscillator Strategy configuration";
    static Config defaults() { return {.period = 14, .overbought = 70.0, .oversold = 30.0}; }
    // These bounds are separate from the check_range limits that the runner applies.
    static constexpr contract::Bound bounds[] = {
        {"period", 5.0, 30.0, 1.0}, {"overbought", 60.0, 90.0, 5.0}, {"oversold", 10.0, 40.0, 5.0}};
};

}  // namespace

// The window grows until it holds period + 1 points, because the oldest point leaves only after
// the current bar's value is written. Example with period 2 and closes 1, 2, 4: bar 0 gives 0, a
// single point. Bar 1 gives 0, since a line through two points hits the close exactly. At bar 2, m
// = 3, sx = 3, sy = 7, sxx = 5, sxy = 10, so den = 6, slope = 1.5 and forecast = 0.833 + 3 =
// 3.833. The value is (4 - 3.833) / 4 * 100 ≈ 4.17.
std::vector<double> forecast_oscillator(std::span<const double> closes, std::size_t period) {
    const std::size_t n = closes.size();
    std::vector<double> out(n);
    // Running sums over the window's points (x = the bar index): added to as a point enters
    // and subtracted from as it leaves, never recomputed.
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i), y = closes[i];
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        ++count;
        const double m = static_cast<double>(count);
        double forecast = y;
        // With one point no slope exists, so the forecast stays at the close and the value is 0.
        if (count >= 2) {
            const double den = m * sxx - sx * sx;
            // A near-zero denominator leaves the forecast at the close, which avoids dividing by
            // it.
            if (std::fabs(den) > 1e-10) {
                const double slope = (m * sxy - sx * sy) / den;
                forecast = (sy - slope * sx) / m + slope * x;
            }
        }
        // A zero close gives 0 rather than a division by zero.
        out[i] = y == 0.0 ? 0.0 : (y - forecast) / y * 100.0;
        // The point is removed after out[i] is written, so the value at bar i is based on up to
        // period + 1 bars.
        if (count > period) {  // the oldest point, bar i - period, leaves
            const double ox = static_cast<double>(i - period), oy = closes[i - period];
            sx -= ox;
            sy -= oy;
            sxx -= ox * ox;
            sxy -= ox * oy;
            --count;
        }
    }
    return out;
}

error::Result<registry::Signals> chande_forecast_oscillator_strategy_wrapped(const registry::StrategyInput& input,
                                                                             std::optional<json::Json> config) {
    // Recorded before the move. Only a caller-supplied config is range-checked; the defaults skip
    // check_range.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<ChandeForecastOscillator>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    // The levels are not checked against each other: each crossing is tested on its own.
    const double overbought = *cfg->overbought, oversold = *cfg->oversold;
    if (supplied)
        if (auto f = contract::check_range(period, 2, 100, "CFO period must be between 2 and 100"))
            return std::unexpected(*f);

    const std::span<const double> closes = input.closes;
    const std::size_t n = closes.size();
    if (auto f = contract::check_min_length(n, period, "Insufficient data for Chande Forecast Oscillator strategy"))
        return std::unexpected(*f);
    // Finiteness is checked after length, so too-short input reports length even when it also
    // contains NaN.
    if (auto f = contract::check_finite({closes})) return std::unexpected(*f);

    const std::vector<double> cfo = forecast_oscillator(closes, period);
    registry::Signals out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::int8_t s = 0;
        // The oversold test runs first, so a buy wins a bar on which both crossings hold.
        if (i >= period) {
            if (signals::crosses_below_level(cfo, oversold, i)) s = 1;
            else if (signals::crosses_above_level(cfo, overbought, i)) s = -1;
        }
        out.push_back(s);
    }
    return out;
}

json::Json chande_forecast_oscillator_strategy_defaults() {
    return contract::defaults_record<ChandeForecastOscillator>();
}

std::string_view chande_forecast_oscillator_strategy_params_schema() {
    return contract::params_schema<ChandeForecastOscillator>();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "chande_forecast_oscillator",
    .name = "Chande Forecast Oscillator Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when CFO crosses under oversold level and sell signals when CFO crosses over "
        "overbought level",
    .run = chande_forecast_oscillator_strategy_wrapped,
    .defaults = chande_forecast_oscillator_strategy_defaults,
    .params_schema = chande_forecast_oscillator_strategy_params_schema,
};

}  // namespace strategies_core::trend::chande_forecast_oscillator
