#pragma once
// VWMA: a buy where the close crosses above its volume-weighted moving average, a sell where it
// crosses below. Without volumes each close weighs itself.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VwmaConfig {
    std::optional<std::uint32_t> period;  // default 20
    static constexpr auto json_table() {
        using C = VwmaConfig;
        return json::table<C>("VwmaConfig", {{"period", &C::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::vwma {

// Fails on a configuration, on a period out of range (a supplied configuration only), on
// fewer closes than the period, then with the average's error (volumes of another length than
// the closes, or a non-finite close or volume).
error::Result<registry::Signals> vwma_strategy_wrapped(const registry::StrategyInput& input,
                                                       std::optional<json::Json> config);
json::Json vwma_strategy_defaults();
std::string_view vwma_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::vwma
