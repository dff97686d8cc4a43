/*
 * Scores fundamentals in two ways. Three single-filing scores each return a value or nothing. Two
 * per-symbol series build on frame's grouping and date sorts. The single-filing scores read
 * optional figures and treat an absent figure either as a missing term or as a withheld result,
 * case by case. The series scores group filings by symbol, order each group by `date` and emit
 * points carrying the symbol and a date from that group.
 */
#include "factors/composite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "factors/frame.h"

namespace factors_core::composite::rules {

std::optional<double> altman_z_score(const FundamentalPointData& d) {
    // Total assets must be present, finite and positive, since the first two terms divide by it.
    if (!d.total_assets || !std::isfinite(*d.total_assets) || !(*d.total_assets > 0)) return {};
    const double assets = *d.total_assets;
    double z = 0.0;
    // Each term is added only when its figures are present, so a filing with total assets alone
    // scores only the fixed part, about 0.4.
    if (d.net_income) z = (*d.net_income / assets) * 3.3;
    if (d.revenue) z = z + (*d.revenue / assets) * 0.999;
    if (d.market_cap && d.total_liabilities && *d.total_liabilities > 0)
        z = z + (*d.market_cap / *d.total_liabilities) * 0.6;
    // The working-capital and retained-earnings terms enter as the fixed weights 1.2 x 0.1 and
    // 1.4 x 0.2, as doubles.
    z = (z + 0.12) + 0.27999999999999997;
    // A term that overflows to infinity or NaN withholds the score.
    if (!std::isfinite(z)) return {};
    return z;
}

std::optional<double> magic_formula(const FundamentalPointData& d) {
    double earnings_yield = 0.0;
    if (d.eps && d.market_cap && d.shares_outstanding && *d.shares_outstanding > 0) {
        // Price per share comes from market cap over shares. For example, eps 2, cap 1000 and
        // shares 100 give price 10 and a yield of 0.2.
        const double price = *d.market_cap / *d.shares_outstanding;
        if (price > 0) earnings_yield = *d.eps / price;
    }
    double return_on_capital = 0.0;
    if (d.net_income && d.total_assets && d.total_liabilities && *d.total_assets > 0) {
        // Capital is assets minus half the liabilities. Assets 400, liabilities 200 and income 50
        // give 50 / 300 ≈ 0.167, for a score of about 0.367 with the yield above.
        const double capital = *d.total_assets + *d.total_liabilities * (-0.5);
        if (capital > 0) return_on_capital = *d.net_income / capital;
    }
    const double score = earnings_yield + return_on_capital;
    // Either part that cannot be computed counts as 0. A total of 0 or below, or NaN, withholds
    // the score.
    if (!(score > 0)) return {};
    return score;
}

namespace {
double clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }
}  // namespace

std::optional<double> quality_of_earnings_index(const FundamentalPointData& d) {
    if (!d.net_income || !d.operating_cash_flow || !d.total_assets) return {};
    const double income = *d.net_income;
    const double cash = *d.operating_cash_flow;
    double score = 0.0;
    double weight = 0.0;
    // Total assets of 0 make accruals infinite or NaN, so this term and its weight are dropped.
    const double accruals = (income - cash) / *d.total_assets;
    if (std::isfinite(accruals)) {
        score = score + std::max(1.0 - std::fabs(accruals), 0.0) * 0.4;
        weight = weight + 0.4;
    }
    if (income != 0.0) {
        score = score + clamp01(cash / income) * 0.3;
        weight = weight + 0.3;
    } else if (cash == 0.0) {
        score = score + 0.15;
        weight = weight + 0.3;
    }
    if (d.revenue && *d.revenue > 0 && d.gross_profit) {
        score = score + clamp01(*d.gross_profit / *d.revenue) * 0.2;
        weight = weight + 0.2;
    }
    if (d.current_assets && d.current_liabilities && *d.current_liabilities > 0) {
        const double ratio = *d.current_assets / *d.current_liabilities;
        // A current ratio of 1 or below scores 0, and a ratio of 3 or more scores the full 0.1.
        score = score + clamp01((ratio - 1.0) * 0.5) * 0.1;
        weight = weight + 0.1;
    }
    // Dividing by the weight used rescales to the terms present, so the result lies in 0 to 1.
    // With no term it is 0, not nothing.
    return weight > 0 ? score / weight : 0.0;
}

