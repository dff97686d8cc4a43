#pragma once
// ALMA-HMA divergence: a buy on every bar on which the ALMA of the closes stands more than a
// threshold above their HMA, a sell on every bar on which it stands more than it below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// The spelling of the record name is part of its messages and schema.
struct AlmahmaDivergenceConfig {
    std::optional<std::uint32_t> fastPeriod;    // default 9: the ALMA window
    std::optional<std::uint32_t> slowPeriod;    // default 21: the HMA period and first tested bar
    std::optional<double> offset;               // default 0.85
    std::optional<double> divergenceThreshold;  // default 0.01, in price units
    static constexpr auto json_table() {
        using C = AlmahmaDivergenceConfig;
        return json::table<C>("AlmahmaDivergenceConfig", {{"fastPeriod", &C::fastPeriod},
                                                          {"slowPeriod", &C::slowPeriod},
                                                          {"offset", &C::offset},
                                                          {"divergenceThreshold", &C::divergenceThreshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::alma_hma_divergence {

// Fails on a configuration, on values out of range (a supplied configuration only), on
// fewer closes than the slow period, then on a non-finite close.
error::Result<registry::Signals> alma_hma_divergence_strategy_wrapped(const registry::StrategyInput& input,
                                                                      std::optional<json::Json> config);
json::Json alma_hma_divergence_strategy_defaults();
std::string_view alma_hma_divergence_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::alma_hma_divergence
