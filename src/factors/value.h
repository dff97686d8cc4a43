#pragma once
// Valuation factors: price multiples, yields, per-share and absolute amounts, debt measures
// and a simplified cost of capital, each from one filing; and the factors that price a filing
// at the close of its filing bar (see frame.h). A rule yields nothing for a filing without a
// required figure or whose guard fails; the list functions never fail.
#include <optional>
#include <vector>

#include "factors/records.h"

namespace factors_core::value {

using types::data::Bar;
using types::data::FactorPoint;
using types::data::FundamentalPoint;
using types::data::FundamentalPointData;

// market_cap / shareholders_equity (equity > 0), one point per qualifying filing in input
// order, stamped with the filing date.
std::vector<FactorPoint> price_to_book(std::vector<FundamentalPoint> filings);
// market_cap / (operating_cash_flow - capital_expenditure) (that free cash flow > 0).
std::vector<FactorPoint> price_to_free_cash_flow(std::vector<FundamentalPoint> filings);

// Priced by the filing bar's close; one point per qualifying filing in input order.
// close / eps (eps > 0; the close is not tested).
std::vector<FactorPoint> price_to_earnings(std::vector<FundamentalPoint> filings, std::vector<Bar> bars);
// dividends_per_share / close (close > 0).
std::vector<FactorPoint> dividend_yield(std::vector<FundamentalPoint> filings, std::vector<Bar> bars);
// dcf / close - 1 (close > 0).
std::vector<FactorPoint> margin_of_safety(std::vector<FundamentalPoint> filings, std::vector<Bar> bars);

// The one-filing rules (absent capital expenditure and cash count as 0).
namespace rules {
std::optional<double> book_value_per_share(const FundamentalPointData& d);
std::optional<double> cash_to_market_cap(const FundamentalPointData& d);
std::optional<double> debt_service_coverage_ratio(const FundamentalPointData& d);
std::optional<double> earnings_yield(const FundamentalPointData& d);
std::optional<double> enterprise_value_to_ebitda(const FundamentalPointData& d);
std::optional<double> free_cash_flow_margin(const FundamentalPointData& d);
std::optional<double> free_cash_flow_yield(const FundamentalPointData& d);
std::optional<double> market_cap_value(const FundamentalPointData& d);
std::optional<double> net_debt_to_ebitda(const FundamentalPointData& d);
// Divides by operating income plus the part of EBITDA above it (depreciation, never below 0).
std::optional<double> net_debt_to_ebitdar(const FundamentalPointData& d);
std::optional<double> owner_earnings(const FundamentalPointData& d);
std::optional<double> price_to_book(const FundamentalPointData& d);
std::optional<double> price_to_earnings_ratio(const FundamentalPointData& d);
std::optional<double> price_to_free_cash_flow(const FundamentalPointData& d);
std::optional<double> price_to_sales(const FundamentalPointData& d);
// Equity at 8%, debt at 4% after a 21% tax.
std::optional<double> wacc(const FundamentalPointData& d);
}  // namespace rules

}  // namespace factors_core::value
