/*
 * Computes Donchian channel signals on the closes for the breakout and, through run_channel with
 * breakout off, for the reversion. run_channel reads the record through the DonchianTurtle traits
 * and checks the period only for a caller's configuration. It builds the channel once with dc and
 * then picks one of two per-bar rules. The breakout compares each close with the previous bar's
 * channel, while the reversion looks for crosses through the current bar's channel.
 */
#include "strategies/volatility/donchian_breakout.h"

#include <string>

#include "indicators/volatility/donchian_channel.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volatility::donchian_breakout {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::donchian_channel;
using utils::bar_rules::buy_else_sell;
using utils::signals::crosses_above;
using utils::signals::crosses_below;

struct DonchianTurtle {
    using Config = types::configs::DonchianTurtleConfig;
    static constexpr std::string_view config_description = "Donchian Turtle Strategy configuration";
    static Config defaults() { return {.period = 20}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> run_channel(const registry::StrategyInput& input, std::optional<json::Json> config,
                                             std::string_view name, bool breakout) {
    // Read before the move, so the defaults skip the range check.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<DonchianTurtle>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;

    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, std::string(name) + " period must be between 2 and 100"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;

    auto channel = ind::dc(closes, period);
    if (!channel) return std::unexpected(error::StrategyError(channel.error()));

    if (breakout)
        return utils::bar_rules::signals_from(closes.size(), std::size_t{period} + 1, [&](std::size_t i) {
            // Both comparisons are strict, so a close equal to the previous extreme, or a NaN,
            // passes neither test.
            return buy_else_sell(closes[i] > channel->upper[i - 1], closes[i] < channel->lower[i - 1]);
        });
    // The reversion reads the channel at bar i itself, so it starts one bar earlier than the
    // breakout.
    return utils::bar_rules::signals_from(closes.size(), period, [&](std::size_t i) {
        return buy_else_sell(crosses_above(closes, channel->lower, i), crosses_below(closes, channel->upper, i));
    });
}

error::Result<registry::Signals> donchian_breakout_strategy_wrapped(const registry::StrategyInput& input,
                                                                    std::optional<json::Json> config) {
    return run_channel(input, std::move(config), "Donchian Breakout", true);
}

json::Json donchian_breakout_strategy_defaults() { return contract::defaults_record<DonchianTurtle>(); }

std::string_view donchian_breakout_strategy_params_schema() { return contract::params_schema<DonchianTurtle>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "donchian_breakout",
    .name = "Donchian Breakout Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "True Turtle Trading strategy: generates buy signals when price crosses over upper channel and "
        "sell signals when price crosses under lower channel",
    .run = donchian_breakout_strategy_wrapped,
    .defaults = donchian_breakout_strategy_defaults,
    .params_schema = donchian_breakout_strategy_params_schema,
};

}  // namespace strategies_core::volatility::donchian_breakout
