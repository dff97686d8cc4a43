#pragma once
// Variance stop: the moving population variance of the closes against a fixed level (the
// `multiplier`, in squared price units); a lower variance is a buy, a higher one a sell.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VarianceStopConfig {
    std::optional<std::uint32_t> period;  // window of the variance; default 14
    std::optional<double> multiplier;     // variance level; default 2.0
    static constexpr auto json_table() {
        using R = VarianceStopConfig;
        return json::table<R>("VarianceStopConfig", {{"period", &R::period}, {"multiplier", &R::multiplier}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::variance_stop {

// Checks the period and the level only on a supplied configuration. Bars 0 to period - 1
// hold 0; later bars 1 where the measure lies below its level, -1 above, 0 equal or NaN.
error::Result<registry::Signals> variance_stop_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config);
json::Json variance_stop_strategy_defaults();
std::string_view variance_stop_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::variance_stop
