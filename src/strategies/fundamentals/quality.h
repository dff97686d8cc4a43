/*
 * Declares the quality screens' configuration structs and entry points. Each filing screen takes a
 * span of FundamentalPoint and an optional config and returns Scores, while quality_strategy works
 * on FactorPoint values instead. Every key is an optional member, so a config may leave any key
 * out. Each struct's json_table pairs the published key strings with those members. munger_points
 * and fisher_points are declared beside the strategies that count with them, so one filing's
 * checklist count can be had directly. The macro near the end declares a metadata builder and a
 * defaults builder for every screen it lists.
 */
#pragma once
// Quality screens: a return-on-equity screen over factor values and criteria counts over the
// figures of one filing (returns on capital, cash conversion, working capital, margins, cash-flow
// quality, revenue efficiency and research spending).
//
// Every filing screen counts the tests a filing passes and scores 1 when the count reaches
// minCriteriaMet (unsigned; 0 passes every filing). A test fails when a figure it needs is absent
// or when its divisor fails the guard, and then nothing is divided. Comparisons are strict unless
// a screen's comment says otherwise.
//
// Several keys are kept under the names they were published with although what they compare is
// a plain figure of the one filing (a "growth premium" is an EBITDA-margin threshold, a "customer
// count" a total-assets threshold, and so on); the comments at each rule say what is compared.
// Keys marked "no effect" are read and type-checked only.
#include <cstdint>
#include <optional>
#include <span>

#include "json/record.h"
#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::quality {

// ---- return on equity over factor values ----

struct QualityConfig {
    // Compared strictly with each factor value, so with the default a value of exactly 0.15 scores
    // 0 and 0.16 scores 1.
    std::optional<double> roeThreshold;    // default 0.15
    // quality_strategy never reads this key, yet quality_strategy_defaults still publishes it with
    // the value 4.
    std::optional<std::uint32_t> periods;  // no effect

    // The string in each pair is the key as written in JSON and in the defaults records, the
    // pointer is the member it belongs to, and the first argument is the struct's own name.
    static constexpr auto json_table() {
        return json::table<QualityConfig>(
            "QualityConfig", {{"roeThreshold", &QualityConfig::roeThreshold}, {"periods", &QualityConfig::periods}});
    }
};

// 1 when value > roeThreshold.
Scores quality_strategy(std::span<const FactorPoint> factors, const std::optional<QualityConfig>& config);

// ---- investor checklists (eight fixed tests each) ----

struct QualityChecklistConfig {
    // Both checklists count eight tests, so the default 7 lets a filing miss one test, and any
    // value above 8 scores every filing 0.
    std::optional<std::uint32_t> minCriteriaMet;  // default 7

    static constexpr auto json_table() {
        return json::table<QualityChecklistConfig>("QualityChecklistConfig",
                                                   {{"minCriteriaMet", &QualityChecklistConfig::minCriteriaMet}});
    }
};

// Returns how many of eight tests a filing passes: ROIC above 0.2, operating margin above 0.15,
// free cash flow over revenue above 0.1, net debt over EBITDA below 3, market cap over net income
// below 25, asset turnover above 0.7, operating income over interest expense above 10, and
// positive revenue.
std::uint32_t munger_points(const FundamentalPointData& d);
// Returns how many of eight tests a filing passes: R&D over revenue above 0.03, positive revenue,
// gross margin above 0.3, revenue over a positive working capital above 4, net income over total
// assets above 0.08, positive free cash flow per share, asset turnover above 0.5, and a positive
// operating margin.
std::uint32_t fisher_points(const FundamentalPointData& d);

// Only the count is configurable; every threshold inside munger_points is fixed.
Scores charlie_munger_strategy(std::span<const FundamentalPoint> points,
                               const std::optional<QualityChecklistConfig>& config);
// Shares QualityChecklistConfig and its default of 7 with the Munger screen.
Scores philip_fisher_strategy(std::span<const FundamentalPoint> points,
                              const std::optional<QualityChecklistConfig>& config);

// ---- returns on capital ----

