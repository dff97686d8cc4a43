#pragma once
// ADX trend: a buy or sell when the average directional index rises through its threshold,
// the side taken from +DI against -DI, and a sell when it falls back below the threshold.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ADXConfig {
    std::optional<std::uint32_t> period;    // smoothing period of the indicator; 14
    std::optional<double> trendThreshold;   // ADX level that marks a trend; 25.0

    static constexpr auto json_table() {
        return json::table<ADXConfig>("ADXConfig",
                                      {{"period", &ADXConfig::period}, {"trendThreshold", &ADXConfig::trendThreshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::adx {

error::Result<registry::Signals> adx_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config);
json::Json adx_strategy_defaults();
std::string_view adx_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::adx
