#pragma once
// Cointegration pair trading: the z-score of the spread left by regressing the closes on a
// second series ("secondCloses" of the configuration); a buy where it crosses down through
// -entryThreshold, a sell where it crosses up through +entryThreshold.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct CointegrationConfig {
    std::optional<std::uint32_t> period;              // window of the spread's z-score; default 20
    std::optional<std::uint32_t> betaPeriod;          // regression window of the hedge ratio; default 60
    std::optional<double> entryThreshold;             // z-score level, + and -; default 2.0
    std::optional<std::vector<double>> secondCloses;  // the second instrument's closes; default none
    static constexpr auto json_table() {
        using R = CointegrationConfig;
        return json::table<R>("CointegrationConfig", {{"period", &R::period},
                                                      {"betaPeriod", &R::betaPeriod},
                                                      {"entryThreshold", &R::entryThreshold},
                                                      {"secondCloses", &R::secondCloses}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::statistics::cointegration {

// Checks its values only on a supplied configuration; the second series must be as long as the
// closes, and there must be at least max(period, betaPeriod) bars. Bars before that hold 0.
error::Result<registry::Signals> cointegration_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config);
json::Json cointegration_strategy_defaults();
std::string_view cointegration_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::statistics::cointegration
