#pragma once
// Chande forecast oscillator: how far the close lies from the least-squares forecast of a
// sliding window of closes, in percent of the close; a buy where it falls through the oversold
// level, a sell where it rises through the overbought level.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ChandeForecastOscillatorConfig {
    std::optional<std::uint32_t> period;  // the fitted window holds up to period + 1 bars; default 14
    std::optional<double> overbought;     // default 70.0
    std::optional<double> oversold;       // default 30.0
    static constexpr auto json_table() {
        using R = ChandeForecastOscillatorConfig;
        return json::table<R>("ChandeForecastOscillatorConfig",
                              {{"period", &R::period}, {"overbought", &R::overbought}, {"oversold", &R::oversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::chande_forecast_oscillator {

// Reads closes only; refuses NaN and infinite closes.
error::Result<registry::Signals> chande_forecast_oscillator_strategy_wrapped(const registry::StrategyInput& input,
                                                                             std::optional<json::Json> config);
json::Json chande_forecast_oscillator_strategy_defaults();
std::string_view chande_forecast_oscillator_strategy_params_schema();

// The oscillator: at bar i a line fitted by least squares to (x, closes[x]) for the bars
// max(0, i - period) to i, evaluated at x = i, gives the forecast F; the value is
// (closes[i] - F) / closes[i] * 100, 0 where the close is 0. The fit keeps running sums.
std::vector<double> forecast_oscillator(std::span<const double> closes, std::size_t period);

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::chande_forecast_oscillator
