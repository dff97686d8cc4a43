/*
 * Registers the Keltner channel reversion strategy on the breakout's run_channel with breakout
 * off, which maps to the reversion rule of channel_signals.
 */
#include "strategies/volatility/keltner_channel_reversion.h"

#include "strategies/volatility/keltner_channel_breakout.h"

namespace strategies_core::volatility::keltner_channel_reversion {

// Shares the breakout's reader, its range text headed Keltner Channel and its period check of 2 to
// 100. Highs and lows fall back to the closes here as they do there.
error::Result<registry::Signals> keltner_channel_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                            std::optional<json::Json> config) {
    return keltner_channel_breakout::run_channel(input, std::move(config), false);
}

// The record, its reader, its defaults and its schema text are shared with the breakout.
json::Json keltner_channel_reversion_strategy_defaults() {
    return keltner_channel_breakout::keltner_channel_breakout_strategy_defaults();
}

// Both descriptors hand out the same schema text and defaults, so a field added to the record
// reaches both strategies.
std::string_view keltner_channel_reversion_strategy_params_schema() {
    return keltner_channel_breakout::keltner_channel_breakout_strategy_params_schema();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "keltner_channel_reversion",
    .name = "Keltner Channel Mean Reversion Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when price crosses over lower Keltner channel and sell signals when price "
        "crosses under upper channel",
    .run = keltner_channel_reversion_strategy_wrapped,
    .defaults = keltner_channel_reversion_strategy_defaults,
    .params_schema = keltner_channel_reversion_strategy_params_schema,
};

}  // namespace strategies_core::volatility::keltner_channel_reversion
