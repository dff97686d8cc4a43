// Unit test of the factor library functions the strategies call, where no Python function
// reaches them: empty lists (the Python functions refuse those) and NaN dates and times (the
// Python record readers refuse those), which must neither crash nor break the ordering.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "check.h"
#include "factors/expectations.h"
#include "factors/quality.h"
#include "factors/reit.h"
#include "factors/shareholder.h"
#include "factors/value.h"

namespace {

using unit::check;
using namespace factors_core::types::data;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

FundamentalPoint filing(const std::string& symbol, double filing_date, double eps) {
    FundamentalPoint f;
    f.symbol = symbol;
    f.date = 0.0;
    f.filing_date = filing_date;
    f.data.eps = eps;
    f.data.dividends_per_share = eps;
    f.data.market_cap = 10.0;
    f.data.shareholders_equity = 5.0;
    f.data.operating_cash_flow = 3.0;
    f.data.net_income = 1.0;
    f.data.total_liabilities = 2.0;
    return f;
}

Bar bar(double time, double close) { return Bar{time, close, close, close, close, 1.0}; }

}  // namespace

int main() {
    namespace value = factors_core::value;
    namespace quality = factors_core::quality;
    const std::vector<FundamentalPoint> one{filing("A", 5.0, 2.0)};
    const std::vector<Bar> bars{bar(5.0, 30.0)};

    // Empty inputs give empty results.
    check(value::price_to_book({}).empty(), "price_to_book of no filings");
    check(value::price_to_free_cash_flow({}).empty(), "price_to_free_cash_flow of no filings");
    check(quality::return_on_equity({}).empty(), "return_on_equity of no filings");
    check(quality::debt_to_equity({}).empty(), "debt_to_equity of no filings");
    check(value::price_to_earnings({}, bars).empty(), "price_to_earnings of no filings");
    check(value::price_to_earnings(one, {}).empty(), "price_to_earnings of no bars");
    check(value::dividend_yield(one, {}).empty(), "dividend_yield of no bars");
    check(value::margin_of_safety({}, {}).empty(), "margin_of_safety of nothing");
    check(factors_core::reit::price_to_affo(one, {}).empty(), "price_to_affo of no bars");
    check(factors_core::expectations::analyst_target_upside(one, {}).empty(), "analyst_target_upside of no bars");
    check(factors_core::shareholder::dividend_positive_10_years({}).empty(), "dividend record of no filings");

    // The library rules match the Python functions' values.
    const auto pb = value::price_to_book(one);
    check(pb.size() == 1 && pb[0].value == 2.0 && pb[0].date == 5.0 && pb[0].symbol == "A", "price_to_book value");
    const auto pe = value::price_to_earnings(one, bars);
    check(pe.size() == 1 && pe[0].value == 15.0, "price_to_earnings value");

    // NaN times are at or after no date; a NaN filing date has no filing bar. The NaN bars sit
    // among ordinary ones in the input and must not disturb the search for the others.
    const std::vector<Bar> mixed{bar(NaN, 1.0), bar(9.0, 90.0), bar(NaN, 2.0), bar(3.0, 30.0), bar(NaN, 3.0)};
    const std::vector<FundamentalPoint> dated{filing("A", 2.0, 1.0), filing("B", NaN, 1.0), filing("C", 4.0, 1.0),
                                              filing("D", 10.0, 1.0)};
    const auto priced = value::price_to_earnings(dated, mixed);
    check(priced.size() == 2, "NaN dates and times price nothing");
    check(priced.size() == 2 && priced[0].symbol == "A" && priced[0].value == 30.0, "first priced at time 3");
    check(priced.size() == 2 && priced[1].symbol == "C" && priced[1].value == 90.0, "second priced at time 9");

    // A NaN filing date sorts last in its group: the latest filing is the NaN-dated one.
    const std::vector<FundamentalPoint> group{filing("G", 3.0, 1.0), filing("G", NaN, 0.0), filing("G", 1.0, 1.0)};
    const auto record = factors_core::shareholder::dividend_positive_10_years(group);
    check(record.size() == 1 && std::isnan(record[0].date) && record[0].value == 0.0, "NaN filing date sorts last");
    return unit::finish();
}
