#pragma once
// Force index strategy: buys where the force index rises through its oversold level, sells where
// it falls through its overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ForceIndexConfig {
    std::optional<std::uint32_t> period;
    std::optional<double> oversold;
    std::optional<double> overbought;
    static constexpr auto json_table() {
        return json::table<ForceIndexConfig>("ForceIndexConfig", {{"period", &ForceIndexConfig::period},
                                                                  {"oversold", &ForceIndexConfig::oversold},
                                                                  {"overbought", &ForceIndexConfig::overbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::force_index {

error::Result<registry::Signals> force_index_strategy_wrapped(const registry::StrategyInput& input,
                                                              std::optional<json::Json> config);
json::Json force_index_strategy_defaults();
std::string_view force_index_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::force_index
