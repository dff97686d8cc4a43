#pragma once
// ADX trend: a buy or sell when the average directional index rises through its threshold,
// the side taken from +DI against -DI, and a sell when it falls back below the threshold.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct ADXConfig {
    std::optional<std::uint32_t> period;   // smoothing period of the indicator; 14
    std::optional<double> trendThreshold;  // ADX level that marks a trend; 25.0

    static constexpr auto json_table() {
        return json::table<ADXConfig>("ADXConfig",
                                      {{"period", &ADXConfig::period}, {"trendThreshold", &ADXConfig::trendThreshold}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::adx {

error::Result<registry::Signals> adx_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config);
json::Json adx_strategy_defaults();
std::string_view adx_strategy_params_schema();

// The run of the ADX and DMI strategies once their configuration is read and checked: needs
// 3 * period highs (InsufficientData(too_short)); the indicator checks the other lengths. From
// bar 3 * period, the ADX rising through `threshold` signals the side of +DI against -DI (0 when
// they are equal); with `sell_on_fall`, its falling through the threshold sells.
error::Result<registry::Signals> directional_signals(std::span<const double> highs, std::span<const double> lows,
                                                     std::span<const double> closes, std::uint32_t period,
                                                     double threshold, std::string_view too_short, bool sell_on_fall);

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::adx
