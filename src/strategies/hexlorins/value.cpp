#include "strategies/hexlorins/value.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "factors/growth.h"
#include "factors/quality.h"
#include "factors/value.h"
#include "indicators/momentum/rsi.h"
#include "indicators/patterns/head_and_shoulders.h"
#include "indicators/primitives.h"

namespace strategies_core::hexlorins::strategies {
namespace {


constexpr double kNoValue = std::numeric_limits<double>::max();

}  // namespace

Signals composite_value_momentum_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                          const std::optional<CompositeValueMomentumConfig>& config) {
    const CompositeValueMomentumConfig cfg = config.value_or(CompositeValueMomentumConfig{});
    const double pe_threshold = cfg.peThreshold.value_or(20.0);
    const double rsi_threshold = cfg.rsiThreshold.value_or(50.0);
    const std::uint32_t rsi_period = cfg.rsiPeriod.value_or(14u);
    const std::uint32_t fast_period = cfg.maFastPeriod.value_or(10u);
    const std::uint32_t slow_period = cfg.maSlowPeriod.value_or(30u);

    const std::size_t n = prices.size();
    Signals out(n, 0);
    if (points.empty() || n == 0) return out;

    const std::vector<FundamentalPoint> filings(points.begin(), points.end());
    const std::vector<Bar> bars(prices.begin(), prices.end());
    const std::vector<FactorPoint> pe = factors_core::value::price_to_earnings(filings, bars);

    std::vector<double> closes(n);
    bool finite = true;
    for (std::size_t i = 0; i < n; ++i) {
        closes[i] = prices[i].close;
        finite = finite && std::isfinite(closes[i]);
    }
    const indicators_core::Series rsi = indicators_core::momentum::rsi::rsi(closes, rsi_period);
    // Averages over a zero window or over non-finite closes have no meaning: no signal at all.
    if (fast_period == 0 || slow_period == 0 || !finite) return out;
    const indicators_core::Series fast = indicators_core::internal::sma::sma_internal(closes, fast_period);
    const indicators_core::Series slow = indicators_core::internal::sma::sma_internal(closes, slow_period);

    for (std::size_t i = slow_period; i < n; ++i) {
        if (!(fast[i] > slow[i] && fast[i - 1] <= slow[i - 1] && rsi[i] > rsi_threshold)) continue;
        if (value_as_of(prices[i].time, pe, kNoValue) < pe_threshold) out[i] = 1;
    }
    return out;
}

Signals hexlorin_value_momentum_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                         const std::optional<HexlorinValueMomentumConfig>& config) {
    const HexlorinValueMomentumConfig cfg = config.value_or(HexlorinValueMomentumConfig{});
    const double pe_threshold = cfg.peThreshold.value_or(20.0);
    const std::uint32_t period = cfg.smaPeriod.value_or(50u);

    const std::size_t n = prices.size();
    Signals out(n, 0);
    if (points.empty() || n == 0) return out;

    const std::vector<FundamentalPoint> filings(points.begin(), points.end());
    const std::vector<Bar> bars(prices.begin(), prices.end());
    const std::vector<FactorPoint> pe = factors_core::value::price_to_earnings(filings, bars);

    std::vector<double> closes(n);
    bool finite = true;
    for (std::size_t i = 0; i < n; ++i) {
        closes[i] = prices[i].close;
        finite = finite && std::isfinite(closes[i]);
    }
    if (period == 0 || !finite) return out;
    const indicators_core::Series avg = indicators_core::internal::sma::sma_internal(closes, period);

    for (std::size_t i = period; i < n; ++i) {
        if (!(closes[i] > avg[i])) continue;
        if (value_as_of(prices[i].time, pe, kNoValue) < pe_threshold) out[i] = 1;
    }
    return out;
}

