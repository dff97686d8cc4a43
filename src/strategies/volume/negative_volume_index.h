#pragma once
// Negative volume index strategy: buys where the index crosses above its start value, sells where
// it crosses below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct NegativeVolumeIndexConfig {
    std::optional<std::uint32_t> period;
    std::optional<double> start;
    static constexpr auto json_table() {
        return json::table<NegativeVolumeIndexConfig>(
            "NegativeVolumeIndexConfig",
            {{"period", &NegativeVolumeIndexConfig::period}, {"start", &NegativeVolumeIndexConfig::start}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::negative_volume_index {

error::Result<registry::Signals> negative_volume_index_strategy_wrapped(const registry::StrategyInput& input,
                                                                        std::optional<json::Json> config);
json::Json negative_volume_index_strategy_defaults();
std::string_view negative_volume_index_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::negative_volume_index
