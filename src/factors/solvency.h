#pragma once
// Solvency factors from one filing: liquidity, leverage, interest cover, tangible assets.
// A rule yields nothing for a filing without a required figure or whose guard fails.
#include <optional>

#include "factors/records.h"

namespace factors_core::solvency::rules {

using types::data::FundamentalPointData;

std::optional<double> current_ratio(const FundamentalPointData& d);
std::optional<double> debt_to_assets(const FundamentalPointData& d);
// Operating income, or net income when operating income is absent, over interest expense.
std::optional<double> interest_coverage(const FundamentalPointData& d);
std::optional<double> tangible_asset_ratio(const FundamentalPointData& d);

}  // namespace factors_core::solvency::rules
