/*
 * Builds four value-plus-momentum 0/1 signal series from filings and price bars. Each strategy
 * fills its configuration with in_force, derives price-to-earnings, price-to-free-cash-flow or
 * price-to-book series from the filings, and computes a trend, moving-average, RSI or pattern
 * series over the bars. Each bar then tests the ratios as of its time with value_as_of. Guards on
 * empty input, zero periods, non-finite closes or a missing indicator result return all zeros.
 */
#include "strategies/hexlorins/value.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "factors/value.h"
#include "indicators/momentum/rsi.h"
#include "indicators/patterns/head_and_shoulders.h"
#include "indicators/primitives.h"
#include "indicators/trend/super_trend.h"

namespace strategies_core::hexlorins::strategies {

namespace {

// Every field's default, used by the runner and published by the defaults record.
MultiFactorValueConfig multi_factor_value_defaults() {
    // Every field is set here; in_force relies on that, and the defaults record publishes these
    // values.
    return MultiFactorValueConfig{.pfcfThreshold = 15.0,
                                  .peThreshold = 15.0,
                                  .pbThreshold = 1.5,
                                  .superTrendPeriod = 14,
                                  .superTrendMultiplier = 3.0,
                                  .requiredFactors = 2};
}
CompositeValueMomentumConfig composite_value_momentum_defaults() {
    return CompositeValueMomentumConfig{
        .peThreshold = 20.0, .rsiThreshold = 50.0, .rsiPeriod = 14, .maFastPeriod = 10, .maSlowPeriod = 30};
}
HexlorinValueMomentumConfig hexlorin_value_momentum_defaults() {
    return HexlorinValueMomentumConfig{.peThreshold = 20.0, .smaPeriod = 50};
}
ValueMomentumPatternConfig value_momentum_pattern_defaults() {
    return ValueMomentumPatternConfig{.pfcfThreshold = 15.0, .patternMinDistance = 5, .patternTolerance = 0.02};
}

}  // namespace

Signals multi_factor_value_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                    const std::optional<MultiFactorValueConfig>& config) {
    const MultiFactorValueConfig cfg = in_force(config, multi_factor_value_defaults());
    const double pfcf_threshold = *cfg.pfcfThreshold;
    const double pe_threshold = *cfg.peThreshold;
    const double pb_threshold = *cfg.pbThreshold;
    const std::uint32_t period = *cfg.superTrendPeriod;
    const double multiplier = *cfg.superTrendMultiplier;
    const std::uint32_t required = *cfg.requiredFactors;

    const std::size_t n = prices.size();
    Signals out(n, 0);
    // The indicator has no period 0; such a call signals nothing.
    if (points.empty() || n == 0 || period == 0) return out;

    const std::vector<FundamentalPoint> filings(points.begin(), points.end());
    const std::vector<FactorPoint> pfcf = factors_core::value::price_to_free_cash_flow(filings);
    const std::vector<FactorPoint> pe = price_to_earnings(points, prices);
    const std::vector<FactorPoint> pb = factors_core::value::price_to_book(filings);

    // The trend indicator takes separate high, low and close columns, so the bars are split into
    // them.
    std::vector<double> highs(n), lows(n), closes(n);
    for (std::size_t i = 0; i < n; ++i) {
        highs[i] = prices[i].high;
        lows[i] = prices[i].low;
        closes[i] = prices[i].close;
    }
    auto trend = indicators_core::trend::super_trend::super_trend(highs, lows, closes, period, multiplier);
    // When the indicator gives no result, no bar signals.
    if (!trend) return out;
    const auto& direction = trend->direction;

    // An absent value never counts toward the total. This has the same effect as a kNoValue
    // fallback.
    auto below = [](const std::optional<double>& v, double limit) { return v && *v < limit; };
    // Bars before the trend period are skipped.
    for (std::size_t i = period; i < n; ++i) {
        // Only bars with a positive direction are tested; NaN fails.
        if (!(direction[i] > 0)) continue;
        const double t = prices[i].time;
        std::uint32_t count = 0;
        count += below(value_as_of(t, pfcf), pfcf_threshold) ? 1 : 0;
        count += below(value_as_of(t, pe), pe_threshold) ? 1 : 0;
        count += below(value_as_of(t, pb), pb_threshold) ? 1 : 0;
        // Example with the defaults: P/FCF 12, PE 18 and PB 1.2 pass two tests (P/FCF and PB), and
        // 2 meets requiredFactors 2. A requiredFactors of 0 passes every bullish bar, and one
        // above 3 passes none.
        if (count >= required) out[i] = 1;
    }
    return out;
}

