/*
 * Runs the ADX trend strategy and exports directional_signals, the shared step that turns the
 * indicator's ADX, +DI and -DI lines into signals. adx_strategy_wrapped reads the configuration,
 * range-checks it when supplied and requires equal-length highs, lows and closes. It then calls
 * directional_signals with sell_on_fall set. That helper checks the 3 * period length, computes
 * the indicator once and applies a per-bar rule through bar_rules::signals_from.
 */
#include "strategies/trend/adx.h"

#include <cstdint>

#include "indicators/trend/adx.h"
#include "strategies/utils/bar_rules.h"
#include "strategies/utils/contract.h"
#include "strategies/utils/signals.h"

namespace strategies_core::trend::adx {
namespace {

namespace contract = utils::contract;
namespace signals = utils::signals;

struct Adx {
    using Config = types::configs::ADXConfig;
    static constexpr std::string_view config_description = "ADX Strategy configuration";
    static Config defaults() { return {.period = 14, .trendThreshold = 25.0}; }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 30.0, 1.0}, {"trendThreshold", 15.0, 35.0, 1.0}};
};

}  // namespace

error::Result<registry::Signals> directional_signals(std::span<const double> highs, std::span<const double> lows,
                                                     std::span<const double> closes, std::uint32_t period,
                                                     double threshold, std::string_view too_short, bool sell_on_fall) {
    const std::size_t n = highs.size();
    // Computed in 64 bits, so 3 * period cannot wrap for a large period; the default period of 14
    // needs 42 bars, and the same value is the first bar the rule runs on.
    const std::uint64_t first_bar = 3 * static_cast<std::uint64_t>(period);
    if (auto failure = contract::check_min_length(n, first_bar, too_short)) return std::unexpected(*failure);

    auto lines = indicators_core::trend::adx::adx(highs, lows, closes, indicators_core::trend::adx::ADXConfig{period});
    if (!lines) return std::unexpected(lines.error());

    // The threshold is one constant level, so the level tests stand for a crossing of the ADX
    // with a series that repeats it.
    const auto rising_side = [&](std::size_t i) {
        // Side of the trend on bar i: +DI of 28 against -DI of 19 gives 1, the reverse gives -1,
        // and equal lines give 0.
        const double plus = lines->plus_di[i], minus = lines->minus_di[i];
        return plus > minus ? 1 : minus > plus ? -1 : 0;
    };
    // Without sell_on_fall, only the rising crossing signals, and only with the DI side.
    if (!sell_on_fall)
        return utils::bar_rules::signals_from(n, first_bar, [&](std::size_t i) {
            return signals::crosses_above_level(lines->adx, threshold, i) ? rising_side(i) : 0;
        });
    // A rising crossing returns the DI side even when that side is 0, so the falling test is
    // reached only on bars where the ADX did not rise through the threshold. With a threshold of
    // 25, ADX 24 to 26 under +DI < -DI gives -1, and ADX 27 to 23 gives -1 whatever the DI lines.
    return utils::bar_rules::signals_from(n, first_bar, [&](std::size_t i) {
        if (signals::crosses_above_level(lines->adx, threshold, i)) return rising_side(i);
        return signals::crosses_below_level(lines->adx, threshold, i) ? -1 : 0;
    });
}

error::Result<registry::Signals> adx_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<Adx>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period;
    // Only the period is range-checked; trendThreshold passes unchecked, whether default or
    // supplied.
    if (supplied)
        if (auto failure = contract::check_range(period, 2, 100, "ADX period must be between 2 and 100"))
            return std::unexpected(*failure);

    // The three series must share one length, and the run then uses the series this returns rather
    // than the input's own fields.
    const auto series =
        contract::equal_high_low_close(input, "Highs, lows, and closes arrays must have the same length");
    if (!series) return std::unexpected(series.error());
    // sell_on_fall is true here, so this strategy also sells when the ADX falls back below the
    // threshold.
    return directional_signals(series->highs, series->lows, series->closes, period, *cfg->trendThreshold,
                               "Insufficient data for ADX strategy", true);
}

json::Json adx_strategy_defaults() { return contract::defaults_record<Adx>(); }

std::string_view adx_strategy_params_schema() { return contract::params_schema<Adx>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "adx",
    .name = "ADX Trend",
    .category = "trend",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Generates buy signals when ADX crosses above trend threshold in bullish trends (+DI > -DI), sell "
        "signals in bearish trends (-DI > +DI) or ranging markets",
    .run = adx_strategy_wrapped,
    .defaults = adx_strategy_defaults,
    .params_schema = adx_strategy_params_schema,
};

}  // namespace strategies_core::trend::adx
