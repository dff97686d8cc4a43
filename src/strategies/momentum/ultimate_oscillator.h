#pragma once
// Ultimate oscillator momentum: a buy where the oscillator climbs back above its oversold
// level, a sell where it falls back below its overbought level.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// The strategy record: the three windows of the indicator plus the two levels.
struct UltimateOscillatorConfig {
    std::optional<std::uint32_t> period1;
    std::optional<std::uint32_t> period2;
    std::optional<std::uint32_t> period3;
    std::optional<double> overbought;
    std::optional<double> oversold;

    static constexpr auto json_table() {
        using C = UltimateOscillatorConfig;
        return json::table<C>("UltimateOscillatorConfig", {{"period1", &C::period1},
                                                           {"period2", &C::period2},
                                                           {"period3", &C::period3},
                                                           {"overbought", &C::overbought},
                                                           {"oversold", &C::oversold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::momentum::ultimate_oscillator {

// A supplied configuration must have each period 2 to 100 in ascending order, levels 0 to 100
// and oversold below overbought. Highs and lows default to the closes; the highs need more
// values than the largest period, then all three one length. One signal per close.
error::Result<registry::Signals> ultimate_oscillator_strategy_wrapped(const registry::StrategyInput& input,
                                                                      std::optional<json::Json> config);
json::Json ultimate_oscillator_strategy_defaults();
std::string_view ultimate_oscillator_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::ultimate_oscillator
