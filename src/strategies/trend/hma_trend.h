#pragma once
// HMA trend: a buy on every bar on which the Hull moving average of the closes rose, a sell on
// every bar on which it fell.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct HmaTrendConfig {
    std::optional<std::uint32_t> period;  // default 21
    static constexpr auto json_table() {
        using C = HmaTrendConfig;
        return json::table<C>("HmaTrendConfig", {{"period", &C::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::hma_trend {

// Fails on a configuration, on a period out of range (a supplied configuration only), on
// no more closes than the period, then on a non-finite close.
error::Result<registry::Signals> hma_trend_strategy_wrapped(const registry::StrategyInput& input,
                                                            std::optional<json::Json> config);
json::Json hma_trend_strategy_defaults();
std::string_view hma_trend_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::hma_trend
