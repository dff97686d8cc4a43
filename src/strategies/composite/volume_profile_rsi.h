#pragma once
// Volume profile + RSI: the close standing in a heavier-than-median bin of the volume profile
// buys with the RSI below its oversold level; in a lighter bin with the RSI above its overbought
// level it sells.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct VolumeProfileRsiConfig {
    std::optional<std::uint32_t> rsiPeriod;          // default 14
    std::optional<double> rsiOversold;               // default 30.0
    std::optional<double> rsiOverbought;             // default 70.0
    std::optional<std::uint32_t> volumeProfileBins;  // default 50
    static constexpr auto json_table() {
        using C = VolumeProfileRsiConfig;
        return json::table<C>("VolumeProfileRsiConfig", {{"rsiPeriod", &C::rsiPeriod},
                                                         {"rsiOversold", &C::rsiOversold},
                                                         {"rsiOverbought", &C::rsiOverbought},
                                                         {"volumeProfileBins", &C::volumeProfileBins}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::volume_profile_rsi {

// Needs max(rsiPeriod + 1, 2) closes; highs, lows and volumes (the closes when absent) must
// match them. A bin count too large for memory throws std::bad_alloc.
error::Result<registry::Signals> volume_profile_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config);
json::Json volume_profile_rsi_strategy_defaults();
std::string_view volume_profile_rsi_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::volume_profile_rsi
