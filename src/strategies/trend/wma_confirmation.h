#pragma once
// WMA confirmation: a buy on every bar on which the weighted moving average of the closes rose
// by more than a threshold, a sell on every bar on which it fell by more than it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// Without a configuration: period 14, threshold 0.02 (the published defaults). A field that a
// supplied configuration leaves absent takes period 20, threshold 0.001 instead.
struct WmaConfirmationConfig {
    std::optional<std::uint32_t> period;
    std::optional<double> threshold;  // in price units per bar
    static constexpr auto json_table() {
        using C = WmaConfirmationConfig;
        return json::table<C>("WmaConfirmationConfig", {{"period", &C::period}, {"threshold", &C::threshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::wma_confirmation {

// Fails on a configuration, on a period or threshold out of range (a supplied configuration
// only), on no more closes than the period, then on a non-finite close.
error::Result<registry::Signals> wma_confirmation_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config);
json::Json wma_confirmation_strategy_defaults();
std::string_view wma_confirmation_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::wma_confirmation
