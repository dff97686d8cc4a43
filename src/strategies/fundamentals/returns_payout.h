#pragma once
// Return and payout screens: three criteria per filing, a filing scoring 1 when the criteria it
// meets reach minCriteriaMet (2 by default). Comparisons are strict; a criterion whose figure is
// absent, or whose divisor fails its guard, earns nothing.
//
// wacc_vs_roic_spread_strategy: roic = net_income / shareholders_equity (!= 0), without which no
//   criterion holds. wacc exists only with interest_expense: interest_expense /
//   (total_debt + shareholders_equity) when both are present and the sum is above 0, else 0.
//   roic > wacc; roic > minRoic; roic - wacc > minSpread (the first and last need a wacc).
// ocf_coverage_dividends_strategy: operating_cash_flow / dividends_paid (> 0) > minCoverageRatio;
//   dividend_yield > dividendYieldThreshold; dividends_paid > 0.
// return_of_capital_vs_growth_strategy: dividends_paid / net_income (> 0) < maxPayoutRatio (a
//   negative dividends_paid gives a negative payout, which passes); dividend_yield >
//   minDividendYield; eps > 0.
#include <cstdint>
#include <optional>
#include <span>

#include "json/record.h"
#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::value {

struct WaccVsRoicSpreadConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> minRoic;                // default 0.1
    std::optional<double> minSpread;              // default 0.05

    static constexpr auto json_table() {
        using C = WaccVsRoicSpreadConfig;
        return json::table<C>(
            "WaccVsRoicSpreadConfig",
            {{"minCriteriaMet", &C::minCriteriaMet}, {"minRoic", &C::minRoic}, {"minSpread", &C::minSpread}});
    }
};

struct OcfCoverageDividendsConfig {
    std::optional<std::uint32_t> minCriteriaMet;   // default 2
    std::optional<double> minCoverageRatio;        // default 1.5
    std::optional<double> dividendYieldThreshold;  // default 0.02

    static constexpr auto json_table() {
        using C = OcfCoverageDividendsConfig;
        return json::table<C>("OcfCoverageDividendsConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                             {"minCoverageRatio", &C::minCoverageRatio},
                                                             {"dividendYieldThreshold", &C::dividendYieldThreshold}});
    }
};

struct ReturnOfCapitalVsGrowthConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> maxPayoutRatio;         // default 0.6
    std::optional<double> minDividendYield;       // default 0.02

    static constexpr auto json_table() {
        using C = ReturnOfCapitalVsGrowthConfig;
        return json::table<C>("ReturnOfCapitalVsGrowthConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                                {"maxPayoutRatio", &C::maxPayoutRatio},
                                                                {"minDividendYield", &C::minDividendYield}});
    }
};

Scores wacc_vs_roic_spread_strategy(std::span<const FundamentalPoint> points,
                                    const std::optional<WaccVsRoicSpreadConfig>& config);
Scores ocf_coverage_dividends_strategy(std::span<const FundamentalPoint> points,
                                       const std::optional<OcfCoverageDividendsConfig>& config);
Scores return_of_capital_vs_growth_strategy(std::span<const FundamentalPoint> points,
                                            const std::optional<ReturnOfCapitalVsGrowthConfig>& config);

json::Json wacc_vs_roic_spread_strategy_metadata();
json::Json wacc_vs_roic_spread_strategy_defaults();
json::Json ocf_coverage_dividends_strategy_metadata();
json::Json ocf_coverage_dividends_strategy_defaults();
json::Json return_of_capital_vs_growth_strategy_metadata();
json::Json return_of_capital_vs_growth_strategy_defaults();

}  // namespace strategies_core::fundamentals::value
