/*
 * Computes valuation factors in two layers: the rules read one filing's fields and return nothing
 * when a field is missing or a guard fails, and the list functions hand filings either to
 * frame::each_filing with one of those rules, or to frame::each_priced with a pair of an extractor
 * that picks one field and a function of that field and the filing bar's close.
 */
#include "factors/value.h"

#include <algorithm>

#include "factors/frame.h"

namespace factors_core::value {
namespace rules {

std::optional<double> book_value_per_share(const FundamentalPointData& d) {
    if (!d.shareholders_equity || !d.shares_outstanding) return {};
    if (!(*d.shares_outstanding > 0)) return {};
    return *d.shareholders_equity / *d.shares_outstanding;
}

std::optional<double> cash_to_market_cap(const FundamentalPointData& d) {
    if (!d.cash_and_equivalents || !d.market_cap) return {};
    if (!(*d.market_cap > 0)) return {};
    return *d.cash_and_equivalents / *d.market_cap;
}

// Unlike solvency's interest_coverage there is no net income fallback, and an operating income of
// 0 yields 0 rather than nothing.
std::optional<double> debt_service_coverage_ratio(const FundamentalPointData& d) {
    if (!d.operating_income || !d.interest_expense) return {};
    if (!(*d.interest_expense > 0)) return {};
    return *d.operating_income / *d.interest_expense;
}

std::optional<double> earnings_yield(const FundamentalPointData& d) {
    if (!d.eps || !d.market_cap || !d.shares_outstanding) return {};
    if (!(*d.shares_outstanding > 0)) return {};
    // The price is implied from market cap over shares: a cap of 1000 and 100 shares give 10, so
    // an eps of 0.8 yields 0.08; a negative eps yields a negative value.
    const double price = *d.market_cap / *d.shares_outstanding;
    if (!(price > 0)) return {};
    return *d.eps / price;
}

std::optional<double> enterprise_value_to_ebitda(const FundamentalPointData& d) {
    if (!d.enterprise_value || !d.ebitda) return {};
    if (!(*d.ebitda > 0)) return {};
    return *d.enterprise_value / *d.ebitda;
}

std::optional<double> free_cash_flow_margin(const FundamentalPointData& d) {
    if (!d.operating_cash_flow || !d.revenue) return {};
    if (!(*d.revenue > 0)) return {};
    // Capital expenditure is subtracted as stored, so the result depends on the sign it is
    // reported with; a missing one leaves operating cash flow alone.
    return (*d.operating_cash_flow - d.capital_expenditure.value_or(0.0)) / *d.revenue;
}

std::optional<double> free_cash_flow_yield(const FundamentalPointData& d) {
    if (!d.market_cap || !d.operating_cash_flow) return {};
    if (!(*d.market_cap > 0)) return {};
    return (*d.operating_cash_flow - d.capital_expenditure.value_or(0.0)) / *d.market_cap;
}

std::optional<double> market_cap_value(const FundamentalPointData& d) { return d.market_cap; }

std::optional<double> net_debt_to_ebitda(const FundamentalPointData& d) {
    if (!d.total_debt || !d.ebitda) return {};
    if (!(*d.ebitda > 0)) return {};
    // Cash above debt gives a negative result; ebitda must be strictly positive.
    return (*d.total_debt - d.cash_and_equivalents.value_or(0.0)) / *d.ebitda;
}

std::optional<double> net_debt_to_ebitdar(const FundamentalPointData& d) {
    if (!d.total_debt || !d.operating_income) return {};
    // Example: debt 500, cash 100, operating income 80 and ebitda 120 give an add-back of 40 and a
    // divisor of 120, so 400 / 120 is about 3.33; an ebitda that is absent or below operating
    // income adds nothing.
    const double add_back = d.ebitda ? std::max(*d.ebitda - *d.operating_income, 0.0) : 0.0;
    const double divisor = *d.operating_income + add_back;
    if (!(divisor > 0)) return {};
    return (*d.total_debt - d.cash_and_equivalents.value_or(0.0)) / divisor;
}

std::optional<double> owner_earnings(const FundamentalPointData& d) {
    if (!d.operating_cash_flow) return {};
    // No guard: the result may be negative, and with no capital expenditure it equals operating
    // cash flow.
    return *d.operating_cash_flow - d.capital_expenditure.value_or(0.0);
}

std::optional<double> price_to_book(const FundamentalPointData& d) {
    if (!d.market_cap || !d.shareholders_equity) return {};
    if (!(*d.shareholders_equity > 0)) return {};
    return *d.market_cap / *d.shareholders_equity;
}

std::optional<double> price_to_earnings_ratio(const FundamentalPointData& d) {
    if (!d.market_cap || !d.shares_outstanding || !d.eps) return {};
    if (!(*d.shares_outstanding > 0) || !(*d.eps > 0)) return {};
    // Price over eps with the price implied as in earnings_yield; loss-making filings are withheld
    // rather than given a negative multiple.
    return (*d.market_cap / *d.shares_outstanding) / *d.eps;
}

std::optional<double> price_to_free_cash_flow(const FundamentalPointData& d) {
    if (!d.market_cap || !d.operating_cash_flow) return {};
    const double free_cash_flow = *d.operating_cash_flow - d.capital_expenditure.value_or(0.0);
    if (!(free_cash_flow > 0)) return {};
    return *d.market_cap / free_cash_flow;
}

std::optional<double> price_to_sales(const FundamentalPointData& d) {
    if (!d.market_cap || !d.revenue) return {};
    if (!(*d.revenue > 0)) return {};
    return *d.market_cap / *d.revenue;
}

std::optional<double> wacc(const FundamentalPointData& d) {
    constexpr double cost_of_equity = 0.08;
    constexpr double cost_of_debt = 0.04;
    constexpr double after_tax = 0.79;
    if (!d.market_cap || !d.total_debt) return {};
    // Example: a cap of 600 and debt of 400 give v = 1000, so 0.6 × 0.08 + 0.4 × 0.04 × 0.79 =
    // 0.048 + 0.01264 = 0.06064.
    const double v = *d.market_cap + *d.total_debt;
    if (!(v > 0)) return {};
    return (*d.market_cap / v) * cost_of_equity + ((*d.total_debt / v) * cost_of_debt) * after_tax;
}

}  // namespace rules

namespace {

// A price guard shared by the yields: a close of 0 or below withholds the point.
bool priced(double price) { return price > 0; }

}  // namespace

std::vector<FactorPoint> price_to_book(std::vector<FundamentalPoint> filings) {
    return frame::each_filing(filings, rules::price_to_book);
}

std::vector<FactorPoint> price_to_free_cash_flow(std::vector<FundamentalPoint> filings) {
    return frame::each_filing(filings, rules::price_to_free_cash_flow);
}

std::vector<FactorPoint> price_to_earnings(std::vector<FundamentalPoint> filings, std::vector<Bar> bars) {
    return frame::each_priced(filings, bars,
                              {[](const FundamentalPointData& d) -> std::optional<double> {
                                   // The eps guard sits in the extractor, so the pricing function
                                   // never divides by zero or by a negative eps; a close of 50 and
                                   // an eps of 2.5 give 20.
                                   if (!d.eps || !(*d.eps > 0)) return {};
                                   return d.eps;
                               },
                               [](double eps, double price) -> std::optional<double> { return price / eps; }});
}

std::vector<FactorPoint> dividend_yield(std::vector<FundamentalPoint> filings, std::vector<Bar> bars) {
    return frame::each_priced(filings, bars,
                              {[](const FundamentalPointData& d) { return d.dividends_per_share; },
                               [](double dividend, double price) -> std::optional<double> {
                                   // This function returns 0 for a dividend of 0; a close of 40
                                   // and a dividend of 1.2 give 0.03.
                                   if (!priced(price)) return {};
                                   return dividend / price;
                               }});
}

std::vector<FactorPoint> margin_of_safety(std::vector<FundamentalPoint> filings, std::vector<Bar> bars) {
    return frame::each_priced(filings, bars,
                              {[](const FundamentalPointData& d) { return d.dcf; },
                               [](double dcf, double price) -> std::optional<double> {
                                   if (!priced(price)) return {};
                                   // A dcf of 120 against a close of 100 gives 0.2; a dcf below
                                   // the close gives a negative margin.
                                   return (dcf / price) - 1.0;
                               }});
}

}  // namespace factors_core::value
