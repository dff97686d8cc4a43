#pragma once
// Correlation mean reversion: the rolling correlation of the closes with a second series
// ("secondCloses" of the configuration); a buy on every bar where it lies below the reversion
// level, a sell on every bar where it lies above 1.5 times that level.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct CorrelationReversionConfig {
    std::optional<std::uint32_t> period;              // correlation window; default 20
    std::optional<double> reversionThreshold;         // buy level; sell at 1.5x; default 0.2
    std::optional<std::uint32_t> holdingPeriod;       // published only; default 5
    std::optional<std::vector<double>> secondCloses;  // the second instrument's closes; default none
    static constexpr auto json_table() {
        using R = CorrelationReversionConfig;
        return json::table<R>("CorrelationReversionConfig", {{"period", &R::period},
                                                             {"reversionThreshold", &R::reversionThreshold},
                                                             {"holdingPeriod", &R::holdingPeriod},
                                                             {"secondCloses", &R::secondCloses}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::statistics::correlation_reversion {

// Checks a supplied period, and the reversion level always; the second series must be as long
// as the closes, and there must be more bars than the period. Bars 0 to period - 1 hold 0, and
// so does every window in which either series is flat (no correlation there).
error::Result<registry::Signals> correlation_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                        std::optional<json::Json> config);
json::Json correlation_reversion_strategy_defaults();
std::string_view correlation_reversion_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::statistics::correlation_reversion
