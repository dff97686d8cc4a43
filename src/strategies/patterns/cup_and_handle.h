/*
 * Declares the cup-and-handle configuration record and the strategy's entry points: the run
 * function, its default record, its parameter schema and its registry descriptor. The config's
 * json_table maps camelCase JSON keys onto the snake_case optional fields.
 */
#pragma once
// Cup and handle breakout: a buy on the bar that closes above the handle's high; never a sell.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// Every field is optional, so a JSON object may set any subset of them; the trailing numbers are
// what Strategy::defaults returns.
struct CupAndHandleConfig {
    std::optional<double> cup_depth;            // 0.15
    std::optional<double> handle_retracement;   // 0.3
    std::optional<std::uint32_t> min_duration;  // 20

    static constexpr auto json_table() {
        return json::table<CupAndHandleConfig>("CupAndHandleConfig",
                                               {{"cupDepth", &CupAndHandleConfig::cup_depth},
                                                {"handleRetracement", &CupAndHandleConfig::handle_retracement},
                                                {"minDuration", &CupAndHandleConfig::min_duration}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::cup_and_handle {

error::Result<registry::Signals> cup_and_handle_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config);
json::Json cup_and_handle_strategy_defaults();
std::string_view cup_and_handle_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::cup_and_handle
