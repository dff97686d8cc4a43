/*
 * Runs the stochastic level-cross rule. It reads the record and checks a supplied one with
 * check_config, then takes highs and lows, with the closes standing in for an absent one. After
 * checking each series' length and that all three match, it computes the stochastic oscillator and
 * passes its %K to the leaving-extremes rule. The levels are checked for range but never against
 * each other.
 */
#include "strategies/momentum/stochastic.h"

#include "indicators/momentum/stochastic.h"
#include "strategies/momentum/level_cross.h"
#include "strategies/utils/contract.h"

namespace strategies_core::momentum::stochastic {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

struct Stochastic {
    using Config = types::configs::StochasticConfig;
    static constexpr std::string_view config_description = "Stochastic Oscillator configuration";
    // The default periods of 14 and 3 mean a defaulted run needs 18 bars in each series.
    static Config defaults() { return {.kPeriod = 14, .dPeriod = 3, .overbought = 80.0, .oversold = 20.0}; }
    static constexpr contract::Bound bounds[] = {{"kPeriod", 5.0, 20.0, 1.0},
                                                 {"dPeriod", 2.0, 10.0, 1.0},
                                                 {"oversold", 10.0, 30.0, 1.0},
                                                 {"overbought", 70.0, 90.0, 1.0}};
};

// Checks run in this order and the first failure is returned: K period 2 to 100, D period 2 to 50,
// then oversold and overbought each within 0 to 100. The dereferences rely on read_config filling
// every field.
contract::Failure check_config(const types::configs::StochasticConfig& c) {
    if (*c.kPeriod < 2 || *c.kPeriod > 100)
        return StrategyError::validation("Stochastic K period must be between 2 and 100");
    if (*c.dPeriod < 2 || *c.dPeriod > 50)
        return StrategyError::validation("Stochastic D period must be between 2 and 50");
    // Both level checks share one text, so a failure does not say which level was out of range.
    constexpr std::string_view thresholds = "Stochastic thresholds must be between 0 and 100";
    if (auto f = contract::check_range(*c.oversold, 0.0, 100.0, thresholds)) return f;
    return contract::check_range(*c.overbought, 0.0, 100.0, thresholds);
}

}  // namespace

error::Result<registry::Signals> stochastic_strategy_wrapped(const registry::StrategyInput& input,
                                                             std::optional<json::Json> config) {
    // Taken before the move, because afterwards config no longer tells whether anything was
    // supplied; defaults skip check_config.
    const bool supplied = config.has_value();
    auto read = contract::read_config<Stochastic>(std::move(config));
    if (!read) return std::unexpected(read.error());
    if (supplied)
        if (auto f = check_config(*read)) return std::unexpected(std::move(*f));
    const std::uint32_t k_period = *read->kPeriod;
    const std::uint32_t d_period = *read->dPeriod;

    // When a series is absent it is the closes, so its length and equal-length checks below pass
    // whenever the closes' do.
    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    const std::span<const double> closes = input.closes;
    // The periods are widened to size_t before summing. The defaults give 14 + 3 + 1 = 18.
    const std::size_t minimum = std::size_t{k_period} + d_period + 1;
    constexpr std::string_view too_short = "Insufficient data for Stochastic strategy";
    // The series are checked in the order closes, highs, lows. The first one short of the minimum
    // returns the same "Insufficient data" text whichever series it is.
    for (const auto series : {closes, highs, lows})
        if (auto f = contract::check_min_length(series.size(), minimum, too_short))
            return std::unexpected(std::move(*f));
    // %K reads one bar of each series at a time: series of different lengths have no bar-by-bar
    // meaning, and the oscillator would give nothing to read.
    if (auto f = contract::check_equal_lengths({closes, highs, lows}, "All price arrays must have the same length"))
        return std::unexpected(std::move(*f));

    // The two periods go to the indicator as its K and D windows.
    const auto stoch = indicators_core::momentum::stochastic_oscillator::stochastic_oscillator(
        highs, lows, closes, indicators_core::momentum::stochastic_oscillator::StochConfig{k_period, d_period});
    // %K is read against the levels. A buy is a climb up through oversold, a sell a fall down
    // through overbought, with one signal per close.
    return level_cross::leaving_extremes(stoch.k, closes.size(), *read->oversold, *read->overbought);
}

json::Json stochastic_strategy_defaults() { return contract::defaults_record<Stochastic>(); }

std::string_view stochastic_strategy_params_schema() { return contract::params_schema<Stochastic>(); }

// Registers the three functions above under the id "stochastic".
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "stochastic",
    .name = "Stochastic Oscillator Momentum",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when %K crosses above oversold level and sell signals when %K crosses "
        "below overbought level",
    .run = stochastic_strategy_wrapped,
    .defaults = stochastic_strategy_defaults,
    .params_schema = stochastic_strategy_params_schema,
};

}  // namespace strategies_core::momentum::stochastic
