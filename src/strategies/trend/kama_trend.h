#pragma once
// KAMA trend: a buy when the close crosses above the Kaufman average, a sell when it crosses
// below, counted only on bars whose efficiency ratio reaches a threshold.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct KamaTrendConfig {
    std::optional<std::uint32_t> period;  // KAMA period and efficiency-ratio window; 10
    std::optional<double> erThreshold;    // smallest efficiency ratio at which a crossing counts; 0.3

    static constexpr auto json_table() {
        return json::table<KamaTrendConfig>(
            "KamaTrendConfig", {{"period", &KamaTrendConfig::period}, {"erThreshold", &KamaTrendConfig::erThreshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::kama_trend {

error::Result<registry::Signals> kama_trend_strategy_wrapped(const registry::StrategyInput& input,
                                                             std::optional<json::Json> config);
json::Json kama_trend_strategy_defaults();
std::string_view kama_trend_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::kama_trend
