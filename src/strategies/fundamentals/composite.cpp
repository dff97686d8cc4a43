/*
 * Computes per-filing score screens: factor-value thresholds for the Z and F screens, the magic
 * formula over earnings yield and return on invested capital, and four suites that combine fixed
 * tests or weighted, capped ratios. The figure helpers in the anonymous namespace build their
 * ratios through ratio() with the nonzero guard, so a test on an absent figure or a zero divisor
 * fails instead of dividing. Each public strategy first resolves its defaults from the optional
 * config. It then fills an output vector the size of its input with 0 or 1 per record, in input
 * order. The metadata and defaults builders at the end publish the records for each screen.
 */
#include "strategies/fundamentals/composite.h"

#include <algorithm>
#include <cstddef>

namespace strategies_core::fundamentals::composite {
namespace {

// A negative equity still divides, so a loss over negative equity gives a positive return; for
// example, net income -10 over equity -50 gives 0.2.
Figure return_on_equity(const FundamentalPointData& d) { return ratio(d.net_income, d.shareholders_equity, nonzero); }

// total_assets - cash - current_liabilities, left to right, cash taken as 0 when absent.
Figure invested_capital(const FundamentalPointData& d) {
    // Both figures are required. With total_assets 100, cash absent and current liabilities 30,
    // the result is 70. A negative result passes the nonzero guard of later ratios, and only zero
    // is refused.
    if (!d.total_assets || !d.current_liabilities) return std::nullopt;
    return *d.total_assets - d.cash_and_equivalents.value_or(0.0) - *d.current_liabilities;
}

// Payout ratio of the growth suite: 0 without both figures or with a zero net income.
double payout_or_zero(const FundamentalPointData& d) {
    // Dividends are used with the sign they are stored in. Dividends 20 over income 100 give 0.2,
    // so the growth suite's retained share is 0.8, which fails its strict > 0.8 test.
    return ratio(d.dividends_paid, d.net_income, nonzero).value_or(0.0);
}

Figure free_cash_flow(const FundamentalPointData& d) {
    // Unlike the cash-flow screens, an absent capital expenditure makes free cash flow absent
    // here, so every test built on it fails.
    if (!d.operating_cash_flow || !d.capital_expenditure) return std::nullopt;
    return *d.operating_cash_flow - *d.capital_expenditure;
}

Figure asset_turnover(const FundamentalPointData& d) { return ratio(d.revenue, d.total_assets, nonzero); }

Figure price_to_earnings(const FundamentalPointData& d) { return ratio(d.market_cap, d.net_income, nonzero); }

Figure gross_margin(const FundamentalPointData& d) {
    // Zero or absent revenue gives no margin. An absent cost of revenue counts as 0, which makes
    // the margin exactly 1. Revenue 200 and cost 150 give (200 - 150) / 200 = 0.25.
    if (!d.revenue || *d.revenue == 0.0) return std::nullopt;
    return (*d.revenue - d.cost_of_revenue.value_or(0.0)) / *d.revenue;
}

Figure working_capital(const FundamentalPointData& d) {
    // Both figures are required, and the result may be negative; fisher_passes checks its sign
    // before using it.
    if (!d.current_assets || !d.current_liabilities) return std::nullopt;
    return *d.current_assets - *d.current_liabilities;
}

// Shared by magic_formula_strategy and joel_greenblatt_strategy, which differ only in their
// default yield threshold; a filing scores 1 only when both the yield and the return test hold.
Scores magic_formula(std::span<const FundamentalPoint> points, double min_yield, double min_return) {
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const FundamentalPointData& d = points[i].data;
        bool yield_ok = false;
        // Positive shares guard the division for price. Eps 2, market cap 1000 and shares 50 give
        // a price of 20 and a yield of 0.1, which fails the default 0.1 threshold because the test
        // is strict.
        if (d.eps && d.market_cap && d.shares_outstanding && *d.shares_outstanding > 0.0) {
            const double price = *d.market_cap / *d.shares_outstanding;
            yield_ok = price > 0.0 && *d.eps / price > min_yield;
        }
        const Figure capital = invested_capital(d);
        // A zero or absent invested capital makes ratio() absent, so the return test fails; a
        // negative capital with positive operating income gives a negative return.
        const bool return_ok = above(ratio(d.operating_income, capital, nonzero), min_return);
        out[i] = yield_ok && return_ok ? 1 : 0;
    }
    return out;
}

// Eight tests, of which at least seven must pass.
bool munger_passes(const FundamentalPointData& d) {
    Criteria c;
    c.add(above(ratio(d.operating_income, invested_capital(d), nonzero), 0.2));
    c.add(above(ratio(d.operating_income, d.revenue, nonzero), 0.15));
    c.add(above(d.revenue, 0.0));
    c.add(above(ratio(free_cash_flow(d), d.revenue, nonzero), 0.1));
    // Net debt is total debt minus cash (0 when cash is absent); without total debt it is absent,
    // and the leverage test on it fails.
    const Figure net_debt = d.total_debt ? Figure(*d.total_debt - d.cash_and_equivalents.value_or(0.0)) : std::nullopt;
    c.add(below(ratio(net_debt, d.ebitda, nonzero), 3.0));
    c.add(above(asset_turnover(d), 0.7));
    c.add(above(ratio(d.operating_income, d.interest_expense, nonzero), 10.0));
    c.add(below(price_to_earnings(d), 25.0));
    return c.passes(7);
}

// Four tests, of which three must pass.
bool dupont_passes(const FundamentalPointData& d) {
    Criteria c;
    c.add(above(ratio(d.net_income, d.revenue, nonzero), 0.05));
    c.add(above(return_on_equity(d), 0.15));
    const Figure leverage = ratio(d.total_liabilities, d.shareholders_equity, nonzero);
    // The equity multiplier 1 + liabilities/equity must stay below 3; liabilities 150 over equity
    // 100 give 2.5, which passes.
    c.add(leverage && 1.0 + *leverage < 3.0);
    c.add(above(asset_turnover(d), 0.7));
    return c.passes(3);
}

// Eight tests, of which seven must pass.
bool fisher_passes(const FundamentalPointData& d) {
    Criteria c;
    c.add(above(gross_margin(d), 0.3));
    const Figure wc = working_capital(d);
    // Working capital must be positive before the turnover test; revenue 500 over working capital
    // 100 gives 5, which passes the > 4 test.
    c.add(wc && *wc > 0.0 && above(ratio(d.revenue, wc, nonzero), 4.0));
    // Free cash flow per share must be positive, which needs both cash-flow figures and nonzero
    // shares.
    c.add(above(ratio(free_cash_flow(d), d.shares_outstanding, nonzero), 0.0));
    c.add(above(ratio(d.research_and_development_expenses, d.revenue, nonzero), 0.03));
    c.add(above(ratio(d.net_income, d.total_assets, nonzero), 0.08));
    c.add(above(ratio(d.operating_income, d.revenue, nonzero), 0.0));
    c.add(above(d.revenue, 0.0));
    c.add(above(asset_turnover(d), 0.5));
    return c.passes(7);
}

// min(num / den, 1) when both are present and den is nonzero, else 0; not floored.
double capped_or_zero(const Figure& num, const Figure& den) {
    // A ratio of 0.3 stays 0.3 and 1.7 becomes 1, while a negative ratio stays negative and lowers
    // the weighted score; an absent ratio contributes 0.
    const Figure r = ratio(num, den, nonzero);
    return r ? std::min(*r, 1.0) : 0.0;
}

// Suites publish the timeframes 1m and 1y instead of the daily and weekly default.
json::Json suite_metadata(std::string_view id, std::string_view name, std::string_view description) {
    return metadata_record(id, name, description, "1m", "1y");
}

}  // namespace

