#pragma once
// Balance-sheet stress screens: a filing scores 1 when the points of the criteria it meets
// reach minCriteriaMet (2 by default). Comparisons are strict; a criterion whose figure is
// absent, or whose divisor fails its guard, earns nothing. Constants named "fixed" below are
// part of the screen, not configuration.
//
// debt_ebitdar_stress_test_strategy: leverage = total_debt / ebitda (ebitda > 0);
//   leverage < maxDebtEbitdar; leverage / (1 - stressEbitdarReduction) < 6 (fixed);
//   operating_income / interest_expense (!= 0) > 3 (fixed).
// interest_coverage_buffer_strategy: coverage = operating_income / interest_expense (!= 0);
//   coverage > minInterestCoverage earns two points, coverage > minInterestCoverage *
//   bufferMultiplier one more.
// net_cash_position_toggle_strategy: cash - total_debt > minNetCash, or else
//   total_liabilities / shareholders_equity (!= 0) < maxDebtToEquity (one point either way);
//   cash / total_assets (> 0) > 0.1 (fixed); operating_income / interest_expense (!= 0) > 5 (fixed).
// quick_ratio_stress_test_strategy: ratio = current_assets / current_liabilities (> 0);
//   ratio > minQuickRatio; (1 - stressReduction) * ratio > 1 (fixed);
//   cash / current_liabilities (> 0) > 0.5 (fixed).
// working_capital_health_strategy: current_assets / current_liabilities (!= 0) > minCurrentRatio;
//   current_assets > current_liabilities; (current_assets - current_liabilities) / total_assets
//   (> 0) > minWorkingCapitalToAssets.
// cash_burn_runway_strategy: positive cash earns three points, nothing else is read;
//   minRunwayMonths and minCashToBurnRatio are read and type-checked only.
#include <cstdint>
#include <optional>
#include <span>

#include "json/record.h"
#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::value {

struct DebtEbitdarStressTestConfig {
    std::optional<std::uint32_t> minCriteriaMet;   // default 2
    std::optional<double> maxDebtEbitdar;          // default 4.0
    std::optional<double> stressEbitdarReduction;  // default 0.2

    static constexpr auto json_table() {
        using C = DebtEbitdarStressTestConfig;
        return json::table<C>("DebtEbitdarStressTestConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                              {"maxDebtEbitdar", &C::maxDebtEbitdar},
                                                              {"stressEbitdarReduction", &C::stressEbitdarReduction}});
    }
};

struct InterestCoverageBufferConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> minInterestCoverage;    // default 3.0
    std::optional<double> bufferMultiplier;       // default 1.5

    static constexpr auto json_table() {
        using C = InterestCoverageBufferConfig;
        return json::table<C>("InterestCoverageBufferConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                               {"minInterestCoverage", &C::minInterestCoverage},
                                                               {"bufferMultiplier", &C::bufferMultiplier}});
    }
};

struct NetCashPositionToggleConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> minNetCash;             // default 0.0
    std::optional<double> maxDebtToEquity;        // default 1.0

    static constexpr auto json_table() {
        using C = NetCashPositionToggleConfig;
        return json::table<C>("NetCashPositionToggleConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                              {"minNetCash", &C::minNetCash},
                                                              {"maxDebtToEquity", &C::maxDebtToEquity}});
    }
};

struct QuickRatioStressTestConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> minQuickRatio;          // default 1.2
    std::optional<double> stressReduction;        // default 0.2

    static constexpr auto json_table() {
        using C = QuickRatioStressTestConfig;
        return json::table<C>("QuickRatioStressTestConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                             {"minQuickRatio", &C::minQuickRatio},
                                                             {"stressReduction", &C::stressReduction}});
    }
};

struct WorkingCapitalHealthConfig {
    std::optional<std::uint32_t> minCriteriaMet;      // default 2
    std::optional<double> minCurrentRatio;            // default 1.5
    std::optional<double> minWorkingCapitalToAssets;  // default 0.1

    static constexpr auto json_table() {
        using C = WorkingCapitalHealthConfig;
        return json::table<C>("WorkingCapitalHealthConfig",
                              {{"minCriteriaMet", &C::minCriteriaMet},
                               {"minCurrentRatio", &C::minCurrentRatio},
                               {"minWorkingCapitalToAssets", &C::minWorkingCapitalToAssets}});
    }
};

struct CashBurnRunwayConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> minRunwayMonths;        // read and type-checked; no effect on the scores
    std::optional<double> minCashToBurnRatio;     // read and type-checked; no effect on the scores

    static constexpr auto json_table() {
        using C = CashBurnRunwayConfig;
        return json::table<C>("CashBurnRunwayConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                       {"minRunwayMonths", &C::minRunwayMonths},
                                                       {"minCashToBurnRatio", &C::minCashToBurnRatio}});
    }
};

Scores debt_ebitdar_stress_test_strategy(std::span<const FundamentalPoint> points,
                                         const std::optional<DebtEbitdarStressTestConfig>& config);
Scores interest_coverage_buffer_strategy(std::span<const FundamentalPoint> points,
                                         const std::optional<InterestCoverageBufferConfig>& config);
Scores net_cash_position_toggle_strategy(std::span<const FundamentalPoint> points,
                                         const std::optional<NetCashPositionToggleConfig>& config);
Scores quick_ratio_stress_test_strategy(std::span<const FundamentalPoint> points,
                                        const std::optional<QuickRatioStressTestConfig>& config);
Scores working_capital_health_strategy(std::span<const FundamentalPoint> points,
                                       const std::optional<WorkingCapitalHealthConfig>& config);
Scores cash_burn_runway_strategy(std::span<const FundamentalPoint> points,
                                 const std::optional<CashBurnRunwayConfig>& config);

json::Json debt_ebitdar_stress_test_strategy_metadata();
json::Json debt_ebitdar_stress_test_strategy_defaults();
json::Json interest_coverage_buffer_strategy_metadata();
json::Json interest_coverage_buffer_strategy_defaults();
json::Json net_cash_position_toggle_strategy_metadata();
json::Json net_cash_position_toggle_strategy_defaults();
json::Json quick_ratio_stress_test_strategy_metadata();
json::Json quick_ratio_stress_test_strategy_defaults();
json::Json working_capital_health_strategy_metadata();
json::Json working_capital_health_strategy_defaults();
json::Json cash_burn_runway_strategy_metadata();
json::Json cash_burn_runway_strategy_defaults();

}  // namespace strategies_core::fundamentals::value
