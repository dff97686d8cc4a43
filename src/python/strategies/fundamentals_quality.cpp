/*
 * Python entry points for the quality screens. Each function hands its rule to screen<Record,
 * Config>, which reads the record list, refuses an empty list, reads the configuration strictly
 * and returns the scores as an int8 array. Only the quality screen reads FactorPoint items; every
 * other screen here reads FundamentalPoint. The functions hold no state and can be called in any
 * order.
 */
#include "python/strategies/fundamentals_quality.h"

#include "python/strategies/fundamentals_frame.h"
#include "strategies/fundamentals/quality.h"

namespace hexlorin {

namespace quality = strategies_core::fundamentals::quality;
using fundamentals::screen;
using strategies_core::fundamentals::FactorPoint;
using strategies_core::fundamentals::FundamentalPoint;

// The only screen in this file that reads FactorPoint items.
PyObject* py_quality_strategy(Call& c) {
    return screen<FactorPoint, quality::QualityConfig>(c, quality::quality_strategy);
}
// Shares QualityChecklistConfig with the next screen, so both accept the same configuration keys.
PyObject* py_charlie_munger_strategy(Call& c) {
    return screen<FundamentalPoint, quality::QualityChecklistConfig>(c, quality::charlie_munger_strategy);
}
PyObject* py_philip_fisher_strategy(Call& c) {
    return screen<FundamentalPoint, quality::QualityChecklistConfig>(c, quality::philip_fisher_strategy);
}
PyObject* py_dupont_roe_strategy(Call& c) {
    return screen<FundamentalPoint, quality::DupontRoeConfig>(c, quality::dupont_roe_strategy);
}
PyObject* py_return_on_capital_strategy(Call& c) {
    return screen<FundamentalPoint, quality::ReturnOnCapitalConfig>(c, quality::return_on_capital_strategy);
}
PyObject* py_roic_durability_sweep_strategy(Call& c) {
    return screen<FundamentalPoint, quality::RoicDurabilityConfig>(c, quality::roic_durability_sweep_strategy);
}
// The analysis and check variants take different configurations (CccAnalysisConfig and
// CccCheckConfig), so one dict does not fit both.
PyObject* py_cash_conversion_cycle_analysis_strategy(Call& c) {
    return screen<FundamentalPoint, quality::CccAnalysisConfig>(c, quality::cash_conversion_cycle_analysis_strategy);
}
PyObject* py_cash_conversion_cycle_check_strategy(Call& c) {
    return screen<FundamentalPoint, quality::CccCheckConfig>(c, quality::cash_conversion_cycle_check_strategy);
}
PyObject* py_working_capital_efficiency_strategy(Call& c) {
    return screen<FundamentalPoint, quality::WorkingCapitalEfficiencyConfig>(
        c, quality::working_capital_efficiency_strategy);
}
// Uses MarginChecklistConfig, while the EBITDA margin screen below has its own EbitdaMarginConfig.
PyObject* py_operating_margin_strategy(Call& c) {
    return screen<FundamentalPoint, quality::MarginChecklistConfig>(c, quality::operating_margin_strategy);
}
PyObject* py_ebitda_margin_strategy(Call& c) {
    return screen<FundamentalPoint, quality::EbitdaMarginConfig>(c, quality::ebitda_margin_strategy);
}
PyObject* py_gross_profit_analysis_strategy(Call& c) {
    return screen<FundamentalPoint, quality::GrossProfitConfig>(c, quality::gross_profit_analysis_strategy);
}
PyObject* py_five_year_margin_expansion_strategy(Call& c) {
    return screen<FundamentalPoint, quality::MarginExpansionConfig>(c, quality::five_year_margin_expansion_strategy);
}
PyObject* py_expense_surprise_detector_strategy(Call& c) {
    return screen<FundamentalPoint, quality::ExpenseSurpriseConfig>(c, quality::expense_surprise_detector_strategy);
}
PyObject* py_ebitda_growth_vs_competition_strategy(Call& c) {
    return screen<FundamentalPoint, quality::EbitdaGrowthVsCompetitionConfig>(
        c, quality::ebitda_growth_vs_competition_strategy);
}
PyObject* py_capex_discipline_strategy(Call& c) {
    return screen<FundamentalPoint, quality::CapexDisciplineConfig>(c, quality::capex_discipline_strategy);
}
PyObject* py_earnings_quality_analysis_strategy(Call& c) {
    return screen<FundamentalPoint, quality::EarningsQualityConfig>(c, quality::earnings_quality_analysis_strategy);
}
PyObject* py_operating_cashflow_analysis_strategy(Call& c) {
    return screen<FundamentalPoint, quality::OcfAnalysisConfig>(c, quality::operating_cashflow_analysis_strategy);
}
PyObject* py_eps_vs_fcf_divergence_strategy(Call& c) {
    return screen<FundamentalPoint, quality::EpsVsFcfDivergenceConfig>(c, quality::eps_vs_fcf_divergence_strategy);
}
PyObject* py_operating_leverage_trend_strategy(Call& c) {
    return screen<FundamentalPoint, quality::OperatingLeverageConfig>(c, quality::operating_leverage_trend_strategy);
}
PyObject* py_revenue_assets_efficiency_strategy(Call& c) {
    return screen<FundamentalPoint, quality::RevenueAssetsEfficiencyConfig>(
        c, quality::revenue_assets_efficiency_strategy);
}
PyObject* py_revenue_diversification_proxy_strategy(Call& c) {
    return screen<FundamentalPoint, quality::RevenueDiversificationConfig>(
        c, quality::revenue_diversification_proxy_strategy);
}
// Reads the same FundamentalPoint list as the other per-filing screens; only the rule and its
// configuration differ.
PyObject* py_revenue_per_employee_strategy(Call& c) {
    return screen<FundamentalPoint, quality::RevenuePerEmployeeConfig>(c, quality::revenue_per_employee_strategy);
}
PyObject* py_rnd_intensity_tracker_strategy(Call& c) {
    return screen<FundamentalPoint, quality::RndIntensityConfig>(c, quality::rnd_intensity_tracker_strategy);
}

}  // namespace hexlorin