namespace {
// a / b when both are present and b > 0, else 0.
double ratio_or_zero(const std::optional<double>& a, const std::optional<double>& b) {
    // A NaN or non-positive divisor also gives 0.
    if (!a || !b || !(*b > 0)) return 0.0;
    return *a / *b;
}
}  // namespace

std::vector<FactorPoint> piotroski_f_score(std::span<const FundamentalPoint> filings) {
    std::vector<FactorPoint> points;
    for (auto& g : frame::group_by_symbol(filings)) {
        if (g.filings.size() < 2) continue;
        frame::sort_by_date(g.filings);
        const auto& s = g.filings;
        for (std::size_t i = 1; i < s.size(); ++i) {
            const FundamentalPointData& p = s[i - 1]->data;
            const FundamentalPointData& c = s[i]->data;
            const double income = c.net_income.value_or(0.0);
            const double cash = c.operating_cash_flow.value_or(0.0);
            int score = 0;
            // Each true test adds 1. A ratio with an absent figure counts as 0, so a figure
            // missing from both filings fails the comparison (0 > 0).
            score += c.net_income && *c.net_income > 0;
            score += c.operating_cash_flow && *c.operating_cash_flow > 0;
            score += ratio_or_zero(c.net_income, c.total_assets) > ratio_or_zero(p.net_income, p.total_assets);
            // Absent income or cash count as 0 here, so cash 5 with no income passes.
            score += cash > income;
            // This test passes when liabilities over assets fell from the previous filing.
            score +=
                ratio_or_zero(p.total_liabilities, p.total_assets) > ratio_or_zero(c.total_liabilities, c.total_assets);
            score += ratio_or_zero(c.net_income, c.revenue) > ratio_or_zero(p.net_income, p.revenue);
            points.push_back({s[i]->symbol, s[i]->date, static_cast<double>(score)});
        }
    }
    return points;
}

std::vector<FactorPoint> revenue_seasonality(std::span<const FundamentalPoint> filings) {
    static constexpr std::array<std::string_view, 4> kQuarters{"Q1", "Q2", "Q3", "Q4"};
    std::vector<FactorPoint> points;
    for (auto& g : frame::group_by_symbol(filings)) {
        // The count covers all of the symbol's filings, with or without revenue.
        if (g.filings.size() < 8) continue;
        frame::sort_by_date(g.filings);
        std::array<double, 4> sum{};
        std::array<std::size_t, 4> count{};
        for (const FundamentalPoint* f : g.filings) {
            if (!f->data.revenue) continue;
            for (std::size_t q = 0; q < kQuarters.size(); ++q) {
                // Only periods labelled exactly Q1 to Q4 are counted; other labels are ignored.
                if (f->period == kQuarters[q]) {
                    sum[q] += *f->data.revenue;
                    ++count[q];
                }
            }
        }
        // A quarter without revenue has no mean, so the symbol is skipped.
        if (std::find(count.begin(), count.end(), std::size_t{0}) != count.end()) continue;
        std::array<double, 4> mean{};
        for (std::size_t q = 0; q < 4; ++q) mean[q] = sum[q] / static_cast<double>(count[q]);
        // Quarter means of 100, 120, 80 and 100 give range 40, overall 100 and a value of 0.4.
        const double range = *std::max_element(mean.begin(), mean.end()) - *std::min_element(mean.begin(), mean.end());
        const double overall = (((mean[0] + mean[1]) + mean[2]) + mean[3]) / 4.0;
        // A symbol without an overall revenue level has no seasonality to report.
        if (overall == 0.0) continue;
        // This is the last filing after the date sort, where NaN dates come last.
        const FundamentalPoint& last = *g.filings.back();
        points.push_back({last.symbol, last.date, range / overall});
    }
    return points;
}

}  // namespace factors_core::composite::rules
