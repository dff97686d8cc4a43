#pragma once
// Moving-average crossover: a buy where the fast simple moving average of the closes crosses
// above the slow one, a sell where it crosses below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct MaCrossoverConfig {
    std::optional<std::uint32_t> fastPeriod;  // default 5
    std::optional<std::uint32_t> slowPeriod;  // default 20
    static constexpr auto json_table() {
        using C = MaCrossoverConfig;
        return json::table<C>("MaCrossoverConfig", {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::ma_crossover {

// Fails on a configuration, on periods out of range (a supplied configuration only), on
// fewer closes than the slow period, then on a non-finite close.
error::Result<registry::Signals> ma_crossover_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config);
json::Json ma_crossover_strategy_defaults();
std::string_view ma_crossover_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::ma_crossover
