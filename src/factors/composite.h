#pragma once
// Composite scores: Altman Z, magic formula and quality of earnings from one filing; the
// Piotroski F-score of consecutive filings and the revenue seasonality of each symbol.
#include <optional>
#include <span>
#include <vector>

#include "factors/records.h"

namespace factors_core::composite {

using types::data::FactorPoint;
using types::data::FundamentalPoint;
using types::data::FundamentalPointData;

namespace rules {
std::optional<double> altman_z_score(const FundamentalPointData& d);
std::optional<double> magic_formula(const FundamentalPointData& d);
std::optional<double> quality_of_earnings_index(const FundamentalPointData& d);

// Per symbol, each filing after the first against its predecessor by `date`: the number of six
// tests that hold (0 to 6).
std::vector<FactorPoint> piotroski_f_score(std::span<const FundamentalPoint> filings);
// Per symbol of eight or more filings with revenue in all four quarters: the spread of the
// quarter means over their overall mean, dated with the latest `date`.
std::vector<FactorPoint> revenue_seasonality(std::span<const FundamentalPoint> filings);
}  // namespace rules

}  // namespace factors_core::composite
