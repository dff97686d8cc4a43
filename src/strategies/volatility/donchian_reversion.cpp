/*
 * Registers the Donchian reversion strategy as a thin wrapper over the breakout's run_channel with
 * breakout off. It therefore shares the record, the period check of 2 to 100 and the channel
 * build.
 */
#include "strategies/volatility/donchian_reversion.h"

#include "strategies/volatility/donchian_breakout.h"

namespace strategies_core::volatility::donchian_reversion {

// With breakout off, run_channel tests crosses against the current bar's channel from bar period,
// not against the previous bar's channel from period + 1.
error::Result<registry::Signals> donchian_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    return donchian_breakout::run_channel(input, std::move(config), "Donchian Reversion", false);
}

// The record, its reader, its defaults and its schema text are shared with the breakout.
json::Json donchian_reversion_strategy_defaults() { return donchian_breakout::donchian_breakout_strategy_defaults(); }

// Returns the breakout's schema text, so both strategies accept the same field.
std::string_view donchian_reversion_strategy_params_schema() {
    return donchian_breakout::donchian_breakout_strategy_params_schema();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "donchian_reversion",
    .name = "Donchian Mean Reversion Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Counter-trend strategy: generates buy signals when price crosses over lower channel and sell "
        "signals when price crosses under upper channel",
    .run = donchian_reversion_strategy_wrapped,
    .defaults = donchian_reversion_strategy_defaults,
    .params_schema = donchian_reversion_strategy_params_schema,
};

}  // namespace strategies_core::volatility::donchian_reversion
