/*
 * Signals crossings between a fast and a slow simple moving average of the closes. The config is
 * read with defaults, and supplied periods are range-checked. The closes must number at least the
 * slow period and must all be finite. The two averages and the slow period then go to the shared
 * crossing rule, which builds the signal vector.
 */
#include "strategies/trend/ma_crossover.h"

#include "indicators/primitives.h"
#include "strategies/trend/signal_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::ma_crossover {
namespace {

namespace contract = utils::contract;

struct MaCrossover {
    using Config = types::configs::MaCrossoverConfig;
    static constexpr std::string_view config_description = "Moving Average Crossover configuration";
    static Config defaults() { return {.fastPeriod = 5, .slowPeriod = 20}; }
    static constexpr contract::Bound bounds[] = {{"fastPeriod", 3.0, 10.0, 1.0}, {"slowPeriod", 10.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> ma_crossover_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<MaCrossover>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t fast = *cfg->fastPeriod;
    const std::uint32_t slow = *cfg->slowPeriod;
    // The checks run only for a caller's config and do not require fast to be below slow.
    if (supplied) {
        if (auto f = contract::check_range(fast, 2, 100, "Fast MA period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(slow, 2, 200, "Slow MA period must be between 2 and 200"))
            return std::unexpected(*f);
    }
    const std::size_t n = input.closes.size();
    // The minimum length is the slow period, 20 bars with the defaults.
    if (auto f = contract::check_min_length(n, slow, "Insufficient data for MA Crossover strategy"))
        return std::unexpected(*f);
    // Non-finite closes are refused before any average is computed.
    if (auto f = contract::check_finite({input.closes})) return std::unexpected(*f);

    const auto fast_ma = indicators_core::internal::sma::sma_internal(input.closes, fast);
    const auto slow_ma = indicators_core::internal::sma::sma_internal(input.closes, slow);
    // The slow period is passed to the crossing rule along with the two averages and the bar count
    // n.
    return rules::crossing_signals(fast_ma, slow_ma, n, slow);
}

json::Json ma_crossover_strategy_defaults() { return contract::defaults_record<MaCrossover>(); }

std::string_view ma_crossover_strategy_params_schema() { return contract::params_schema<MaCrossover>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "ma_crossover",
    .name = "Moving Average Crossover Information",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when fast MA crosses above slow MA and sell signals when fast MA crosses "
        "below slow MA",
    .run = ma_crossover_strategy_wrapped,
    .defaults = ma_crossover_strategy_defaults,
    .params_schema = ma_crossover_strategy_params_schema,
};

}  // namespace strategies_core::trend::ma_crossover
