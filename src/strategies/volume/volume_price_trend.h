#pragma once
// Volume-price trend strategy: buys where the VPT line crosses above a threshold, sells where it
// crosses below its negative; optionally only on bars whose volume beats the mean of the 49
// bars before.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VolumePriceTrendConfig {
    std::optional<std::uint32_t> minCriteriaMet;
    std::optional<double> vptThreshold;
    static constexpr auto json_table() {
        return json::table<VolumePriceTrendConfig>("VolumePriceTrendConfig",
                                                   {{"minCriteriaMet", &VolumePriceTrendConfig::minCriteriaMet},
                                                    {"vptThreshold", &VolumePriceTrendConfig::vptThreshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::volume_price_trend {

error::Result<registry::Signals> volume_price_trend_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config);
json::Json volume_price_trend_strategy_defaults();
std::string_view volume_price_trend_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::volume_price_trend
