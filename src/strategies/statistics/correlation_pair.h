#pragma once
// Correlation pair trading: the rolling correlation of the closes with a second series
// ("secondCloses" of the configuration); a buy where it crosses up through the entry level, a
// sell where it crosses down through the exit level.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct CorrelationPairConfig {
    std::optional<std::uint32_t> period;              // correlation window; default 20
    std::optional<double> entryThreshold;             // buy level; default 0.7
    std::optional<double> exitThreshold;              // sell level; default 0.3
    std::optional<std::string> spreadMethod;          // published only; default "ratio"
    std::optional<std::vector<double>> secondCloses;  // the second instrument's closes; default none
    static constexpr auto json_table() {
        using R = CorrelationPairConfig;
        return json::table<R>("CorrelationPairConfig", {{"period", &R::period},
                                                        {"entryThreshold", &R::entryThreshold},
                                                        {"exitThreshold", &R::exitThreshold},
                                                        {"spreadMethod", &R::spreadMethod},
                                                        {"secondCloses", &R::secondCloses}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::statistics::correlation_pair {

// Checks its values only on a supplied configuration; the second series must be as long as the
// closes, and there must be more bars than the period. Bars 0 to period - 1 hold 0. The
// correlation is read as the indicator gives it, its 0.0 for a window in which either series is
// flat included.
error::Result<registry::Signals> correlation_pair_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config);
json::Json correlation_pair_strategy_defaults();
std::string_view correlation_pair_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::statistics::correlation_pair
