#pragma once
// VWAP breakout strategy: buys where the close breaks above the session VWAP raised by a
// threshold, sells where it falls back through the VWAP.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VwapBreakoutConfig {
    std::optional<std::uint32_t> period;
    std::optional<double> breakoutThreshold;
    static constexpr auto json_table() {
        return json::table<VwapBreakoutConfig>(
            "VwapBreakoutConfig",
            {{"period", &VwapBreakoutConfig::period}, {"breakoutThreshold", &VwapBreakoutConfig::breakoutThreshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::vwap_breakout {

error::Result<registry::Signals> vwap_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config);
json::Json vwap_breakout_strategy_defaults();
std::string_view vwap_breakout_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::vwap_breakout
