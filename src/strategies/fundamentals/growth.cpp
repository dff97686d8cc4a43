/*
 * Turns a span of filings, or of factor values for the PEG screen, into one 0/1 score per record
 * for a set of growth-named screens, and builds a JSON metadata record and defaults record for
 * each screen. Most screens copy their configuration, resolve each threshold once with a literal
 * fallback, then hand score_each the minCriteriaMet count and a lambda that fills a Criteria with
 * three or four yes/no tests for one filing. peg_strategy and top_quartile_strategy fill their
 * output vectors themselves. The fallback literals in the scoring functions match the values
 * written by the matching defaults functions, so changing one means changing the other.
 */
#include "strategies/fundamentals/growth.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace strategies_core::fundamentals::growth {
namespace {

// Scales the small, fraction-like configuration values into bounds on raw figures; for example, a
// growthPremium of 0.05 becomes a bound of 50,000.
constexpr double kMillion = 1'000'000.0;

// An absent figure taken as 0, for the tests that compare it anyway.
double or_zero(const Figure& f) { return f.value_or(0.0); }

// Shared by the earnings-growth, sustainable-growth and reinvestment screens; the result is a
// Figure, so it can be empty and callers must test it before use.
Figure return_on_equity(const FundamentalPointData& d) { return ratio(d.net_income, d.shareholders_equity, nonzero); }

// Both growth-vs-competition screens take GrowthVsCompetitionConfig, so they share this one
// record.
json::Json growth_vs_competition_defaults() {
    return defaults_record(
        {{"growthPremium", json::Json(0.05)}, {"minCriteriaMet", json::Json(2)}, {"period", json::Json(5)}});
}

}  // namespace

// An absent config and a config with no maxPegRatio both fall back to 1.5. With that bound, a
// value of 1.2 scores 1, while 1.5, 0 and any negative value score 0.
Scores peg_strategy(std::span<const FactorPoint> factors, const std::optional<PegConfig>& config) {
    const double max_peg = config ? config->maxPegRatio.value_or(1.5) : 1.5;
    // There is one slot per factor, each starting at 0, so an empty span yields an empty result.
    Scores out(factors.size(), 0);
    for (std::size_t i = 0; i < factors.size(); ++i) {
        const double v = factors[i].value;
        // && binds tighter than ?:, so the conditional selects on the whole range test.
        out[i] = 0.0 < v && v < max_peg ? 1 : 0;
    }
    return out;
}

Scores earnings_growth_vs_competition_strategy(std::span<const FundamentalPoint> points,
                                               const std::optional<GrowthVsCompetitionConfig>& config) {
    // A default-constructed config has every optional empty, so a missing config and a partly
    // filled one both reach the same per-field fallbacks below.
    const GrowthVsCompetitionConfig cfg = config.value_or(GrowthVsCompetitionConfig{});
    const double premium = cfg.growthPremium.value_or(0.05);
    // The lambda captures premium by reference and runs once per filing. The literal is 2u so that
    // it matches the std::uint32_t field.
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        // Unlike the revenue screens, eps is compared with growthPremium unscaled, so with the
        // default 0.05 an eps of 0.06 passes.
        c.add(or_zero(d.eps) > premium);
        // above receives return_on_equity's possibly empty Figure directly, with no prior check.
        c.add(above(return_on_equity(d), 0.0));
        c.add(above(d.operating_cash_flow, 0.0));
        return c;
    });
}

Scores revenue_growth_vs_competition_strategy(std::span<const FundamentalPoint> points,
                                              const std::optional<GrowthVsCompetitionConfig>& config) {
    const GrowthVsCompetitionConfig cfg = config.value_or(GrowthVsCompetitionConfig{});
    // With the default, this is 0.05 × 1,000,000 = 50,000, so a revenue of 60,000 passes the first
    // test.
    const double bound = cfg.growthPremium.value_or(0.05) * kMillion;
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        c.add(or_zero(d.revenue) > bound);
        c.add(above(ratio(d.operating_income, d.revenue, nonzero), 0.0));
        c.add(above(d.operating_income, 0.0));
        return c;
    });
}

