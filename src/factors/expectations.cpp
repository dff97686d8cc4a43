/*
 * Prices each filing's analyst target against the close of its filing bar through
 * frame::each_priced. Target 120 and close 100 give 0.2. A close of 0 or below, or NaN, withholds
 * the point.
 */
#include "factors/expectations.h"

#include <optional>

#include "factors/frame.h"

namespace factors_core::expectations {

std::vector<FactorPoint> analyst_target_upside(std::vector<FundamentalPoint> filings, std::vector<Bar> bars) {
    return frame::each_priced(filings, bars,
                              {[](const types::data::FundamentalPointData& d) { return d.analyst_target_price; },
                               [](double target, double price) -> std::optional<double> {
                                   if (!(price > 0)) return {};
                                   return (target - price) / price;
                               }});
}

}  // namespace factors_core::expectations
