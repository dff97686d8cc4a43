#pragma once
// RSI2 momentum: the RSI level-cross rule with its levels in the order overbought, oversold and
// its range checks made only on a supplied configuration.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// [period, overbought, oversold] as an array.
struct Rsi2Config {
    std::optional<std::uint32_t> period;
    std::optional<double> overbought;
    std::optional<double> oversold;

    static constexpr auto json_table() {
        return json::table<Rsi2Config>("Rsi2Config", {{"period", &Rsi2Config::period},
                                                      {"overbought", &Rsi2Config::overbought},
                                                      {"oversold", &Rsi2Config::oversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::momentum::rsi2 {

// A supplied configuration must have period 2 to 100, levels 0 to 100 and oversold below
// overbought; needs period + 1 closes. One signal per close.
error::Result<registry::Signals> rsi2_strategy_wrapped(const registry::StrategyInput& input,
                                                       std::optional<json::Json> config);
json::Json rsi2_strategy_defaults();
std::string_view rsi2_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::rsi2