Scores revenue_growth_vs_competitors_strategy(std::span<const FundamentalPoint> points,
                                              const std::optional<RevenueGrowthVsCompetitorsConfig>& config) {
    const RevenueGrowthVsCompetitorsConfig cfg = config.value_or(RevenueGrowthVsCompetitorsConfig{});
    // This screen's fallback is lower than the growth-vs-competition one: 0.03 gives a bound of
    // 30,000.
    const double bound = cfg.growthPremium.value_or(0.03) * kMillion;
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        c.add(or_zero(d.revenue) > bound);
        c.add(above(d.market_cap, 0.0));
        c.add(above(d.enterprise_value, 0.0));
        return c;
    });
}

Scores revenue_growth_analysis_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<RevenueGrowthAnalysisConfig>& config) {
    const RevenueGrowthAnalysisConfig cfg = config.value_or(RevenueGrowthAnalysisConfig{});
    // Two independent bounds; the defaults give 100,000 for revenue and 150,000 for operating
    // income.
    const double revenue_bound = cfg.yoyThreshold.value_or(0.1) * kMillion;
    const double income_bound = cfg.cagrThreshold.value_or(0.15) * kMillion;
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        c.add(or_zero(d.revenue) > revenue_bound);
        c.add(or_zero(d.operating_income) > income_bound);
        c.add(above(d.net_income, 0.0));
        return c;
    });
}

Scores qoq_revenue_momentum_strategy(std::span<const FundamentalPoint> points,
                                     const std::optional<QoqRevenueMomentumConfig>& config) {
    const QoqRevenueMomentumConfig cfg = config.value_or(QoqRevenueMomentumConfig{});
    // The default 0.02 gives a revenue bound of 20,000.
    const double bound = cfg.minQtrGrowth.value_or(0.02) * kMillion;
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        c.add(or_zero(d.revenue) > bound);
        c.add(above(d.operating_income, 0.0));
        c.add(above(d.market_cap, 0.0));
        return c;
    });
}

Scores seasonality_index_revenue_strategy(std::span<const FundamentalPoint> points,
                                          const std::optional<SeasonalityIndexRevenueConfig>& config) {
    const SeasonalityIndexRevenueConfig cfg = config.value_or(SeasonalityIndexRevenueConfig{});
    // The default 0.3 gives a bound of 300,000, and revenue must exceed it.
    const double bound = cfg.maxSeasonalityIndex.value_or(0.3) * kMillion;
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        c.add(or_zero(d.revenue) > bound);
        c.add(above(d.gross_profit, 0.0));
        c.add(above(d.operating_income, 0.0));
        return c;
    });
}

Scores sustainable_growth_rate_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<SustainableGrowthRateConfig>& config) {
    const SustainableGrowthRateConfig cfg = config.value_or(SustainableGrowthRateConfig{});
    // Unlike the scaled screens, both thresholds here are used unscaled, against ROE-based and EPS
    // values.
    const double min_sgr = cfg.minSgr.value_or(0.05);
    const double min_eps = cfg.actualGrowthThreshold.value_or(0.03);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        const Figure roe = return_on_equity(d);
        // Without a dividend figure (or with a zero net income) nothing counts as paid out.
        const double payout = ratio(d.dividends_paid, d.net_income, nonzero).value_or(0.0);
        // roe is tested before being dereferenced, so an empty ROE fails this test. For example,
        // with roe 0.2 and a payout of 0.5, 0.2 × 0.5 = 0.1 beats the default 0.05; a payout of
        // 0.8 gives 0.04, which fails.
        c.add(roe && *roe * (1.0 - payout) > min_sgr);
        c.add(or_zero(d.eps) > min_eps);
        // This 0.15 bound is fixed and is not read from the configuration.
        c.add(above(roe, 0.15));
        return c;
    });
}

