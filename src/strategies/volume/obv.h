#pragma once
// OBV divergence strategy: compares the price and on-balance-volume extremes of two adjacent
// windows; a lower price low with a higher OBV low buys, a higher price high with a lower OBV
// high sells.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct OBVConfig {
    std::optional<std::uint32_t> lookbackPeriod;
    static constexpr auto json_table() {
        return json::table<OBVConfig>("OBVConfig", {{"lookbackPeriod", &OBVConfig::lookbackPeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::obv {

error::Result<registry::Signals> obv_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config);
json::Json obv_strategy_defaults();
std::string_view obv_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::obv
