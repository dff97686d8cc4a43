#pragma once
// Bollinger breakout: a buy where the close crosses up through the upper band, a sell where it
// crosses down through the lower band.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// Shared by the Bollinger breakout and mean-reversion strategies.
struct BollingerBandsConfig {
    std::optional<std::uint32_t> period;  // window of the average and the deviation; default 20
    std::optional<double> stdDev;         // band width in standard deviations; default 2.0
    static constexpr auto json_table() {
        using R = BollingerBandsConfig;
        return json::table<R>("BollingerBandsConfig", {{"period", &R::period}, {"stdDev", &R::stdDev}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::bollinger_bands_breakout {

// Reads the closes only; the range checks are made only on a supplied configuration. Bars 0
// to period - 1 hold 0.
error::Result<registry::Signals> bollinger_bands_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                           std::optional<json::Json> config);
json::Json bollinger_bands_breakout_strategy_defaults();
std::string_view bollinger_bands_breakout_strategy_params_schema();

// The run of both Bollinger strategies. `name` heads the range texts; `breakout` buys a cross
// up through the upper band and sells one down through the lower band, otherwise a cross up
// through the lower band buys and one down through the upper band sells.
error::Result<registry::Signals> run_bands(const registry::StrategyInput& input, std::optional<json::Json> config,
                                           std::string_view name, bool breakout);

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::bollinger_bands_breakout