Scores earnings_reinvestment_rate_strategy(std::span<const FundamentalPoint> points,
                                           const std::optional<EarningsReinvestmentRateConfig>& config) {
    const EarningsReinvestmentRateConfig cfg = config.value_or(EarningsReinvestmentRateConfig{});
    const double min_rate = cfg.minReinvestmentRate.value_or(0.3);
    const double min_roe = cfg.roeThreshold.value_or(0.15);
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        const Figure payout = ratio(d.dividends_paid, d.net_income, nonzero);
        // An empty payout counts as full retention, 1.0, which passes any minReinvestmentRate
        // below 1. A payout of 0.4 gives 0.6, which passes the default 0.3.
        const double retention = payout ? 1.0 - *payout : 1.0;
        c.add(retention > min_rate);
        c.add(above(return_on_equity(d), min_roe));
        c.add(above(d.operating_income, 0.0));
        return c;
    });
}

Scores top_quartile_strategy(std::span<const FundamentalPoint> points, const std::optional<TopQuartileConfig>& config) {
    // The list is static, so it is built once and outlives every call; the reference below can
    // therefore bind to it safely.
    static const std::vector<std::string> kDefaultMetrics = {"revenue", "net_income", "operating_cash_flow", "eps"};
    // A missing or null list takes the four default names, as no configuration does.
    const std::vector<std::string>& metrics = config && config->metrics ? *config->metrics : kDefaultMetrics;
    const std::size_t n = metrics.size();
    // Half the list size, rounded up: n = 4 needs 2, n = 5 needs 3, n = 1 needs 1.
    const std::size_t required = n - n / 2;
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const FundamentalPointData& d = points[i].data;
        std::size_t score = 0;
        for (const std::string& name : metrics) {
            // Names are compared case-sensitively. A name that matches none of the four leaves f
            // null, adds nothing, yet still counts toward n. A duplicate name is counted on every
            // occurrence: ["revenue", "revenue"] needs 1, and a positive revenue scores 2.
            const Figure* f = nullptr;
            if (name == "revenue") f = &d.revenue;
            else if (name == "net_income") f = &d.net_income;
            else if (name == "operating_cash_flow") f = &d.operating_cash_flow;
            else if (name == "eps") f = &d.eps;
            // f is tested before being dereferenced, so unmatched names are skipped.
            if (f && above(*f, 0.0)) ++score;
        }
        out[i] = score >= required ? 1 : 0;
    }
    return out;
}

Scores revenue_volatility_score_strategy(std::span<const FundamentalPoint> points,
                                         const std::optional<RevenueVolatilityScoreConfig>& config) {
    // This screen reads only minCriteriaMet, so it takes the value straight from the optional
    // instead of copying the whole config.
    const std::uint32_t min_met = config ? config->minCriteriaMet.value_or(2u) : 2u;
    return score_each(points, min_met, [&](const FundamentalPointData& d) {
        Criteria c;
        // All three bounds are fixed at zero, and the config's other fields are never read here.
        c.add(above(d.revenue, 0.0));
        c.add(above(d.operating_income, 0.0));
        c.add(above(d.net_income, 0.0));
        return c;
    });
}

Scores management_earnings_call_tone_analysis_strategy(std::span<const FundamentalPoint> points,
                                                       const std::optional<MgmtEarningsCallToneConfig>& config) {
    const MgmtEarningsCallToneConfig cfg = config.value_or(MgmtEarningsCallToneConfig{});
    // The default 0.7 gives a bound of 700,000, applied to operating cash flow.
    const double tone_bound = cfg.toneThreshold.value_or(0.7) * kMillion;
    // The fallback here is 3 rather than 2, out of four tests.
    return score_each(points, cfg.minCriteriaMet.value_or(3u), [&](const FundamentalPointData& d) {
        Criteria c;
        c.add(above(d.operating_cash_flow, tone_bound));
        c.add(above(d.net_income, 0.0));
        c.add(above(d.revenue, 0.0));
        c.add(above(d.operating_income, 0.0));
        return c;
    });
}

