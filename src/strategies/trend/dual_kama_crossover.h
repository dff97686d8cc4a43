#pragma once
// Dual KAMA crossover: a buy when the fast Kaufman average moves from below the slow one to
// above it, a sell on the opposite move; a relative tolerance band keeps touches from counting.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct DualKamaCrossoverConfig {
    std::optional<std::uint32_t> fastPeriod;  // KAMA period of the fast line; 5
    std::optional<std::uint32_t> slowPeriod;  // KAMA period of the slow line; 20

    static constexpr auto json_table() {
        using C = DualKamaCrossoverConfig;
        return json::table<C>("DualKamaCrossoverConfig",
                              {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::dual_kama_crossover {

error::Result<registry::Signals> dual_kama_crossover_strategy_wrapped(const registry::StrategyInput& input,
                                                                      std::optional<json::Json> config);
json::Json dual_kama_crossover_strategy_defaults();
std::string_view dual_kama_crossover_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::dual_kama_crossover
