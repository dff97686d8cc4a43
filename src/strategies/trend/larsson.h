#pragma once
// Larsson: a buy on every bar whose Larsson state is P2, a sell on every bar in state P3, with
// an optional filter that silences bars in a narrow recent range and an offset that makes a bar
// read a neighbouring bar's state.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct LarssonConfig {
    std::optional<std::int32_t> useConsolidatingFilter;  // on when absent or above 0; default 1
    std::optional<std::int32_t> consolidatingLookback;   // bars of the consolidation window; default 10
    std::optional<double> consolidatingThresholdPct;     // widest range, as a fraction of the close; default 0.02
    std::optional<std::int32_t> signalOffset;            // bars from the evaluated bar to the bar read; default 0
    static constexpr auto json_table() {
        using R = LarssonConfig;
        return json::table<R>("LarssonConfig", {{"useConsolidatingFilter", &R::useConsolidatingFilter},
                                                {"consolidatingLookback", &R::consolidatingLookback},
                                                {"consolidatingThresholdPct", &R::consolidatingThresholdPct},
                                                {"signalOffset", &R::signalOffset}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::larsson {

// Reads highs, lows and closes (closes in place of an absent one); a supplied highs or lows of
// another length than the closes is refused. Bars 0 to 29 hold 0.
error::Result<registry::Signals> larsson_strategy_wrapped(const registry::StrategyInput& input,
                                                          std::optional<json::Json> config);
json::Json larsson_strategy_defaults();
std::string_view larsson_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::larsson
