/*
 * Runs the correlation pair strategy. The configuration is read over the CorrelationPair defaults
 * and checked only when supplied, and the second series is checked for period + 1 bars. The shared
 * rolling correlation is then computed, and crossings of the entry and exit levels become buy and
 * sell signals. DESCRIPTOR publishes the runner with its defaults and schema.
 */
#include "strategies/statistics/correlation_pair.h"

#include <string>
#include <utility>
#include <vector>

#include "indicators/shared/correlation.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::statistics::correlation_pair {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::shared::correlation;
namespace signals = utils::signals;
using signals::Through;

// Trait for the contract helpers. spreadMethod appears in the defaults but has no bound, and the
// runner never reads it.
struct CorrelationPair {
    using Config = types::configs::CorrelationPairConfig;
    static constexpr std::string_view config_description = "Correlation Pair Strategy configuration";
    static Config defaults() {
        return {.period = 20,
                .entryThreshold = 0.7,
                .exitThreshold = 0.3,
                .spreadMethod = "ratio",
                .secondCloses = std::vector<double>{}};
    }
    static constexpr contract::Bound bounds[] = {
        {"period", 10.0, 50.0, 1.0}, {"entryThreshold", 0.1, 0.9, 0.05}, {"exitThreshold", 0.1, 0.9, 0.05}};
};

}  // namespace

error::Result<registry::Signals> correlation_pair_strategy_wrapped(const registry::StrategyInput& input,
                                                                   std::optional<json::Json> config) {
    // Captured before the move, since read_config consumes the optional.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<CorrelationPair>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double entry = *cfg->entryThreshold, exit = *cfg->exitThreshold;
    // Both thresholds share one message, and default values are not checked. Nothing here requires
    // the exit level to lie below the entry level.
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "Period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(entry, 0.0, 1.0, "Thresholds must be between 0 and 1"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(exit, 0.0, 1.0, "Thresholds must be between 0 and 1"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    const indicators_core::View second = *cfg->secondCloses;
    // A correlation over period bars needs one bar more than the period, so the default 20 needs
    // 21 bars.
    if (auto f = contract::check_second_series(closes, second, std::size_t{period} + 1,
                                               "Insufficient data for Correlation Pair strategy"))
        return std::unexpected(*f);
    // An indicator failure is wrapped into a StrategyError that carries the indicator's own error.
    auto r = ind::correlation(closes, second, ind::CorrelationConfig{.period = period});
    if (!r) return std::unexpected(error::StrategyError(r.error()));

    // Unlike cointegration, the warm-up passed here is period itself rather than a larger window.
    // With the defaults, a buy comes on a cross up through 0.7 and a sell on a cross down through
    // 0.3.
    return signals::level_cross_signals(*r, closes.size(), period, Through::up, entry, Through::down, exit);
}

json::Json correlation_pair_strategy_defaults() { return contract::defaults_record<CorrelationPair>(); }

std::string_view correlation_pair_strategy_params_schema() { return contract::params_schema<CorrelationPair>(); }

// Constant-initialised descriptor whose address the registry table takes. metadata stays null, so
// the plain values stand.
constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "correlation_pair_trading",
    .name = "Correlation Pair Trading Strategy",
    .category = "statistics",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when correlation between two assets crosses over entry threshold and sell "
        "signals when correlation crosses under exit threshold",
    .run = correlation_pair_strategy_wrapped,
    .defaults = correlation_pair_strategy_defaults,
    .params_schema = correlation_pair_strategy_params_schema,
};

}  // namespace strategies_core::statistics::correlation_pair
