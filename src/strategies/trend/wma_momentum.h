#pragma once
// WMA momentum: a buy on every bar on which the weighted moving average of the closes rose, a
// sell on every bar on which it fell.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct WmaMomentumConfig {
    std::optional<std::uint32_t> period;  // default 14
    static constexpr auto json_table() {
        using C = WmaMomentumConfig;
        return json::table<C>("WmaMomentumConfig", {{"period", &C::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::wma_momentum {

// Fails on a configuration, on a period out of range (a supplied configuration only), on
// no more closes than the period, then on a non-finite close.
error::Result<registry::Signals> wma_momentum_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config);
json::Json wma_momentum_strategy_defaults();
std::string_view wma_momentum_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::wma_momentum