Signals composite_value_momentum_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                          const std::optional<CompositeValueMomentumConfig>& config) {
    const CompositeValueMomentumConfig cfg = in_force(config, composite_value_momentum_defaults());
    const double pe_threshold = *cfg.peThreshold;
    const double rsi_threshold = *cfg.rsiThreshold;
    const std::uint32_t rsi_period = *cfg.rsiPeriod;
    const std::uint32_t fast_period = *cfg.maFastPeriod;
    const std::uint32_t slow_period = *cfg.maSlowPeriod;

    const std::size_t n = prices.size();
    Signals out(n, 0);
    if (points.empty() || n == 0) return out;

    const std::vector<FactorPoint> pe = price_to_earnings(points, prices);
    const std::vector<double> closes = closes_of(prices);
    const indicators_core::Series rsi = indicators_core::momentum::rsi::rsi(closes, rsi_period);
    // Averages over a zero window or over non-finite closes have no meaning: no signal at all.
    if (fast_period == 0 || slow_period == 0 || !all_finite(closes)) return out;
    const indicators_core::Series fast = indicators_core::internal::sma::sma_internal(closes, fast_period);
    const indicators_core::Series slow = indicators_core::internal::sma::sma_internal(closes, slow_period);

    // Starting at the slow period, which is at least 1 here, keeps i - 1 in range. A slow period
    // at or past n runs no iterations.
    for (std::size_t i = slow_period; i < n; ++i) {
        // A crossing means the fast average is strictly above the slow one now and at or below it
        // on the previous bar, with RSI strictly above its threshold. Any NaN fails.
        if (!(fast[i] > slow[i] && fast[i - 1] <= slow[i - 1] && rsi[i] > rsi_threshold)) continue;
        // With no filing dated at or before the bar, kNoValue fails the PE test.
        if (value_as_of(prices[i].time, pe, kNoValue) < pe_threshold) out[i] = 1;
    }
    return out;
}

Signals hexlorin_value_momentum_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                         const std::optional<HexlorinValueMomentumConfig>& config) {
    const HexlorinValueMomentumConfig cfg = in_force(config, hexlorin_value_momentum_defaults());
    const double pe_threshold = *cfg.peThreshold;
    const std::uint32_t period = *cfg.smaPeriod;

    const std::size_t n = prices.size();
    Signals out(n, 0);
    if (points.empty() || n == 0) return out;

    const std::vector<FactorPoint> pe = price_to_earnings(points, prices);
    const std::vector<double> closes = closes_of(prices);
    // A zero period or any non-finite close gives no signals.
    if (period == 0 || !all_finite(closes)) return out;
    const indicators_core::Series avg = indicators_core::internal::sma::sma_internal(closes, period);

    for (std::size_t i = period; i < n; ++i) {
        // The close must be strictly above the average; a NaN average during warm-up fails.
        if (!(closes[i] > avg[i])) continue;
        if (value_as_of(prices[i].time, pe, kNoValue) < pe_threshold) out[i] = 1;
    }
    return out;
}

