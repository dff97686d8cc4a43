/*
 * Computes two REIT factors from AFFO per share: a dividend safety ratio from one filing's fields,
 * and price over AFFO for each filing, priced at its filing bar's close through
 * frame::each_priced.
 */
#include "factors/reit.h"

#include "factors/frame.h"

namespace factors_core::reit {
namespace rules {

std::optional<double> reit_dividend_safety(const FundamentalPointData& d) {
    if (!d.forward_annual_dividend_rate || !d.affo_per_share) return {};
    // AFFO per share is treated as quarterly, so 0.75 becomes 3.0 a year, and a 2.0 forward
    // dividend then gives about 0.667.
    const double annual_affo = *d.affo_per_share * 4.0;
    if (!(annual_affo > 0)) return {};
    return *d.forward_annual_dividend_rate / annual_affo;
}

}  // namespace rules

std::vector<FactorPoint> price_to_affo(std::vector<FundamentalPoint> filings, std::vector<Bar> bars) {
    return frame::each_priced(filings, bars,
                              {[](const FundamentalPointData& d) { return d.affo_per_share; },
                               [](double affo, double price) -> std::optional<double> {
                                   if (!(price > 0) || affo == 0) return {};
                                   return price / affo;
                               }});
}

}  // namespace factors_core::reit
