/*
 * Builds two fundamentals-plus-price 0/1 signal series. Filings are turned into dated ratio or
 * growth series, a Donchian channel or RSI is computed over the closes, and each bar then checks
 * the figures in force at its time through value_as_of. Missing ratios fall back to 0.0 where the
 * rule wants the value above a threshold and to kNoValue where it wants it below, so a missing
 * value never passes.
 */
#include "strategies/hexlorins/qarp.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "factors/growth.h"
#include "factors/quality.h"
#include "indicators/momentum/rsi.h"
#include "indicators/volatility/donchian_channel.h"

namespace strategies_core::hexlorins::strategies {

namespace {

// Every field's default, used by the runner and published by the defaults record.
QarpConfig qarp_defaults() {
    // Every field is set here; in_force relies on that, and the defaults record publishes these
    // values.
    return QarpConfig{.roeThreshold = 0.15, .deThreshold = 1.0, .peThreshold = 20.0, .donchianPeriod = 20};
}
GrowthQualityConfig growth_quality_defaults() {
    return GrowthQualityConfig{.minEpsGrowth = 0.1, .minRoe = 0.15, .minRsi = 50.0, .rsiPeriod = 14};
}

}  // namespace

Signals qarp_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                      const std::optional<QarpConfig>& config) {
    const QarpConfig cfg = in_force(config, qarp_defaults());
    const double roe_threshold = *cfg.roeThreshold;
    const double de_threshold = *cfg.deThreshold;
    const double pe_threshold = *cfg.peThreshold;
    const std::uint32_t period = *cfg.donchianPeriod;

    const std::size_t n = prices.size();
    Signals out(n, 0);
    // With no filings or no bars, every signal stays 0.
    if (points.empty() || n == 0) return out;

    const std::vector<FundamentalPoint> filings(points.begin(), points.end());
    const std::vector<FactorPoint> roe = factors_core::quality::return_on_equity(filings);
    const std::vector<FactorPoint> de = factors_core::quality::debt_to_equity(filings);
    const std::vector<FactorPoint> pe = price_to_earnings(points, prices);

    const std::vector<double> closes = closes_of(prices);
    // When the channel function gives no result, no bar signals.
    auto channel = indicators_core::volatility::donchian_channel::dc(closes, period);
    if (!channel) return out;
    const auto& upper = channel->upper;

    // The close is compared with the previous bar's upper channel, so the current close never
    // counts toward its own breakout level.
    for (std::size_t i = period; i < n; ++i) {
        if (!(closes[i] > upper[i - 1])) continue;
        const double t = prices[i].time;
        // Example with the defaults: ROE 0.2, D/E 0.8 and PE 18 all pass. A bar before any filing
        // fails, because missing D/E and PE take kNoValue.
        if (value_as_of(t, roe, 0.0) > roe_threshold && value_as_of(t, de, kNoValue) < de_threshold &&
            value_as_of(t, pe, kNoValue) < pe_threshold)
            out[i] = 1;
    }
    return out;
}

Signals growth_quality_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                const std::optional<GrowthQualityConfig>& config) {
    const GrowthQualityConfig cfg = in_force(config, growth_quality_defaults());
    const double min_growth = *cfg.minEpsGrowth;
    const double min_roe = *cfg.minRoe;
    const double min_rsi = *cfg.minRsi;
    const std::uint32_t rsi_period = *cfg.rsiPeriod;

    const std::size_t n = prices.size();
    Signals out(n, 0);
    if (points.empty() || n == 0) return out;

    // The vector is not const so it can be moved into return_on_equity. EPS growth must read it
    // before that move.
    std::vector<FundamentalPoint> filings(points.begin(), points.end());
    const std::vector<FactorPoint> growth = factors_core::growth::eps_growth_qo_q(filings);
    const std::vector<FactorPoint> roe = factors_core::quality::return_on_equity(std::move(filings));

    const std::vector<double> closes = closes_of(prices);
    const indicators_core::Series rsi = indicators_core::momentum::rsi::rsi(closes, rsi_period);

    for (std::size_t i = 0; i < n; ++i) {
        // NaN RSI values during warm-up fail this test, so the early bars stay 0.
        if (!(rsi[i] > min_rsi)) continue;
        const double t = prices[i].time;
        // With the 0.0 fallbacks, a bar before any filing passes only when both minimums are
        // negative.
        if (value_as_of(t, growth, 0.0) > min_growth && value_as_of(t, roe, 0.0) > min_roe) out[i] = 1;
    }
    return out;
}

json::Json qarp_strategy_metadata() {
    return metadata_record("qarp", "Quality at Reasonable Price",
                           "Combines quality filters (ROE>15%, D/E<1.0, PE<20) with Donchian breakout entry");
}

json::Json qarp_strategy_defaults() {
    // Only the optimisation bounds are listed; the params come from qarp_defaults.
    return defaults_record(qarp_defaults(), {{"roeThreshold", 0.05, 0.3, 0.01},
                                             {"deThreshold", 0.5, 2.0, 0.1},
                                             {"peThreshold", 10.0, 30.0, 1.0},
                                             {"donchianPeriod", 5.0, 50.0, 1.0}});
}

json::Json growth_quality_strategy_metadata() {
    return metadata_record("growth-quality", "Growth Quality Strategy",
                           "Combines EPS growth QoQ>10%, ROE>15%, and RSI>50 momentum confirmation");
}

json::Json growth_quality_strategy_defaults() {
    // rsiPeriod has a bound here even though only the RSI level is part of the stated rule.
    return defaults_record(growth_quality_defaults(), {{"minEpsGrowth", 0.05, 0.3, 0.01},
                                                       {"minRoe", 0.1, 0.25, 0.01},
                                                       {"minRsi", 30.0, 70.0, 5.0},
                                                       {"rsiPeriod", 7.0, 21.0, 1.0}});
}

}  // namespace strategies_core::hexlorins::strategies
