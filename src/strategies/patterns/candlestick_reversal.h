/*
 * Declares the candlestick strategy's config record, its three entry points and its descriptor.
 * The record holds the pattern name and five optional numbers, and json_table maps each to a
 * camelCase JSON key, so bodyRatio in JSON fills body_ratio.
 */
#pragma once
// Candlestick reversal: one named candlestick pattern, its bullish marks bought and its bearish
// marks sold on the bar that completes it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct CandlestickConfig {
    // Must name an entry of the pattern table, or the run fails with a config error.
    std::optional<std::string> pattern;  // hammer
    std::optional<double> body_ratio;
    std::optional<double> shadow_multiplier;
    // Unsigned, and the only integer among the numeric fields.
    std::optional<std::uint32_t> trend_bars;
    std::optional<double> min_body_ratio;
    std::optional<double> shadow_tolerance;

    // These keys are the names that the JSON input and the strategy's bounds use, not the member
    // names.
    static constexpr auto json_table() {
        return json::table<CandlestickConfig>("CandlestickConfig",
                                              {{"pattern", &CandlestickConfig::pattern},
                                               {"bodyRatio", &CandlestickConfig::body_ratio},
                                               {"shadowMultiplier", &CandlestickConfig::shadow_multiplier},
                                               {"trendBars", &CandlestickConfig::trend_bars},
                                               {"minBodyRatio", &CandlestickConfig::min_body_ratio},
                                               {"shadowTolerance", &CandlestickConfig::shadow_tolerance}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::candlestick_reversal {

// Returns a config error for an unknown pattern name.
error::Result<registry::Signals> candlestick_reversal_strategy_wrapped(const registry::StrategyInput& input,
                                                                       std::optional<json::Json> config);
json::Json candlestick_reversal_strategy_defaults();
std::string_view candlestick_reversal_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::candlestick_reversal