Signals value_momentum_pattern_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                        const std::optional<ValueMomentumPatternConfig>& config) {
    const ValueMomentumPatternConfig cfg = in_force(config, value_momentum_pattern_defaults());
    const double pfcf_threshold = *cfg.pfcfThreshold;
    const std::uint32_t min_distance = *cfg.patternMinDistance;
    const double tolerance = *cfg.patternTolerance;
    // The pattern deviation is fixed. It is neither part of the configuration nor published in the
    // defaults record.
    constexpr double kDeviation = 0.005;

    const std::size_t n = prices.size();
    Signals out(n, 0);
    if (points.empty() || n == 0) return out;

    const std::vector<FactorPoint> pfcf =
        factors_core::value::price_to_free_cash_flow(std::vector<FundamentalPoint>(points.begin(), points.end()));

    std::vector<double> opens(n), highs(n), lows(n), closes(n);
    for (std::size_t i = 0; i < n; ++i) {
        opens[i] = prices[i].open;
        highs[i] = prices[i].high;
        lows[i] = prices[i].low;
        closes[i] = prices[i].close;
    }
    auto pattern = indicators_core::patterns::head_and_shoulders::head_and_shoulders(
        opens, highs, lows, closes, min_distance, tolerance, kDeviation);
    if (!pattern) return out;  // equal lengths: cannot happen, kept as no signal
    const std::vector<double>& marks = *pattern;

    for (std::size_t i = 0; i < n; ++i) {
        // Only marks strictly between 0.5 and 1.5 are taken. Example: 1.0 passes, 0.0 and -1.0 do
        // not, and NaN fails.
        if (!(std::fabs(marks[i] - 1.0) < 0.5)) continue;
        // A bar before any filing takes kNoValue and so never signals.
        if (value_as_of(prices[i].time, pfcf, kNoValue) < pfcf_threshold) out[i] = 1;
    }
    return out;
}

json::Json multi_factor_value_strategy_metadata() {
    // The description quotes the default thresholds and the bounded range of requiredFactors. It
    // is fixed text.
    return metadata_record(
        "multi-factor-value", "Multi-Factor Value Strategy",
        "Combines P/FCF<15, PE<15, PB<1.5 with SuperTrend bullish confirmation, requiredFactors:1-3");
}

json::Json multi_factor_value_strategy_defaults() {
    // The two SuperTrend fields are published in the params but get no optimisation bound.
    return defaults_record(multi_factor_value_defaults(), {{"pfcfThreshold", 5.0, 30.0, 1.0},
                                                           {"peThreshold", 5.0, 30.0, 1.0},
                                                           {"pbThreshold", 0.5, 3.0, 0.1},
                                                           {"requiredFactors", 1.0, 3.0, 1.0}});
}

json::Json composite_value_momentum_strategy_metadata() {
    return metadata_record("composite-value-momentum", "Composite Value Momentum",
                           "Combines PE<20, RSI>50, and SMA crossover(10/30) for entry");
}

json::Json composite_value_momentum_strategy_defaults() {
    return defaults_record(composite_value_momentum_defaults(), {{"peThreshold", 5.0, 30.0, 1.0},
                                                                 {"rsiThreshold", 30.0, 70.0, 5.0},
                                                                 {"rsiPeriod", 7.0, 21.0, 1.0},
                                                                 {"maFastPeriod", 5.0, 30.0, 1.0},
                                                                 {"maSlowPeriod", 10.0, 100.0, 5.0}});
}

json::Json hexlorin_value_momentum_strategy_metadata() {
    return metadata_record("hexlorin-value-momentum", "Hexlorin Value Momentum",
                           "Combines PE<20 threshold with price above SMA(50) for entry");
}

json::Json hexlorin_value_momentum_strategy_defaults() {
    // Both fields of the configuration have a bound here.
    return defaults_record(hexlorin_value_momentum_defaults(),
                           {{"peThreshold", 5.0, 30.0, 1.0}, {"smaPeriod", 10.0, 200.0, 5.0}});
}

json::Json value_momentum_pattern_strategy_metadata() {
    return metadata_record("value-momentum-pattern", "Value + Momentum Pattern Strategy",
                           "Combines P/FCF<15 threshold with Inverse Head and Shoulders pattern detection");
}

json::Json value_momentum_pattern_strategy_defaults() {
    // The fixed deviation is not listed, because it is not a configuration field.
    return defaults_record(value_momentum_pattern_defaults(), {{"pfcfThreshold", 5.0, 25.0, 1.0},
                                                               {"patternMinDistance", 3.0, 10.0, 1.0},
                                                               {"patternTolerance", 0.005, 0.05, 0.005}});
}

}  // namespace strategies_core::hexlorins::strategies
