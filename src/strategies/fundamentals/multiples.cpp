/*
 * Scores five valuation-multiple screens over filings. Each screen builds a lambda that fills a
 * Criteria counter and hands it to score_each, which scores 1 when the count reaches
 * minCriteriaMet. Every screen rates its multiple through add_multiple_pair, which can award two
 * points on its own. The EV/sales and price/sales screens share one helper that differs only in
 * the numerator member it reads and the thresholds it is given. Unset config fields fall back to
 * fixed defaults at the start of each call, and each screen has matching metadata and defaults
 * functions.
 */
#include "strategies/fundamentals/multiples.h"

namespace strategies_core::fundamentals::value {
namespace {

// The fair-value rule shared by the EV/sales and price/sales screens: cost coverage, then the
// multiple pair of `numerator` over revenue. `factor` is 1 + salesGrowthThreshold, formed once
// per call.
Scores sales_fair_value(std::span<const FundamentalPoint> points, std::uint32_t min_met,
                        Figure FundamentalPointData::* numerator, double maximum, double factor) {
    // A filing can earn at most three points here: cost coverage plus the two from the multiple
    // pair.
    return score_each(points, min_met, [&](const FundamentalPointData& d) {
        Criteria c;
        // An absent cost figure meets the criterion; a present one must be exceeded by the margin.
        c.add(above(d.revenue, 0.0) && (!d.cost_and_expenses || *d.revenue > *d.cost_and_expenses * factor));
        // d.*numerator reads whichever member the caller passed. Revenue must be positive to
        // divide, so a refused ratio earns neither pair point.
        add_multiple_pair(c, ratio(d.*numerator, d.revenue, positive), maximum);
        return c;
    });
}

}  // namespace

Scores ev_revenue_multiples_strategy(std::span<const FundamentalPoint> points,
                                     const std::optional<EvRevenueMultiplesConfig>& config) {
    const EvRevenueMultiplesConfig cfg = config.value_or(EvRevenueMultiplesConfig{});
    const double maximum = cfg.evRevenueThreshold.value_or(3.0);
    // A non-positive revenue fails the first test and also refuses the ratio, leaving no points at
    // all. Example: EV 200 over revenue 100 gives m = 2, below 3, for three points.
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        c.add(above(d.revenue, 0.0));
        add_multiple_pair(c, ratio(d.enterprise_value, d.revenue, positive), maximum);
        return c;
    });
}

Scores ev_sales_fair_value_strategy(std::span<const FundamentalPoint> points,
                                    const std::optional<EvSalesFairValueConfig>& config) {
    const EvSalesFairValueConfig cfg = config.value_or(EvSalesFairValueConfig{});
    // Passes enterprise_value as the numerator; the price/sales screen below differs only in
    // reading market_cap and in its own default thresholds.
    return sales_fair_value(points, cfg.minCriteriaMet.value_or(2u), &FundamentalPointData::enterprise_value,
                            cfg.evSalesThreshold.value_or(2.0), 1.0 + cfg.salesGrowthThreshold.value_or(0.05));
}

Scores price_sales_fair_value_strategy(std::span<const FundamentalPoint> points,
                                       const std::optional<PriceSalesFairValueConfig>& config) {
    const PriceSalesFairValueConfig cfg = config.value_or(PriceSalesFairValueConfig{});
    return sales_fair_value(points, cfg.minCriteriaMet.value_or(2u), &FundamentalPointData::market_cap,
                            cfg.psThreshold.value_or(1.5), 1.0 + cfg.salesGrowthThreshold.value_or(0.05));
}

