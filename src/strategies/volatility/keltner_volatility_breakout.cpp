#include "strategies/volatility/keltner_volatility_breakout.h"

#include "indicators/volatility/keltner_channel.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volatility::keltner_volatility_breakout {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::keltner_channel;

struct KeltnerVolatilityBreakout {
    using Config = types::configs::KeltnerVolatilityBreakoutConfig;
    static constexpr std::string_view config_description = "Keltner Volatility Breakout Strategy configuration";
    static Config defaults() { return {.period = 20}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> keltner_volatility_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                              std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<KeltnerVolatilityBreakout>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;

    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100,
                                           "Keltner Volatility Breakout period must be between 2 and 100"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    const indicators_core::View highs = contract::series_or_closes(input.highs, input);
    const indicators_core::View lows = contract::series_or_closes(input.lows, input);

    auto channel = ind::kc(highs, lows, closes, period);
    if (!channel) return std::unexpected(error::StrategyError(channel.error()));

    return utils::bar_rules::signals_from(closes.size(), period, [&](std::size_t i) {
        return closes[i] > channel->upper[i] ? -1 : (closes[i] < channel->lower[i] ? 1 : 0);
    });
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
    .description = "Generates sell signals when close exceeds upper channel and buy signals when close falls below "
                   "lower channel",
    .run = keltner_volatility_breakout_strategy_wrapped,
    .defaults = keltner_volatility_breakout_strategy_defaults,
    .params_schema = keltner_volatility_breakout_strategy_params_schema,
};

}  // namespace strategies_core::volatility::keltner_volatility_breakout
