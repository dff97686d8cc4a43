/*
 * Computes profitability, return and efficiency ratios from the figures of a single filing, with
 * no reference to other filings or symbols. Each rule reads only the FundamentalPointData it is
 * given. It returns an empty optional when a figure it needs is absent or a denominator guard
 * fails. The list functions pass a filing list and one rule to frame::each_filing.
 */
#include "factors/quality.h"

#include <algorithm>

#include "factors/frame.h"

namespace factors_core::quality {
namespace rules {

std::optional<double> asset_turnover(const FundamentalPointData& d) {
    if (!d.revenue || !d.total_assets) return {};
    // The negated comparison rejects zero, negative assets and NaN in one test. The == 0 guards in
    // the other rules reject only an exact zero and let negative denominators through.
    if (!(*d.total_assets > 0)) return {};
    return *d.revenue / *d.total_assets;
}

std::optional<double> debt_to_equity(const FundamentalPointData& d) {
    if (!d.total_liabilities || !d.shareholders_equity) return {};
    if (*d.shareholders_equity == 0) return {};
    return *d.total_liabilities / *d.shareholders_equity;
}

std::optional<double> ebitda_margin(const FundamentalPointData& d) {
    // Whichever optional is engaged is taken, so a filing with operating income but no EBITDA
    // still gets a margin. With neither present, the next check returns empty.
    const auto numerator = d.ebitda ? d.ebitda : d.operating_income;
    if (!d.revenue || !numerator) return {};
    if (*d.revenue == 0) return {};
    return *numerator / *d.revenue;
}

std::optional<double> ebitdar(const FundamentalPointData& d) {
    if (!d.operating_income) return {};
    // Example: operating income 100 and EBITDA 130 give 100 + 30 = 130. EBITDA 90 gives max(-10,
    // 0) = 0, so the result is 100. The result is the larger of the two, or operating income alone
    // when EBITDA is missing.
    const double add_back = d.ebitda ? std::max(*d.ebitda - *d.operating_income, 0.0) : 0.0;
    return *d.operating_income + add_back;
}

std::optional<double> gross_margin(const FundamentalPointData& d) {
    if (!d.revenue) return {};
    if (*d.revenue == 0) return {};
    // A missing cost of revenue counts as zero, so revenue 200 with no cost gives (200 - 0) / 200
    // = 1.0 instead of skipping the filing.
    return (*d.revenue - d.cost_of_revenue.value_or(0.0)) / *d.revenue;
}

std::optional<double> net_margin(const FundamentalPointData& d) {
    if (!d.net_income || !d.revenue) return {};
    if (*d.revenue == 0) return {};
    return *d.net_income / *d.revenue;
}

std::optional<double> operating_profit_margin(const FundamentalPointData& d) {
    if (!d.operating_income || !d.revenue) return {};
    if (*d.revenue == 0) return {};
    return *d.operating_income / *d.revenue;
}

std::optional<double> r_and_d_to_revenue(const FundamentalPointData& d) {
    if (!d.research_and_development_expenses || !d.revenue) return {};
    if (*d.revenue == 0) return {};
    return *d.research_and_development_expenses / *d.revenue;
}

std::optional<double> retained_earnings(const FundamentalPointData& d) {
    if (!d.retained_earnings || !d.shares_outstanding) return {};
    if (!(*d.shares_outstanding > 0)) return {};
    return *d.retained_earnings / *d.shares_outstanding;
}

std::optional<double> return_on_assets(const FundamentalPointData& d) {
    if (!d.net_income || !d.total_assets) return {};
    if (*d.total_assets == 0) return {};
    return *d.net_income / *d.total_assets;
}

std::optional<double> return_on_equity(const FundamentalPointData& d) {
    if (!d.net_income || !d.shareholders_equity) return {};
    if (*d.shareholders_equity == 0) return {};
    return *d.net_income / *d.shareholders_equity;
}

std::optional<double> return_on_invested_capital(const FundamentalPointData& d) {
    if (!d.net_income || !d.shares_outstanding || !d.total_liabilities || !d.shareholders_equity) return {};
    if (!(*d.shares_outstanding > 0)) return {};
    const double capital = *d.total_liabilities + *d.shareholders_equity;
    // Capital must be strictly positive; negative equity is accepted as long as liabilities
    // outweigh it.
    if (!(capital > 0)) return {};
    // Example: net income 50, dividends per share 1, 10 shares, liabilities 200 and equity 100
    // give (50 - 10) / 300 ≈ 0.133. Missing dividends count as zero.
    return (*d.net_income - d.dividends_per_share.value_or(0.0) * *d.shares_outstanding) / capital;
}

std::optional<double> working_capital(const FundamentalPointData& d) {
    if (!d.current_assets || !d.current_liabilities) return {};
    return *d.current_assets - *d.current_liabilities;
}

std::optional<double> working_capital_turnover(const FundamentalPointData& d) {
    if (!d.current_assets || !d.current_liabilities || !d.revenue) return {};
    const double capital = *d.current_assets - *d.current_liabilities;
    // Unlike working_capital, zero or negative working capital yields nothing here, because the
    // turnover divides by it.
    if (!(capital > 0)) return {};
    return *d.revenue / capital;
}

}  // namespace rules

std::vector<FactorPoint> return_on_equity(std::vector<FundamentalPoint> filings) {
    // The rules:: qualifier is required because this list function shares its name with the rule,
    // and an unqualified name here would find the list overload in this namespace.
    return frame::each_filing(filings, rules::return_on_equity);
}

std::vector<FactorPoint> debt_to_equity(std::vector<FundamentalPoint> filings) {
    return frame::each_filing(filings, rules::debt_to_equity);
}

std::vector<FactorPoint> historical_volatility_vs_beta(std::span<const FundamentalPoint>) { return {}; }

}  // namespace factors_core::quality
