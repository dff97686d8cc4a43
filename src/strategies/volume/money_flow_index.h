/*
 * Declares the money flow index config, whose three optional fields json_table binds to their JSON
 * keys. It also declares the run, defaults and schema entry points and the registry descriptor
 * that the matching source defines.
 */
#pragma once
// Money flow index strategy: buys where the index falls through its oversold level, sells where
// it rises through its overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct MoneyFlowIndexConfig {
    // The fields are optional so that a config may leave any of them out; the run dereferences all
    // three after reading the config.
    std::optional<std::uint32_t> period;
    std::optional<double> oversold;
    std::optional<double> overbought;
    static constexpr auto json_table() {
        return json::table<MoneyFlowIndexConfig>("MoneyFlowIndexConfig",
                                                 {{"period", &MoneyFlowIndexConfig::period},
                                                  {"oversold", &MoneyFlowIndexConfig::oversold},
                                                  {"overbought", &MoneyFlowIndexConfig::overbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::money_flow_index {

// Returns one signal per bar, or the error from the first check that fails.
error::Result<registry::Signals> money_flow_index_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config);
json::Json money_flow_index_strategy_defaults();
std::string_view money_flow_index_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::money_flow_index
