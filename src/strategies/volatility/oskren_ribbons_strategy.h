#pragma once
// Oskren ribbons: the held direction follows the close against the ribbons' midline (long
// above, short below, by a forgiveness share of the S1-R1 width), with a signal on each flip;
// flips too close together start a pause of `cooldownBars` evaluated bars.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct OskrenRibbonsStrategyConfig {
    std::optional<std::uint32_t> period;               // midline EMA period; default 20
    std::optional<std::uint32_t> atrPeriod;            // ATR period; default 14
    std::optional<double> s1Mult;                      // S1/R1 multiplier; default 1.5
    std::optional<double> s2Mult;                      // S2/R2 multiplier; default 2.5
    std::optional<double> s3Mult;                      // S3/R3 multiplier; default 3.5
    std::optional<double> midlineForgivenessPct;       // % of the S1-R1 width; default 0
    std::optional<std::uint32_t> maxConsecutiveFlips;  // flips before a cooldown; default 3
    std::optional<std::uint32_t> cooldownBars;         // bars paused after that; default 5
    std::optional<bool> exitFlatOnCooldown;            // drop the direction in a pause; true
    static constexpr auto json_table() {
        using R = OskrenRibbonsStrategyConfig;
        return json::table<R>("OskrenRibbonsStrategyConfig", {{"period", &R::period},
                                                              {"atrPeriod", &R::atrPeriod},
                                                              {"s1Mult", &R::s1Mult},
                                                              {"s2Mult", &R::s2Mult},
                                                              {"s3Mult", &R::s3Mult},
                                                              {"midlineForgivenessPct", &R::midlineForgivenessPct},
                                                              {"maxConsecutiveFlips", &R::maxConsecutiveFlips},
                                                              {"cooldownBars", &R::cooldownBars},
                                                              {"exitFlatOnCooldown", &R::exitFlatOnCooldown}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::oskren_ribbons_strategy {

// Checks the periods only on a supplied configuration, the multipliers and the forgiveness
// always. Reads highs, lows (closes in place of an absent one) and closes; bars where the
// ribbons are NaN hold 0 and change nothing.
error::Result<registry::Signals> oskren_ribbons_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config);
json::Json oskren_ribbons_strategy_defaults();
std::string_view oskren_ribbons_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::oskren_ribbons_strategy
