#pragma once
// Linear regression slope: the change of the rolling least-squares line of the closes over a
// number of bars, signalled by its sign on every bar where the ADX shows a trend.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct LinregSlopeConfig {
    std::optional<std::uint32_t> period;       // regression window; default 20
    std::optional<std::uint32_t> slopePeriod;  // bars over which the line's change is taken; default 10
    std::optional<std::uint32_t> periodAdx;    // ADX period; default 14
    std::optional<double> adxThreshold;        // ADX level a bar must exceed; default 25.0
    static constexpr auto json_table() {
        using R = LinregSlopeConfig;
        return json::table<R>("LinregSlopeConfig", {{"period", &R::period},
                                                    {"slopePeriod", &R::slopePeriod},
                                                    {"periodAdx", &R::periodAdx},
                                                    {"adxThreshold", &R::adxThreshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::lin_reg_slope {

// Reads closes, highs and lows (closes in place of an absent one).
error::Result<registry::Signals> lin_reg_slope_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config);
json::Json lin_reg_slope_strategy_defaults();
std::string_view lin_reg_slope_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::lin_reg_slope
