#pragma once
// Bump-and-run reversal: a sell when the close falls back through the extended line of a rising
// lead-in after a bump away from it, a buy in the mirror case.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct BumpAndRunConfig {
    std::optional<std::uint32_t> leadInBars;  // bars of the lead-in line; default 20
    std::optional<double> minSlope;           // normalised lead-in slope needed; default 0.001
    std::optional<double> bumpThreshold;      // bump height needed, as a fraction of the lead-in mean; default 0.03
    std::optional<std::uint32_t> lookback;    // bars of the span before the current one; default 80
    static constexpr auto json_table() {
        using R = BumpAndRunConfig;
        return json::table<R>("BumpAndRunConfig", {{"leadInBars", &R::leadInBars},
                                                   {"minSlope", &R::minSlope},
                                                   {"bumpThreshold", &R::bumpThreshold},
                                                   {"lookback", &R::lookback}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::bump_and_run {

// Reads opens, highs, lows and closes (closes in place of an absent one).
error::Result<registry::Signals> bump_and_run_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config);
json::Json bump_and_run_strategy_defaults();
std::string_view bump_and_run_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::bump_and_run
