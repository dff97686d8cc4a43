#pragma once
// REIT factors: dividend safety against annualised AFFO, and price to AFFO at the filing bar.
#include <optional>
#include <vector>

#include "factors/records.h"

namespace factors_core::reit {

using types::data::Bar;
using types::data::FactorPoint;
using types::data::FundamentalPoint;
using types::data::FundamentalPointData;

// close / affo_per_share at the filing bar (see frame.h), one point per qualifying filing in
// input order: the close must be above 0, and an AFFO of 0 withholds the point rather than
// give an infinite ratio (a negative AFFO gives a negative ratio).
std::vector<FactorPoint> price_to_affo(std::vector<FundamentalPoint> filings, std::vector<Bar> bars);

namespace rules {
// Forward annual dividend over four quarters of AFFO per share.
std::optional<double> reit_dividend_safety(const FundamentalPointData& d);
}  // namespace rules

}  // namespace factors_core::reit