struct DupontRoeConfig {
    // Compared strictly with return_on_equity.
    std::optional<double> minRoe;                 // default 0.15
    // Compared strictly with net_margin, so a margin of exactly 0.05 fails.
    std::optional<double> minNetMargin;           // default 0.05
    // Compared with the reported asset_turnover field, not with a ratio worked out from revenue
    // and assets.
    std::optional<double> minAssetTurnover;       // default 0.7
    // An upper bound, compared strictly, on 1 plus total liabilities over shareholders' equity; an
    // absent or zero equity figure fails the test.
    std::optional<double> maxEquityMultiplier;    // default 3.0
    // There are four tests, so the default 3 lets a filing miss one.
    std::optional<std::uint32_t> minCriteriaMet;  // default 3

    static constexpr auto json_table() {
        return json::table<DupontRoeConfig>("DupontRoeConfig",
                                            {{"minRoe", &DupontRoeConfig::minRoe},
                                             {"minNetMargin", &DupontRoeConfig::minNetMargin},
                                             {"minAssetTurnover", &DupontRoeConfig::minAssetTurnover},
                                             {"maxEquityMultiplier", &DupontRoeConfig::maxEquityMultiplier},
                                             {"minCriteriaMet", &DupontRoeConfig::minCriteriaMet}});
    }
};

struct ReturnOnCapitalConfig {
    // Compared with return_on_equity, the same figure the DuPont screen uses.
    std::optional<double> roeThreshold;           // default 0.15
    // Compared with net income over total assets; a zero or absent total-assets figure fails the
    // test.
    std::optional<double> roaThreshold;           // default 0.05
    std::optional<double> roicThreshold;          // default 0.1
    // There are three tests (ROE, ROA and ROIC), so the default 2 lets one of them fail.
    std::optional<std::uint32_t> minCriteriaMet;  // default 2

    static constexpr auto json_table() {
        return json::table<ReturnOnCapitalConfig>("ReturnOnCapitalConfig",
                                                  {{"roeThreshold", &ReturnOnCapitalConfig::roeThreshold},
                                                   {"roaThreshold", &ReturnOnCapitalConfig::roaThreshold},
                                                   {"roicThreshold", &ReturnOnCapitalConfig::roicThreshold},
                                                   {"minCriteriaMet", &ReturnOnCapitalConfig::minCriteriaMet}});
    }
};

struct RoicDurabilityConfig {
    // Counts four tests: ROIC above minRoicThreshold, and return on equity, net income and
    // operating income each above 0; the default 3 lets one of them fail.
    std::optional<std::uint32_t> minCriteriaMet;  // default 3
    std::optional<double> minRoicThreshold;       // default 0.08
    // The defaults record publishes this key as 0.02.
    std::optional<double> volatilityThreshold;    // no effect
    // The defaults record publishes this key as 0.01.
    std::optional<double> trendThreshold;         // no effect

    static constexpr auto json_table() {
        return json::table<RoicDurabilityConfig>("RoicDurabilityConfig",
                                                 {{"minCriteriaMet", &RoicDurabilityConfig::minCriteriaMet},
                                                  {"minRoicThreshold", &RoicDurabilityConfig::minRoicThreshold},
                                                  {"volatilityThreshold", &RoicDurabilityConfig::volatilityThreshold},
                                                  {"trendThreshold", &RoicDurabilityConfig::trendThreshold}});
    }
};

Scores dupont_roe_strategy(std::span<const FundamentalPoint> points, const std::optional<DupontRoeConfig>& config);
Scores return_on_capital_strategy(std::span<const FundamentalPoint> points,
                                  const std::optional<ReturnOnCapitalConfig>& config);
Scores roic_durability_sweep_strategy(std::span<const FundamentalPoint> points,
                                      const std::optional<RoicDurabilityConfig>& config);

// ---- cash conversion and working capital ----
// The "cash conversion cycle" keys are compared with operating cash flow / revenue, a pure
// ratio: a filing carries no receivables, payables or stock levels to count days from.

struct CccAnalysisConfig {
    // There are three tests: the ratio under cccThreshold, positive operating cash flow, and asset
    // turnover above 6.
    std::optional<std::uint32_t> minCriteriaMet;    // default 2
    // The ratio test fails when operating cash flow over revenue is 30 or more, when either figure
    // is absent, or when revenue is zero.
    std::optional<double> cccThreshold;             // default 30.0
    std::optional<std::uint32_t> improvingPeriods;  // no effect

