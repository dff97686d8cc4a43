#pragma once
// Stochastic momentum: a buy where %K climbs back above its oversold level, a sell where it
// falls back below its overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// [kPeriod, dPeriod, overbought, oversold] as an array.
struct StochasticConfig {
    std::optional<std::uint32_t> kPeriod;
    std::optional<std::uint32_t> dPeriod;
    std::optional<double> overbought;
    std::optional<double> oversold;

    static constexpr auto json_table() {
        using C = StochasticConfig;
        return json::table<C>("StochasticConfig", {{"kPeriod", &C::kPeriod},
                                                   {"dPeriod", &C::dPeriod},
                                                   {"overbought", &C::overbought},
                                                   {"oversold", &C::oversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::momentum::stochastic {

// A supplied configuration must have kPeriod 2 to 100, dPeriod 2 to 50 and levels 0 to 100.
// Highs and lows default to the closes; each of the three needs kPeriod + dPeriod + 1 values,
// and supplied ones must be as long as the closes. One signal per close.
error::Result<registry::Signals> stochastic_strategy_wrapped(const registry::StrategyInput& input,
                                                             std::optional<json::Json> config);
json::Json stochastic_strategy_defaults();
std::string_view stochastic_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::stochastic
