#pragma once
// Island reversal: a buy on the gap up that leaves an island below a gap down, a sell on the gap
// down that leaves an island above a gap up.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct IslandReversalConfig {
    std::optional<std::uint32_t> minIslandBars;  // fewest bars between the two gaps; default 2
    std::optional<std::uint32_t> maxIslandBars;  // most bars between the two gaps; default 15
    static constexpr auto json_table() {
        using R = IslandReversalConfig;
        return json::table<R>("IslandReversalConfig",
                              {{"minIslandBars", &R::minIslandBars}, {"maxIslandBars", &R::maxIslandBars}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::island_reversal {

// Reads opens, highs, lows and closes (closes in place of an absent one).
error::Result<registry::Signals> island_reversal_strategy_wrapped(const registry::StrategyInput& input,
                                                                  std::optional<json::Json> config);
json::Json island_reversal_strategy_defaults();
std::string_view island_reversal_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::island_reversal
