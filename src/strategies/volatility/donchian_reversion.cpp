#include "strategies/volatility/donchian_reversion.h"

#include "indicators/volatility/donchian_channel.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::volatility::donchian_reversion {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::donchian_channel;
using utils::signals::crosses_above;
using utils::signals::crosses_below;
using utils::bar_rules::buy_else_sell;

struct DonchianTurtle {
    using Config = types::configs::DonchianTurtleConfig;
    static constexpr std::string_view config_description = "Donchian Turtle Strategy configuration";
    static Config defaults() { return {.period = 20}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> donchian_reversion_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<DonchianTurtle>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;

    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "Donchian Reversion period must be between 2 and 100"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;

    auto channel = ind::dc(closes, period);
    if (!channel) return std::unexpected(error::StrategyError(channel.error()));

    return utils::bar_rules::signals_from(closes.size(), period, [&](std::size_t i) {
        return buy_else_sell(crosses_above(closes, channel->lower, i), crosses_below(closes, channel->upper, i));
    });
}

json::Json donchian_reversion_strategy_defaults() { return contract::defaults_record<DonchianTurtle>(); }

// The record and its reader are shared; so is the one schema text.
std::string_view donchian_reversion_strategy_params_schema() {
    return donchian_breakout::donchian_breakout_strategy_params_schema();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "donchian_reversion",
    .name = "Donchian Mean Reversion Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Counter-trend strategy: generates buy signals when price crosses over lower channel and sell "
                   "signals when price crosses under upper channel",
    .run = donchian_reversion_strategy_wrapped,
    .defaults = donchian_reversion_strategy_defaults,
    .params_schema = donchian_reversion_strategy_params_schema,
};

}  // namespace strategies_core::volatility::donchian_reversion