Signals growth_quality_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                const std::optional<GrowthQualityConfig>& config) {
    const GrowthQualityConfig cfg = config.value_or(GrowthQualityConfig{});
    const double min_growth = cfg.minEpsGrowth.value_or(0.1);
    const double min_roe = cfg.minRoe.value_or(0.15);
    const double min_rsi = cfg.minRsi.value_or(50.0);
    const std::uint32_t rsi_period = cfg.rsiPeriod.value_or(14u);

    const std::size_t n = prices.size();
    Signals out(n, 0);
    if (points.empty() || n == 0) return out;

    std::vector<FundamentalPoint> filings(points.begin(), points.end());
    const std::vector<FactorPoint> growth = factors_core::growth::eps_growth_qo_q(filings);
    const std::vector<FactorPoint> roe = factors_core::quality::return_on_equity(std::move(filings));

    std::vector<double> closes(n);
    for (std::size_t i = 0; i < n; ++i) closes[i] = prices[i].close;
    const indicators_core::Series rsi = indicators_core::momentum::rsi::rsi(closes, rsi_period);

    for (std::size_t i = 0; i < n; ++i) {
        if (!(rsi[i] > min_rsi)) continue;
        const double t = prices[i].time;
        if (value_as_of(t, growth, 0.0) > min_growth && value_as_of(t, roe, 0.0) > min_roe) out[i] = 1;
    }
    return out;
}

Signals value_momentum_pattern_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                        const std::optional<ValueMomentumPatternConfig>& config) {
    const ValueMomentumPatternConfig cfg = config.value_or(ValueMomentumPatternConfig{});
    const double pfcf_threshold = cfg.pfcfThreshold.value_or(15.0);
    const std::uint32_t min_distance = cfg.patternMinDistance.value_or(5u);
    const double tolerance = cfg.patternTolerance.value_or(0.02);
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
        if (!(std::fabs(marks[i] - 1.0) < 0.5)) continue;
        if (value_as_of(prices[i].time, pfcf, kNoValue) < pfcf_threshold) out[i] = 1;
    }
    return out;
}

json::Json composite_value_momentum_strategy_metadata() {
    return metadata_record("composite-value-momentum", "Composite Value Momentum",
                    "Combines PE<20, RSI>50, and SMA crossover(10/30) for entry");
}

json::Json composite_value_momentum_strategy_defaults() {
    json::Object params;
    params.emplace("maFastPeriod", json::Json(10));
    params.emplace("maSlowPeriod", json::Json(30));
    params.emplace("peThreshold", json::Json(20.0));
    params.emplace("rsiPeriod", json::Json(14));
    params.emplace("rsiThreshold", json::Json(50.0));
    return defaults_record(std::move(params), {{"peThreshold", 5.0, 30.0, 1.0},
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
    json::Object params;
    params.emplace("peThreshold", json::Json(20.0));
    params.emplace("smaPeriod", json::Json(50));
    return defaults_record(std::move(params), {{"peThreshold", 5.0, 30.0, 1.0}, {"smaPeriod", 10.0, 200.0, 5.0}});
}

json::Json growth_quality_strategy_metadata() {
    return metadata_record("growth-quality", "Growth Quality Strategy",
                       "Combines EPS growth QoQ>10%, ROE>15%, and RSI>50 momentum confirmation");
}

json::Json growth_quality_strategy_defaults() {
    json::Object params;
    params.emplace("minEpsGrowth", json::Json(0.1));
    params.emplace("minRoe", json::Json(0.15));
    params.emplace("minRsi", json::Json(50.0));
    params.emplace("rsiPeriod", json::Json(14));
    return defaults_record(std::move(params), {{"minEpsGrowth", 0.05, 0.3, 0.01},
                                           {"minRoe", 0.1, 0.25, 0.01},
                                           {"minRsi", 30.0, 70.0, 5.0},
                                           {"rsiPeriod", 7.0, 21.0, 1.0}});
}

json::Json value_momentum_pattern_strategy_metadata() {
    return metadata_record("value-momentum-pattern", "Value + Momentum Pattern Strategy",
                       "Combines P/FCF<15 threshold with Inverse Head and Shoulders pattern detection");
}

json::Json value_momentum_pattern_strategy_defaults() {
    json::Object params;
    params.emplace("patternMinDistance", json::Json(5));
    params.emplace("patternTolerance", json::Json(0.02));
    params.emplace("pfcfThreshold", json::Json(15.0));
    return defaults_record(std::move(params), {{"pfcfThreshold", 5.0, 25.0, 1.0},
                                           {"patternMinDistance", 3.0, 10.0, 1.0},
                                           {"patternTolerance", 0.005, 0.05, 0.005}});
}

}  // namespace strategies_core::hexlorins::strategies
