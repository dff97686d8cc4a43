#pragma once
// Acceleration bands: a buy where the close crosses down through the lower band, a sell where it
// crosses up through the upper band.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct AccelerationBandsConfig {
    std::optional<std::uint32_t> period;  // window of the averages; default 20
    std::optional<double> multiplier;     // width factor of the bands; default 4.0
    static constexpr auto json_table() {
        using R = AccelerationBandsConfig;
        return json::table<R>("AccelerationBandsConfig", {{"period", &R::period}, {"multiplier", &R::multiplier}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::acceleration_bands {

// Reads highs, lows (closes in place of an absent one) and closes; the range checks are made only
// on a supplied configuration. Bars 0 to period - 1 hold 0.
error::Result<registry::Signals> acceleration_bands_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config);
json::Json acceleration_bands_strategy_defaults();
std::string_view acceleration_bands_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::acceleration_bands
