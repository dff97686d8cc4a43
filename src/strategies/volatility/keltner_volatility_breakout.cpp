/*
 * Registers the Keltner volatility breakout, which reads its own record through the
 * KeltnerVolatilityBreakout traits. It then reuses channel_signals with the outside rule, so each
 * bar is judged by where its close sits against that bar's channel rather than by a cross.
 */
#include "strategies/volatility/keltner_volatility_breakout.h"

#include "strategies/utils/contract.h"
#include "strategies/volatility/keltner_channel_breakout.h"

namespace strategies_core::volatility::keltner_volatility_breakout {
namespace {

namespace contract = utils::contract;

// These traits match KeltnerChannel's defaults and bounds but name a separate record and
// description, so this strategy's schema is its own.
struct KeltnerVolatilityBreakout {
    using Config = types::configs::KeltnerVolatilityBreakoutConfig;
    static constexpr std::string_view config_description = "Keltner Volatility Breakout Strategy configuration";
    static Config defaults() { return {.period = 20}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> keltner_volatility_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                              std::optional<json::Json> config) {
    // Taken before the move, since channel_signals range-checks the period (2 to 100) only when
    // this is true.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<KeltnerVolatilityBreakout>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // A close above the upper channel gives -1 and one below the lower channel gives 1, the
    // reverse of the breakout's direction.
    return keltner_channel_breakout::channel_signals(input, supplied, *cfg->period, "Keltner Volatility Breakout",
                                                     keltner_channel_breakout::ChannelRule::outside);
}

json::Json keltner_volatility_breakout_strategy_defaults() {
    return contract::defaults_record<KeltnerVolatilityBreakout>();
}

std::string_view keltner_volatility_breakout_strategy_params_schema() {
    return contract::params_schema<KeltnerVolatilityBreakout>();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "keltner_volatility_breakout",
    .name = "Keltner Volatility Breakout Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates sell signals when close exceeds upper channel and buy signals when close falls below "
        "lower channel",
    .run = keltner_volatility_breakout_strategy_wrapped,
    .defaults = keltner_volatility_breakout_strategy_defaults,
    .params_schema = keltner_volatility_breakout_strategy_params_schema,
};

}  // namespace strategies_core::volatility::keltner_volatility_breakout
