/*
 * Turns the SuperTrend indicator's direction line into signals. The wrapper reads the period and
 * multiplier, range-checks a supplied period, falls back to the closes for absent highs or lows,
 * and requires period bars. It then runs the indicator and reports each bar, from period on, where
 * the direction flips between -1 and 1.
 */
#include "strategies/trend/super_trend.h"

#include <cstdint>

#include "indicators/trend/super_trend.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::super_trend {
namespace {

namespace contract = utils::contract;

struct SuperTrend {
    using Config = types::configs::SuperTrendConfig;
    static constexpr std::string_view config_description = "Super Trend Strategy configuration";
    static Config defaults() { return {.period = 3, .multiplier = 3.0}; }
    // The multiplier's table range is not checked at run time. Only the period is, and only when
    // it is supplied.
    static constexpr contract::Bound bounds[] = {{"period", 2.0, 20.0, 1.0}, {"multiplier", 1.0, 5.0, 0.5}};
};

}  // namespace

error::Result<registry::Signals> super_trend_strategy_wrapped(const registry::StrategyInput& input,
                                                              std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<SuperTrend>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    if (supplied)
        if (auto failure = contract::check_range(period, 2, 100, "SuperTrend period must be between 2 and 100"))
            return std::unexpected(*failure);

    // Lengths are left to the indicator, which names the series that differs.
    const auto closes = std::span<const double>(input.closes);
    const auto highs = contract::series_or_closes(input.highs, input);
    const auto lows = contract::series_or_closes(input.lows, input);
    const std::size_t n = highs.size();
    // With n equal to period, the length check passes yet every signal is 0, because the first
    // tested bar is period.
    if (auto failure = contract::check_min_length(n, period, "Insufficient data for SuperTrend strategy"))
        return std::unexpected(*failure);

    auto lines = indicators_core::trend::super_trend::super_trend(highs, lows, closes, period, *cfg->multiplier);
    // The indicator's error, including a length mismatch among the three series, is returned
    // unchanged.
    if (!lines) return std::unexpected(lines.error());
    const auto& direction = lines->direction;

    // `previous` follows the direction through the warm-up too, so a turn on the first tested
    // bar is measured against the bar before it.
    registry::Signals out;
    out.reserve(n);
    std::int32_t previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::int8_t signal = 0;
        if (i >= period) {
            // Only a direct flip counts. A direction of any value other than -1 or 1 gives 0 and,
            // once held in previous, also blocks a signal on the next bar. Example with period 3:
            // directions -1, -1, -1, 1 give 0, 0, 0, 1.
            if (previous == -1 && direction[i] == 1) signal = 1;
            else if (previous == 1 && direction[i] == -1) signal = -1;
        }
        out.push_back(signal);
        previous = direction[i];
    }
    return out;
}

json::Json super_trend_strategy_defaults() { return contract::defaults_record<SuperTrend>(); }

std::string_view super_trend_strategy_params_schema() { return contract::params_schema<SuperTrend>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "super_trend",
    .name = "Super Trend Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when trend changes to up and sell signals when trend changes to down",
    .run = super_trend_strategy_wrapped,
    .defaults = super_trend_strategy_defaults,
    .params_schema = super_trend_strategy_params_schema,
};

}  // namespace strategies_core::trend::super_trend
