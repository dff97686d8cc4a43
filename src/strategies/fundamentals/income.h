#pragma once
// Income and solvency screens, each filing judged by itself; comparisons strict unless noted,
// and a test that needs an absent figure fails.
//
// high_yield_reit_strategy: all four of: P/AFFO = (market_cap / shares_outstanding) /
//   affo_per_share, a finite number below priceToAffoThreshold (shares and AFFO nonzero; a
//   negative quotient passes); dividend_yield > minDividendYield; payout_ratio_ffo <
//   maxAffoPayoutRatio; dividend_growth_3y >= 0.
// dividend_strategy: both of: dividends_per_share / eps (eps > 0) < payoutRatioMax;
//   (dividends_per_share x shares_outstanding) / market_cap > minShareholderYield with market_cap
//   and shares_outstanding above 0.
// dividend_growth_consistency_strategy: count of: either growth figure (5y, 3y) > 0; either >
//   minAvgGrowthRate; dividends_per_share > 0; 1 when the count reaches minCriteriaMet.
// solvency_strategy: both of: total_liabilities / total_assets (nonzero) < maxDebtToAssets;
//   operating_income / interest_expense (nonzero) > minInterestCoverage.
#include <cstdint>
#include <optional>
#include <span>

#include "json/record.h"
#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::reit {

struct HighYieldReitConfig {
    std::optional<double> priceToAffoThreshold;        // default 15.0
    std::optional<double> minDividendYield;            // default 0.06
    std::optional<double> maxAffoPayoutRatio;          // default 0.95
    std::optional<double> minDividendGrowth;           // no effect: growth is compared with 0
    std::optional<std::uint32_t> dividendGrowthYears;  // no effect
    std::optional<double> exitPriceToAffoThreshold;    // no effect

    static constexpr auto json_table() {
        using C = HighYieldReitConfig;
        return json::table<C>("HighYieldReitConfig", {{"priceToAffoThreshold", &C::priceToAffoThreshold},
                                                      {"minDividendYield", &C::minDividendYield},
                                                      {"maxAffoPayoutRatio", &C::maxAffoPayoutRatio},
                                                      {"minDividendGrowth", &C::minDividendGrowth},
                                                      {"dividendGrowthYears", &C::dividendGrowthYears},
                                                      {"exitPriceToAffoThreshold", &C::exitPriceToAffoThreshold}});
    }
};

Scores high_yield_reit_strategy(std::span<const FundamentalPoint> points,
                                const std::optional<HighYieldReitConfig>& config);
json::Json high_yield_reit_strategy_metadata();
json::Json high_yield_reit_strategy_defaults();

}  // namespace strategies_core::fundamentals::reit

namespace strategies_core::fundamentals::shareholder {

struct DividendConfig {
    std::optional<double> payoutRatioMax;       // default 0.6
    std::optional<double> minShareholderYield;  // default 0.03

    static constexpr auto json_table() {
        using C = DividendConfig;
        return json::table<C>("DividendConfig", {{"payoutRatioMax", &C::payoutRatioMax},
                                                 {"minShareholderYield", &C::minShareholderYield}});
    }
};

struct DividendGrowthConsistencyConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> minYearsConsistent;     // no effect
    std::optional<double> minAvgGrowthRate;       // default 0.05

    static constexpr auto json_table() {
        using C = DividendGrowthConsistencyConfig;
        return json::table<C>("DividendGrowthConsistencyConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                                  {"minYearsConsistent", &C::minYearsConsistent},
                                                                  {"minAvgGrowthRate", &C::minAvgGrowthRate}});
    }
};

Scores dividend_strategy(std::span<const FundamentalPoint> points, const std::optional<DividendConfig>& config);
Scores dividend_growth_consistency_strategy(std::span<const FundamentalPoint> points,
                                            const std::optional<DividendGrowthConsistencyConfig>& config);
json::Json dividend_strategy_metadata();
json::Json dividend_strategy_defaults();
json::Json dividend_growth_consistency_strategy_metadata();
json::Json dividend_growth_consistency_strategy_defaults();

}  // namespace strategies_core::fundamentals::shareholder

namespace strategies_core::fundamentals::solvency {

struct SolvencyConfig {
    std::optional<double> maxDebtToAssets;      // default 0.5
    std::optional<double> minInterestCoverage;  // default 3.0

    static constexpr auto json_table() {
        using C = SolvencyConfig;
        return json::table<C>("SolvencyConfig", {{"maxDebtToAssets", &C::maxDebtToAssets},
                                                 {"minInterestCoverage", &C::minInterestCoverage}});
    }
};

Scores solvency_strategy(std::span<const FundamentalPoint> points, const std::optional<SolvencyConfig>& config);
json::Json solvency_strategy_metadata();
json::Json solvency_strategy_defaults();

}  // namespace strategies_core::fundamentals::solvency
