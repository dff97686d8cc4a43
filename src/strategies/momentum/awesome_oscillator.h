#pragma once
// Awesome oscillator momentum: a buy where the oscillator crosses above zero, a sell where it
// crosses below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// [fastPeriod, slowPeriod] as an array.
struct AwesomeOscillatorConfig {
    std::optional<std::uint32_t> fastPeriod;
    std::optional<std::uint32_t> slowPeriod;

    static constexpr auto json_table() {
        using C = AwesomeOscillatorConfig;
        return json::table<C>("AwesomeOscillatorConfig",
                              {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::momentum::awesome_oscillator {

// A supplied configuration must have fastPeriod 2 to 100, slowPeriod 5 to 200 and fast below
// slow. Highs and lows default to the closes; the highs need more than slowPeriod values, lows
// as many as highs, and supplied ones as many as the closes. One signal per close.
error::Result<registry::Signals> awesome_oscillator_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config);
json::Json awesome_oscillator_strategy_defaults();
std::string_view awesome_oscillator_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::awesome_oscillator
