#pragma once
// Pairs trading on one series: a flat, long or short position driven by the z-score of the
// closes; it goes long below -entry, short above +entry, and leaves a position when the
// z-score comes back inside the exit level. A signal marks a change of position.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct PairsTradingConfig {
    std::optional<std::uint32_t> period;   // window of the z-score and warm-up; default 100
    std::optional<double> entryThreshold;  // entry level, + and -; default 2.0
    std::optional<double> exitThreshold;   // exit level, + and -; default 0.5
    static constexpr auto json_table() {
        using R = PairsTradingConfig;
        return json::table<R>(
            "PairsTradingConfig",
            {{"period", &R::period}, {"entryThreshold", &R::entryThreshold}, {"exitThreshold", &R::exitThreshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::pairs_trading {

// Checks its values only on a supplied configuration; the z-score refuses fewer closes than
// the period and non-finite closes. Bars 0 to period - 1 hold 0. The z-score is read as the
// indicator gives it: its 0.0 for a window of equal closes closes a long or a short position.
error::Result<registry::Signals> pairs_trading_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config);
json::Json pairs_trading_strategy_defaults();
std::string_view pairs_trading_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::pairs_trading
