#pragma once
// Triangle + RSI breakout: an upward triangle breakout buys with the RSI at or below its
// oversold level, a downward one sells with the RSI at or above its overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct TriangleRsiConfig {
    std::optional<std::uint32_t> minPoints;  // default 4
    std::optional<double> slopeTolerance;    // default 0.01
    std::optional<std::uint32_t> rsiPeriod;  // default 14
    std::optional<double> oversold;          // default 30.0
    std::optional<double> overbought;        // default 70.0
    static constexpr auto json_table() {
        using C = TriangleRsiConfig;
        return json::table<C>("TriangleRsiConfig", {{"minPoints", &C::minPoints},
                                                    {"slopeTolerance", &C::slopeTolerance},
                                                    {"rsiPeriod", &C::rsiPeriod},
                                                    {"oversold", &C::oversold},
                                                    {"overbought", &C::overbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::triangle_rsi {

// Highs and lows default to the closes and must match their length. No minimum length.
error::Result<registry::Signals> triangle_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config);
json::Json triangle_rsi_strategy_defaults();
std::string_view triangle_rsi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::triangle_rsi