Scores ev_ebitda_fair_value_strategy(std::span<const FundamentalPoint> points,
                                     const std::optional<EvEbitdaFairValueConfig>& config) {
    const EvEbitdaFairValueConfig cfg = config.value_or(EvEbitdaFairValueConfig{});
    const double maximum = cfg.evEbitdaThreshold.value_or(10.0);
    const double margin_threshold = cfg.ebitdaMarginThreshold.value_or(0.1);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // The multiple divides only by a positive EBITDA, so a negative or absent EBITDA earns
        // neither pair point, even when operating income feeds the margin test.
        add_multiple_pair(c, ratio(d.enterprise_value, d.ebitda, positive), maximum);
        // Operating income stands in for EBITDA only when EBITDA is absent, not when it is
        // negative: kept as published. Any non-zero revenue divides, a negative one included.
        const Figure earnings = d.ebitda ? d.ebitda : d.operating_income;
        // Example: EBITDA 15 on revenue 100 gives a 0.15 margin, above the default 0.1, which adds
        // a third point.
        c.add(above(ratio(earnings, d.revenue, nonzero), margin_threshold));
        return c;
    });
}

Scores normal_pe_future_fair_value_strategy(std::span<const FundamentalPoint> points,
                                            const std::optional<NormalPeFutureFairValueConfig>& config) {
    const NormalPeFutureFairValueConfig cfg = config.value_or(NormalPeFutureFairValueConfig{});
    const double maximum = cfg.maxForwardPe.value_or(20.0);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // Positive EPS is a separate test from the P/E divisor, so a filing can pass it while the
        // multiple fails, or the reverse.
        c.add(above(d.eps, 0.0));
        // Only a zero net income is refused: a loss gives a negative P/E, which meets the maximum
        // (kept as published).
        add_multiple_pair(c, ratio(d.market_cap, d.net_income, nonzero), maximum);
        return c;
    });
}

json::Json ev_revenue_multiples_strategy_metadata() {
    return metadata_record("ev-revenue-multiples", "EV/Revenue Multiples Valuation",
                           "Evaluates valuation attractiveness: EV/Revenue below threshold, with growth support");
}
json::Json ev_revenue_multiples_strategy_defaults() {
    return defaults_record({{"minCriteriaMet", json::Json(2)},
                            {"evRevenueThreshold", json::Json(3)},
                            {"revenueGrowthThreshold", json::Json(0.1)}});
}

json::Json ev_sales_fair_value_strategy_metadata() {
    return metadata_record("ev-sales-fair-value", "EV/Sales Fair Value",
                           "Evaluates if EV/Sales ratio is attractive: below fair value threshold, with growing sales");
}
json::Json ev_sales_fair_value_strategy_defaults() {
    return defaults_record({{"minCriteriaMet", json::Json(2)},
                            {"evSalesThreshold", json::Json(2)},
                            {"salesGrowthThreshold", json::Json(0.05)}});
}

json::Json price_sales_fair_value_strategy_metadata() {
    return metadata_record("price-sales-fair-value", "Price/Sales Fair Value",
                           "Evaluates if P/S ratio is attractive: below fair value threshold, with growing sales");
}
json::Json price_sales_fair_value_strategy_defaults() {
    return defaults_record({{"minCriteriaMet", json::Json(2)},
                            {"psThreshold", json::Json(1.5)},
                            {"salesGrowthThreshold", json::Json(0.05)}});
}

json::Json ev_ebitda_fair_value_strategy_metadata() {
    return metadata_record("ev-ebitda-fair-value", "EV/EBITDA Fair Value",
                           "Evaluates if EV/EBITDA ratio is attractive: below fair value threshold, with healthy "
                           "EBITDA margins");
}
json::Json ev_ebitda_fair_value_strategy_defaults() {
    return defaults_record({{"minCriteriaMet", json::Json(2)},
                            {"evEbitdaThreshold", json::Json(10)},
                            {"ebitdaMarginThreshold", json::Json(0.1)}});
}

json::Json normal_pe_future_fair_value_strategy_metadata() {
    return metadata_record("normal-pe-future-fair-value", "Normal PE Future Fair Value",
                           "Evaluates valuation: forward P/E below threshold, with earnings growth support");
}
json::Json normal_pe_future_fair_value_strategy_defaults() {
    return defaults_record({{"minCriteriaMet", json::Json(2)},
                            {"maxForwardPe", json::Json(20)},
                            {"earningsGrowthThreshold", json::Json(0.08)}});
}

}  // namespace strategies_core::fundamentals::value
