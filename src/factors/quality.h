#pragma once
// Profitability and efficiency factors from one filing: margins, returns, turnover, working
// capital. A rule yields nothing for a filing without a required figure or whose guard fails;
// the list functions never fail.
#include <optional>
#include <span>
#include <vector>

#include "factors/records.h"

namespace factors_core::quality {

using types::data::FactorPoint;
using types::data::FundamentalPoint;
using types::data::FundamentalPointData;

// net_income / shareholders_equity (equity != 0), one point per qualifying filing in input
// order, stamped with the filing date.
std::vector<FactorPoint> return_on_equity(std::vector<FundamentalPoint> filings);
// total_liabilities / shareholders_equity (equity != 0).
std::vector<FactorPoint> debt_to_equity(std::vector<FundamentalPoint> filings);

// Compares historical volatility with beta, which no filing carries: never a point.
std::vector<FactorPoint> historical_volatility_vs_beta(std::span<const FundamentalPoint> filings);

namespace rules {
std::optional<double> asset_turnover(const FundamentalPointData& d);
std::optional<double> debt_to_equity(const FundamentalPointData& d);
// EBITDA, or operating income when EBITDA is absent, over revenue.
std::optional<double> ebitda_margin(const FundamentalPointData& d);
// Operating income plus the part of EBITDA above it.
std::optional<double> ebitdar(const FundamentalPointData& d);
std::optional<double> gross_margin(const FundamentalPointData& d);
std::optional<double> net_margin(const FundamentalPointData& d);
std::optional<double> operating_profit_margin(const FundamentalPointData& d);
std::optional<double> r_and_d_to_revenue(const FundamentalPointData& d);
// Per share.
std::optional<double> retained_earnings(const FundamentalPointData& d);
std::optional<double> return_on_assets(const FundamentalPointData& d);
std::optional<double> return_on_equity(const FundamentalPointData& d);
// Earnings after dividends over liabilities plus equity.
std::optional<double> return_on_invested_capital(const FundamentalPointData& d);
std::optional<double> working_capital(const FundamentalPointData& d);
std::optional<double> working_capital_turnover(const FundamentalPointData& d);
}  // namespace rules

}  // namespace factors_core::quality
