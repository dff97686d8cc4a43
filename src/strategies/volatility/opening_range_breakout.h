#pragma once
// Opening range breakout: -1 on every bar whose last `lookback` bars lie within a narrow range
// (highest high less lowest low at most thresholdPct of the close), 1 on every other bar.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct OpeningRangeBreakoutConfig {
    std::optional<std::uint32_t> lookback;  // bars of the range window; default 10
    std::optional<double> thresholdPct;     // widest range, fraction of the close; 0.02
    static constexpr auto json_table() {
        using R = OpeningRangeBreakoutConfig;
        return json::table<R>("OpeningRangeBreakoutConfig",
                              {{"lookback", &R::lookback}, {"thresholdPct", &R::thresholdPct}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::opening_range_breakout {

// Checks its values only on a supplied configuration; a supplied highs or lows of another
// length than the closes is refused. Every bar holds 1 or -1; bars 0 to lookback - 1 hold 1.
error::Result<registry::Signals> opening_range_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                         std::optional<json::Json> config);
json::Json opening_range_breakout_strategy_defaults();
std::string_view opening_range_breakout_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::opening_range_breakout
