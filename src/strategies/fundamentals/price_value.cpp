/*
 * Scores two value rules that pair each filing with a price bar by position and compare a filing
 * figure with that bar's close. The shared helper walks only the overlapping prefix of the two
 * spans and asks each rule's lambda for a Criteria count, scoring 1 when the count reaches
 * minCriteriaMet. The rules differ in the figures they read: the filing's dcf value, or its
 * analyst target price and rating. Unset config fields take fixed defaults at the start of each
 * call.
 */
#include "strategies/fundamentals/price_value.h"

#include <algorithm>
#include <cstddef>

namespace strategies_core::fundamentals::value {
namespace {

// Scores record i against the close of bar i for every position both lists have; the rest
// stay 0.
template <class PointsOf>
Scores paired(std::span<const FundamentalPoint> points, std::span<const Bar> prices, std::uint32_t min_met,
              PointsOf points_of) {
    Scores out(points.size(), 0);
    // Example: 5 records and 3 bars score records 0 to 2 and leave records 3 and 4 at 0.
    const std::size_t paired_count = std::min(points.size(), prices.size());
    for (std::size_t i = 0; i < paired_count; ++i) {
        Criteria c = points_of(points[i].data, prices[i].close);
        out[i] = c.passes(min_met) ? 1 : 0;
    }
    return out;
}

}  // namespace

Scores intrinsic_value_multi_metric_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                             const std::optional<IntrinsicValueMultiMetricConfig>& config) {
    const IntrinsicValueMultiMetricConfig cfg = config.value_or(IntrinsicValueMultiMetricConfig{});
    const double margin = cfg.marginOfSafety.value_or(0.2);
    const double floor = cfg.minIntrinsicValue.value_or(0.0);
    return paired(points, prices, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d, double close) {
        Criteria c;
        // Without a dcf figure the record has zero points, so only a minCriteriaMet of 0 lets it
        // pass.
        if (!d.dcf) return c;
        const double v = *d.dcf;
        // Example with margin 0.2: v = 100 and close 75 give 80 > 75, plus v > 0 and v > 75, for
        // three points. A close of 90 drops the first point but still reaches 2.
        c.add((1.0 - margin) * v > close);
        c.add(v > floor);
        c.add(v > close);
        return c;
    });
}

Scores margin_of_safety_target_price_strategy(std::span<const FundamentalPoint> points, std::span<const Bar> prices,
                                              const std::optional<MarginOfSafetyTargetPriceConfig>& config) {
    const MarginOfSafetyTargetPriceConfig cfg = config.value_or(MarginOfSafetyTargetPriceConfig{});
    const double upside = cfg.upsideThreshold.value_or(0.2);
    return paired(points, prices, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d, double close) {
        Criteria c;
        if (const Figure& t = d.analyst_target_price) {
            // A present target is itself a point, so a present target plus a positive rating
            // reaches the default 2 with no upside at all.
            c.add(true);
            // A close of 0 below a positive target gives an infinite upside, which passes.
            c.add(*t > close && (*t - close) / close > upside);
        }
        // The rating point counts whether or not a target exists, and it needs a rating above 0.
        c.add(holds(d.rating, positive));
        return c;
    });
}

json::Json intrinsic_value_multi_metric_strategy_metadata() {
    return metadata_record("intrinsic-value-multi-metric", "Intrinsic Value Range via Multi-Metric Blend",
                           "Evaluates valuation: current price below intrinsic value range with margin of safety");
}

// minIntrinsicValue is read as a float but published as the integer 0.
json::Json intrinsic_value_multi_metric_strategy_defaults() {
    return defaults_record(
        {{"marginOfSafety", json::Json(0.2)}, {"minCriteriaMet", json::Json(2)}, {"minIntrinsicValue", json::Json(0)}});
}

json::Json margin_of_safety_target_price_strategy_metadata() {
    return metadata_record(
        "margin-of-safety-target-price", "Margin of Safety From Target Price",
        "Evaluates analyst expectations: significant upside to target price, positive rating momentum");
}

// momentumPeriod has no effect; 30 is only its published value.
json::Json margin_of_safety_target_price_strategy_defaults() {
    return defaults_record(
        {{"minCriteriaMet", json::Json(2)}, {"momentumPeriod", json::Json(30)}, {"upsideThreshold", json::Json(0.2)}});
}

}  // namespace strategies_core::fundamentals::value