Scores earnings_call_revenue_analysis_strategy(std::span<const FundamentalPoint> points,
                                               const std::optional<EarningsCallRevenueConfig>& config) {
    const EarningsCallRevenueConfig cfg = config.value_or(EarningsCallRevenueConfig{});
    // The default 0.6 gives a bound of 600,000, applied to net income rather than revenue.
    const double sentiment_bound = cfg.revenueSentimentThreshold.value_or(0.6) * kMillion;
    return score_each(points, cfg.minCriteriaMet.value_or(2u), [&](const FundamentalPointData& d) {
        Criteria c;
        c.add(above(d.revenue, 0.0));
        c.add(above(d.net_income, sentiment_bound));
        // This is the only screen here that reads the rating figure.
        c.add(above(d.rating, 0.0));
        return c;
    });
}

// ---- records ----

json::Json peg_strategy_metadata() {
    return metadata_record("peg-ratio-analysis", "PEG Ratio Analysis", "PEG ratio below threshold");
}
// The 1.5 here is the same fallback used by peg_strategy.
json::Json peg_strategy_defaults() { return defaults_record({{"maxPegRatio", json::Json(1.5)}}); }

json::Json earnings_growth_vs_competition_strategy_metadata() {
    return metadata_record("earnings-growth-vs-competition", "Earnings Growth vs. Competitors",
                           "EPS growth exceeds peers");
}
// This shares the record with the revenue variant below because both read
// GrowthVsCompetitionConfig.
json::Json earnings_growth_vs_competition_strategy_defaults() { return growth_vs_competition_defaults(); }

json::Json revenue_growth_vs_competition_strategy_metadata() {
    return metadata_record("revenue-growth-vs-competition", "Revenue Growth vs. Competition",
                           "Revenue CAGR exceeds industry peers");
}
json::Json revenue_growth_vs_competition_strategy_defaults() { return growth_vs_competition_defaults(); }

json::Json revenue_growth_vs_competitors_strategy_metadata() {
    return metadata_record("revenue-growth-vs-competitors", "Revenue Growth vs. Competitors",
                           "YoY revenue exceeds peer average");
}
json::Json revenue_growth_vs_competitors_strategy_defaults() {
    return defaults_record({{"growthPremium", json::Json(0.03)}, {"minCriteriaMet", json::Json(2)}});
}

json::Json revenue_growth_analysis_strategy_metadata() {
    return metadata_record("revenue-growth-analysis", "Revenue & Growth Analysis",
                           "YoY growth, CAGR, accelerating momentum");
}
json::Json revenue_growth_analysis_strategy_defaults() {
    // Keys are listed in alphabetical order, as in every defaults record in this file; cagrPeriod
    // is written even though the scoring code never reads it.
    return defaults_record({{"cagrPeriod", json::Json(5)},
                            {"cagrThreshold", json::Json(0.15)},
                            {"minCriteriaMet", json::Json(2)},
                            {"yoyThreshold", json::Json(0.1)}});
}

json::Json qoq_revenue_momentum_strategy_metadata() {
    return metadata_record("qoq-revenue-momentum", "QoQ Revenue Momentum", "Positive QoQ growth, accelerating trend");
}
json::Json qoq_revenue_momentum_strategy_defaults() {
    // acceleratingPeriods is recorded, but qoq_revenue_momentum_strategy does not read it.
    return defaults_record({{"acceleratingPeriods", json::Json(4)},
                            {"minCriteriaMet", json::Json(2)},
                            {"minQtrGrowth", json::Json(0.02)}});
}

