/*
 * Runs the absolute price oscillator strategy. It reads the configuration over the
 * AbsolutePriceOscillator defaults and range-checks the periods only for a supplied configuration.
 * It then requires at least slowPeriod closes and computes the oscillator from the closes with
 * both periods. The oscillator goes to the shared zero-level crossing rule. The struct also feeds
 * the defaults record and parameter schema that DESCRIPTOR publishes.
 */
#include "strategies/trend/absolute_price_oscillator.h"

#include "indicators/trend/absolute_price_oscillator.h"
#include "strategies/trend/signal_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::absolute_price_oscillator {
namespace {

namespace contract = utils::contract;

struct AbsolutePriceOscillator {
    using Config = types::configs::AbsolutePriceOscillatorConfig;
    static constexpr std::string_view config_description = "Absolute Price Oscillator Strategy configuration";
    static Config defaults() { return {.fastPeriod = 10, .slowPeriod = 20}; }
    static constexpr contract::Bound bounds[] = {{"fastPeriod", 5.0, 20.0, 1.0}, {"slowPeriod", 15.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> absolute_price_oscillator_strategy_wrapped(const registry::StrategyInput& input,
                                                                            std::optional<json::Json> config) {
    // Taken before the move; the defaults of 10 and 20 skip the range checks.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<AbsolutePriceOscillator>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t fast = *cfg->fastPeriod;
    const std::uint32_t slow = *cfg->slowPeriod;
    if (supplied) {
        if (auto f = contract::check_range(fast, 2, 100, "APO fast period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(slow, 2, 200, "APO slow period must be between 2 and 200"))
            return std::unexpected(*f);
    }
    const std::size_t n = input.closes.size();
    // Exactly slow closes are enough: with the default slow period of 20, 20 closes pass and 19
    // fail.
    if (auto f = contract::check_min_length(n, slow, "Insufficient data for Absolute Price Oscillator strategy"))
        return std::unexpected(*f);

    // No finiteness scan: a NaN close makes the oscillator NaN from there on, and NaN never crosses.
    auto apo = indicators_core::trend::absolute_price_oscillator::absolute_price_oscillator(input.closes, fast, slow);
    // The indicator error is moved into a StrategyError, so the run keeps a single error type.
    if (!apo) return std::unexpected(error::StrategyError(std::move(apo.error())));

    // Zero is the crossing level, so the oscillator moving from -0.3 to 0.2 is an upward crossing
    // and from 0.1 to -0.4 a downward one; slow is passed with the bar count n, the same value the
    // length check used.
    return rules::level_crossing_signals(*apo, 0.0, n, slow);
}

json::Json absolute_price_oscillator_strategy_defaults() {
    return contract::defaults_record<AbsolutePriceOscillator>();
}

std::string_view absolute_price_oscillator_strategy_params_schema() {
    return contract::params_schema<AbsolutePriceOscillator>();
}

// Statically initialised through constinit; no metadata function is set.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "absolute_price_oscillator",
    .name = "Absolute Price Oscillator Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when APO crosses above zero and sell signals when APO crosses below zero",
    .run = absolute_price_oscillator_strategy_wrapped,
    .defaults = absolute_price_oscillator_strategy_defaults,
    .params_schema = absolute_price_oscillator_strategy_params_schema,
};

}  // namespace strategies_core::trend::absolute_price_oscillator
