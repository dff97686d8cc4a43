#pragma once
// Growth factors: a filing against an earlier filing of the same symbol (year over year within
// one period label, or against the preceding filing), compound growth across filings, and
// rolling windows of filings.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "factors/records.h"

namespace factors_core::utils::growth {

using types::data::FactorPoint;
using types::data::FundamentalPoint;

// Each filing against the previous filing of its symbol with the same period label (by `date`),
// when the two `date`s lie 335.25 to 395.25 days apart. `metric` selects the figure: "revenue",
// "eps", "cost_and_expenses" or "costAndExpenses"; any other name yields nothing.
std::vector<FactorPoint> create_growth_factor(std::span<const FundamentalPoint> filings, std::string_view metric);

}  // namespace factors_core::utils::growth

namespace factors_core::growth {

using types::data::FactorPoint;
using types::data::FundamentalPoint;

// Each filing's eps against the preceding filing of its symbol by filing date.
std::vector<FactorPoint> eps_growth_qo_q(std::vector<FundamentalPoint> filings);

namespace rules {
std::vector<FactorPoint> growth_eps(std::span<const FundamentalPoint> filings);
std::vector<FactorPoint> free_cash_flow_growth(std::span<const FundamentalPoint> filings);

// Compound growth from a symbol's oldest to its latest filing, over the years between them.
std::vector<FactorPoint> eps_growth_10_year(std::span<const FundamentalPoint> filings);
std::vector<FactorPoint> share_count_growth(std::span<const FundamentalPoint> filings);

// Compound growth against the filing `lag` positions earlier in filing order.
std::vector<FactorPoint> five_y_revenue_growth_per_share(std::span<const FundamentalPoint> filings);
std::vector<FactorPoint> eps_growth_cagr(std::span<const FundamentalPoint> filings, std::uint32_t lag);
std::vector<FactorPoint> revenue_growth_cagr(std::span<const FundamentalPoint> filings, std::uint32_t lag);

// Rolling windows of `width` consecutive filings.
std::vector<FactorPoint> eps_avg(std::span<const FundamentalPoint> filings, std::uint32_t width);
std::vector<FactorPoint> eps_positive_count(std::span<const FundamentalPoint> filings, std::uint32_t width);
}  // namespace rules

}  // namespace factors_core::growth
