/*
 * Compares each close with a retracement level taken from the highest and lowest closes of the
 * preceding `period` bars. Unlike the crossing strategies, it signals on every evaluated bar
 * rather than only on a change. Config and range checks run first (ranges only for a supplied
 * config), followed by a minimum-length check. Rolling max and min fill two arrays once, and the
 * scan then reads them shifted by one bar.
 */
#include "strategies/trend/fibonacci_retracement.h"

#include <vector>

#include "indicators/primitives.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::fibonacci_retracement {
namespace {

namespace contract = utils::contract;
namespace rolling = indicators_core::utils::rolling;

struct FibonacciRetracement {
    using Config = types::configs::FibonacciRetracementConfig;
    static constexpr std::string_view config_description = "Fibonacci Retracement Strategy configuration";
    static Config defaults() { return {.period = 50, .fibLevel = 0.618}; }
    // Schema bounds. The runner itself allows a period of 10 to 200 and a level of 0 to 1.
    static constexpr contract::Bound bounds[] = {{"period", 20.0, 100.0, 5.0}, {"fibLevel", 0.236, 0.786, 0.05}};
};

}  // namespace

error::Result<registry::Signals> fibonacci_retracement_strategy_wrapped(const registry::StrategyInput& input,
                                                                        std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<FibonacciRetracement>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    const double ratio = *cfg->fibLevel;
    if (supplied) {
        // The period is checked before the ratio, so its message wins when both are out of range.
        if (auto f = contract::check_range(period, 10, 200, "Fibonacci period must be between 10 and 200"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(ratio, 0.0, 1.0, "Fibonacci level must be between 0 and 1"))
            return std::unexpected(*f);
    }

    const indicators_core::View closes = input.closes;
    const std::size_t n = closes.size();
    if (auto f = contract::check_min_length(n, period, "Insufficient data for Fibonacci Retracement strategy"))
        return std::unexpected(*f);

    // Extremes of the up to `period` closes ending at each bar; bar i reads those ending at
    // i - 1, a full window from bar `period` on. A window without numbers gives -inf and +inf,
    // so its level is NaN and the bar yields 0.
    std::vector<double> highest(n), lowest(n);
    rolling::window_max_into(closes, period, highest.data());
    rolling::window_min_into(closes, period, lowest.data());

    registry::Signals out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::int8_t s = 0;
        if (i >= period) {
            // Reading index i - 1 keeps bar i's own close out of its range. Example with period 3
            // and closes 10, 12, 8, 11: at bar 3, hi = 12 and lo = 8, so the level is 12 - 0.618 *
            // 4 = 9.528. The close of 11 lies above it, so the bar signals 1.
            const double hi = highest[i - 1], lo = lowest[i - 1];
            // A ratio of 0 puts the level at hi, and a ratio of 1 puts it at lo.
            const double level = hi - ratio * (hi - lo);
            s = closes[i] > level ? 1 : closes[i] < level ? -1 : 0;  // 0 at the level and for NaN
        }
        out.push_back(s);
    }
    return out;
}

json::Json fibonacci_retracement_strategy_defaults() { return contract::defaults_record<FibonacciRetracement>(); }

std::string_view fibonacci_retracement_strategy_params_schema() {
    return contract::params_schema<FibonacciRetracement>();
}

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "fibonacci_retracement",
    .name = "Fibonacci Retracement Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description =
        "Generates buy signals when price is above Fibonacci level and sell signals when price is below "
        "Fibonacci level",
    .run = fibonacci_retracement_strategy_wrapped,
    .defaults = fibonacci_retracement_strategy_defaults,
    .params_schema = fibonacci_retracement_strategy_params_schema,
};

}  // namespace strategies_core::trend::fibonacci_retracement
