/*
 * Defines the plain records that factor functions read and return, each paired with a constexpr
 * json_table() that pairs every member with its JSON key. FundamentalPoint wraps one
 * FundamentalPointData of optional figures. The quality rules read single figures from it, while
 * growth rules group filings by symbol and period and order them by date or filing_date.
 * FactorPoint carries a symbol, a date and one computed value. The other records feed the event,
 * on-chain and prediction factors and the price-based ones.
 */
#pragma once
// The data records of the factor library: company filings, factor values, earnings
// reports, on-chain observations, prediction-market quotes and price bars. Each carries its
// JSON field table (declared order = positional order); record lists from Python are read
// through it with json::read_records, and FactorPoint lists are written back through it.
#include <optional>
#include <string>

#include "json/record.h"

namespace factors_core::types::data {

// The 39 figures of one filing, each optional, in the caller's units.
struct FundamentalPointData {
    // The common denominator of the margin rules, each of which returns nothing when revenue is
    // missing or exactly zero. The turnover rules use it as the numerator.
    std::optional<double> revenue;
    // gross_margin treats a missing value as zero rather than skipping the filing.
    std::optional<double> cost_of_revenue;
    std::optional<double> gross_profit;
    std::optional<double> net_income;
    std::optional<double> eps;
    // asset_turnover needs it strictly positive, while return_on_assets skips only an exact zero.
    std::optional<double> total_assets;
    std::optional<double> current_assets;
    std::optional<double> current_liabilities;
    std::optional<double> total_liabilities;
    std::optional<double> total_debt;
    // return_on_equity and debt_to_equity divide by it and skip only an exact zero, so negative
    // equity gives ratios of flipped sign.
    std::optional<double> shareholders_equity;
    std::optional<double> retained_earnings;
    std::optional<double> operating_income;
    std::optional<double> cost_and_expenses;
    std::optional<double> research_and_development_expenses;
    std::optional<double> operating_cash_flow;
    std::optional<double> capital_expenditure;
    std::optional<double> interest_expense;
    // retained_earnings and return_on_invested_capital require it strictly positive; zero,
    // negative or NaN counts make them return nothing.
    std::optional<double> shares_outstanding;
    std::optional<double> common_stock;
    std::optional<double> market_cap;
    std::optional<double> enterprise_value;
    // When absent, ebitda_margin falls back to operating_income and ebitdar adds nothing to
    // operating income.
    std::optional<double> ebitda;
    // return_on_invested_capital multiplies it by shares_outstanding to get total dividends,
    // counting a missing value as zero.
    std::optional<double> dividends_per_share;
    std::optional<double> dividends_paid;
    std::optional<double> share_repurchases;
    std::optional<double> cash_and_equivalents;
    std::optional<double> property_plant_equipment;
    std::optional<double> analyst_target_price;
    std::optional<double> rating;
    // A reported figure. rules::asset_turnover computes its own ratio from revenue and
    // total_assets and does not read this field.
    std::optional<double> asset_turnover;
    std::optional<double> dcf;
    std::optional<double> ffo_per_share;
    std::optional<double> affo_per_share;
    std::optional<double> payout_ratio_ffo;
    std::optional<double> forward_annual_dividend_rate;
    std::optional<double> dividend_yield;
    std::optional<double> dividend_growth_3y;
    std::optional<double> dividend_growth_5y;

