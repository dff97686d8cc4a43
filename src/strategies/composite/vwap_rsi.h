#pragma once
// VWAP + RSI breakout: the close crossing the rolling VWAP while the RSI is still at or beyond
// its oversold (buy) or overbought (sell) level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VwapRsiConfig {
    std::optional<std::uint32_t> vwapPeriod;  // default 14
    std::optional<std::uint32_t> rsiPeriod;   // default 14
    std::optional<double> oversold;           // default 30.0
    std::optional<double> overbought;         // default 70.0
    static constexpr auto json_table() {
        using C = VwapRsiConfig;
        return json::table<C>("VwapRsiConfig", {{"vwapPeriod", &C::vwapPeriod},
                                                {"rsiPeriod", &C::rsiPeriod},
                                                {"oversold", &C::oversold},
                                                {"overbought", &C::overbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::vwap_rsi {

// Highs, lows and volumes (the closes when absent) must match the closes; needs
// max(vwapPeriod, rsiPeriod) closes.
error::Result<registry::Signals> vwap_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config);
json::Json vwap_rsi_strategy_defaults();
std::string_view vwap_rsi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::vwap_rsi
