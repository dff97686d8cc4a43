#pragma once
// Bollinger bands + RSI breakout: the close crossing back above the lower band buys when the
// RSI is at or below its oversold level; crossing below the upper band sells when the RSI is at
// or above its overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct BbRsiConfig {
    std::optional<std::uint32_t> bbPeriod;
    std::optional<double> bbStdDev;
    std::optional<std::uint32_t> rsiPeriod;
    std::optional<double> rsiOversold;
    std::optional<double> rsiOverbought;

    static constexpr auto json_table() {
        using C = BbRsiConfig;
        return json::table<C>("BbRsiConfig", {{"bbPeriod", &C::bbPeriod},
                                              {"bbStdDev", &C::bbStdDev},
                                              {"rsiPeriod", &C::rsiPeriod},
                                              {"rsiOversold", &C::rsiOversold},
                                              {"rsiOverbought", &C::rsiOverbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::bb_rsi {

// No range checks; reads the closes only. Needs more than M = max(bbPeriod, rsiPeriod) closes,
// and bars up to M give 0. One signal per close.
error::Result<registry::Signals> bb_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                         std::optional<json::Json> config);
json::Json bb_rsi_strategy_defaults();
std::string_view bb_rsi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::bb_rsi
