/*
 * Builds Keltner channel signals from highs, lows and closes for three strategies. The breakout
 * and the reversion go through run_channel, and the volatility breakout calls channel_signals
 * directly with the outside rule. run_channel reads the record through the KeltnerChannel traits
 * and hands the period on. channel_signals range-checks it only for a caller's configuration,
 * builds the channel once with kc and evaluates each bar from period on. The breakout and
 * reversion rules look for crosses, while the outside rule looks at where the close sits on the
 * bar itself.
 */
#include "strategies/volatility/keltner_channel_breakout.h"

#include <string>

#include "indicators/volatility/keltner_channel.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volatility::keltner_channel_breakout {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::keltner_channel;
using utils::bar_rules::buy_else_sell;
using utils::signals::crosses_above;
using utils::signals::crosses_below;

struct KeltnerChannel {
    using Config = types::configs::KeltnerChannelConfig;
    static constexpr std::string_view config_description = "Keltner Channel Strategy configuration";
    static Config defaults() { return {.period = 20}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> channel_signals(const registry::StrategyInput& input, bool supplied,
                                                 std::uint32_t period, std::string_view name, ChannelRule rule) {
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, std::string(name) + " period must be between 2 and 100"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    // Highs and lows each fall back to the closes separately, so the channel can be built from
    // closes alone.
    const indicators_core::View highs = contract::series_or_closes(input.highs, input);
    const indicators_core::View lows = contract::series_or_closes(input.lows, input);

    auto channel = ind::kc(highs, lows, closes, period);
    if (!channel) return std::unexpected(error::StrategyError(channel.error()));

    // The outside rule returns the signal directly. With upper 105 and lower 95, a close of 107
    // gives -1, a close of 93 gives 1, and a close of 100, 105 or NaN gives 0.
    if (rule == ChannelRule::outside)
        return utils::bar_rules::signals_from(closes.size(), period, [&](std::size_t i) {
            return closes[i] > channel->upper[i] ? -1 : (closes[i] < channel->lower[i] ? 1 : 0);
        });

    // Any rule other than outside reaches here, and only breakout makes the upper channel the buy
    // level.
    const bool breakout = rule == ChannelRule::breakout;
    const auto& buy_level = breakout ? channel->upper : channel->lower;
    const auto& sell_level = breakout ? channel->lower : channel->upper;

    return utils::bar_rules::signals_from(closes.size(), period, [&](std::size_t i) {
        return buy_else_sell(crosses_above(closes, buy_level, i), crosses_below(closes, sell_level, i));
    });
}

error::Result<registry::Signals> run_channel(const registry::StrategyInput& input, std::optional<json::Json> config,
                                             bool breakout) {
    // Read before the move, so only a caller's configuration is range-checked downstream.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<KeltnerChannel>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    // The range text is headed Keltner Channel for both the breakout and the reversion.
    return channel_signals(input, supplied, *cfg->period, "Keltner Channel",
                           breakout ? ChannelRule::breakout : ChannelRule::reversion);
}

error::Result<registry::Signals> keltner_channel_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                           std::optional<json::Json> config) {
    return run_channel(input, std::move(config), true);
}

json::Json keltner_channel_breakout_strategy_defaults() { return contract::defaults_record<KeltnerChannel>(); }

std::string_view keltner_channel_breakout_strategy_params_schema() { return contract::params_schema<KeltnerChannel>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "keltner_channel_breakout",
    .name = "Keltner Channel Breakout Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when price crosses over upper Keltner channel and sell signals when price "
        "crosses under lower channel",
    .run = keltner_channel_breakout_strategy_wrapped,
    .defaults = keltner_channel_breakout_strategy_defaults,
    .params_schema = keltner_channel_breakout_strategy_params_schema,
};

}  // namespace strategies_core::volatility::keltner_channel_breakout
