#pragma once
// Absolute price oscillator: a buy where the oscillator (fast minus slow exponential average of
// the closes) crosses above zero, a sell where it crosses below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct AbsolutePriceOscillatorConfig {
    std::optional<std::uint32_t> fastPeriod;  // default 10
    std::optional<std::uint32_t> slowPeriod;  // default 20
    static constexpr auto json_table() {
        using C = AbsolutePriceOscillatorConfig;
        return json::table<C>("AbsolutePriceOscillatorConfig",
                              {{"fastPeriod", &C::fastPeriod}, {"slowPeriod", &C::slowPeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::absolute_price_oscillator {

// Fails on a configuration, on periods out of range (a supplied configuration only), then
// on fewer closes than the slow period. A NaN close makes the oscillator NaN from there on,
// which gives no signal.
error::Result<registry::Signals> absolute_price_oscillator_strategy_wrapped(const registry::StrategyInput& input,
                                                                            std::optional<json::Json> config);
json::Json absolute_price_oscillator_strategy_defaults();
std::string_view absolute_price_oscillator_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::absolute_price_oscillator
