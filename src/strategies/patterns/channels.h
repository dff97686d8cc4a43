#pragma once
// Channels breakout: a buy when the close breaks above the upper line of a rising channel, a sell
// when it breaks below the lower line of a falling one.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ChannelsConfig {
    std::optional<std::uint32_t> minPoints;      // swing highs and swing lows a window needs; default 3
    std::optional<double> minSlope;              // normalised slope both lines must exceed; default 0.0005
    std::optional<double> parallelismTolerance;  // allowed slope difference, relative to the steeper; default 0.5
    std::optional<std::uint32_t> lookback;       // bars before the current one that a window spans; default 120
    static constexpr auto json_table() {
        using R = ChannelsConfig;
        return json::table<R>("ChannelsConfig", {{"minPoints", &R::minPoints},
                                                 {"minSlope", &R::minSlope},
                                                 {"parallelismTolerance", &R::parallelismTolerance},
                                                 {"lookback", &R::lookback}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::channels {

// Reads opens, highs, lows and closes (closes in place of an absent one).
error::Result<registry::Signals> channels_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config);
json::Json channels_strategy_defaults();
std::string_view channels_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::channels
