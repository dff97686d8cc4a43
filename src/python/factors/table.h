#pragma once
// The factor functions of the module, one row each: signature, optional number, rule. Every
// row runs the same call sequence (runner.h); the module's function table takes its factor
// rows from here by name:
//
//     HEXLORIN_FACTOR("price_to_sales"),
#include <cstddef>
#include <string_view>
#include <utility>

#include "factors/expectations.h"
#include "factors/frame.h"
#include "factors/quality.h"
#include "factors/reit.h"
#include "factors/shareholder.h"
#include "factors/solvency.h"
#include "factors/value.h"
#include "python/factors/runner.h"
#include "python/function.h"

namespace hexlorin::factors {

// Rule adapters: a one-filing rule stamped with the filing date, or a list function over the
// filings (and the bars).
template <factors_core::frame::FilingRule R>
std::vector<FactorPoint> per_filing(FactorInputs& in) {
    return factors_core::frame::each_filing(in.fundamentals, R);
}
template <auto F>
std::vector<FactorPoint> of_filings(FactorInputs& in) {
    return F(std::move(in.fundamentals));
}
template <auto F>
std::vector<FactorPoint> of_filings_and_bars(FactorInputs& in) {
    return F(std::move(in.fundamentals), std::move(in.prices));
}

inline constexpr NumberSpec kNoNumber{};

#define HEXLORIN_FACTOR_ROW(signature, number, rule) ::hexlorin::factors::FactorRow{signature "\n--\n\n", number, rule}

namespace value = factors_core::value;
namespace quality = factors_core::quality;
namespace solvency = factors_core::solvency;
namespace shareholder = factors_core::shareholder;
namespace reit = factors_core::reit;
namespace expectations = factors_core::expectations;

inline constexpr FactorRow kFactors[] = {
    // Valuation from one filing.
    HEXLORIN_FACTOR_ROW("book_value_per_share(fundamentals)", kNoNumber, per_filing<value::rules::book_value_per_share>),
    HEXLORIN_FACTOR_ROW("cash_to_market_cap(fundamentals)", kNoNumber, per_filing<value::rules::cash_to_market_cap>),
    HEXLORIN_FACTOR_ROW("debt_service_coverage_ratio(fundamentals)", kNoNumber,
                        per_filing<value::rules::debt_service_coverage_ratio>),
    HEXLORIN_FACTOR_ROW("earnings_yield(fundamentals)", kNoNumber, per_filing<value::rules::earnings_yield>),
    HEXLORIN_FACTOR_ROW("enterprise_value_to_ebitda(fundamentals)", kNoNumber,
                        per_filing<value::rules::enterprise_value_to_ebitda>),
    HEXLORIN_FACTOR_ROW("free_cash_flow_margin(fundamentals)", kNoNumber, per_filing<value::rules::free_cash_flow_margin>),
    HEXLORIN_FACTOR_ROW("free_cash_flow_yield(fundamentals)", kNoNumber, per_filing<value::rules::free_cash_flow_yield>),
    HEXLORIN_FACTOR_ROW("market_cap_value(fundamentals)", kNoNumber, per_filing<value::rules::market_cap_value>),
    HEXLORIN_FACTOR_ROW("net_debt_to_ebitda(fundamentals)", kNoNumber, per_filing<value::rules::net_debt_to_ebitda>),
    HEXLORIN_FACTOR_ROW("net_debt_to_ebitdar(fundamentals)", kNoNumber, per_filing<value::rules::net_debt_to_ebitdar>),
    HEXLORIN_FACTOR_ROW("owner_earnings(fundamentals)", kNoNumber, per_filing<value::rules::owner_earnings>),
    HEXLORIN_FACTOR_ROW("price_to_book(fundamentals)", kNoNumber, of_filings<value::price_to_book>),
    HEXLORIN_FACTOR_ROW("price_to_book_ratio(fundamentals)", kNoNumber, per_filing<value::rules::price_to_book>),
    HEXLORIN_FACTOR_ROW("price_to_earnings_ratio(fundamentals)", kNoNumber,
                        per_filing<value::rules::price_to_earnings_ratio>),
    HEXLORIN_FACTOR_ROW("price_to_free_cash_flow(fundamentals)", kNoNumber, of_filings<value::price_to_free_cash_flow>),
    HEXLORIN_FACTOR_ROW("price_to_sales(fundamentals)", kNoNumber, per_filing<value::rules::price_to_sales>),
    HEXLORIN_FACTOR_ROW("wacc(fundamentals)", kNoNumber, per_filing<value::rules::wacc>),
    // Profitability, efficiency, solvency, shareholder and REIT measures from one filing.
    HEXLORIN_FACTOR_ROW("asset_turnover(fundamentals)", kNoNumber, per_filing<quality::rules::asset_turnover>),
    HEXLORIN_FACTOR_ROW("current_ratio(fundamentals)", kNoNumber, per_filing<solvency::rules::current_ratio>),
    HEXLORIN_FACTOR_ROW("debt_to_assets(fundamentals)", kNoNumber, per_filing<solvency::rules::debt_to_assets>),
    HEXLORIN_FACTOR_ROW("debt_to_equity(fundamentals)", kNoNumber, of_filings<quality::debt_to_equity>),
    HEXLORIN_FACTOR_ROW("dividend_coverage_ratio(fundamentals)", kNoNumber,
                        per_filing<shareholder::rules::dividend_coverage_ratio>),
    HEXLORIN_FACTOR_ROW("dividend_payout_ratio(fundamentals)", kNoNumber,
                        per_filing<shareholder::rules::dividend_payout_ratio>),
    HEXLORIN_FACTOR_ROW("ebitda_margin(fundamentals)", kNoNumber, per_filing<quality::rules::ebitda_margin>),
    HEXLORIN_FACTOR_ROW("ebitdar(fundamentals)", kNoNumber, per_filing<quality::rules::ebitdar>),
    HEXLORIN_FACTOR_ROW("gross_margin(fundamentals)", kNoNumber, per_filing<quality::rules::gross_margin>),
    HEXLORIN_FACTOR_ROW("historical_volatility_vs_beta(fundamentals)", kNoNumber,
                        of_filings<quality::historical_volatility_vs_beta>),
    HEXLORIN_FACTOR_ROW("interest_coverage(fundamentals)", kNoNumber, per_filing<solvency::rules::interest_coverage>),
    HEXLORIN_FACTOR_ROW("net_margin(fundamentals)", kNoNumber, per_filing<quality::rules::net_margin>),
    HEXLORIN_FACTOR_ROW("operating_profit_margin(fundamentals)", kNoNumber,
                        per_filing<quality::rules::operating_profit_margin>),
    HEXLORIN_FACTOR_ROW("r_and_d_to_revenue(fundamentals)", kNoNumber, per_filing<quality::rules::r_and_d_to_revenue>),
    HEXLORIN_FACTOR_ROW("reit_dividend_safety(fundamentals)", kNoNumber, per_filing<reit::rules::reit_dividend_safety>),
    HEXLORIN_FACTOR_ROW("retained_earnings(fundamentals)", kNoNumber, per_filing<quality::rules::retained_earnings>),
    HEXLORIN_FACTOR_ROW("return_on_assets(fundamentals)", kNoNumber, per_filing<quality::rules::return_on_assets>),
    HEXLORIN_FACTOR_ROW("return_on_equity(fundamentals)", kNoNumber, of_filings<quality::return_on_equity>),
    HEXLORIN_FACTOR_ROW("return_on_invested_capital(fundamentals)", kNoNumber,
                        per_filing<quality::rules::return_on_invested_capital>),
    HEXLORIN_FACTOR_ROW("shareholder_yield(fundamentals)", kNoNumber, per_filing<shareholder::rules::shareholder_yield>),
    HEXLORIN_FACTOR_ROW("tangible_asset_ratio(fundamentals)", kNoNumber,
                        per_filing<solvency::rules::tangible_asset_ratio>),
    HEXLORIN_FACTOR_ROW("working_capital(fundamentals)", kNoNumber, per_filing<quality::rules::working_capital>),
    HEXLORIN_FACTOR_ROW("working_capital_turnover(fundamentals)", kNoNumber,
                        per_filing<quality::rules::working_capital_turnover>),
    // Priced at the filing bar.
    HEXLORIN_FACTOR_ROW("analyst_target_upside(fundamentals, prices)", kNoNumber,
                        of_filings_and_bars<expectations::analyst_target_upside>),
    HEXLORIN_FACTOR_ROW("dividend_yield(fundamentals, prices)", kNoNumber, of_filings_and_bars<value::dividend_yield>),
    HEXLORIN_FACTOR_ROW("margin_of_safety(fundamentals, prices)", kNoNumber,
                        of_filings_and_bars<value::margin_of_safety>),
    HEXLORIN_FACTOR_ROW("price_to_affo(fundamentals, prices)", kNoNumber, of_filings_and_bars<reit::price_to_affo>),
    HEXLORIN_FACTOR_ROW("price_to_earnings(fundamentals, prices)", kNoNumber,
                        of_filings_and_bars<value::price_to_earnings>),
    // Grouped by symbol.
    HEXLORIN_FACTOR_ROW("dividend_positive_10_years(fundamentals)", kNoNumber,
                        of_filings<shareholder::dividend_positive_10_years>),
};

#undef HEXLORIN_FACTOR_ROW

// Index of the row named `name`; a name without a row does not compile.
consteval std::size_t factor_index(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kFactors); ++i)
        if (parse_signature(kFactors[i].doc).name == name) return i;
    throw "no factor row of that name";
}

template <std::size_t I>
PyObject* py_factor(Call& c) {
    return run_factor(kFactors[I], c);
}

template <std::size_t I>
constexpr FunctionRow factor_function() {
    return FunctionRow{kFactors[I].doc, &py_factor<I>, nullptr};
}

}  // namespace hexlorin::factors

// One row of the module's function table for the factor function `name`.
#define HEXLORIN_FACTOR(name) ::hexlorin::factors::factor_function<::hexlorin::factors::factor_index(name)>()
