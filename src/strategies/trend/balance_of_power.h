#pragma once
// Balance of power: a buy where the balance of power crosses above zero, a sell where it
// crosses below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct BalanceOfPowerConfig {
    // Read, kind-checked and published; the balance of power itself takes no period, so the
    // runner uses no value of it.
    std::optional<std::uint32_t> period;  // default 14
    static constexpr auto json_table() {
        using C = BalanceOfPowerConfig;
        return json::table<C>("BalanceOfPowerConfig", {{"period", &C::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::balance_of_power {

// The bars are those of the opens when given, else of the closes. Fails on a configuration,
// then on no bars, then on highs, lows or closes of another length than the opens.
error::Result<registry::Signals> balance_of_power_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config);
json::Json balance_of_power_strategy_defaults();
std::string_view balance_of_power_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::balance_of_power
