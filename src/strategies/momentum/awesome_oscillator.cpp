/*
 * Turns the awesome oscillator of the bars into one buy, sell or flat signal per close. The
 * wrapper reads the JSON configuration and range-checks it only when one was supplied. It then
 * checks the price series, runs the indicator and hands its line to the shared level-crossing
 * helper. The descriptor at the end registers the wrapper together with its defaults and its
 * schema.
 */
#include "strategies/momentum/awesome_oscillator.h"

#include "indicators/momentum/awesome_oscillator.h"
#include "strategies/momentum/level_cross.h"
#include "strategies/utils/contract.h"

namespace strategies_core::momentum::awesome_oscillator {
namespace {

namespace contract = utils::contract;
using error::StrategyError;

struct AwesomeOscillator {
    using Config = types::configs::AwesomeOscillatorConfig;
    static constexpr std::string_view config_description = "Awesome Oscillator Strategy configuration";
    static Config defaults() { return {.fastPeriod = 5, .slowPeriod = 34}; }
    // These bounds are separate from check_config, which accepts the wider ranges of 2 to 100 for
    // fastPeriod and 5 to 200 for slowPeriod.
    static constexpr contract::Bound bounds[] = {{"fastPeriod", 3.0, 10.0, 1.0}, {"slowPeriod", 20.0, 50.0, 1.0}};
};

// Returns the first rule that fails, or nullopt when all pass. The fast < slow test runs last, so
// fast 50 with slow 40 passes both range checks and fails there.
contract::Failure check_config(std::uint32_t fast, std::uint32_t slow) {
    if (fast < 2 || fast > 100)
        return StrategyError::validation("Awesome Oscillator fast period must be between 2 and 100");
    if (slow < 5 || slow > 200)
        return StrategyError::validation("Awesome Oscillator slow period must be between 5 and 200");
    if (fast >= slow) return StrategyError::validation("Awesome Oscillator fast period must be less than slow period");
    return std::nullopt;
}

}  // namespace

error::Result<registry::Signals> awesome_oscillator_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    // Taken before config is moved away. When no configuration is given, the defaults are read and
    // check_config is skipped.
    const bool supplied = config.has_value();
    auto read = contract::read_config<AwesomeOscillator>(std::move(config));
    if (!read) return std::unexpected(read.error());
    const std::uint32_t fast = *read->fastPeriod;
    const std::uint32_t slow = *read->slowPeriod;
    if (supplied)
        if (auto f = check_config(fast, slow)) return std::unexpected(std::move(*f));

    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    const std::span<const double> closes = input.closes;
    // Length is checked before the lengths are compared, so with the default slowPeriod of 34,
    // fewer than 35 highs fail here even when lows also differ in length.
    if (auto f = contract::check_min_length(highs.size(), std::size_t{slow} + 1,
                                            "Insufficient data for Awesome Oscillator strategy"))
        return std::unexpected(std::move(*f));
    if (auto f = contract::check_equal_lengths({highs, lows}, "Highs and lows arrays must have the same length"))
        return std::unexpected(std::move(*f));
    // The signals stand for the bars of the closes: highs and lows must describe those bars.
    if (auto f = contract::check_equal_lengths({highs, closes}, "All price arrays must have the same length"))
        return std::unexpected(std::move(*f));

    auto ao = indicators_core::momentum::awesome_oscillator::awesome_oscillator(
        highs, lows, indicators_core::momentum::awesome_oscillator::AwesomeOscillatorConfig{fast, slow});
    // An indicator failure is passed on, wrapped as a StrategyError.
    if (!ao) return std::unexpected(StrategyError(ao.error()));

    // Zero is both levels: a buy crossing up through it, a sell crossing down.
    return level_cross::leaving_extremes(*ao, closes.size(), 0.0, 0.0);
}

json::Json awesome_oscillator_strategy_defaults() { return contract::defaults_record<AwesomeOscillator>(); }

std::string_view awesome_oscillator_strategy_params_schema() { return contract::params_schema<AwesomeOscillator>(); }

// constinit forces the descriptor to be built at compile time, so it exists before any dynamic
// initialisation that might read the registry.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "awesome_oscillator",
    .name = "Awesome Oscillator Momentum Strategy",
    .category = "momentum",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when AO crosses above zero and sell signals when AO crosses below zero",
    .run = awesome_oscillator_strategy_wrapped,
    .defaults = awesome_oscillator_strategy_defaults,
    .params_schema = awesome_oscillator_strategy_params_schema,
};

}  // namespace strategies_core::momentum::awesome_oscillator
