#pragma once
// Chaikin money flow strategy: buys where the money flow crosses above zero, sells where it
// crosses below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ChaikinMoneyFlowConfig {
    std::optional<std::uint32_t> period;
    static constexpr auto json_table() {
        return json::table<ChaikinMoneyFlowConfig>("ChaikinMoneyFlowConfig",
                                                   {{"period", &ChaikinMoneyFlowConfig::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::chaikin_money_flow {

error::Result<registry::Signals> chaikin_money_flow_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config);
json::Json chaikin_money_flow_strategy_defaults();
std::string_view chaikin_money_flow_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::chaikin_money_flow
