#pragma once
// Typical price: a buy on every bar that closes above its typical price, a sell on every bar
// that closes below it.
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// A record without fields: only no configuration, {} and [] are accepted.
struct TypicalPriceConfig {
    static constexpr auto json_table() { return json::table<TypicalPriceConfig>("TypicalPriceConfig"); }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::typical_price {

// Fails on a configuration, then on empty closes, then with the indicator's error (unequal
// lengths of highs, lows and closes, or a non-finite value in any of them).
error::Result<registry::Signals> typical_price_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config);
json::Json typical_price_strategy_defaults();
std::string_view typical_price_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::typical_price
