#pragma once
// MACD crossover: the MACD strategy under its own id, record and label.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct MacdCrossoverConfig {
    std::optional<std::uint32_t> fastPeriod;    // default 12
    std::optional<std::uint32_t> slowPeriod;    // default 26
    std::optional<std::uint32_t> signalPeriod;  // default 9
    static constexpr auto json_table() {
        using C = MacdCrossoverConfig;
        return json::table<C>(
            "MacdCrossoverConfig",
            {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}, {"signalPeriod", &C::signalPeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::macd_crossover {

// The MACD strategy's checks and signals, with its own insufficient-data text.
error::Result<registry::Signals> macd_crossover_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config);
json::Json macd_crossover_strategy_defaults();
std::string_view macd_crossover_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::macd_crossover
