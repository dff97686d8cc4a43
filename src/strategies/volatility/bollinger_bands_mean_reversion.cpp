/*
 * Registers the Bollinger mean reversion strategy on top of the breakout's run_bands, passing
 * breakout off so a cross up through the lower band buys and one down through the upper band
 * sells.
 */
#include "strategies/volatility/bollinger_bands_mean_reversion.h"

#include "strategies/volatility/bollinger_bands_breakout.h"

namespace strategies_core::volatility::bollinger_bands_mean_reversion {

// Only the name text and the flag differ from the breakout, so its range checks (period 2 to 100,
// std_dev 0.1 to 5.0) and its first period bars of 0 apply here unchanged.
error::Result<registry::Signals> bollinger_bands_mean_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                                 std::optional<json::Json> config) {
    return bollinger_bands_breakout::run_bands(input, std::move(config), "Bollinger Bands Mean Reversion", false);
}

// The record, its reader, its defaults and its schema text are shared with the breakout.
json::Json bollinger_bands_mean_reversion_strategy_defaults() {
    return bollinger_bands_breakout::bollinger_bands_breakout_strategy_defaults();
}

std::string_view bollinger_bands_mean_reversion_strategy_params_schema() {
    return bollinger_bands_breakout::bollinger_bands_breakout_strategy_params_schema();
}

// Its id differs from the breakout's, while both descriptors point at the same defaults and
// schema.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "bollinger_bands_mean_reversion",
    .name = "Bollinger Bands Mean Reversion Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when price falls below lower band and sell signals when price rises above "
        "upper band",
    .run = bollinger_bands_mean_reversion_strategy_wrapped,
    .defaults = bollinger_bands_mean_reversion_strategy_defaults,
    .params_schema = bollinger_bands_mean_reversion_strategy_params_schema,
};

}  // namespace strategies_core::volatility::bollinger_bands_mean_reversion