    // The key strings, not the member names, are what the JSON must contain. A member can be
    // renamed without changing its key, but a new member needs its own entry here, placed
    // according to its positional order.
    static constexpr auto json_table() {
        using D = FundamentalPointData;
        return json::table<D>("FundamentalPointData",
                              {{"revenue", &D::revenue},
                               {"cost_of_revenue", &D::cost_of_revenue},
                               {"gross_profit", &D::gross_profit},
                               {"net_income", &D::net_income},
                               {"eps", &D::eps},
                               {"total_assets", &D::total_assets},
                               {"current_assets", &D::current_assets},
                               {"current_liabilities", &D::current_liabilities},
                               {"total_liabilities", &D::total_liabilities},
                               {"total_debt", &D::total_debt},
                               {"shareholders_equity", &D::shareholders_equity},
                               {"retained_earnings", &D::retained_earnings},
                               {"operating_income", &D::operating_income},
                               {"cost_and_expenses", &D::cost_and_expenses},
                               {"research_and_development_expenses", &D::research_and_development_expenses},
                               {"operating_cash_flow", &D::operating_cash_flow},
                               {"capital_expenditure", &D::capital_expenditure},
                               {"interest_expense", &D::interest_expense},
                               {"shares_outstanding", &D::shares_outstanding},
                               {"common_stock", &D::common_stock},
                               {"market_cap", &D::market_cap},
                               {"enterprise_value", &D::enterprise_value},
                               {"ebitda", &D::ebitda},
                               {"dividends_per_share", &D::dividends_per_share},
                               {"dividends_paid", &D::dividends_paid},
                               {"share_repurchases", &D::share_repurchases},
                               {"cash_and_equivalents", &D::cash_and_equivalents},
                               {"property_plant_equipment", &D::property_plant_equipment},
                               {"analyst_target_price", &D::analyst_target_price},
                               {"rating", &D::rating},
                               {"asset_turnover", &D::asset_turnover},
                               {"dcf", &D::dcf},
                               {"ffo_per_share", &D::ffo_per_share},
                               {"affo_per_share", &D::affo_per_share},
                               {"payout_ratio_ffo", &D::payout_ratio_ffo},
                               {"forward_annual_dividend_rate", &D::forward_annual_dividend_rate},
                               {"dividend_yield", &D::dividend_yield},
                               {"dividend_growth_3y", &D::dividend_growth_3y},
                               {"dividend_growth_5y", &D::dividend_growth_5y}});
    }
};

// One company filing.
struct FundamentalPoint {
    std::string symbol;
    // The period date that growth factors compare when pairing a filing with one from a year
    // earlier.
    double date = 0.0;
    double filing_date = 0.0;  // most factors stamp their values with it
    // Growth factors pair filings only when these labels are equal, so a symbol's filings must
    // spell them the same way.
    std::string period;        // reporting-period label, such as "Q1"
    // Read through json::nested, so its figures come from an inner JSON object under the key data
    // rather than from the outer record.
    FundamentalPointData data;

    static constexpr auto json_table() {
        using P = FundamentalPoint;
        return json::table<P>("FundamentalPoint", {{"symbol", &P::symbol},
                                                   {"date", &P::date},
                                                   {"filing_date", &P::filing_date},
                                                   {"period", &P::period},
                                                   {"data", json::nested<&P::data>()}});
    }
};

// One factor value; also the result item of every factor function.
struct FactorPoint {
    std::string symbol;
    double date = 0.0;
    // A point exists only when a rule produced a value, so 0.0 here is a real result, not a gap.
    double value = 0.0;

    static constexpr auto json_table() {
        using P = FactorPoint;
        return json::table<P>("FactorPoint", {{"symbol", &P::symbol}, {"date", &P::date}, {"value", &P::value}});
    }
};

// Its positional order starts with date, unlike FactorPoint, which starts with symbol. The
// registry's earnings_surprise factor is described as (epsActual - epsEstimated) / |epsEstimated|
// over these two figures.
struct EarningsReportPoint {
    double date = 0.0;
    std::string symbol;
    double eps_actual = 0.0;
    double eps_estimated = 0.0;

    static constexpr auto json_table() {
        using P = EarningsReportPoint;
        return json::table<P>("EarningsReportPoint", {{"date", &P::date},
                                                      {"symbol", &P::symbol},
                                                      {"eps_actual", &P::eps_actual},
                                                      {"eps_estimated", &P::eps_estimated}});
    }
};

struct OnChainDataPoint {
    double time = 0.0;
    std::string metric;  // the consuming rules select points by it
    double value = 0.0;

    static constexpr auto json_table() {
        using P = OnChainDataPoint;
        return json::table<P>("OnChainDataPoint", {{"time", &P::time}, {"metric", &P::metric}, {"value", &P::value}});
    }
};

// The registry describes prediction_market_odds as each point's price and odds_momentum as the
// relative change of a market's price over a number of points.
struct PredictionMarketPoint {
    double time = 0.0;
    std::string market_id;
    double price = 0.0;
    double volume = 0.0;

    static constexpr auto json_table() {
        using P = PredictionMarketPoint;
        return json::table<P>(
            "PredictionMarketPoint",
            {{"time", &P::time}, {"market_id", &P::market_id}, {"price", &P::price}, {"volume", &P::volume}});
    }
};

// One price bar of the factor and strategy price lists (times in epoch milliseconds).
struct Bar {
    double time = 0.0;
    double open = 0.0;
    double high = 0.0;
    double low = 0.0;
    double close = 0.0;
    double volume = 0.0;

    static constexpr auto json_table() {
        return json::table<Bar>("Bar", {{"time", &Bar::time},
                                        {"open", &Bar::open},
                                        {"high", &Bar::high},
                                        {"low", &Bar::low},
                                        {"close", &Bar::close},
                                        {"volume", &Bar::volume}});
    }
};

}  // namespace factors_core::types::data