json::Json seasonality_index_revenue_strategy_metadata() {
    return metadata_record("seasonality-index-revenue", "Seasonality Index in Revenue",
                           "Low seasonality, stable quarterly revenue");
}
json::Json seasonality_index_revenue_strategy_defaults() {
    // minQuarters is written here, but the scoring code never reads it.
    return defaults_record(
        {{"maxSeasonalityIndex", json::Json(0.3)}, {"minCriteriaMet", json::Json(2)}, {"minQuarters", json::Json(8)}});
}

json::Json sustainable_growth_rate_strategy_metadata() {
    return metadata_record("sustainable-growth-rate", "Sustainable Growth Rate", "SGR above threshold, strong ROE");
}
json::Json sustainable_growth_rate_strategy_defaults() {
    return defaults_record(
        {{"actualGrowthThreshold", json::Json(0.03)}, {"minCriteriaMet", json::Json(2)}, {"minSgr", json::Json(0.05)}});
}

json::Json earnings_reinvestment_rate_strategy_metadata() {
    return metadata_record("earnings-reinvestment-rate", "Earnings Re-investment Rate",
                           "High retention rate, strong ROE");
}
json::Json earnings_reinvestment_rate_strategy_defaults() {
    // These values match the 0.3 and 0.15 fallbacks in earnings_reinvestment_rate_strategy.
    return defaults_record({{"minCriteriaMet", json::Json(2)},
                            {"minReinvestmentRate", json::Json(0.3)},
                            {"roeThreshold", json::Json(0.15)}});
}

json::Json top_quartile_strategy_metadata() {
    return metadata_record("top-quartile-growth", "Top Quartile Performers", "Growth metrics in top quartile");
}
json::Json top_quartile_strategy_defaults() {
    // The array holds the same four names, in the same order, as kDefaultMetrics in
    // top_quartile_strategy.
    return defaults_record(
        {{"metrics", json::Json(json::Array{json::Json("revenue"), json::Json("net_income"),
                                            json::Json("operating_cash_flow"), json::Json("eps")})}});
}

json::Json revenue_volatility_score_strategy_metadata() {
    return metadata_record("revenue-volatility-score", "Revenue Volatility Score", "Low volatility in revenue growth");
}
json::Json revenue_volatility_score_strategy_defaults() {
    // Only minCriteriaMet from this record feeds revenue_volatility_score_strategy.
    return defaults_record(
        {{"maxVolatility", json::Json(0.2)}, {"minCriteriaMet", json::Json(2)}, {"periods", json::Json(8)}});
}

json::Json management_earnings_call_tone_analysis_strategy_metadata() {
    // This is the only metadata call here that passes the two extra strings "1m" and "3m".
    return metadata_record("management-earnings-call-tone-analysis", "Management Earnings Call Tone Analysis",
                           "Sentiment analysis from earnings calls", "1m", "3m");
}
json::Json management_earnings_call_tone_analysis_strategy_defaults() {
    // minCriteriaMet is 3 here, matching the fallback at the scoring call; confidenceThreshold is
    // recorded but not read.
    return defaults_record({{"confidenceThreshold", json::Json(0.8)},
                            {"minCriteriaMet", json::Json(3)},
                            {"toneThreshold", json::Json(0.7)}});
}

json::Json earnings_call_revenue_analysis_strategy_metadata() {
    return metadata_record("earnings-call-revenue-analysis", "Earnings Call Revenue Analysis",
                           "Revenue guidance, sentiment, earnings beat");
}
json::Json earnings_call_revenue_analysis_strategy_defaults() {
    // revenueGuidanceBeat is the only boolean default in this file.
    return defaults_record({{"minCriteriaMet", json::Json(2)},
                            {"revenueGuidanceBeat", json::Json(true)},
                            {"revenueSentimentThreshold", json::Json(0.6)}});
}

}  // namespace strategies_core::fundamentals::growth
