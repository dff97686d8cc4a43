/*
 * Runs four income and solvency screens over a span of filings, scoring each filing 0 or 1 on its
 * own figures without looking at its neighbours. Each screen first fills every unset config field
 * from a fixed default. The REIT, dividend and solvency screens then loop by hand and require
 * every test to pass. The growth-consistency screen instead hands a criteria counter to score_each
 * and compares the count with minCriteriaMet. Each screen also has a metadata function that names
 * it and a defaults function that publishes its settings.
 */
#include "strategies/fundamentals/income.h"

#include <cmath>
#include <cstddef>

namespace strategies_core::fundamentals::reit {

Scores high_yield_reit_strategy(std::span<const FundamentalPoint> points,
                                const std::optional<HighYieldReitConfig>& config) {
    // An absent config means every field takes its default; a config with only some fields set
    // keeps those and defaults the rest one by one below.
    const HighYieldReitConfig cfg = config.value_or(HighYieldReitConfig{});
    // These fallbacks match the values published by high_yield_reit_strategy_defaults, so changing
    // one side alone makes the applied and published values differ.
    const double max_p_affo = cfg.priceToAffoThreshold.value_or(15.0);
    const double min_yield = cfg.minDividendYield.value_or(0.06);
    const double max_payout = cfg.maxAffoPayoutRatio.value_or(0.95);
    // Sized to the input, so an empty span gives an empty result and every filing gets exactly one
    // score.
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const FundamentalPointData& d = points[i].data;
        // A zero share count gives no price; an infinite or undefined quotient (a zero share
        // count or an overflow) is no valuation and fails, whatever its sign.
        const Figure price = ratio(d.market_cap, d.shares_outstanding, nonzero);
        // Price over AFFO per share; a zero AFFO refuses the division, and the missing Figure
        // fails the valuation test. Example: market_cap 1e9 over shares 1e8 gives a price of 10,
        // and an AFFO per share of 1 gives a P/AFFO of 10, below the default 15.
        const Figure p_affo = ratio(price, d.affo_per_share, nonzero);
        // A negative P/AFFO is below any positive threshold and passes; the finiteness check
        // refuses only infinities and NaN.
        const bool valuation = p_affo && std::isfinite(*p_affo) && *p_affo < max_p_affo;
        // Yield and payout compare strictly through above and below, and an absent figure fails
        // either test.
        const bool yield = above(d.dividend_yield, min_yield);
        const bool payout = below(d.payout_ratio_ffo, max_payout);
        // Unlike the other tests this one is inclusive: zero growth passes, while an absent figure
        // fails.
        const bool growth = d.dividend_growth_3y && *d.dividend_growth_3y >= 0.0;
        // All four tests must hold. Example: yield 0.07, payout 0.9, growth 0 and P/AFFO 10 give
        // 1, but a yield of exactly 0.06 fails the strict test and gives 0.
        out[i] = valuation && yield && payout && growth ? 1 : 0;
    }
    return out;
}

// Returns the identifier, display name and description record for the REIT screen.
json::Json high_yield_reit_strategy_metadata() {
    return metadata_record("high-yield-reit", "High Yield REIT Fundamental",
                           "REITs with attractive P/AFFO valuations and high dividend yields");
}
json::Json high_yield_reit_strategy_defaults() {
    return defaults_record({{"dividendGrowthYears", json::Json(3)},
                            {"exitPriceToAffoThreshold", json::Json(20)},
                            {"maxAffoPayoutRatio", json::Json(0.95)},
                            {"minDividendGrowth", json::Json(0)},
                            {"minDividendYield", json::Json(0.06)},
                            {"priceToAffoThreshold", json::Json(15)}});
}

}  // namespace strategies_core::fundamentals::reit

namespace strategies_core::fundamentals::shareholder {

Scores dividend_strategy(std::span<const FundamentalPoint> points, const std::optional<DividendConfig>& config) {
    const DividendConfig cfg = config.value_or(DividendConfig{});
    const double max_payout = cfg.payoutRatioMax.value_or(0.6);
    const double min_yield = cfg.minShareholderYield.value_or(0.03);
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const FundamentalPointData& d = points[i].data;
        // Payout is dividends over EPS, divided only when EPS is positive, so a loss or a zero EPS
        // fails. Example: dividends 1 over EPS 2 gives 0.5, below the default 0.6.
        const bool payout = below(ratio(d.dividends_per_share, d.eps, positive), max_payout);
        bool shareholder_yield = false;
        // Market cap and shares must both be positive before dividing. Example: dividends 1 times
        // shares 1e8 over a market cap of 2e9 gives 0.05, above the default 0.03.
        if (above(d.market_cap, 0.0) && above(d.shares_outstanding, 0.0) && d.dividends_per_share)
            shareholder_yield = (*d.dividends_per_share * *d.shares_outstanding) / *d.market_cap > min_yield;
        out[i] = payout && shareholder_yield ? 1 : 0;
    }
    return out;
}