Scores altman_z_score_strategy(std::span<const FactorPoint> factors, const std::optional<AltmanZScoreConfig>& config) {
    const double threshold = config ? config->zScoreThreshold.value_or(3.0) : 3.0;
    Scores out(factors.size(), 0);
    // The comparison is strict, so a value of exactly 3.0 scores 0 under the default.
    for (std::size_t i = 0; i < factors.size(); ++i) out[i] = factors[i].value > threshold ? 1 : 0;
    return out;
}

Scores piotroski_strategy(std::span<const FactorPoint> factors, const std::optional<PiotroskiConfig>& config) {
    // Every u32 is exactly representable as a double.
    const double threshold = static_cast<double>(config ? config->fScoreThreshold.value_or(7u) : 7u);
    Scores out(factors.size(), 0);
    // The comparison is inclusive, so a value of 7 scores 1 under the default.
    for (std::size_t i = 0; i < factors.size(); ++i) out[i] = factors[i].value >= threshold ? 1 : 0;
    return out;
}

Scores magic_formula_strategy(std::span<const FundamentalPoint> points,
                              const std::optional<MagicFormulaConfig>& config) {
    // A missing config becomes an empty one, so each field falls back to its default below.
    const MagicFormulaConfig cfg = config.value_or(MagicFormulaConfig{});
    return magic_formula(points, cfg.earningsYieldThreshold.value_or(0.1), cfg.returnOnCapitalThreshold.value_or(0.25));
}