    static constexpr auto json_table() {
        return json::table<CccAnalysisConfig>("CccAnalysisConfig",
                                              {{"minCriteriaMet", &CccAnalysisConfig::minCriteriaMet},
                                               {"cccThreshold", &CccAnalysisConfig::cccThreshold},
                                               {"improvingPeriods", &CccAnalysisConfig::improvingPeriods}});
    }
};

struct CccCheckConfig {
    // There are up to three tests, but the first list item has no predecessor and can earn only
    // two, so a value of 3 always scores the first item 0.
    std::optional<std::uint32_t> minCriteriaMet;   // default 2
    // An upper bound on operating cash flow over revenue; a separate test also needs that ratio
    // above 0, so together they ask for a ratio strictly between 0 and 60.
    std::optional<double> maxCashConversionCycle;  // default 60.0
    // The least fall of that ratio from the list item just before, compared strictly; with a
    // non-negative setting, a rise or an unchanged ratio never passes.
    std::optional<double> minImprovement;          // default 5.0

    static constexpr auto json_table() {
        return json::table<CccCheckConfig>("CccCheckConfig",
                                           {{"minCriteriaMet", &CccCheckConfig::minCriteriaMet},
                                            {"maxCashConversionCycle", &CccCheckConfig::maxCashConversionCycle},
                                            {"minImprovement", &CccCheckConfig::minImprovement}});
    }
};

struct WorkingCapitalEfficiencyConfig {
    // There are three tests: current ratio, working-capital level and revenue turnover.
    std::optional<std::uint32_t> minCriteriaMet;    // default 2
    // Compared with current assets over current liabilities; zero current liabilities fail the
    // test.
    std::optional<double> currentRatioThreshold;    // default 1.5
    // Compared strictly with working_capital, so with the default 0 a working capital of exactly
    // zero fails.
    std::optional<double> workingCapitalThreshold;  // default 0.0
    // Compared with revenue over working capital; revenue 600 on working capital 200 gives 3,
    // which passes the default 2.
    std::optional<double> turnoverThreshold;        // default 2.0

    static constexpr auto json_table() {
        using C = WorkingCapitalEfficiencyConfig;
        return json::table<C>("WorkingCapitalEfficiencyConfig",
                              {{"minCriteriaMet", &C::minCriteriaMet},
                               {"currentRatioThreshold", &C::currentRatioThreshold},
                               {"workingCapitalThreshold", &C::workingCapitalThreshold},
                               {"turnoverThreshold", &C::turnoverThreshold}});
    }
};

// Unlike the check screen below, each filing's tests see only that filing's data.
Scores cash_conversion_cycle_analysis_strategy(std::span<const FundamentalPoint> points,
                                               const std::optional<CccAnalysisConfig>& config);
// Compares each filing with the list item just before it, whatever its symbol: callers pass one
// company's filings in order.
Scores cash_conversion_cycle_check_strategy(std::span<const FundamentalPoint> points,
                                            const std::optional<CccCheckConfig>& config);
Scores working_capital_efficiency_strategy(std::span<const FundamentalPoint> points,
                                           const std::optional<WorkingCapitalEfficiencyConfig>& config);

// ---- margin levels ----

struct MarginChecklistConfig {
    std::optional<std::uint32_t> minCriteriaMet;     // default 3
    std::optional<double> marginThreshold;           // default 0.15
    std::optional<std::uint32_t> increasingPeriods;  // no effect

    static constexpr auto json_table() {
        return json::table<MarginChecklistConfig>("MarginChecklistConfig",
                                                  {{"minCriteriaMet", &MarginChecklistConfig::minCriteriaMet},
                                                   {"marginThreshold", &MarginChecklistConfig::marginThreshold},
                                                   {"increasingPeriods", &MarginChecklistConfig::increasingPeriods}});
    }
};

struct EbitdaMarginConfig {
    std::optional<std::uint32_t> minCriteriaMet;     // default 3
    std::optional<double> marginThreshold;           // default 0.2
    std::optional<std::uint32_t> increasingPeriods;  // no effect

