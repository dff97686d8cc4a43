#pragma once
// Buy and hold: a buy on the first bar, nothing afterwards.
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// A record without fields: only no configuration, {} and [] are accepted.
struct BuyAndHoldConfig {
    static constexpr auto json_table() { return json::table<BuyAndHoldConfig>("BuyAndHoldConfig"); }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::buy_and_hold {

error::Result<registry::Signals> buy_and_hold_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config);
json::Json buy_and_hold_strategy_defaults();
std::string_view buy_and_hold_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::buy_and_hold
