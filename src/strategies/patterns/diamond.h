/*
 * Declares the diamond configuration record, with its JSON key table, and the run, defaults,
 * schema and descriptor of the diamond reversal strategy.
 */
#pragma once
// Diamond reversal: a diamond bottom broken upward buys, a diamond top broken downward sells.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// The trailing numbers are what Strategy::defaults returns; the keys in json_table are camelCase,
// so "minPoints" sets min_points.
struct DiamondConfig {
    std::optional<std::uint32_t> min_points;   // 2
    std::optional<double> tolerance;           // 0.0005
    std::optional<double> breakout_threshold;  // 0.0
    // Also sets the bars needed: the run returns all zeros below lookback plus 10 closes.
    std::optional<std::uint32_t> lookback;     // 150

    static constexpr auto json_table() {
        return json::table<DiamondConfig>("DiamondConfig", {{"minPoints", &DiamondConfig::min_points},
                                                            {"tolerance", &DiamondConfig::tolerance},
                                                            {"breakoutThreshold", &DiamondConfig::breakout_threshold},
                                                            {"lookback", &DiamondConfig::lookback}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::diamond {

error::Result<registry::Signals> diamond_strategy_wrapped(const registry::StrategyInput& input,
                                                          std::optional<json::Json> config);
json::Json diamond_strategy_defaults();
std::string_view diamond_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::diamond