    static constexpr auto json_table() {
        return json::table<EbitdaMarginConfig>("EbitdaMarginConfig",
                                               {{"minCriteriaMet", &EbitdaMarginConfig::minCriteriaMet},
                                                {"marginThreshold", &EbitdaMarginConfig::marginThreshold},
                                                {"increasingPeriods", &EbitdaMarginConfig::increasingPeriods}});
    }
};

struct GrossProfitConfig {
    std::optional<std::uint32_t> minCriteriaMet;   // default 2
    std::optional<double> marginThreshold;         // default 0.2
    std::optional<std::uint32_t> stabilityPeriod;  // no effect
    std::optional<double> variance;                // no effect

    static constexpr auto json_table() {
        return json::table<GrossProfitConfig>("GrossProfitConfig",
                                              {{"minCriteriaMet", &GrossProfitConfig::minCriteriaMet},
                                               {"marginThreshold", &GrossProfitConfig::marginThreshold},
                                               {"stabilityPeriod", &GrossProfitConfig::stabilityPeriod},
                                               {"variance", &GrossProfitConfig::variance}});
    }
};

Scores operating_margin_strategy(std::span<const FundamentalPoint> points,
                                 const std::optional<MarginChecklistConfig>& config);
Scores ebitda_margin_strategy(std::span<const FundamentalPoint> points,
                              const std::optional<EbitdaMarginConfig>& config);
Scores gross_profit_analysis_strategy(std::span<const FundamentalPoint> points,
                                      const std::optional<GrossProfitConfig>& config);

// ---- margin "changes": levels of the one filing under change-named keys ----

struct MarginExpansionConfig {
    std::optional<std::uint32_t> minCriteriaMet;     // default 2
    std::optional<double> marginExpansionThreshold;  // default 0.05
    std::optional<std::uint32_t> periods;            // no effect

    static constexpr auto json_table() {
        using C = MarginExpansionConfig;
        return json::table<C>("MarginExpansionConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                        {"marginExpansionThreshold", &C::marginExpansionThreshold},
                                                        {"periods", &C::periods}});
    }
};

struct ExpenseSurpriseConfig {
    std::optional<std::uint32_t> minCriteriaMet;     // default 2
    std::optional<double> expenseBeatThreshold;      // no effect
    std::optional<double> marginExpansionThreshold;  // default 0.02

    static constexpr auto json_table() {
        using C = ExpenseSurpriseConfig;
        return json::table<C>("ExpenseSurpriseConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                        {"expenseBeatThreshold", &C::expenseBeatThreshold},
                                                        {"marginExpansionThreshold", &C::marginExpansionThreshold}});
    }
};

struct EbitdaGrowthVsCompetitionConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> growthPremium;          // default 0.05
    std::optional<std::uint32_t> period;          // no effect

    static constexpr auto json_table() {
        using C = EbitdaGrowthVsCompetitionConfig;
        return json::table<C>(
            "EbitdaGrowthVsCompetitionConfig",
            {{"minCriteriaMet", &C::minCriteriaMet}, {"growthPremium", &C::growthPremium}, {"period", &C::period}});
    }
};

Scores five_year_margin_expansion_strategy(std::span<const FundamentalPoint> points,
                                           const std::optional<MarginExpansionConfig>& config);
Scores expense_surprise_detector_strategy(std::span<const FundamentalPoint> points,
                                          const std::optional<ExpenseSurpriseConfig>& config);
Scores ebitda_growth_vs_competition_strategy(std::span<const FundamentalPoint> points,
                                             const std::optional<EbitdaGrowthVsCompetitionConfig>& config);

// ---- cash-flow quality ----

struct CapexDisciplineConfig {
    std::optional<std::uint32_t> minCriteriaMet;     // default 2
    std::optional<double> maxCapexToRevenue;         // default 0.1
    std::optional<double> capexEfficiencyThreshold;  // default 1.5

    static constexpr auto json_table() {
        using C = CapexDisciplineConfig;
        return json::table<C>("CapexDisciplineConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                        {"maxCapexToRevenue", &C::maxCapexToRevenue},
                                                        {"capexEfficiencyThreshold", &C::capexEfficiencyThreshold}});
    }
};

