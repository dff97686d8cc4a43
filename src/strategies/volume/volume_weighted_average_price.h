/*
 * Declares the VWAP strategy's config record and its entry points. json_table maps the single
 * optional period field to the JSON key "period" for the record reader and writer.
 */
#pragma once
// VWAP trend strategy: buys where the close crosses above the session VWAP, sells where it
// crosses below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// Every field is optional so that a config may leave any of them out.
struct VolumeWeightedAveragePriceConfig {
    std::optional<std::uint32_t> period;
    // The first argument is the struct name used in reader errors such as "expected struct …".
    static constexpr auto json_table() {
        return json::table<VolumeWeightedAveragePriceConfig>("VolumeWeightedAveragePriceConfig",
                                                             {{"period", &VolumeWeightedAveragePriceConfig::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volume::volume_weighted_average_price {

// Runs the strategy on the bars and returns one signal per bar, or the first validation failure.
error::Result<registry::Signals> volume_weighted_average_price_strategy_wrapped(const registry::StrategyInput& input,
                                                                                std::optional<json::Json> config);
json::Json volume_weighted_average_price_strategy_defaults();
std::string_view volume_weighted_average_price_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volume::volume_weighted_average_price
