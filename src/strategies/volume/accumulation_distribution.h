#pragma once
// Accumulation/distribution strategy: buys when the A/D line and the close both rose over the
// period, sells when only one of them rose (a divergence).
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"
#include "strategies/utils/contract.h"

namespace strategies_core::types::configs {

struct AccumulationDistributionConfig {
    std::optional<std::uint32_t> period;
    static constexpr auto json_table() {
        return json::table<AccumulationDistributionConfig>("AccumulationDistributionConfig",
                                                           {{"period", &AccumulationDistributionConfig::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::accumulation_distribution {

error::Result<registry::Signals> accumulation_distribution_strategy_wrapped(const registry::StrategyInput& input,
                                                                            std::optional<json::Json> config);
json::Json accumulation_distribution_strategy_defaults();
std::string_view accumulation_distribution_strategy_params_schema();

// The checks of the volume strategies that read one line over the four price series and a
// period (accumulation/distribution, Chaikin money flow, ease of movement), in this order: the
// series of one length, the period 5 to 50, more bars than the period (InsufficientData
// (too_short)). The four series when all pass.
error::Result<utils::contract::PriceSeries> checked_series(const registry::StrategyInput& input, std::uint32_t period,
                                                           std::string_view too_short);

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::accumulation_distribution
