#pragma once
// Keltner breakout: a buy where the close crosses up through the upper channel, a sell where it
// crosses down through the lower channel.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// Shared by the Keltner channel breakout and reversion strategies.
struct KeltnerChannelConfig {
    std::optional<std::uint32_t> period;  // window of the channel; default 20
    static constexpr auto json_table() {
        return json::table<KeltnerChannelConfig>("KeltnerChannelConfig", {{"period", &KeltnerChannelConfig::period}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::volatility::keltner_channel_breakout {

// Reads highs, lows (closes in place of an absent one) and closes; the range check is made only
// on a supplied configuration. Bars 0 to period - 1 hold 0.
error::Result<registry::Signals> keltner_channel_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                           std::optional<json::Json> config);
json::Json keltner_channel_breakout_strategy_defaults();
std::string_view keltner_channel_breakout_strategy_params_schema();

// The run of both Keltner channel strategies: `breakout` buys a cross up through the upper
// channel and sells one down through the lower channel; otherwise a cross up through the lower
// channel buys and one down through the upper channel sells.
error::Result<registry::Signals> run_channel(const registry::StrategyInput& input, std::optional<json::Json> config,
                                             bool breakout);

// How a Keltner strategy reads the close against the channel.
enum class ChannelRule {
    breakout,   // a cross up through the upper channel buys, one down through the lower sells
    reversion,  // a cross up through the lower channel buys, one down through the upper sells
    outside,    // a close above its upper channel sells, one below its lower channel buys
};

// The run of the Keltner strategies once their record is read: only a `supplied` configuration
// has its period checked (2 to 100; `name` heads the text). Bars 0 to period - 1 hold 0.
error::Result<registry::Signals> channel_signals(const registry::StrategyInput& input, bool supplied,
                                                 std::uint32_t period, std::string_view name, ChannelRule rule);

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::volatility::keltner_channel_breakout
