/*
 * Holds the factor catalogue as one constant array of FactorDescriptor values, grouped by category
 * in registration order, and hands it out reversed. Each descriptor gives an id, a display name, a
 * category, a human-readable description and whether the factor also takes price bars. The
 * descriptions are text only; nothing here evaluates them. Readers receive pointers into an array
 * with static storage, so the pointers stay valid for the whole program. Five entries set
 * needs_prices: price_to_earnings, dividend_yield, margin_of_safety, price_to_affo and
 * analyst_target_upside.
 */
#include "factors/registry.h"

#include <iterator>

namespace factors_core::registry {
namespace {

// Registration order, oldest first, as contiguous category blocks. A constant array needs
// no start-up code, so the registry is complete before anything can read it.
constexpr FactorDescriptor FACTORS[] = {
    // value
    {"price_to_earnings", "Price to Earnings", "value", "Price-to-Earnings (P/E) ratio", true},
    {"price_to_book", "Price to Book", "value", "Price to Book: marketCap / shareholdersEquity", false},
    {"price_to_sales", "Price to Sales", "value", "Price to Sales: marketCap / revenue", false},
    {"price_to_free_cash_flow", "Price to Free Cash Flow", "value",
     "Price to Free Cash Flow: marketCap / (operatingCashFlow - capitalExpenditure)", false},
    {"enterprise_value_to_ebitda", "Enterprise Value to EBITDA", "value",
     "Enterprise Value to EBITDA: enterpriseValue / ebitda", false},
    {"earnings_yield", "Earnings Yield", "value", "Earnings Yield: eps / (marketCap / sharesOutstanding)", false},
    {"dividend_yield", "Dividend Yield", "value", "Dividend Yield: dividendsPerShare / price", true},
    {"free_cash_flow_yield", "Free Cash Flow Yield", "value",
     "Free Cash Flow Yield: (operatingCashFlow - capitalExpenditure) / marketCap", false},
    {"free_cash_flow_margin", "Free Cash Flow Margin", "value",
     "Free Cash Flow Margin: (operatingCashFlow - capitalExpenditure) / revenue", false},
    {"margin_of_safety", "Margin of Safety", "value",
     "Margin of Safety: dcfValue / price - 1. Positive means undervalued per DCF", true},
    {"owner_earnings", "Owner Earnings", "value", "Owner Earnings: operatingCashFlow - capitalExpenditure", false},
    {"wacc", "WACC", "value", "Weighted Average Cost of Capital (simplified): E/V*0.08 + D/V*0.04*(1-0.21)", false},
    {"cash_to_market_cap", "Cash to Market Cap", "value", "Cash to Market Cap: cashAndEquivalents / marketCap", false},
    {"market_cap_value", "Market Cap Value", "value", "Market Cap Value: marketCap as reported", false},
    {"net_debt_to_ebitda", "Net Debt to EBITDA", "value",
     "Net Debt to EBITDA: (totalDebt - cashAndEquivalents) / ebitda", false},
    {"net_debt_to_ebitdar", "Net Debt to EBITDAR", "value",
     "Net Debt to EBITDAR: (totalDebt - cashAndEquivalents) / (operatingIncome + depreciation)", false},
    {"debt_service_coverage_ratio", "Debt Service Coverage Ratio", "value",
     "Debt Service Coverage Ratio: operatingIncome / interestExpense", false},
    {"book_value_per_share", "Book Value Per Share", "value",
     "Book Value Per Share: shareholdersEquity / sharesOutstanding", false},
    {"price_to_book_ratio", "Price to Book Ratio", "value",
     "Price-to-Book ratio (alternate): marketCap / shareholdersEquity", false},
    {"price_to_earnings_ratio", "Price to Earnings Ratio", "value",
     "Price-to-Earnings ratio (alternate): (marketCap / sharesOutstanding) / eps", false},

    // quality
    {"return_on_equity", "Return on Equity", "quality", "Return on Equity: netIncome / shareholdersEquity", false},
    {"return_on_assets", "Return on Assets", "quality", "Return on Assets: netIncome / totalAssets", false},
    {"return_on_invested_capital", "Return on Invested Capital", "quality",
     "Return on Invested Capital: (netIncome - dividends) / (totalLiabilities + shareholdersEquity)", false},
    {"gross_margin", "Gross Margin", "quality", "Gross Margin: (revenue - costOfRevenue) / revenue", false},
    {"net_margin", "Net Profit Margin", "quality", "Net Profit Margin: netIncome / revenue", false},
    {"operating_profit_margin", "Operating Profit Margin", "quality",
     "Operating Profit Margin: operatingIncome / revenue", false},
    {"ebitda_margin", "EBITDA Margin", "quality", "EBITDA Margin: ebitda (or operatingIncome) / revenue", false},
    {"asset_turnover", "Asset Turnover", "quality", "Asset Turnover: revenue / totalAssets", false},
    {"working_capital", "Working Capital", "quality", "Working Capital: currentAssets - currentLiabilities", false},
    {"working_capital_turnover", "Working Capital Turnover", "quality",
     "Working Capital Turnover: revenue / (currentAssets - currentLiabilities)", false},
    {"quality_of_earnings_index", "Quality of Earnings Index", "quality",
     "Quality of Earnings Index (0-1): composite of accruals, cash flow consistency, revenue quality, and balance "
     "sheet strength",
     false},
    {"retained_earnings", "Retained Earnings", "quality",
     "Retained Earnings per share: retainedEarnings / sharesOutstanding", false},
    {"r_and_d_to_revenue", "R&D to Revenue", "quality", "R&D to Revenue: researchAndDevelopmentExpenses / revenue",
     false},
    {"historical_volatility_vs_beta", "Historical Volatility vs Beta", "quality",
     "Placeholder \u2014 requires price data not available in current data", false},
    {"debt_to_equity", "Debt to Equity", "quality", "Debt to Equity: totalLiabilities / shareholdersEquity", false},
    {"ebitdar", "EBITDAR", "quality", "EBITDAR: operatingIncome + depreciation and amortization", false},

    // growth
    {"revenue_growth_yo_y", "Revenue Growth YoY", "growth",
     "Revenue Growth YoY: change in revenue against the same fiscal period a year earlier", false},
    {"revenue_growth_cagr", "Revenue Growth CAGR", "growth",
     "Revenue Growth CAGR: compound revenue growth over period filings", false},
    {"revenue_seasonality", "Revenue Seasonality", "growth",
     "Revenue Seasonality: how strongly revenue varies between fiscal quarters", false},
    {"five_y_revenue_growth_per_share", "5Y Revenue Growth per Share", "growth",
     "5Y Revenue Growth per Share: compound growth of revenue / sharesOutstanding over 5 filings", false},
    {"epsgrowth", "EPS Growth", "growth", "EPS Growth: change in eps against the same fiscal period a year earlier",
     false},
    {"eps_growth_qo_q", "EPS Growth QoQ", "growth", "EPS Growth QoQ: change in eps against the previous filing", false},
    {"eps_growth_10_year", "EPS Growth 10 Year", "growth",
     "EPS Growth 10 Year: compound annual eps growth from the first to the last filing", false},
    {"eps_growth_cagr", "EPS Growth CAGR", "growth", "EPS Growth CAGR: compound eps growth over period filings", false},
    {"eps_avg", "EPS Average", "growth", "EPS Average: mean eps over the last periods filings", false},
    {"eps_positive_count", "EPS Positive Count", "growth",
     "EPS Positive Count: number of filings with positive eps among the last periods filings", false},
    {"growth_eps", "Growth EPS", "growth", "Growth EPS: change in eps against the previous filing", false},
    {"free_cash_flow_growth", "Free Cash Flow Growth", "growth",
     "Free Cash Flow Growth: change in operatingCashFlow - capitalExpenditure against the previous filing", false},
    {"cost_growth_yo_y", "Cost Growth YoY", "growth",
     "Cost Growth YoY: change in costAndExpenses against the same fiscal period a year earlier", false},
    {"share_count_growth", "Share Count Growth", "growth",
     "Share Count Growth: compound annual growth of sharesOutstanding from the first to the last filing", false},

    // solvency
    {"debt_to_assets", "Debt to Assets", "solvency", "Debt to Assets: totalLiabilities / totalAssets", false},
    {"current_ratio", "Current Ratio", "solvency", "Current Ratio: currentAssets / currentLiabilities", false},
    {"interest_coverage", "Interest Coverage", "solvency",
     "Interest Coverage: operatingIncome (or netIncome) / interestExpense", false},
    {"tangible_asset_ratio", "Tangible Asset Ratio", "solvency",
     "Tangible Asset Ratio: propertyPlantEquipment / totalAssets", false},

    // shareholder
    {"shareholder_yield", "Shareholder Yield", "shareholder",
     "Shareholder Yield: sharesOutstanding * dividendsPerShare / marketCap", false},
    {"dividend_payout_ratio", "Dividend Payout Ratio", "shareholder", "Dividend Payout Ratio: dividendsPerShare / eps",
     false},
    {"dividend_coverage_ratio", "Dividend Coverage Ratio", "shareholder",
     "Dividend Coverage Ratio: netIncome / (sharesOutstanding * dividendsPerShare)", false},
    {"dividend_positive_10_years", "Dividend Positive 10 Years", "shareholder",
     "Dividend Positive for 10 Years (binary): 1 if all 40 trailing quarters had positive dividends", false},

    // reit
    {"price_to_affo", "Price to AFFO", "reit", "Price to AFFO (Adjusted Funds From Operations): price / affoPerShare",
     true},
    {"reit_dividend_safety", "REIT Dividend Safety", "reit",
     "REIT Dividend Safety: forwardAnnualDividendRate / (affoPerShare * 4)", false},

    // composite
    {"altman_z_score", "Altman Z-Score", "composite",
     "Altman Z-Score (simplified): bankruptcy risk from profitability, sales, market value and leverage", false},
    {"magic_formula", "Magic Formula", "composite", "Magic Formula: earnings yield plus return on capital", false},
    {"piotroski_f_score", "Piotroski F-Score", "composite",
     "Piotroski F-Score (0-6): scores profitability, leverage, and efficiency criteria", false},

    // event
    {"earnings_surprise", "Earnings Surprise", "event",
     "Earnings Surprise: (epsActual - epsEstimated) / |epsEstimated|", false},

    // expectations
    {"analyst_rating_momentum", "Analyst Rating Momentum", "expectations",
     "Analyst Rating Momentum: currentRating - avgPastRating over period filings", false},
    {"analyst_target_upside", "Analyst Target Upside", "expectations",
     "Analyst Target Upside: (targetPrice - price) / price", true},

    // onchain
    {"active_address_growth", "Active Address Growth", "onchain",
     "Active Address Growth over period days. Measures blockchain network adoption growth", false},
    {"exchange_flow_momentum", "Exchange Flow Momentum", "onchain",
     "Exchange Flow Momentum: change in exchangeNetflow over period days", false},
    {"nvt_ratio", "NVT Ratio", "onchain", "NVT Ratio: marketCap / transactionVolume", false},
    {"staking_ratio", "Staking Ratio", "onchain", "Staking Ratio: stakedSupply / totalSupply", false},

    // prediction
    {"prediction_market_odds", "Prediction Market Odds", "prediction",
     "Prediction Market Odds: the quoted price of each prediction-market point", false},
    {"odds_momentum", "Odds Momentum", "prediction",
     "Odds Momentum: relative change in a market's price over period points", false},
};

}  // namespace

// Produces the walk order by reversing registration order. The first pointer is odds_momentum and
// the last is price_to_earnings. Within a category block the later entry comes first, for example
// ebitdar before debt_to_equity. Category blocks also come out reversed, prediction first and
// value last. A descriptor appended at the end of the array is therefore the first one every
// reader sees, and moving an entry within the array changes its walk position.
std::vector<const FactorDescriptor*> get_factor_descriptors() {
    // Holds pointers rather than copies, so each element is only an address into the constant
    // array.
    std::vector<const FactorDescriptor*> walk;
    // Reserving the array's length, 72 entries, lets the loop push every pointer without
    // reallocating.
    walk.reserve(std::size(FACTORS));
    // std::rbegin and std::rend on the array walk it from the last element back to the first. &*it
    // is the address of the array element itself, so the same descriptor yields the same pointer
    // on every call and callers can compare pointers for identity.
    for (auto it = std::rbegin(FACTORS); it != std::rend(FACTORS); ++it) walk.push_back(&*it);
    // Each call builds and returns a fresh vector; only the pointed-to descriptors are shared
    // between calls.
    return walk;
}

}  // namespace factors_core::registry