Scores dividend_growth_consistency_strategy(std::span<const FundamentalPoint> points,
                                            const std::optional<DividendGrowthConsistencyConfig>& config) {
    const DividendGrowthConsistencyConfig cfg = config.value_or(DividendGrowthConsistencyConfig{});
    const double min_growth = cfg.minAvgGrowthRate.value_or(0.05);
    // score_each builds one Criteria per filing with this lambda and scores 1 when the count
    // reaches minCriteriaMet. With three criteria, a value above 3 zeroes every score and 0 passes
    // every filing.
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // The five-year and three-year growth figures are alternatives: either one suffices.
        c.add(above(d.dividend_growth_5y, 0.0) || above(d.dividend_growth_3y, 0.0));
        // Example with the default 0.05: a 5y figure of 0.03 and a 3y figure of 0.06 pass through
        // the 3y figure, and they also meet the first criterion.
        c.add(above(d.dividend_growth_5y, min_growth) || above(d.dividend_growth_3y, min_growth));
        c.add(above(d.dividends_per_share, 0.0));
        return c;
    });
}

json::Json dividend_strategy_metadata() {
    return metadata_record("dividend-focused", "Dividend Focused Fundamental",
                           "Sustainable dividends and attractive shareholder yields");
}
json::Json dividend_strategy_defaults() {
    return defaults_record({{"minShareholderYield", json::Json(0.03)}, {"payoutRatioMax", json::Json(0.6)}},
                           {{"payoutRatioMax", json::Json(0), json::Json(1), json::Json(0.05)},
                            {"minShareholderYield", json::Json(0.01), json::Json(0.2), json::Json(0.005)}});
}

json::Json dividend_growth_consistency_strategy_metadata() {
    return metadata_record("dividend-growth-consistency", "Dividend Growth Consistency",
                           "Consistent dividend payments with growing payouts");
}
json::Json dividend_growth_consistency_strategy_defaults() {
    return defaults_record({{"minAvgGrowthRate", json::Json(0.05)},
                            {"minCriteriaMet", json::Json(2)},
                            {"minYearsConsistent", json::Json(5)}},
                           {{"minCriteriaMet", json::Json(1), json::Json(3), json::Json(1)},
                            {"minYearsConsistent", json::Json(1), json::Json(20), json::Json(1)},
                            {"minAvgGrowthRate", json::Json(0), json::Json(0.5), json::Json(0.01)}});
}

}  // namespace strategies_core::fundamentals::shareholder

namespace strategies_core::fundamentals::solvency {

Scores solvency_strategy(std::span<const FundamentalPoint> points, const std::optional<SolvencyConfig>& config) {
    const SolvencyConfig cfg = config.value_or(SolvencyConfig{});
    const double max_debt = cfg.maxDebtToAssets.value_or(0.5);
    const double min_coverage = cfg.minInterestCoverage.value_or(3.0);
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const FundamentalPointData& d = points[i].data;
        // Debt to assets divides only by a nonzero asset total. Example: liabilities 40 over
        // assets 100 gives 0.4, below the default 0.5.
        const bool debt = below(ratio(d.total_liabilities, d.total_assets, nonzero), max_debt);
        // Any nonzero interest expense divides, so positive income over a negative expense gives a
        // negative coverage that fails a positive minimum. Example: operating income 30 over
        // interest 10 gives exactly 3, which fails the strict test against the default 3.0.
        const bool coverage = above(ratio(d.operating_income, d.interest_expense, nonzero), min_coverage);
        // Both tests must hold for a 1.
        out[i] = debt && coverage ? 1 : 0;
    }
    return out;
}

json::Json solvency_strategy_metadata() {
    return metadata_record("solvency-focused", "Solvency Focused Fundamental",
                           "Strong balance sheets: low debt-to-assets, high interest coverage");
}
json::Json solvency_strategy_defaults() {
    return defaults_record({{"maxDebtToAssets", json::Json(0.5)}, {"minInterestCoverage", json::Json(3)}},
                           {{"maxDebtToAssets", json::Json(0), json::Json(1), json::Json(0.05)},
                            {"minInterestCoverage", json::Json(1), json::Json(10), json::Json(0.5)}});
}

}  // namespace strategies_core::fundamentals::solvency
