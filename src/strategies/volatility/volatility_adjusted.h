#pragma once
// Volatility adjusted: the annualized volatility of the closes (an expanding window of log
// returns from the first bar, times the square root of `period`) against a target; a calmer
// market is a buy, a more agitated one a sell. From the first bar whose log return is not
// finite (a close of 0, a change of sign) the volatility is undefined and every bar holds 0.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VolatilityAdjustedConfig {
    std::optional<std::uint32_t> period;     // periods per year of the annualisation; default 20
    std::optional<double> targetVolatility;  // volatility level; default 0.15
    static constexpr auto json_table() {
        using R = VolatilityAdjustedConfig;
        return json::table<R>("VolatilityAdjustedConfig",
                              {{"period", &R::period}, {"targetVolatility", &R::targetVolatility}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::volatility_adjusted {

// Checks the period and the level only on a supplied configuration. Bars 0 to period - 1
// hold 0; later bars 1 where the measure lies below its level, -1 above, 0 equal or NaN.
error::Result<registry::Signals> volatility_adjusted_strategy_wrapped(const registry::StrategyInput& input,
                                                                      std::optional<json::Json> config);
json::Json volatility_adjusted_strategy_defaults();
std::string_view volatility_adjusted_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::volatility_adjusted
