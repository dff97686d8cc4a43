/*
 * Runs the Ultimate Oscillator level-cross rule. It reads the record and checks a supplied one
 * with check_config. It then gets highs, lows and closes from the shared high_low_close helper,
 * which checks length and equal lengths, and passes the oscillator to the leaving-extremes rule.
 */
#include "strategies/momentum/ultimate_oscillator.h"

#include <algorithm>

#include "indicators/momentum/ultimate_oscillator.h"
#include "strategies/momentum/level_cross.h"
#include "strategies/utils/contract.h"

namespace strategies_core::momentum::ultimate_oscillator {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

struct UltimateOscillator {
    using Config = types::configs::UltimateOscillatorConfig;
    static constexpr std::string_view config_description = "Ultimate Oscillator Strategy configuration";
    // The defaults 7, 14 and 28 are strictly ascending and within 2 to 100, so they would also
    // pass check_config.
    static Config defaults() {
        return {.period1 = 7, .period2 = 14, .period3 = 28, .overbought = 70.0, .oversold = 30.0};
    }
    static constexpr contract::Bound bounds[] = {{"period1", 5.0, 10.0, 1.0},
                                                 {"period2", 10.0, 20.0, 1.0},
                                                 {"period3", 20.0, 40.0, 1.0},
                                                 {"oversold", 10.0, 40.0, 5.0},
                                                 {"overbought", 60.0, 90.0, 5.0}};
};

// Checks run in this order and the first failure is returned: each period 2 to 100, then strictly
// ascending, each level 0 to 100, then oversold below overbought. For example, 7, 14, 101 fails
// the range before order is looked at, and 7, 7, 28 fails ascending.
contract::Failure check_config(const types::configs::UltimateOscillatorConfig& c) {
    for (const std::uint32_t p : {*c.period1, *c.period2, *c.period3})
        if (p < 2 || p > 100) return StrategyError::validation("Ultimate Oscillator periods must be between 2 and 100");
    // The comparison is strict, so two equal periods are rejected.
    if (*c.period1 >= *c.period2 || *c.period2 >= *c.period3)
        return StrategyError::validation("Ultimate Oscillator periods must be in ascending order");
    constexpr std::string_view thresholds = "Ultimate Oscillator thresholds must be between 0 and 100";
    // Both level range checks share one text, so the failure does not say which level was out of
    // range.
    if (auto f = contract::check_range(*c.oversold, 0.0, 100.0, thresholds)) return f;
    if (auto f = contract::check_range(*c.overbought, 0.0, 100.0, thresholds)) return f;
    if (*c.oversold >= *c.overbought)
        return StrategyError::validation("Ultimate Oscillator oversold must be less than overbought");
    return std::nullopt;
}

}  // namespace

error::Result<registry::Signals> ultimate_oscillator_strategy_wrapped(const registry::StrategyInput& input,
                                                                      std::optional<json::Json> config) {
    // Taken before the move, because afterwards config no longer tells whether anything was
    // supplied; defaults skip check_config.
    const bool supplied = config.has_value();
    auto read = contract::read_config<UltimateOscillator>(std::move(config));
    if (!read) return std::unexpected(read.error());
    if (supplied)
        if (auto f = check_config(*read)) return std::unexpected(std::move(*f));
    const auto& c = *read;

    // The largest period is widened to size_t, so longest + 1 is computed in size_t. With the
    // defaults it is 28, so 29 bars are needed.
    const std::size_t longest = std::max({*c.period1, *c.period2, *c.period3});
    // Length is checked on the highs, or on the closes when highs are absent, before equal
    // lengths. With supplied highs and lows long enough, closes that are too short fail the
    // equal-length check instead.
    const auto bars =
        level_cross::high_low_close(input, longest + 1, "Insufficient data for Ultimate Oscillator strategy");
    if (!bars) return std::unexpected(bars.error());

    // The three periods go to the indicator in their configured order.
    const auto uo = indicators_core::momentum::ultimate_oscillator::ultimate_oscillator(
        bars->highs, bars->lows, bars->closes,
        indicators_core::momentum::ultimate_oscillator::UltimateOscillatorConfig{c.period1, c.period2, c.period3});
    // The signal count comes from the closes, so there is one signal per close; bars past the
    // oscillator's end give 0.
    return level_cross::leaving_extremes(uo, bars->closes.size(), *c.oversold, *c.overbought);
}

json::Json ultimate_oscillator_strategy_defaults() { return contract::defaults_record<UltimateOscillator>(); }

std::string_view ultimate_oscillator_strategy_params_schema() { return contract::params_schema<UltimateOscillator>(); }

// Registers the three functions above under the id "ultimate_oscillator".
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "ultimate_oscillator",
    .name = "Ultimate Oscillator Momentum Strategy",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when UO crosses above oversold level and sell signals when UO crosses "
        "below overbought level",
    .run = ultimate_oscillator_strategy_wrapped,
    .defaults = ultimate_oscillator_strategy_defaults,
    .params_schema = ultimate_oscillator_strategy_params_schema,
};

}  // namespace strategies_core::momentum::ultimate_oscillator
