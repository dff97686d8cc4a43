#pragma once
// Standard deviation: the moving population standard deviation of the closes against a fixed
// level; a lower deviation is a buy, a higher one a sell.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct StandardDeviationConfig {
    std::optional<std::uint32_t> period;  // window of the deviation; default 14
    std::optional<double> threshold;      // deviation level; default 2.0
    static constexpr auto json_table() {
        using R = StandardDeviationConfig;
        return json::table<R>("StandardDeviationConfig", {{"period", &R::period}, {"threshold", &R::threshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::standard_deviation {

// Checks the period and the level only on a supplied configuration. Bars 0 to period - 1
// hold 0; later bars 1 where the measure lies below its level, -1 above, 0 equal or NaN.
error::Result<registry::Signals> standard_deviation_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config);
json::Json standard_deviation_strategy_defaults();
std::string_view standard_deviation_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::standard_deviation
