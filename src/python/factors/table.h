/*
 * Builds a compile-time table of the module's factor functions, one FactorRow each: a signature
 * string that also serves as the docstring, a NumberSpec for the optional trailing number, and a
 * rule that turns FactorInputs into factor points. run_factor fills FactorInputs from the call,
 * applying the row's default for the number, and then calls the rule, so a rule reads only the
 * fields its signature's lists and number filled. HEXLORIN_FACTOR looks a row up by name at
 * compile time through factor_index and instantiates py_factor for that index. It wraps that
 * function in a FunctionRow for the module's table.
 */
#pragma once
// The factor functions of the module, one row each: signature, optional number, rule. Every
// row runs the same call sequence (runner.h); the module's function table takes its factor
// rows from here by name:
//
//     HEXLORIN_FACTOR("price_to_sales"),
#include <cstddef>
#include <string_view>
#include <utility>

#include "factors/alternative.h"
#include "factors/composite.h"
#include "factors/expectations.h"
#include "factors/frame.h"
#include "factors/growth.h"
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
    // Hands each_filing the fundamentals without moving them, unlike of_filings. What each_filing
    // builds per filing is decided in the library.
    return factors_core::frame::each_filing(in.fundamentals, R);
}
template <auto F>
std::vector<FactorPoint> of_filings(FactorInputs& in) {
    // Moves the filings out of the inputs. run_factor does not read FactorInputs after the rule
    // returns, so nothing later sees the moved-from vector.
    return F(std::move(in.fundamentals));
}
template <auto F>
std::vector<FactorPoint> of_filings_and_bars(FactorInputs& in) {
    // Both lists are moved. Use this only for rows whose signature names both fundamentals and
    // prices. run_factor receives and checks for emptiness only the lists named in the signature,
    // so an unnamed prices list would reach the rule empty without any error.
    return F(std::move(in.fundamentals), std::move(in.prices));
}

// Differs from per_filing only by passing Stamp::date to each_filing. The composite rows
// altman_z_score and magic_formula use it.
template <factors_core::frame::FilingRule R>
std::vector<FactorPoint> per_filing_dated(FactorInputs& in) {
    return factors_core::frame::each_filing(in.fundamentals, R, factors_core::frame::Stamp::date);
}
// The year-over-year growth of the figure named `Metric`.
template <const char* Metric>
std::vector<FactorPoint> growth_of(FactorInputs& in) {
    // The filings are passed without a move, and the metric name is the template's pointer
    // argument.
    return factors_core::utils::growth::create_growth_factor(in.fundamentals, Metric);
}
// A string literal cannot be a template argument, but a named constexpr array with linkage can. So
// each metric name growth_of needs gets its own array here, given by name in the rows below.
inline constexpr char kRevenueMetric[] = "revenue";
inline constexpr char kEpsMetric[] = "eps";
inline constexpr char kCostMetric[] = "cost_and_expenses";
// Rules taking the optional count (its default already applied).
template <auto F>
std::vector<FactorPoint> of_filings_counted(FactorInputs& in) {
    // Dereferences count unchecked. Pair this adapter only with a u32 NumberSpec that has a
    // default, which read_number substitutes when the argument is omitted or None. For example,
    // eps_growth_cagr called without period gives to_u32 nullopt, count_or(5) supplies 5, and the
    // rule receives 5. A given 0 passes through as 0.
    return F(in.fundamentals, *in.count);
}
template <auto F>
std::vector<FactorPoint> of_on_chain(FactorInputs& in) {
    // The on-chain list is passed without a move; each rule here takes no number.
    return F(in.on_chain_data);
}
template <auto F>
std::vector<FactorPoint> of_on_chain_spanned(FactorInputs& in) {
    // The same unchecked dereference as of_filings_counted, for span. It is valid only with an f64
    // NumberSpec that has a default, which is the active_address_growth row with 30.0.
    return F(in.on_chain_data, *in.span);
}
template <auto F>
std::vector<FactorPoint> of_quotes(FactorInputs& in) {
    // The prediction-market list is passed as it stands, with no number.
    return F(in.prediction_data);
}
template <auto F>
std::vector<FactorPoint> of_reports(FactorInputs& in) {
    // The earnings-report list is passed as it stands. The earnings_surprise row is its only user.
    return F(in.reports);
}
// Library functions that take their list by value and the number or its absence.
inline std::vector<FactorPoint> exchange_flow_momentum_row(FactorInputs& in) {
    // Passes span as an optional still unresolved. kOptionalDays has no default, so an omitted or
    // None period reaches the library as nullopt, and the library decides what absence means.
    return factors_core::onchain::exchange_flow_momentum(std::move(in.on_chain_data), in.span);
}
inline std::vector<FactorPoint> odds_momentum_row(FactorInputs& in) {
    // The same hand-over for the count: under kOptionalCount an omitted or None period stays
    // nullopt, and the list is moved.
    return factors_core::prediction::odds_momentum(std::move(in.prediction_data), in.count);
}

