#pragma once
// ALMA crossover: a buy where the fast ALMA of the closes crosses above the slow one, a sell
// where it crosses below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// The spelling of the record name is part of its messages and schema.
struct AlmacrossoverConfig {
    std::optional<std::uint32_t> fastPeriod;  // default 9
    std::optional<std::uint32_t> slowPeriod;  // default 21; also the first tested bar
    std::optional<double> offset;             // default 0.85, for both averages
    static constexpr auto json_table() {
        using C = AlmacrossoverConfig;
        return json::table<C>("AlmacrossoverConfig",
                              {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}, {"offset", &C::offset}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::alma_crossover {

// Fails on a configuration, on periods out of range (a supplied configuration only; the
// offset is free), on fewer closes than the slow period, then on a non-finite close.
error::Result<registry::Signals> alma_crossover_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config);
json::Json alma_crossover_strategy_defaults();
std::string_view alma_crossover_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::alma_crossover
