#pragma once
// RSI momentum: a buy where the RSI of the closes climbs back above its oversold level, a sell
// where it falls back below its overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"
#include "strategies/utils/contract.h"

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

// The strategy's record as the contract reads it, with its defaults and bounds; the OBV + RSI
// strategy reads the same.
struct Rsi {
    using Config = types::configs::RSIConfig;
    static constexpr std::string_view config_description = "RSI Strategy configuration";
    static Config defaults() { return {.period = 14, .oversold = 30.0, .overbought = 70.0}; }
    static constexpr utils::contract::Bound bounds[] = {
        {"period", 5.0, 30.0, 1.0}, {"oversold", 10.0, 40.0, 5.0}, {"overbought", 60.0, 90.0, 5.0}};
};

// Checks period 2 to 100 and both levels 0 to 100 on every run (the defaults pass); needs
// period + 1 closes. One signal per close.
error::Result<registry::Signals> rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config);
json::Json rsi_strategy_defaults();
std::string_view rsi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::rsi
