// Unit test of the price-aligned strategies on inputs no Python function can pass: empty lists
// (the Python functions refuse those) and NaN or infinite closes (the Python record reader
// refuses those), which must give all zeros without crashing.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "check.h"
#include "strategies/hexlorins/qarp.h"
#include "strategies/hexlorins/value.h"

namespace {

using unit::check;
using namespace strategies_core::hexlorins::strategies;

// Builds one filing for symbol "A" whose date and filing date are the same value, with eps 1000.
FundamentalPoint filing(double filing_date) {
    FundamentalPoint f;
    f.symbol = "A";
    f.date = filing_date;
    f.filing_date = filing_date;
    f.data.eps = 1000.0;
    return f;
}

// Steady rise after a dip: the rules would signal somewhere with finite closes.
std::vector<Bar> rising(std::size_t n) {
    std::vector<Bar> out;
    for (std::size_t i = 0; i < n; ++i) {
        // Closes fall from 10 to 5 over bars 0–5, then climb by 2 per bar: bar 6 is 7 and bar 13
        // is 21. All four prices equal c, and the last field is 1.0.
        const double c = i < 6 ? 10.0 - double(i) : 5.0 + 2.0 * double(i - 5);
        out.push_back(Bar{double(i), c, c, c, c, 1.0});
    }
    return out;
}

// A length mismatch counts as failure, so a wrongly sized result cannot pass as all zeros.
bool all_zero(const Signals& s, std::size_t n) {
    if (s.size() != n) return false;
    for (auto v : s)
        if (v != 0) return false;
    return true;
}

}  // namespace

int main() {
    const std::vector<FundamentalPoint> pts{filing(0.0)};
    const CompositeValueMomentumConfig cvm{1e9, 0.0, 2u, 2u, 4u};
    const HexlorinValueMomentumConfig hvm{1e9, 2u};
    std::vector<Bar> bars = rising(14);
    // This baseline shows the rules do signal on finite data, so the zeros below come from the bad
    // close and not from the rules.
    check(!all_zero(composite_value_momentum_strategy(pts, bars, cvm), 14), "composite signals on finite closes");
    check(!all_zero(hexlorin_value_momentum_strategy(pts, bars, hvm), 14), "hexlorin signals on finite closes");
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        std::vector<Bar> b = bars;
        // Bar 3 lies inside the dip.
        b[3].close = bad;
        check(all_zero(composite_value_momentum_strategy(pts, b, cvm), 14), "composite: non-finite close");
        check(all_zero(hexlorin_value_momentum_strategy(pts, b, hvm), 14), "hexlorin: non-finite close");
        // For growth quality only the length is required to hold.
        check(growth_quality_strategy(pts, b, std::nullopt).size() == 14, "growth quality: length");
    }
    // With no filings, each strategy still returns one zero per bar (14 here).
    check(all_zero(composite_value_momentum_strategy({}, bars, cvm), 14), "composite: no filings");
    check(all_zero(hexlorin_value_momentum_strategy({}, bars, hvm), 14), "hexlorin: no filings");
    check(all_zero(growth_quality_strategy({}, bars, std::nullopt), 14), "growth quality: no filings");
    check(all_zero(value_momentum_pattern_strategy({}, bars, std::nullopt), 14), "pattern: no filings");
    // With no bars, each strategy returns an empty list even when filings exist.
    check(composite_value_momentum_strategy(pts, {}, std::nullopt).empty(), "composite: no bars");
    check(hexlorin_value_momentum_strategy(pts, {}, std::nullopt).empty(), "hexlorin: no bars");
    check(growth_quality_strategy(pts, {}, std::nullopt).empty(), "growth quality: no bars");
    check(value_momentum_pattern_strategy(pts, {}, std::nullopt).empty(), "pattern: no bars");
    return unit::finish();
}
