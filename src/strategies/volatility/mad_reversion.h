#pragma once
// Deviation reversion: a band of a multiple of the moving population standard deviation
// around the moving mean of the closes; a buy on every bar whose close lies below the band, a
// sell on every bar whose close lies above it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct MadReversionConfig {
    std::optional<std::uint32_t> period;        // window of the mean and deviation; default 20
    std::optional<double> deviationMultiplier;  // band width in deviations; default 2.0
    static constexpr auto json_table() {
        using R = MadReversionConfig;
        return json::table<R>("MadReversionConfig",
                              {{"period", &R::period}, {"deviationMultiplier", &R::deviationMultiplier}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::mad_reversion {

// Checks its values only on a supplied configuration; the deviation refuses non-finite
// closes. Bars 0 to period - 1 hold 0, and so does a bar whose window repeats one close (the
// close is then its window's exact mean).
error::Result<registry::Signals> mad_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                std::optional<json::Json> config);
json::Json mad_reversion_strategy_defaults();
std::string_view mad_reversion_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::mad_reversion
