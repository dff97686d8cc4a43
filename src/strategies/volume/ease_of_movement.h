#pragma once
// Ease-of-movement strategy: buys where the ease of movement crosses above zero, sells where it
// crosses below; one signal per close.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct EaseOfMovementConfig {
    std::optional<std::uint32_t> period;
    static constexpr auto json_table() {
        return json::table<EaseOfMovementConfig>("EaseOfMovementConfig", {{"period", &EaseOfMovementConfig::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::ease_of_movement {

error::Result<registry::Signals> ease_of_movement_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config);
json::Json ease_of_movement_strategy_defaults();
std::string_view ease_of_movement_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::ease_of_movement