struct EarningsQualityConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> sloanMaxRatio;          // default 0.1
    std::optional<double> cashFlowCoverage;       // default 1.2

    static constexpr auto json_table() {
        using C = EarningsQualityConfig;
        return json::table<C>("EarningsQualityConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                        {"sloanMaxRatio", &C::sloanMaxRatio},
                                                        {"cashFlowCoverage", &C::cashFlowCoverage}});
    }
};

struct OcfAnalysisConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> ocfMarginThreshold;     // default 0.1
    std::optional<std::uint32_t> growthPeriods;   // no effect

    static constexpr auto json_table() {
        using C = OcfAnalysisConfig;
        return json::table<C>("OcfAnalysisConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                    {"ocfMarginThreshold", &C::ocfMarginThreshold},
                                                    {"growthPeriods", &C::growthPeriods}});
    }
};

struct EpsVsFcfDivergenceConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> maxDivergence;          // default 0.2
    std::optional<double> fcfThreshold;           // default 0.0

    static constexpr auto json_table() {
        using C = EpsVsFcfDivergenceConfig;
        return json::table<C>("EpsVsFcfDivergenceConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                           {"maxDivergence", &C::maxDivergence},
                                                           {"fcfThreshold", &C::fcfThreshold}});
    }
};

Scores capex_discipline_strategy(std::span<const FundamentalPoint> points,
                                 const std::optional<CapexDisciplineConfig>& config);
Scores earnings_quality_analysis_strategy(std::span<const FundamentalPoint> points,
                                          const std::optional<EarningsQualityConfig>& config);
Scores operating_cashflow_analysis_strategy(std::span<const FundamentalPoint> points,
                                            const std::optional<OcfAnalysisConfig>& config);
Scores eps_vs_fcf_divergence_strategy(std::span<const FundamentalPoint> points,
                                      const std::optional<EpsVsFcfDivergenceConfig>& config);

// ---- revenue efficiency and research ----

struct OperatingLeverageConfig {
    std::optional<std::uint32_t> minCriteriaMet;    // default 2
    std::optional<double> minOperatingLeverage;     // default 1.5
    std::optional<std::uint32_t> improvingPeriods;  // no effect

    static constexpr auto json_table() {
        using C = OperatingLeverageConfig;
        return json::table<C>("OperatingLeverageConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                          {"minOperatingLeverage", &C::minOperatingLeverage},
                                                          {"improvingPeriods", &C::improvingPeriods}});
    }
};

struct RevenueAssetsEfficiencyConfig {
    std::optional<std::uint32_t> minCriteriaMet;     // default 2
    std::optional<double> revenueToAssetsThreshold;  // default 0.5
    std::optional<std::uint32_t> improvingPeriods;   // no effect

    static constexpr auto json_table() {
        using C = RevenueAssetsEfficiencyConfig;
        return json::table<C>("RevenueAssetsEfficiencyConfig",
                              {{"minCriteriaMet", &C::minCriteriaMet},
                               {"revenueToAssetsThreshold", &C::revenueToAssetsThreshold},
                               {"improvingPeriods", &C::improvingPeriods}});
    }
};

struct RevenueDiversificationConfig {
    std::optional<std::uint32_t> minCriteriaMet;    // default 2
    std::optional<double> maxRevenueConcentration;  // default 0.3, a lower bound of market_cap
    std::optional<double> minCustomerCount;         // default 1000.0, a lower bound of total_assets

    static constexpr auto json_table() {
        using C = RevenueDiversificationConfig;
        return json::table<C>("RevenueDiversificationConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                               {"maxRevenueConcentration", &C::maxRevenueConcentration},
                                                               {"minCustomerCount", &C::minCustomerCount}});
    }
};

struct RevenuePerEmployeeConfig {
    std::optional<std::uint32_t> minCriteriaMet;        // default 2
    std::optional<double> revenuePerEmployeeThreshold;  // default 200000.0, a lower bound of revenue
    std::optional<std::uint32_t> improvingPeriods;      // no effect

