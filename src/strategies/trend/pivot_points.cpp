/*
 * Scores each bar by where its close lies against that bar's own pivot. The wrapper reads the
 * configuration, range-checks a supplied period, gathers equal-length highs, lows and closes, and
 * requires period bars. Period serves only as a warm-up, since no value carries from one bar to
 * the next.
 */
#include "strategies/trend/pivot_points.h"

#include "strategies/utils/contract.h"

namespace strategies_core::trend::pivot_points {
namespace {

namespace contract = utils::contract;

struct PivotPoints {
    using Config = types::configs::PivotPointsConfig;
    static constexpr std::string_view config_description = "Pivot Points Strategy configuration";
    static Config defaults() { return {.period = 20, .periodHigh = 20, .periodLow = 20}; }
    // Only period has a bound here; the runtime check below uses 2 to 100 regardless of this
    // table.
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> pivot_points_strategy_wrapped(const registry::StrategyInput& input,
                                                               std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<PivotPoints>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    if (supplied)
        if (auto f = contract::check_range(period, 2, 100, "Pivot Points period must be between 2 and 100"))
            return std::unexpected(*f);

    const auto series = contract::equal_high_low_close(input, "All input arrays must have equal length");
    if (!series) return std::unexpected(series.error());
    const auto [closes, highs, lows] = *series;
    const std::size_t n = closes.size();
    // With period 20, exactly 20 bars pass this check, and only bar 19 is scored.
    if (auto f = contract::check_min_length(n, period, "Insufficient data for Pivot Points strategy"))
        return std::unexpected(*f);

    registry::Signals out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::int8_t s = 0;
        if (i + 1 >= period) {  // bar period - 1 is the first evaluated
            // close > (high + low + close) / 3 reduces to close > (high + low) / 2, so the test
            // asks whether the close sits in the upper half of the bar's range. For example, high
            // 12, low 8, close 11 gives a pivot of 31/3 ≈ 10.33 and a buy.
            const double pivot = (highs[i] + lows[i] + closes[i]) / 3.0;
            s = closes[i] > pivot ? 1 : closes[i] < pivot ? -1 : 0;  // 0 at the pivot and for NaN
        }
        out.push_back(s);
    }
    return out;
}

json::Json pivot_points_strategy_defaults() { return contract::defaults_record<PivotPoints>(); }

std::string_view pivot_points_strategy_params_schema() { return contract::params_schema<PivotPoints>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "pivot_points",
    .name = "Pivot Points Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description = "Generates signals based on price position relative to pivot levels",
    .run = pivot_points_strategy_wrapped,
    .defaults = pivot_points_strategy_defaults,
    .params_schema = pivot_points_strategy_params_schema,
};

}  // namespace strategies_core::trend::pivot_points
