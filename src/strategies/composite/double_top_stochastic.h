#pragma once
// Double top/bottom + stochastic reversal: a confirmed double bottom buys when %K stands above
// %D, a confirmed double top sells when %K stands below %D.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct DoubleTopStochasticConfig {
    std::optional<std::uint32_t> minDistance;  // default 10
    std::optional<double> tolerance;           // default 0.03
    std::optional<std::uint32_t> kPeriod;      // default 14
    std::optional<std::uint32_t> dPeriod;      // default 3
    std::optional<double> oversold;            // default 20.0; published, not read by the rule
    std::optional<double> overbought;          // default 80.0; published, not read by the rule
    static constexpr auto json_table() {
        using C = DoubleTopStochasticConfig;
        return json::table<C>("DoubleTopStochasticConfig", {{"minDistance", &C::minDistance},
                                                            {"tolerance", &C::tolerance},
                                                            {"kPeriod", &C::kPeriod},
                                                            {"dPeriod", &C::dPeriod},
                                                            {"oversold", &C::oversold},
                                                            {"overbought", &C::overbought}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::composite::double_top_stochastic {

// Highs and lows default to the closes; of another length they fail as the detectors'
// length mismatch. No minimum length.
error::Result<registry::Signals> double_top_stochastic_strategy_wrapped(const registry::StrategyInput& input,
                                                                        std::optional<json::Json> config);
json::Json double_top_stochastic_strategy_defaults();
std::string_view double_top_stochastic_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::composite::double_top_stochastic
