/*
 * Scores each filing under three return and payout screens. Each screen merges its optional config
 * with fixed defaults, then hands score_each a lambda that builds one Criteria of three tests, and
 * score_each compares what the filing meets with minCriteriaMet. The matching *_defaults records
 * publish the same default numbers as the bodies, so a default changed in one place must be
 * changed in the other.
 */
#include "strategies/fundamentals/returns_payout.h"

namespace strategies_core::fundamentals::value {
namespace {

// The cost of capital as the screen estimates it: absent without an interest expense; 0 when
// debt or equity is absent or their sum is not positive.
Figure cost_of_capital(const FundamentalPointData& d) {
    // With no interest expense the estimate is absent, so the two criteria that compare against it
    // fail.
    if (!d.interest_expense) return std::nullopt;
    if (d.total_debt && d.shareholders_equity) {
        const double capital = *d.total_debt + *d.shareholders_equity;
        // Example: interest 5, debt 50, equity 50 gives capital 100 and a cost of 0.05.
        if (capital > 0.0) return *d.interest_expense / capital;
    }
    // Falling back to 0 rather than absent lets the comparisons still run. For example, with roic
    // 0.08 and no debt figure, roic > 0 earns the first point and 0.08 - 0 > 0.05 earns the third.
    return 0.0;
}

}  // namespace

Scores wacc_vs_roic_spread_strategy(std::span<const FundamentalPoint> points,
                                    const std::optional<WaccVsRoicSpreadConfig>& config) {
    // An absent config becomes one with every field unset, so each value_or below supplies its
    // default.
    const WaccVsRoicSpreadConfig cfg = config.value_or(WaccVsRoicSpreadConfig{});
    const double min_roic = cfg.minRoic.value_or(0.1);
    const double min_spread = cfg.minSpread.value_or(0.05);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        const Figure roic = ratio(d.net_income, d.shareholders_equity, nonzero);
        // Without a roic none of the three tests can be evaluated, so the Criteria goes back with
        // nothing added.
        if (!roic) return c;
        const Figure wacc = cost_of_capital(d);
        // The check on wacc runs first, so an absent estimate is never dereferenced. Example: roic
        // 0.2 and wacc 0.05 meet all three tests (0.2 > 0.05, 0.2 > 0.1, spread 0.15 > 0.05).
        c.add(wacc && *roic > *wacc);
        c.add(*roic > min_roic);
        c.add(wacc && *roic - *wacc > min_spread);
        return c;
    });
}

Scores ocf_coverage_dividends_strategy(std::span<const FundamentalPoint> points,
                                       const std::optional<OcfCoverageDividendsConfig>& config) {
    const OcfCoverageDividendsConfig cfg = config.value_or(OcfCoverageDividendsConfig{});
    const double min_coverage = cfg.minCoverageRatio.value_or(1.5);
    const double min_yield = cfg.dividendYieldThreshold.value_or(0.02);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // Dividends paid are a positive amount paid out: zero or negative fails both tests.
        c.add(above(ratio(d.operating_cash_flow, d.dividends_paid, positive), min_coverage));
        c.add(above(d.dividend_yield, min_yield));
        c.add(above(d.dividends_paid, 0.0));
        return c;
    });
}

Scores return_of_capital_vs_growth_strategy(std::span<const FundamentalPoint> points,
                                            const std::optional<ReturnOfCapitalVsGrowthConfig>& config) {
    const ReturnOfCapitalVsGrowthConfig cfg = config.value_or(ReturnOfCapitalVsGrowthConfig{});
    const double max_payout = cfg.maxPayoutRatio.value_or(0.6);
    const double min_yield = cfg.minDividendYield.value_or(0.02);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // A zero or negative net income fails the positive guard and earns nothing. Example:
        // dividends 4 on income 10 give a payout of 0.4, which is below 0.6.
        c.add(below(ratio(d.dividends_paid, d.net_income, positive), max_payout));
        c.add(above(d.dividend_yield, min_yield));
        c.add(above(d.eps, 0.0));
        return c;
    });
}

json::Json wacc_vs_roic_spread_strategy_metadata() {
    return metadata_record("wacc-vs-roic-spread", "WACC vs ROIC Spread",
                           "Evaluates capital efficiency: ROIC exceeds WACC, positive spread");
}
// These keys and values must stay equal to the value_or fallbacks in wacc_vs_roic_spread_strategy.
json::Json wacc_vs_roic_spread_strategy_defaults() {
    return defaults_record(
        {{"minCriteriaMet", json::Json(2)}, {"minRoic", json::Json(0.1)}, {"minSpread", json::Json(0.05)}});
}

json::Json ocf_coverage_dividends_strategy_metadata() {
    return metadata_record("ocf-coverage-dividends", "Operating Cash Flow Coverage of Dividends",
                           "Evaluates dividend sustainability: OCF covers dividends with margin, attractive yield");
}
// These keys and values must stay equal to the value_or fallbacks in
// ocf_coverage_dividends_strategy.
json::Json ocf_coverage_dividends_strategy_defaults() {
    return defaults_record({{"dividendYieldThreshold", json::Json(0.02)},
                            {"minCoverageRatio", json::Json(1.5)},
                            {"minCriteriaMet", json::Json(2)}});
}

json::Json return_of_capital_vs_growth_strategy_metadata() {
    return metadata_record("return-of-capital-vs-growth", "Return of Capital vs Growth",
                           "Evaluates capital allocation: reasonable payout, attractive yield");
}
// These keys and values must stay equal to the value_or fallbacks in
// return_of_capital_vs_growth_strategy.
json::Json return_of_capital_vs_growth_strategy_defaults() {
    return defaults_record({{"maxPayoutRatio", json::Json(0.6)},
                            {"minCriteriaMet", json::Json(2)},
                            {"minDividendYield", json::Json(0.02)}});
}

}  // namespace strategies_core::fundamentals::value