// Kind none makes read_number return at once. These rows' signatures also list only record
// parameters, so run_factor never finds a number position for them.
inline constexpr NumberSpec kNoNumber{};
// Example: count_or(90) gives kind u32, has_default true and u32_default 90. An omitted or None
// period becomes 90, while an explicit 0 stays 0.
constexpr NumberSpec count_or(std::uint32_t d) { return {NumberKind::u32, true, d, 0.0}; }
// Kind u32 without a default: the rule receives the given value or nullopt.
inline constexpr NumberSpec kOptionalCount{NumberKind::u32, false, 0, 0.0};
// Kind f64 without a default, read by to_f64, so NaN and infinities given by the caller pass
// through to the rule.
inline constexpr NumberSpec kOptionalDays{NumberKind::f64, false, 0, 0.0};

// Adjacent literals join, so "price_to_sales(fundamentals)" becomes
// "price_to_sales(fundamentals)\n--\n\n". That is the signature-then-separator form CPython reads
// into a function's text signature, with an empty docstring body. The macro is undefined after the
// table so it does not leak to includers.
#define HEXLORIN_FACTOR_ROW(signature, number, rule) \
    ::hexlorin::factors::FactorRow { signature "\n--\n\n", number, rule }

namespace value = factors_core::value;
namespace quality = factors_core::quality;
namespace solvency = factors_core::solvency;
namespace shareholder = factors_core::shareholder;
namespace reit = factors_core::reit;
namespace expectations = factors_core::expectations;
namespace growth = factors_core::growth;
namespace composite = factors_core::composite;
namespace onchain = factors_core::onchain;
namespace prediction = factors_core::prediction;
namespace event = factors_core::event;

