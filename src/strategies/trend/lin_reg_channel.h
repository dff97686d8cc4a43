#pragma once
// Linear regression channel: a buy where the close crosses above the rolling least-squares
// line of the closes, a sell where it crosses below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct LinRegChannelConfig {
    std::optional<std::uint32_t> period;  // regression window; default 20
    std::optional<double> offset;         // bar offset of the reported line value; default 0.0
    static constexpr auto json_table() {
        return json::table<LinRegChannelConfig>("LinRegChannelConfig", {{"period", &LinRegChannelConfig::period},
                                                                        {"offset", &LinRegChannelConfig::offset}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::lin_reg_channel {

// Reads closes only. The offset is cut to a whole bar count, saturating at 0 and 4294967295.
error::Result<registry::Signals> lin_reg_channel_strategy_wrapped(const registry::StrategyInput& input,
                                                                  std::optional<json::Json> config);
json::Json lin_reg_channel_strategy_defaults();
std::string_view lin_reg_channel_strategy_params_schema();

// The bar count of a float offset: below 0 (and NaN) 0, the fraction cut toward zero, above
// 4294967295 that maximum.
std::uint32_t offset_bars(double offset);

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::lin_reg_channel
