/*
 * Scores each fundamental filing under three cash-flow screens built on free cash flow, taken as
 * operating cash flow minus capital expenditure. Each screen resolves its thresholds from the
 * config. It then passes score_each a lambda that returns weighted Criteria for one filing, and
 * score_each compares the points with minCriteriaMet. Metadata and defaults functions publish each
 * screen's id, name, description and default parameters.
 */
#include "strategies/fundamentals/cash_flow.h"

namespace strategies_core::fundamentals::value {

Scores free_cash_flow_analysis_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<FreeCashFlowAnalysisConfig>& config) {
    const FreeCashFlowAnalysisConfig cfg = config.value_or(FreeCashFlowAnalysisConfig{});
    const double margin_threshold = cfg.fcfMarginThreshold.value_or(0.1);
    const double yield_threshold = cfg.fcfYieldThreshold.value_or(0.05);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // Without operating cash flow the filing earns no points; an absent capex counts as 0, so
        // free cash flow is then the operating cash flow itself.
        if (!d.operating_cash_flow) return c;
        const double capex = d.capital_expenditure.value_or(0.0);
        const Figure fcf = *d.operating_cash_flow - capex;
        // Example: operating cash flow 120, capex 20, revenue 800 and market cap 1500 give FCF
        // 100, margin 0.125 > 0.1 and yield about 0.067 > 0.05, so three points.
        c.add(above(ratio(fcf, d.revenue, positive), margin_threshold));
        c.add(above(ratio(fcf, d.market_cap, positive), yield_threshold));
        // Same test as FCF > 0, made even when revenue or market cap is absent.
        c.add(*d.operating_cash_flow > capex);
        return c;
    });
}

Scores ev_fcf_10yr_band_strategy(std::span<const FundamentalPoint> points,
                                 const std::optional<EvFcf10yrBandConfig>& config) {
    const EvFcf10yrBandConfig cfg = config.value_or(EvFcf10yrBandConfig{});
    const double max_multiple = cfg.maxEvFcf.value_or(15.0);
    const double fcf_threshold = cfg.fcfThreshold.value_or(0.0);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        if (!d.operating_cash_flow) return c;
        // Example: EV 1200 and FCF 100 give a multiple of 12 inside (0, 15), plus one point for
        // FCF above 0, three in all. A negative FCF fails the positive guard, so it earns no
        // multiple points.
        const Figure fcf = *d.operating_cash_flow - d.capital_expenditure.value_or(0.0);
        // Tested against the configured threshold, while the multiple's divisor guard stays at the
        // fixed zero.
        c.add(*fcf > fcf_threshold);
        // The band is the fixed interval (0, maxEvFcf); a multiple inside it counts twice.
        add_multiple_pair(c, ratio(d.enterprise_value, fcf, positive), max_multiple);
        return c;
    });
}

Scores price_to_owner_earnings_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<PriceToOwnerEarningsConfig>& config) {
    const PriceToOwnerEarningsConfig cfg = config.value_or(PriceToOwnerEarningsConfig{});
    const double max_ratio = cfg.maxPriceToOwnerEarnings.value_or(15.0);
    const double oe_threshold = cfg.ownerEarningsThreshold.value_or(0.0);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // Owner earnings need both figures: an absent capex is not taken as 0 here.
        if (!d.operating_cash_flow || !d.capital_expenditure) return c;
        const Figure oe = *d.operating_cash_flow - *d.capital_expenditure;
        // Zero owner earnings fail at the default threshold 0 and also fail the ratio guard, so
        // they score no points.
        c.add(*oe > oe_threshold);
        // The ratio is guarded by the fixed zero, whatever the owner-earnings threshold. The
        // second ratio point has no upper bound, so under the defaults any market cap present
        // with positive owner earnings reaches two points: kept as published.
        const Figure r = ratio(d.market_cap, oe, positive);
        // Example: market cap 1200 over owner earnings 100 gives 12, below 15 and above 0, so with
        // the first point the filing earns three.
        c.add(below(r, max_ratio));
        c.add(above(r, 0.0));
        return c;
    });
}

json::Json free_cash_flow_analysis_strategy_metadata() {
    return metadata_record("free-cash-flow-analysis", "Free Cash Flow Analysis",
                           "Evaluates cash generation quality: high FCF margins, attractive yields, consistent "
                           "positive FCF");
}
json::Json free_cash_flow_analysis_strategy_defaults() {
    return defaults_record({{"minCriteriaMet", json::Json(2)},
                            {"fcfMarginThreshold", json::Json(0.1)},
                            {"fcfYieldThreshold", json::Json(0.05)}});
}

json::Json ev_fcf_10yr_band_strategy_metadata() {
    return metadata_record("ev-fcf-10yr-band", "EV/FCF vs. 10-Yr Band",
                           "Evaluates valuation: EV/FCF below threshold, positive FCF, within attractive band");
}
// maxEvFcf is written as the integer 15, the same value as the 15.0 fallback in
// ev_fcf_10yr_band_strategy.
json::Json ev_fcf_10yr_band_strategy_defaults() {
    return defaults_record(
        {{"minCriteriaMet", json::Json(2)}, {"maxEvFcf", json::Json(15)}, {"fcfThreshold", json::Json(0)}});
}

json::Json price_to_owner_earnings_strategy_metadata() {
    return metadata_record("price-to-owner-earnings", "Price-to-Owner-Earnings",
                           "Evaluates valuation: P/Owner Earnings below threshold, positive owner earnings");
}
json::Json price_to_owner_earnings_strategy_defaults() {
    return defaults_record({{"minCriteriaMet", json::Json(2)},
                            {"maxPriceToOwnerEarnings", json::Json(15)},
                            {"ownerEarningsThreshold", json::Json(0)}});
}

}  // namespace strategies_core::fundamentals::value
