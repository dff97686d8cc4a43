/*
 * Turns opens, highs, lows and closes into one buy, sell or no-signal value per bar by computing
 * the balance of power and passing it to the shared level-crossing rule at zero. A missing open,
 * high or low series is replaced by the closes. The configuration is read only so that a malformed
 * one fails; none of its values reaches the indicator. Failures come in a fixed order:
 * configuration first, then an empty bar count, then whatever the indicator refuses.
 */
#include "strategies/trend/balance_of_power.h"

#include "indicators/trend/balance_of_power.h"
#include "strategies/trend/signal_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::balance_of_power {
namespace {

namespace contract = utils::contract;

// Strategy traits used by the contract helpers: the config type, its description and its defaults.
// Unlike the other trend strategies here, it has no bounds table.
struct BalanceOfPower {
    using Config = types::configs::BalanceOfPowerConfig;
    static constexpr std::string_view config_description = "Balance of Power Strategy configuration";
    static Config defaults() { return {.period = 14}; }
};

}  // namespace

error::Result<registry::Signals> balance_of_power_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config) {
    // The parsed value is dropped as soon as it has read without error.
    if (auto read = contract::read_config<BalanceOfPower>(std::move(config)); !read)
        return std::unexpected(read.error());
    const auto opens = contract::series_or_closes(input.opens, input);
    const std::size_t n = opens.size();
    if (auto failure = contract::check_not_empty(n)) return std::unexpected(*failure);

    // The indicator refuses highs, lows or closes of another length than the opens, so a
    // successful run has one value per close.
    auto bop = indicators_core::trend::balance_of_power::balance_of_power(
        opens, contract::series_or_closes(input.highs, input), contract::series_or_closes(input.lows, input),
        input.closes);
    // The indicator's error is wrapped into a StrategyError so that every failure from this runner
    // has the same type.
    if (!bop) return std::unexpected(error::StrategyError(std::move(bop.error())));

    // Zero is the only level tested, and n sets the signal count, one per bar.
    return rules::level_crossing_signals(*bop, 0.0, n, 0);
}

json::Json balance_of_power_strategy_defaults() { return contract::defaults_record<BalanceOfPower>(); }

std::string_view balance_of_power_strategy_params_schema() { return contract::params_schema<BalanceOfPower>(); }

// constinit forces constant initialization, so the descriptor is ready before any dynamic
// initializer that might look it up.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "balance_of_power",
    .name = "Balance of Power Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when Balance of Power crosses over zero and sell signals when Balance of "
        "Power crosses under zero",
    .run = balance_of_power_strategy_wrapped,
    .defaults = balance_of_power_strategy_defaults,
    .params_schema = balance_of_power_strategy_params_schema,
};

}  // namespace strategies_core::trend::balance_of_power
