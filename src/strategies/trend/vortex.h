#pragma once
// Vortex trend: a buy when VI+ crosses above VI-, a sell when it crosses below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VortexConfig {
    std::optional<std::uint32_t> period;  // 14

    static constexpr auto json_table() {
        return json::table<VortexConfig>("VortexConfig", {{"period", &VortexConfig::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::vortex {

error::Result<registry::Signals> vortex_strategy_wrapped(const registry::StrategyInput& input,
                                                         std::optional<json::Json> config);
json::Json vortex_strategy_defaults();
std::string_view vortex_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::vortex
