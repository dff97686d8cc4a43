/*
 * Python entry points for the growth, composite, REIT, shareholder and solvency screens. Each
 * function passes its rule to screen<Record, Config>, which reads parameter 0 as a list of Record
 * and parameter 1 as an optional Config, then returns the rule's scores as an int8 array. The
 * Record argument decides how every list item must look: FactorPoint for the PEG, Altman and
 * Piotroski screens, FundamentalPoint for every other screen. The functions keep no state and do
 * not depend on each other.
 */
#include "python/strategies/fundamentals_growth.h"

#include "python/strategies/fundamentals_frame.h"
#include "strategies/fundamentals/composite.h"
#include "strategies/fundamentals/growth.h"
#include "strategies/fundamentals/income.h"

namespace hexlorin {

namespace screens = strategies_core::fundamentals;
using fundamentals::screen;
using strategies_core::fundamentals::FactorPoint;
using strategies_core::fundamentals::FundamentalPoint;

// Reads FactorPoint items, so a list of FundamentalPoint dicts is checked against the FactorPoint
// fields and fails on whatever those fields require.
PyObject* py_peg_strategy(Call& c) {
    return screen<FactorPoint, screens::growth::PegConfig>(c, screens::growth::peg_strategy);
}
// The earnings and revenue comparisons share GrowthVsCompetitionConfig, so both accept the same
// configuration keys.
PyObject* py_earnings_growth_vs_competition_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::GrowthVsCompetitionConfig>(
        c, screens::growth::earnings_growth_vs_competition_strategy);
}
PyObject* py_revenue_growth_vs_competition_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::GrowthVsCompetitionConfig>(
        c, screens::growth::revenue_growth_vs_competition_strategy);
}
// Takes RevenueGrowthVsCompetitorsConfig rather than the GrowthVsCompetitionConfig of the
// similarly named function above, so a configuration written for one can be refused by the strict
// read of the other.
PyObject* py_revenue_growth_vs_competitors_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::RevenueGrowthVsCompetitorsConfig>(
        c, screens::growth::revenue_growth_vs_competitors_strategy);
}
PyObject* py_revenue_growth_analysis_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::RevenueGrowthAnalysisConfig>(
        c, screens::growth::revenue_growth_analysis_strategy);
}
PyObject* py_qoq_revenue_momentum_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::QoqRevenueMomentumConfig>(
        c, screens::growth::qoq_revenue_momentum_strategy);
}
PyObject* py_seasonality_index_revenue_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::SeasonalityIndexRevenueConfig>(
        c, screens::growth::seasonality_index_revenue_strategy);
}
PyObject* py_sustainable_growth_rate_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::SustainableGrowthRateConfig>(
        c, screens::growth::sustainable_growth_rate_strategy);
}
PyObject* py_earnings_reinvestment_rate_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::EarningsReinvestmentRateConfig>(
        c, screens::growth::earnings_reinvestment_rate_strategy);
}
PyObject* py_top_quartile_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::TopQuartileConfig>(c, screens::growth::top_quartile_strategy);
}
PyObject* py_revenue_volatility_score_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::RevenueVolatilityScoreConfig>(
        c, screens::growth::revenue_volatility_score_strategy);
}
PyObject* py_management_earnings_call_tone_analysis_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::MgmtEarningsCallToneConfig>(
        c, screens::growth::management_earnings_call_tone_analysis_strategy);
}
PyObject* py_earnings_call_revenue_analysis_strategy(Call& c) {
    return screen<FundamentalPoint, screens::growth::EarningsCallRevenueConfig>(
        c, screens::growth::earnings_call_revenue_analysis_strategy);
}
// Reads FactorPoint items, like the PEG screen.
PyObject* py_altman_z_score_strategy(Call& c) {
    return screen<FactorPoint, screens::composite::AltmanZScoreConfig>(c, screens::composite::altman_z_score_strategy);
}
// Reads FactorPoint items, like the PEG and Altman screens.
PyObject* py_piotroski_strategy(Call& c) {
    return screen<FactorPoint, screens::composite::PiotroskiConfig>(c, screens::composite::piotroski_strategy);
}
PyObject* py_magic_formula_strategy(Call& c) {
    return screen<FundamentalPoint, screens::composite::MagicFormulaConfig>(c,
                                                                            screens::composite::magic_formula_strategy);
}
PyObject* py_joel_greenblatt_strategy(Call& c) {
    return screen<FundamentalPoint, screens::composite::JoelGreenblattConfig>(
        c, screens::composite::joel_greenblatt_strategy);
}
// The growth, quality and value suites share SuiteConfig, so one configuration dict serves all
// three.
PyObject* py_growth_investing_suite_strategy(Call& c) {
    return screen<FundamentalPoint, screens::composite::SuiteConfig>(
        c, screens::composite::growth_investing_suite_strategy);
}
PyObject* py_quality_investing_suite_strategy(Call& c) {
    return screen<FundamentalPoint, screens::composite::SuiteConfig>(
        c, screens::composite::quality_investing_suite_strategy);
}
PyObject* py_value_investing_suite_strategy(Call& c) {
    return screen<FundamentalPoint, screens::composite::SuiteConfig>(
        c, screens::composite::value_investing_suite_strategy);
}
// Has its own MultiFactorSuiteConfig rather than the SuiteConfig of the three suites above.
PyObject* py_multi_factor_suite_strategy(Call& c) {
    return screen<FundamentalPoint, screens::composite::MultiFactorSuiteConfig>(
        c, screens::composite::multi_factor_suite_strategy);
}
// The REIT, dividend and solvency screens come from the reit, shareholder and solvency namespaces
// but go through the same screen frame.
PyObject* py_high_yield_reit_strategy(Call& c) {
    return screen<FundamentalPoint, screens::reit::HighYieldReitConfig>(c, screens::reit::high_yield_reit_strategy);
}
PyObject* py_dividend_strategy(Call& c) {
    return screen<FundamentalPoint, screens::shareholder::DividendConfig>(c, screens::shareholder::dividend_strategy);
}
PyObject* py_dividend_growth_consistency_strategy(Call& c) {
    return screen<FundamentalPoint, screens::shareholder::DividendGrowthConsistencyConfig>(
        c, screens::shareholder::dividend_growth_consistency_strategy);
}
PyObject* py_solvency_strategy(Call& c) {
    return screen<FundamentalPoint, screens::solvency::SolvencyConfig>(c, screens::solvency::solvency_strategy);
}

}  // namespace hexlorin