Scores joel_greenblatt_strategy(std::span<const FundamentalPoint> points,
                                const std::optional<JoelGreenblattConfig>& config) {
    const JoelGreenblattConfig cfg = config.value_or(JoelGreenblattConfig{});
    return magic_formula(points, cfg.earningsYieldThreshold.value_or(0.06),
                         cfg.returnOnCapitalThreshold.value_or(0.25));
}

Scores growth_investing_suite_strategy(std::span<const FundamentalPoint> points,
                                       const std::optional<SuiteConfig>& config) {
    // Five tests. Under the default 0.6, three must pass: 3 / 5.0 = 0.6 meets >=, while 2 / 5.0 =
    // 0.4 does not.
    const double threshold = config ? config->threshold.value_or(0.6) : 0.6;
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const FundamentalPointData& d = points[i].data;
        const Figure roe = return_on_equity(d);
        const double retained = 1.0 - payout_or_zero(d);
        Criteria c;
        c.add(above(d.market_cap, 0.0) && above(d.net_income, 0.0));
        c.add(above(d.eps, 0.0) && above(roe, 0.0));
        c.add(retained > 0.8);
        c.add(above(d.revenue, 1'000'000.0) && above(gross_margin(d), 0.0));
        // Return on equity times the retained share: roe 0.2 with retained 0.9 gives 0.18, which
        // passes > 0.1.
        c.add(roe && *roe * retained > 0.1);
        out[i] = c.points / 5.0 >= threshold ? 1 : 0;
    }
    return out;
}

Scores quality_investing_suite_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<SuiteConfig>& config) {
    // Three checklists. The default 0.6 needs two, since 2 / 3.0 is about 0.667 and 1 / 3.0 about
    // 0.333.
    const double threshold = config ? config->threshold.value_or(0.6) : 0.6;
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const FundamentalPointData& d = points[i].data;
        Criteria c;
        c.add(munger_passes(d));
        c.add(dupont_passes(d));
        c.add(fisher_passes(d));
        out[i] = c.points / 3.0 >= threshold ? 1 : 0;
    }
    return out;
}

Scores value_investing_suite_strategy(std::span<const FundamentalPoint> points,
                                      const std::optional<SuiteConfig>& config) {
    // Four compound tests, each worth a quarter. The default 0.6 needs three: 3 x 0.25 = 0.75,
    // while 2 x 0.25 = 0.5.
    const double threshold = config ? config->threshold.value_or(0.6) : 0.6;
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const FundamentalPointData& d = points[i].data;
        const Figure pe = price_to_earnings(d);
        const Figure price_to_book = ratio(d.market_cap, d.shareholders_equity, nonzero);
        // A negative equity makes both equity ratios negative, so they pass their below tests;
        // tests one and three also require positive equity.
        const Figure debt_to_equity = ratio(d.total_liabilities, d.shareholders_equity, nonzero);
        const bool equity_positive = above(d.shareholders_equity, 0.0);
        Criteria c;
        c.add(below(pe, 15.0) && equity_positive && below(price_to_book, 1.5) && below(debt_to_equity, 1.1) &&
              above(ratio(d.current_assets, d.current_liabilities, nonzero), 1.5));
        c.add(below(pe, 10.0) && below(debt_to_equity, 1.0));
        c.add(equity_positive && below(price_to_book, 1.2) && below(debt_to_equity, 0.5) && above(d.net_income, 0.0));
        c.add(above(return_on_equity(d), 0.15) && above(d.revenue, 0.0) && below(pe, 25.0));
        out[i] = c.points * 0.25 >= threshold ? 1 : 0;
    }
    return out;
}

