#include "strategies/volatility/keltner_channel_reversion.h"

#include "indicators/volatility/keltner_channel.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volatility::keltner_channel_reversion {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::keltner_channel;
using utils::signals::crosses_above;
using utils::signals::crosses_below;
using utils::bar_rules::buy_else_sell;

struct KeltnerChannel {
    using Config = types::configs::KeltnerChannelConfig;
    static constexpr std::string_view config_description = "Keltner Channel Strategy configuration";
    static Config defaults() { return {.period = 20}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> keltner_channel_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                            std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<KeltnerChannel>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;

    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "Keltner Channel period must be between 2 and 100"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    const indicators_core::View highs = contract::series_or_closes(input.highs, input);
    const indicators_core::View lows = contract::series_or_closes(input.lows, input);

    auto channel = ind::kc(highs, lows, closes, period);
    if (!channel) return std::unexpected(error::StrategyError(channel.error()));

    return utils::bar_rules::signals_from(closes.size(), period, [&](std::size_t i) {
        return buy_else_sell(crosses_above(closes, channel->lower, i), crosses_below(closes, channel->upper, i));
    });
}

json::Json keltner_channel_reversion_strategy_defaults() { return contract::defaults_record<KeltnerChannel>(); }

// The record and its reader are shared; so is the one schema text.
std::string_view keltner_channel_reversion_strategy_params_schema() {
    return keltner_channel_breakout::keltner_channel_breakout_strategy_params_schema();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "keltner_channel_reversion",
    .name = "Keltner Channel Mean Reversion Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when price crosses over lower Keltner channel and sell signals when price "
                   "crosses under upper channel",
    .run = keltner_channel_reversion_strategy_wrapped,
    .defaults = keltner_channel_reversion_strategy_defaults,
    .params_schema = keltner_channel_reversion_strategy_params_schema,
};

}  // namespace strategies_core::volatility::keltner_channel_reversion
