#pragma once
// VWAP reversion strategy: buys where the close falls through the session VWAP lowered by a
// threshold, sells where it rises back through the VWAP.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VwapReversionConfig {
    std::optional<std::uint32_t> period;
    std::optional<double> deviationThreshold;
    static constexpr auto json_table() {
        return json::table<VwapReversionConfig>("VwapReversionConfig",
                                                {{"period", &VwapReversionConfig::period},
                                                 {"deviationThreshold", &VwapReversionConfig::deviationThreshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::vwap_reversion {

error::Result<registry::Signals> vwap_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config);
json::Json vwap_reversion_strategy_defaults();
std::string_view vwap_reversion_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::vwap_reversion
