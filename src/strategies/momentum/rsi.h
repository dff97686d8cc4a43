#pragma once
// RSI momentum: a buy where the RSI of the closes climbs back above its oversold level, a sell
// where it falls back below its overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// [period, oversold, overbought] as an array.
struct RSIConfig {
    std::optional<std::uint32_t> period;
    std::optional<double> oversold;
    std::optional<double> overbought;

    static constexpr auto json_table() {
        return json::table<RSIConfig>("RSIConfig", {{"period", &RSIConfig::period},
                                                    {"oversold", &RSIConfig::oversold},
                                                    {"overbought", &RSIConfig::overbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::momentum::rsi {

// Checks period 2 to 100 and both levels 0 to 100 on every run (the defaults pass); needs
// period + 1 closes. One signal per close.
error::Result<registry::Signals> rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config);
json::Json rsi_strategy_defaults();
std::string_view rsi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::rsi