    static constexpr auto json_table() {
        using C = RevenuePerEmployeeConfig;
        return json::table<C>("RevenuePerEmployeeConfig",
                              {{"minCriteriaMet", &C::minCriteriaMet},
                               {"revenuePerEmployeeThreshold", &C::revenuePerEmployeeThreshold},
                               {"improvingPeriods", &C::improvingPeriods}});
    }
};

struct RndIntensityConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 2
    std::optional<double> minRndIntensity;        // default 0.05
    std::optional<double> maxRndIntensity;        // default 0.2

    static constexpr auto json_table() {
        using C = RndIntensityConfig;
        return json::table<C>("RndIntensityConfig", {{"minCriteriaMet", &C::minCriteriaMet},
                                                     {"minRndIntensity", &C::minRndIntensity},
                                                     {"maxRndIntensity", &C::maxRndIntensity}});
    }
};

Scores operating_leverage_trend_strategy(std::span<const FundamentalPoint> points,
                                         const std::optional<OperatingLeverageConfig>& config);
Scores revenue_assets_efficiency_strategy(std::span<const FundamentalPoint> points,
                                          const std::optional<RevenueAssetsEfficiencyConfig>& config);
Scores revenue_diversification_proxy_strategy(std::span<const FundamentalPoint> points,
                                              const std::optional<RevenueDiversificationConfig>& config);
Scores revenue_per_employee_strategy(std::span<const FundamentalPoint> points,
                                     const std::optional<RevenuePerEmployeeConfig>& config);
Scores rnd_intensity_tracker_strategy(std::span<const FundamentalPoint> points,
                                      const std::optional<RndIntensityConfig>& config);

// ---- metadata and defaults records ----

#define HEXLORIN_QUALITY_BUILDERS(rule)    \
    json::Json rule##_strategy_metadata(); \
    json::Json rule##_strategy_defaults();
// Each use declares rule_strategy_metadata and rule_strategy_defaults, for example
// quality_strategy_metadata and quality_strategy_defaults; a screen added above needs a line here
// for its builders to be declared, and the macro is undefined after the list so its name does not
// reach includers.
HEXLORIN_QUALITY_BUILDERS(quality)
HEXLORIN_QUALITY_BUILDERS(charlie_munger)
HEXLORIN_QUALITY_BUILDERS(philip_fisher)
HEXLORIN_QUALITY_BUILDERS(dupont_roe)
HEXLORIN_QUALITY_BUILDERS(return_on_capital)
HEXLORIN_QUALITY_BUILDERS(roic_durability_sweep)
HEXLORIN_QUALITY_BUILDERS(cash_conversion_cycle_analysis)
HEXLORIN_QUALITY_BUILDERS(cash_conversion_cycle_check)
HEXLORIN_QUALITY_BUILDERS(working_capital_efficiency)
HEXLORIN_QUALITY_BUILDERS(operating_margin)
HEXLORIN_QUALITY_BUILDERS(ebitda_margin)
HEXLORIN_QUALITY_BUILDERS(gross_profit_analysis)
HEXLORIN_QUALITY_BUILDERS(five_year_margin_expansion)
HEXLORIN_QUALITY_BUILDERS(expense_surprise_detector)
HEXLORIN_QUALITY_BUILDERS(ebitda_growth_vs_competition)
HEXLORIN_QUALITY_BUILDERS(capex_discipline)
HEXLORIN_QUALITY_BUILDERS(earnings_quality_analysis)
HEXLORIN_QUALITY_BUILDERS(operating_cashflow_analysis)
HEXLORIN_QUALITY_BUILDERS(eps_vs_fcf_divergence)
HEXLORIN_QUALITY_BUILDERS(operating_leverage_trend)
HEXLORIN_QUALITY_BUILDERS(revenue_assets_efficiency)
HEXLORIN_QUALITY_BUILDERS(revenue_diversification_proxy)
HEXLORIN_QUALITY_BUILDERS(revenue_per_employee)
HEXLORIN_QUALITY_BUILDERS(rnd_intensity_tracker)
#undef HEXLORIN_QUALITY_BUILDERS

}  // namespace strategies_core::fundamentals::quality