// A row's position matters only as the index factor_index returns, and HEXLORIN_FACTOR recomputes
// it by name, so rows may be reordered. Every list parameter in a signature must be one of the
// names run_factor recognises. Otherwise it is taken as the number position.
inline constexpr FactorRow kFactors[] = {
    // Valuation from one filing.
    HEXLORIN_FACTOR_ROW("book_value_per_share(fundamentals)", kNoNumber,
                        per_filing<value::rules::book_value_per_share>),
    HEXLORIN_FACTOR_ROW("cash_to_market_cap(fundamentals)", kNoNumber, per_filing<value::rules::cash_to_market_cap>),
    HEXLORIN_FACTOR_ROW("debt_service_coverage_ratio(fundamentals)", kNoNumber,
                        per_filing<value::rules::debt_service_coverage_ratio>),
    HEXLORIN_FACTOR_ROW("earnings_yield(fundamentals)", kNoNumber, per_filing<value::rules::earnings_yield>),
    HEXLORIN_FACTOR_ROW("enterprise_value_to_ebitda(fundamentals)", kNoNumber,
                        per_filing<value::rules::enterprise_value_to_ebitda>),
    HEXLORIN_FACTOR_ROW("free_cash_flow_margin(fundamentals)", kNoNumber,
                        per_filing<value::rules::free_cash_flow_margin>),
    HEXLORIN_FACTOR_ROW("free_cash_flow_yield(fundamentals)", kNoNumber,
                        per_filing<value::rules::free_cash_flow_yield>),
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
    HEXLORIN_FACTOR_ROW("shareholder_yield(fundamentals)", kNoNumber,
                        per_filing<shareholder::rules::shareholder_yield>),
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
    // Growth against an earlier filing of the symbol.
    HEXLORIN_FACTOR_ROW("cost_growth_yo_y(fundamentals)", kNoNumber, growth_of<kCostMetric>),
    HEXLORIN_FACTOR_ROW("epsgrowth(fundamentals)", kNoNumber, growth_of<kEpsMetric>),
    HEXLORIN_FACTOR_ROW("revenue_growth_yo_y(fundamentals)", kNoNumber, growth_of<kRevenueMetric>),
    HEXLORIN_FACTOR_ROW("eps_growth_qo_q(fundamentals)", kNoNumber, of_filings<growth::eps_growth_qo_q>),
    HEXLORIN_FACTOR_ROW("growth_eps(fundamentals)", kNoNumber, of_filings<growth::rules::growth_eps>),
    HEXLORIN_FACTOR_ROW("free_cash_flow_growth(fundamentals)", kNoNumber,
                        of_filings<growth::rules::free_cash_flow_growth>),
    // Growth across several filings of the symbol.
    HEXLORIN_FACTOR_ROW("eps_growth_10_year(fundamentals)", kNoNumber, of_filings<growth::rules::eps_growth_10_year>),
    HEXLORIN_FACTOR_ROW("share_count_growth(fundamentals)", kNoNumber, of_filings<growth::rules::share_count_growth>),
    HEXLORIN_FACTOR_ROW("five_y_revenue_growth_per_share(fundamentals)", kNoNumber,
                        of_filings<growth::rules::five_y_revenue_growth_per_share>),
    HEXLORIN_FACTOR_ROW("eps_growth_cagr(fundamentals, period=None)", count_or(5),
                        of_filings_counted<growth::rules::eps_growth_cagr>),
    HEXLORIN_FACTOR_ROW("revenue_growth_cagr(fundamentals, period=None)", count_or(5),
                        of_filings_counted<growth::rules::revenue_growth_cagr>),
    HEXLORIN_FACTOR_ROW("eps_avg(fundamentals, periods=None)", count_or(4), of_filings_counted<growth::rules::eps_avg>),
    HEXLORIN_FACTOR_ROW("eps_positive_count(fundamentals, periods=None)", count_or(10),
                        of_filings_counted<growth::rules::eps_positive_count>),
    // Composite scores.
    HEXLORIN_FACTOR_ROW("altman_z_score(fundamentals)", kNoNumber, per_filing_dated<composite::rules::altman_z_score>),
    HEXLORIN_FACTOR_ROW("magic_formula(fundamentals)", kNoNumber, per_filing_dated<composite::rules::magic_formula>),
    HEXLORIN_FACTOR_ROW("quality_of_earnings_index(fundamentals)", kNoNumber,
                        per_filing<composite::rules::quality_of_earnings_index>),
    HEXLORIN_FACTOR_ROW("piotroski_f_score(fundamentals)", kNoNumber, of_filings<composite::rules::piotroski_f_score>),
    HEXLORIN_FACTOR_ROW("revenue_seasonality(fundamentals)", kNoNumber,
                        of_filings<composite::rules::revenue_seasonality>),
    // On-chain metrics, prediction markets, earnings reports and analyst ratings.
    HEXLORIN_FACTOR_ROW("nvt_ratio(on_chain_data)", kNoNumber, of_on_chain<onchain::rules::nvt_ratio>),
    HEXLORIN_FACTOR_ROW("staking_ratio(on_chain_data)", kNoNumber, of_on_chain<onchain::rules::staking_ratio>),
    HEXLORIN_FACTOR_ROW("active_address_growth(on_chain_data, period=None)",
                        (NumberSpec{NumberKind::f64, true, 0, 30.0}),
                        of_on_chain_spanned<onchain::rules::active_address_growth>),
    HEXLORIN_FACTOR_ROW("exchange_flow_momentum(on_chain_data, period=None)", kOptionalDays,
                        exchange_flow_momentum_row),
    HEXLORIN_FACTOR_ROW("prediction_market_odds(prediction_data)", kNoNumber,
                        of_quotes<prediction::rules::prediction_market_odds>),
    HEXLORIN_FACTOR_ROW("odds_momentum(prediction_data, period=None)", kOptionalCount, odds_momentum_row),
    HEXLORIN_FACTOR_ROW("earnings_surprise(reports)", kNoNumber, of_reports<event::rules::earnings_surprise>),
    HEXLORIN_FACTOR_ROW("analyst_rating_momentum(fundamentals, period=None)", count_or(90),
                        of_filings_counted<expectations::rules::analyst_rating_momentum>),
};

#undef HEXLORIN_FACTOR_ROW

// Index of the row named `name`; a name without a row does not compile.
consteval std::size_t factor_index(std::string_view name) {
    // A linear search in constant evaluation, so parse_signature must be usable at compile time.
    // If two rows share a name, the first one wins.
    for (std::size_t i = 0; i < std::size(kFactors); ++i)
        if (parse_signature(kFactors[i].doc).name == name) return i;
    // Reaching a throw in a consteval function ends constant evaluation, so an unknown name fails
    // the build here instead of failing at import.
    throw "no factor row of that name";
}

// One instantiation per index gives each factor its own plain function, whose address a
// FunctionRow can hold without any captured state.
template <std::size_t I>
PyObject* py_factor(Call& c) {
    // The row is found by the compile-time index, so the call does no name lookup at run time.
    return run_factor(kFactors[I], c);
}

template <std::size_t I>
constexpr FunctionRow factor_function() {
    // The row's doc string, signature plus separator, goes into the function row unchanged.
    return FunctionRow{kFactors[I].doc, &py_factor<I>, nullptr};
}

}  // namespace hexlorin::factors

// One row of the module's function table for the factor function `name`.
#define HEXLORIN_FACTOR(name) ::hexlorin::factors::factor_function<::hexlorin::factors::factor_index(name)>()
