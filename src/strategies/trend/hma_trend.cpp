/*
 * Computes the Hull moving average of the closes and gives each bar from `period` on a buy if the
 * average rose from the bar before, or a sell if it fell. The config is read first, the period is
 * range-checked only when a config is supplied, and at least period + 1 closes are required. After
 * that the HMA runs, and any error it returns, such as one for a non-finite close, is wrapped as a
 * StrategyError. The direction rule itself is shared through rules::direction_signals.
 */
#include "strategies/trend/hma_trend.h"

#include "indicators/trend/hma.h"
#include "strategies/trend/signal_rules.h"
#include "strategies/utils/contract.h"

namespace strategies_core::trend::hma_trend {
namespace {

namespace contract = utils::contract;

struct HmaTrend {
    using Config = types::configs::HmaTrendConfig;
    static constexpr std::string_view config_description = "HMA Trend Strategy configuration";
    static Config defaults() { return {.period = 21}; }
    // Schema bound only. The runtime check below allows 2 to 200.
    static constexpr contract::Bound bounds[] = {{"period", 10.0, 50.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> hma_trend_strategy_wrapped(const registry::StrategyInput& input,
                                                            std::optional<json::Json> config) {
    // Taken before the move, so the default period of 21 skips check_range.
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<HmaTrend>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    if (supplied)
        if (auto f = contract::check_range(period, 2, 200, "HMA period must be between 2 and 200"))
            return std::unexpected(*f);
    const std::size_t n = input.closes.size();
    // The first tested bar compares bar `period` with the one before, so period + 1 closes.
    if (auto f = contract::check_min_length(n, std::size_t{period} + 1, "Insufficient data for HMA Trend strategy"))
        return std::unexpected(*f);

    auto h = indicators_core::trend::hma::hma(input.closes, period);
    // The indicator's error is converted to the strategy error type.
    if (!h) return std::unexpected(error::StrategyError(std::move(h.error())));
    // The period is passed as the first bar to test, which matches the period + 1 length
    // requirement above.
    return rules::direction_signals(*h, n, period);
}

json::Json hma_trend_strategy_defaults() { return contract::defaults_record<HmaTrend>(); }

std::string_view hma_trend_strategy_params_schema() { return contract::params_schema<HmaTrend>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "hma_trend",
    .name = "HMA Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Generates buy signals when HMA is rising and sell signals when HMA is falling",
    .run = hma_trend_strategy_wrapped,
    .defaults = hma_trend_strategy_defaults,
    .params_schema = hma_trend_strategy_params_schema,
};

}  // namespace strategies_core::trend::hma_trend
