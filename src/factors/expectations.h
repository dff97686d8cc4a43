#pragma once
// Expectation factors: the analysts' price target against the market price.
#include <vector>

#include "factors/records.h"

namespace factors_core::expectations {

using types::data::Bar;
using types::data::FactorPoint;
using types::data::FundamentalPoint;

// (analyst_target_price - close) / close at the filing bar (see frame.h), close > 0; one
// point per qualifying filing in input order.
std::vector<FactorPoint> analyst_target_upside(std::vector<FundamentalPoint> filings, std::vector<Bar> bars);

}  // namespace factors_core::expectations
