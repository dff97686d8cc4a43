/*
 * Computes dividend factors: three rules read one filing's fields, and dividend_positive_10_years
 * groups filings by symbol, sorts each group by filing date and scans back from the latest filing
 * to score its dividend record.
 */
#include "factors/shareholder.h"

#include "factors/frame.h"

namespace factors_core::shareholder {
namespace rules {

std::optional<double> dividend_coverage_ratio(const FundamentalPointData& d) {
    if (!d.net_income || !d.dividends_per_share || !d.shares_outstanding) return {};
    if (!(*d.shares_outstanding > 0)) return {};
    // Total dividends paid: 10M shares at 0.5 each is 5M, so a 15M net income covers them 3.0
    // times; a zero, negative or NaN total withholds the point.
    const double dividends = *d.shares_outstanding * *d.dividends_per_share;
    if (!(dividends > 0)) return {};
    return *d.net_income / dividends;
}

std::optional<double> dividend_payout_ratio(const FundamentalPointData& d) {
    if (!d.dividends_per_share || !d.eps) return {};
    if (!(*d.eps > 0)) return {};
    return *d.dividends_per_share / *d.eps;
}

std::optional<double> shareholder_yield(const FundamentalPointData& d) {
    if (!d.market_cap || !d.shares_outstanding || !d.dividends_per_share) return {};
    if (!(*d.market_cap > 0) || !(*d.shares_outstanding > 0)) return {};
    return (*d.shares_outstanding * *d.dividends_per_share) / *d.market_cap;
}

}  // namespace rules

std::vector<FactorPoint> dividend_positive_10_years(std::span<const FundamentalPoint> filings) {
    std::vector<FactorPoint> points;
    for (frame::SymbolGroup& group : frame::group_by_symbol(filings)) {
        frame::sort_by_filing_date(group.filings);
        const auto& sorted = group.filings;
        // Starts at 1 and drops to 0 at the first filing in the window whose dividend is absent,
        // zero, negative or NaN; a symbol with only five filings, all positive, still scores 1.
        double value = 1.0;
        // Backwards from the latest filing over at most 40; older filings are never looked at.
        for (std::size_t k = 0; k < sorted.size() && k < kDividendRecordFilings; ++k) {
            const auto& dps = sorted[sorted.size() - 1 - k]->data.dividends_per_share;
            if (!dps || !(*dps > 0)) {
                value = 0.0;
                break;
            }
        }
        points.push_back({std::string(group.symbol), sorted.back()->filing_date, value});
    }
    return points;
}

}  // namespace factors_core::shareholder
