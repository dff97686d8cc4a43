#pragma once
// Broadening formation breakout: a buy when the close breaks above a rising upper line of swing
// highs, a sell when it breaks below a falling lower line of swing lows.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct BroadeningConfig {
    std::optional<std::uint32_t> minPoints;  // swing highs and swing lows a window needs; default 3
    std::optional<double> tolerance;         // normalised slope each line must exceed; default 0.0005
    std::optional<std::uint32_t> lookback;   // bars before the current one that a window spans; default 120
    static constexpr auto json_table() {
        using R = BroadeningConfig;
        return json::table<R>("BroadeningConfig",
                              {{"minPoints", &R::minPoints}, {"tolerance", &R::tolerance}, {"lookback", &R::lookback}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::broadening {

// Reads opens, highs, lows and closes (closes in place of an absent one).
error::Result<registry::Signals> broadening_strategy_wrapped(const registry::StrategyInput& input,
                                                             std::optional<json::Json> config);
json::Json broadening_strategy_defaults();
std::string_view broadening_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::broadening
