#pragma once
// KAMA slope: a buy once the Kaufman average has risen for N consecutive bars, a sell once it
// has fallen for N; each run signals once.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct KamaSlopeConfig {
    std::optional<std::uint32_t> period;           // KAMA period; 10
    std::optional<std::uint32_t> consecutiveBars;  // run length that arms a signal; 3

    static constexpr auto json_table() {
        return json::table<KamaSlopeConfig>(
            "KamaSlopeConfig",
            {{"period", &KamaSlopeConfig::period}, {"consecutiveBars", &KamaSlopeConfig::consecutiveBars}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::kama_slope {

error::Result<registry::Signals> kama_slope_strategy_wrapped(const registry::StrategyInput& input,
                                                             std::optional<json::Json> config);
json::Json kama_slope_strategy_defaults();
std::string_view kama_slope_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::kama_slope
