#pragma once
// Shareholder factors: dividend cover, payout and yield from one filing, and the ten-year
// dividend record of each symbol.
#include <optional>
#include <span>
#include <vector>

#include "factors/records.h"

namespace factors_core::shareholder {

using types::data::FactorPoint;
using types::data::FundamentalPoint;
using types::data::FundamentalPointData;

// Filings that make up ten years of quarterly reports.
inline constexpr std::size_t kDividendRecordFilings = 40;

// One point per symbol (symbols in order of first appearance): 1 when each of its latest 40
// filings by filing date (all of them when fewer) has a positive dividend per share, else 0;
// dated with the symbol's latest filing date. Of equal filing dates the later in the input
// counts as the later filing.
std::vector<FactorPoint> dividend_positive_10_years(std::span<const FundamentalPoint> filings);

namespace rules {
std::optional<double> dividend_coverage_ratio(const FundamentalPointData& d);
std::optional<double> dividend_payout_ratio(const FundamentalPointData& d);
std::optional<double> shareholder_yield(const FundamentalPointData& d);
}  // namespace rules

}  // namespace factors_core::shareholder