Scores multi_factor_suite_strategy(std::span<const FundamentalPoint> points,
                                   const std::optional<MultiFactorSuiteConfig>& config) {
    // The weights are not normalised. The defaults sum to 1 and each ratio is capped at 1, so the
    // default score is at most 1.
    const MultiFactorSuiteConfig cfg = config.value_or(MultiFactorSuiteConfig{});
    const double value_weight = cfg.valueWeight.value_or(0.4);
    const double growth_weight = cfg.growthWeight.value_or(0.3);
    const double quality_weight = cfg.qualityWeight.value_or(0.3);
    const double threshold = cfg.threshold.value_or(0.6);
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const FundamentalPointData& d = points[i].data;
        const double earnings_yield = capped_or_zero(d.net_income, d.market_cap);
        const double margin = capped_or_zero(d.operating_income, d.revenue);
        const double roe = capped_or_zero(d.net_income, d.shareholders_equity);
        // Margin 0.5, earnings yield 0.1 and roe 0.3 give 0.3 x 0.5 + 0.4 x 0.1 + 0.3 x 0.3 =
        // 0.28, which is not above 0.6, so the filing scores 0.
        const double score = growth_weight * margin + value_weight * earnings_yield + quality_weight * roe;
        out[i] = score > threshold ? 1 : 0;
    }
    return out;
}

// ---- records ----

json::Json altman_z_score_strategy_metadata() {
    return metadata_record("altman-z-score", "Altman Z-Score Bankruptcy Prediction",
                           "Invests in companies with low bankruptcy risk");
}
// Read as a float, published as the integer 3.
json::Json altman_z_score_strategy_defaults() { return defaults_record({{"zScoreThreshold", json::Json(3)}}); }

json::Json piotroski_strategy_metadata() {
    return metadata_record("piotroski-f-score", "Piotroski F-Score Quality", "Companies with F-Score >= 7");
}
json::Json piotroski_strategy_defaults() { return defaults_record({{"fScoreThreshold", json::Json(7)}}); }

json::Json magic_formula_strategy_metadata() {
    return metadata_record("magic-formula", "Magic Formula Investing", "High earnings yield and return on capital");
}
// These published values are written apart from the value_or fallbacks in magic_formula_strategy,
// so both must be changed together.
json::Json magic_formula_strategy_defaults() {
    return defaults_record(
        {{"earningsYieldThreshold", json::Json(0.1)}, {"returnOnCapitalThreshold", json::Json(0.25)}});
}

json::Json joel_greenblatt_strategy_metadata() {
    return metadata_record("joel-greenblatt-magic-formula", "Joel Greenblatt Magic Formula",
                           "Greenblatt's magic formula");
}
json::Json joel_greenblatt_strategy_defaults() {
    // These must match the fallbacks in joel_greenblatt_strategy, 0.06 and 0.25.
    return defaults_record(
        {{"earningsYieldThreshold", json::Json(0.06)}, {"returnOnCapitalThreshold", json::Json(0.25)}});
}

json::Json growth_investing_suite_strategy_metadata() {
    return suite_metadata("growth-investing-suite", "Growth Investing Suite", "Combines multiple growth approaches");
}
json::Json quality_investing_suite_strategy_metadata() {
    return suite_metadata("quality-investing-suite", "Quality Investing Suite",
                          "Combines Munger, DuPont, Fisher checklists");
}
json::Json value_investing_suite_strategy_metadata() {
    return suite_metadata("value-investing-suite", "Value Investing Suite",
                          "Combines Graham, Templeton, Schloss, Miller");
}
json::Json multi_factor_suite_strategy_metadata() {
    return suite_metadata("multi-factor-suite", "Multi-Factor Suite", "Weighted value, growth, quality factors");
}
json::Json investing_suite_strategy_defaults() { return defaults_record({{"threshold", json::Json(0.6)}}); }
json::Json multi_factor_suite_strategy_defaults() {
    // These must match the value_or fallbacks in multi_factor_suite_strategy.
    return defaults_record({{"growthWeight", json::Json(0.3)},
                            {"qualityWeight", json::Json(0.3)},
                            {"threshold", json::Json(0.6)},
                            {"valueWeight", json::Json(0.4)}});
}

}  // namespace strategies_core::fundamentals::composite
