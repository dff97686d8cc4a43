/*
 * Runs the ALMA crossover strategy. It reads the configuration over the AlmaCrossover defaults and
 * range-checks both periods only for a supplied configuration. It then requires at least
 * slowPeriod closes and builds a fast and a slow ALMA of the closes, both with the same offset and
 * a fixed sigma of 6.0. Both lines go to the shared crossing rule. The struct also feeds the
 * defaults record and schema that DESCRIPTOR publishes.
 */
#include "strategies/trend/alma_crossover.h"

#include "indicators/trend/alma.h"
#include "strategies/trend/signal_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::alma_crossover {
namespace {

namespace contract = utils::contract;

struct AlmaCrossover {
    using Config = types::configs::AlmacrossoverConfig;
    static constexpr std::string_view config_description = "ALMA Crossover Strategy configuration";
    static Config defaults() { return {.fastPeriod = 9, .slowPeriod = 21, .offset = 0.85}; }
    static constexpr contract::Bound bounds[] = {
        {"fastPeriod", 5.0, 20.0, 1.0}, {"slowPeriod", 15.0, 50.0, 1.0}, {"offset", 0.5, 1.0, 0.05}};
};

}  // namespace

error::Result<registry::Signals> alma_crossover_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config) {
    // Taken before the move; only a supplied configuration is range-checked, and the offset is
    // checked in neither case.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<AlmaCrossover>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t fast = *cfg->fastPeriod;
    const std::uint32_t slow = *cfg->slowPeriod;
    if (supplied) {
        if (auto f = contract::check_range(fast, 2, 100, "ALMA fast period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(slow, 2, 200, "ALMA slow period must be between 2 and 200"))
            return std::unexpected(*f);
    }
    const std::size_t n = input.closes.size();
    // Exactly slow closes pass the check: 21 with the defaults.
    if (auto f = contract::check_min_length(n, slow, "Insufficient data for ALMA Crossover strategy"))
        return std::unexpected(*f);

    namespace alma = indicators_core::trend::alma;
    // The offset is shared by both lines and the sigma is fixed, so the two lines differ only in
    // period; each indicator error becomes a StrategyError.
    auto fast_line = alma::alma(input.closes, alma::ALMAConfig{.period = fast, .offset = cfg->offset, .sigma = 6.0});
    if (!fast_line) return std::unexpected(error::StrategyError(std::move(fast_line.error())));
    auto slow_line = alma::alma(input.closes, alma::ALMAConfig{.period = slow, .offset = cfg->offset, .sigma = 6.0});
    if (!slow_line) return std::unexpected(error::StrategyError(std::move(slow_line.error())));

    // The fast line is passed first and the slow line second; slow goes with the bar count n, the
    // same value the length check used.
    return rules::crossing_signals(*fast_line, *slow_line, n, slow);
}

json::Json alma_crossover_strategy_defaults() { return contract::defaults_record<AlmaCrossover>(); }

std::string_view alma_crossover_strategy_params_schema() { return contract::params_schema<AlmaCrossover>(); }

// Statically initialised through constinit; no metadata function is set.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "alma_crossover",
    .name = "ALMA Crossover Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when fast ALMA crosses above slow ALMA and sell signals when fast ALMA "
        "crosses below slow ALMA",
    .run = alma_crossover_strategy_wrapped,
    .defaults = alma_crossover_strategy_defaults,
    .params_schema = alma_crossover_strategy_params_schema,
};

}  // namespace strategies_core::trend::alma_crossover
