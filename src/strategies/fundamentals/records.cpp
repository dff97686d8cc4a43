// The lookup table of the fundamental screens' metadata and defaults builders, by the Python
// function's name. One defaults builder may stand under several names.
#include <array>

#include "strategies/fundamentals/balance_sheet.h"
#include "strategies/fundamentals/cash_flow.h"
#include "strategies/fundamentals/composite.h"
#include "strategies/fundamentals/factor_value.h"
#include "strategies/fundamentals/frame.h"
#include "strategies/fundamentals/growth.h"
#include "strategies/fundamentals/income.h"
#include "strategies/fundamentals/multiples.h"
#include "strategies/fundamentals/price_value.h"
#include "strategies/fundamentals/quality.h"
#include "strategies/fundamentals/returns_payout.h"
#include "strategies/fundamentals/value_checklists.h"
#include "strategies/hexlorins/allocators.h"
#include "strategies/hexlorins/alternative_data.h"
#include "strategies/hexlorins/qarp.h"
#include "strategies/hexlorins/value.h"

namespace strategies_core::fundamentals {
namespace {

namespace v = value;
namespace q = quality;
namespace g = growth;
namespace k = composite;
namespace portfolio = strategies_core::hexlorins::portfolio;

// Each row pairs a screen's key with its metadata builder and its defaults builder. The builders
// are named, not called, so no record is built until a caller invokes one. No key repeats. Rows
// are grouped by namespace: value first, then quality, growth and composite, with the hexlorins
// screens last. The third, fifth and sixth rows reuse the fourth row's defaults builder, and the
// three investing-suite rows share one builder, so editing a shared builder changes the defaults
// of every row that names it. A row's key need not match the id inside its metadata record.
constexpr ScreenRow kRows[] = {
    {"value_strategy", v::value_strategy_metadata, v::value_strategy_defaults},
    {"classic_value_strategy", v::classic_value_strategy_metadata, v::classic_value_strategy_defaults},
    {"benjamin_graham_strategy", v::benjamin_graham_strategy_metadata, v::bill_miller_strategy_defaults},
    {"bill_miller_strategy", v::bill_miller_strategy_metadata, v::bill_miller_strategy_defaults},
    {"john_templeton_strategy", v::john_templeton_strategy_metadata, v::bill_miller_strategy_defaults},
    {"walter_schloss_strategy", v::walter_schloss_strategy_metadata, v::bill_miller_strategy_defaults},
    {"free_cash_flow_analysis_strategy", v::free_cash_flow_analysis_strategy_metadata,
     v::free_cash_flow_analysis_strategy_defaults},
    {"wacc_vs_roic_spread_strategy", v::wacc_vs_roic_spread_strategy_metadata,
     v::wacc_vs_roic_spread_strategy_defaults},
    {"ev_ebitda_fair_value_strategy", v::ev_ebitda_fair_value_strategy_metadata,
     v::ev_ebitda_fair_value_strategy_defaults},
    {"cash_burn_runway_strategy", v::cash_burn_runway_strategy_metadata, v::cash_burn_runway_strategy_defaults},
    {"debt_ebitdar_stress_test_strategy", v::debt_ebitdar_stress_test_strategy_metadata,
     v::debt_ebitdar_stress_test_strategy_defaults},
    {"ev_fcf_10yr_band_strategy", v::ev_fcf_10yr_band_strategy_metadata, v::ev_fcf_10yr_band_strategy_defaults},
    {"ev_revenue_multiples_strategy", v::ev_revenue_multiples_strategy_metadata,
     v::ev_revenue_multiples_strategy_defaults},
    {"ev_sales_fair_value_strategy", v::ev_sales_fair_value_strategy_metadata,
     v::ev_sales_fair_value_strategy_defaults},
    {"interest_coverage_buffer_strategy", v::interest_coverage_buffer_strategy_metadata,
     v::interest_coverage_buffer_strategy_defaults},
    {"net_cash_position_toggle_strategy", v::net_cash_position_toggle_strategy_metadata,
     v::net_cash_position_toggle_strategy_defaults},
    {"normal_pe_future_fair_value_strategy", v::normal_pe_future_fair_value_strategy_metadata,
     v::normal_pe_future_fair_value_strategy_defaults},
    {"ocf_coverage_dividends_strategy", v::ocf_coverage_dividends_strategy_metadata,
     v::ocf_coverage_dividends_strategy_defaults},
    {"price_sales_fair_value_strategy", v::price_sales_fair_value_strategy_metadata,
     v::price_sales_fair_value_strategy_defaults},
    {"price_to_owner_earnings_strategy", v::price_to_owner_earnings_strategy_metadata,
     v::price_to_owner_earnings_strategy_defaults},
    {"quick_ratio_stress_test_strategy", v::quick_ratio_stress_test_strategy_metadata,
     v::quick_ratio_stress_test_strategy_defaults},
    {"return_of_capital_vs_growth_strategy", v::return_of_capital_vs_growth_strategy_metadata,
     v::return_of_capital_vs_growth_strategy_defaults},
    {"working_capital_health_strategy", v::working_capital_health_strategy_metadata,
     v::working_capital_health_strategy_defaults},
    {"intrinsic_value_multi_metric_strategy", v::intrinsic_value_multi_metric_strategy_metadata,
     v::intrinsic_value_multi_metric_strategy_defaults},
    {"margin_of_safety_target_price_strategy", v::margin_of_safety_target_price_strategy_metadata,
     v::margin_of_safety_target_price_strategy_defaults},
    {"quality_strategy", q::quality_strategy_metadata, q::quality_strategy_defaults},
    {"charlie_munger_strategy", q::charlie_munger_strategy_metadata, q::charlie_munger_strategy_defaults},
    {"philip_fisher_strategy", q::philip_fisher_strategy_metadata, q::philip_fisher_strategy_defaults},
    {"dupont_roe_strategy", q::dupont_roe_strategy_metadata, q::dupont_roe_strategy_defaults},
    {"return_on_capital_strategy", q::return_on_capital_strategy_metadata, q::return_on_capital_strategy_defaults},
    {"roic_durability_sweep_strategy", q::roic_durability_sweep_strategy_metadata,
     q::roic_durability_sweep_strategy_defaults},
    {"cash_conversion_cycle_analysis_strategy", q::cash_conversion_cycle_analysis_strategy_metadata,
     q::cash_conversion_cycle_analysis_strategy_defaults},
    {"cash_conversion_cycle_check_strategy", q::cash_conversion_cycle_check_strategy_metadata,
     q::cash_conversion_cycle_check_strategy_defaults},
    {"working_capital_efficiency_strategy", q::working_capital_efficiency_strategy_metadata,
     q::working_capital_efficiency_strategy_defaults},
    {"operating_margin_strategy", q::operating_margin_strategy_metadata, q::operating_margin_strategy_defaults},
    {"ebitda_margin_strategy", q::ebitda_margin_strategy_metadata, q::ebitda_margin_strategy_defaults},
    {"gross_profit_analysis_strategy", q::gross_profit_analysis_strategy_metadata,
     q::gross_profit_analysis_strategy_defaults},
    {"five_year_margin_expansion_strategy", q::five_year_margin_expansion_strategy_metadata,
     q::five_year_margin_expansion_strategy_defaults},
    {"expense_surprise_detector_strategy", q::expense_surprise_detector_strategy_metadata,
     q::expense_surprise_detector_strategy_defaults},
    {"ebitda_growth_vs_competition_strategy", q::ebitda_growth_vs_competition_strategy_metadata,
     q::ebitda_growth_vs_competition_strategy_defaults},
    {"capex_discipline_strategy", q::capex_discipline_strategy_metadata, q::capex_discipline_strategy_defaults},
    {"earnings_quality_analysis_strategy", q::earnings_quality_analysis_strategy_metadata,
     q::earnings_quality_analysis_strategy_defaults},
    {"operating_cashflow_analysis_strategy", q::operating_cashflow_analysis_strategy_metadata,
     q::operating_cashflow_analysis_strategy_defaults},
    {"eps_vs_fcf_divergence_strategy", q::eps_vs_fcf_divergence_strategy_metadata,
     q::eps_vs_fcf_divergence_strategy_defaults},
    {"operating_leverage_trend_strategy", q::operating_leverage_trend_strategy_metadata,
     q::operating_leverage_trend_strategy_defaults},
    {"revenue_assets_efficiency_strategy", q::revenue_assets_efficiency_strategy_metadata,
     q::revenue_assets_efficiency_strategy_defaults},
    {"revenue_diversification_proxy_strategy", q::revenue_diversification_proxy_strategy_metadata,
     q::revenue_diversification_proxy_strategy_defaults},
    {"revenue_per_employee_strategy", q::revenue_per_employee_strategy_metadata,
     q::revenue_per_employee_strategy_defaults},
    {"rnd_intensity_tracker_strategy", q::rnd_intensity_tracker_strategy_metadata,
     q::rnd_intensity_tracker_strategy_defaults},
    {"peg_strategy", g::peg_strategy_metadata, g::peg_strategy_defaults},
    {"earnings_growth_vs_competition_strategy", g::earnings_growth_vs_competition_strategy_metadata,
     g::earnings_growth_vs_competition_strategy_defaults},
    {"revenue_growth_vs_competition_strategy", g::revenue_growth_vs_competition_strategy_metadata,
     g::revenue_growth_vs_competition_strategy_defaults},
    {"revenue_growth_vs_competitors_strategy", g::revenue_growth_vs_competitors_strategy_metadata,
     g::revenue_growth_vs_competitors_strategy_defaults},
    {"revenue_growth_analysis_strategy", g::revenue_growth_analysis_strategy_metadata,
     g::revenue_growth_analysis_strategy_defaults},
    {"qoq_revenue_momentum_strategy", g::qoq_revenue_momentum_strategy_metadata,
     g::qoq_revenue_momentum_strategy_defaults},
    {"seasonality_index_revenue_strategy", g::seasonality_index_revenue_strategy_metadata,
     g::seasonality_index_revenue_strategy_defaults},
    {"sustainable_growth_rate_strategy", g::sustainable_growth_rate_strategy_metadata,
     g::sustainable_growth_rate_strategy_defaults},
    {"earnings_reinvestment_rate_strategy", g::earnings_reinvestment_rate_strategy_metadata,
     g::earnings_reinvestment_rate_strategy_defaults},
    {"top_quartile_strategy", g::top_quartile_strategy_metadata, g::top_quartile_strategy_defaults},
    {"revenue_volatility_score_strategy", g::revenue_volatility_score_strategy_metadata,
     g::revenue_volatility_score_strategy_defaults},
    {"management_earnings_call_tone_analysis_strategy", g::management_earnings_call_tone_analysis_strategy_metadata,
     g::management_earnings_call_tone_analysis_strategy_defaults},
    {"earnings_call_revenue_analysis_strategy", g::earnings_call_revenue_analysis_strategy_metadata,
     g::earnings_call_revenue_analysis_strategy_defaults},
    {"altman_z_score_strategy", k::altman_z_score_strategy_metadata, k::altman_z_score_strategy_defaults},
    {"piotroski_strategy", k::piotroski_strategy_metadata, k::piotroski_strategy_defaults},
    {"magic_formula_strategy", k::magic_formula_strategy_metadata, k::magic_formula_strategy_defaults},
    {"joel_greenblatt_strategy", k::joel_greenblatt_strategy_metadata, k::joel_greenblatt_strategy_defaults},
    {"growth_investing_suite_strategy", k::growth_investing_suite_strategy_metadata,
     k::investing_suite_strategy_defaults},
    {"quality_investing_suite_strategy", k::quality_investing_suite_strategy_metadata,
     k::investing_suite_strategy_defaults},
    {"value_investing_suite_strategy", k::value_investing_suite_strategy_metadata,
     k::investing_suite_strategy_defaults},
    {"multi_factor_suite_strategy", k::multi_factor_suite_strategy_metadata, k::multi_factor_suite_strategy_defaults},
    {"high_yield_reit_strategy", reit::high_yield_reit_strategy_metadata, reit::high_yield_reit_strategy_defaults},
    {"dividend_strategy", shareholder::dividend_strategy_metadata, shareholder::dividend_strategy_defaults},
    {"dividend_growth_consistency_strategy", shareholder::dividend_growth_consistency_strategy_metadata,
     shareholder::dividend_growth_consistency_strategy_defaults},
    {"solvency_strategy", solvency::solvency_strategy_metadata, solvency::solvency_strategy_defaults},
    {"qarp_strategy", strategies_core::hexlorins::strategies::qarp_strategy_metadata,
     strategies_core::hexlorins::strategies::qarp_strategy_defaults},
    {"composite_value_momentum_strategy",
     strategies_core::hexlorins::strategies::composite_value_momentum_strategy_metadata,
     strategies_core::hexlorins::strategies::composite_value_momentum_strategy_defaults},
    {"hexlorin_value_momentum_strategy",
     strategies_core::hexlorins::strategies::hexlorin_value_momentum_strategy_metadata,
     strategies_core::hexlorins::strategies::hexlorin_value_momentum_strategy_defaults},
    {"growth_quality_strategy", strategies_core::hexlorins::strategies::growth_quality_strategy_metadata,
     strategies_core::hexlorins::strategies::growth_quality_strategy_defaults},
    {"value_momentum_pattern_strategy",
     strategies_core::hexlorins::strategies::value_momentum_pattern_strategy_metadata,
     strategies_core::hexlorins::strategies::value_momentum_pattern_strategy_defaults},
    {"multi_factor_value_strategy", strategies_core::hexlorins::strategies::multi_factor_value_strategy_metadata,
     strategies_core::hexlorins::strategies::multi_factor_value_strategy_defaults},
    {"alternative_data_strategy", strategies_core::hexlorins::strategies::alternative_data_strategy_metadata,
     strategies_core::hexlorins::strategies::alternative_data_strategy_defaults},
    {"event_driven_strategy", strategies_core::hexlorins::strategies::event_driven_strategy_metadata,
     strategies_core::hexlorins::strategies::event_driven_strategy_defaults},
    {"on_chain_confirmation_strategy", strategies_core::hexlorins::strategies::on_chain_confirmation_strategy_metadata,
     strategies_core::hexlorins::strategies::on_chain_confirmation_strategy_defaults},
    {"multi_factor_strategy", portfolio::multi_factor_strategy_metadata, portfolio::multi_factor_strategy_defaults},
    {"risk_parity_strategy", portfolio::risk_parity_strategy_metadata, portfolio::risk_parity_strategy_defaults},
    {"dual_momentum_strategy", portfolio::dual_momentum_strategy_metadata, portfolio::dual_momentum_strategy_defaults},
};

}  // namespace

// The span covers the whole table in written order and refers to the namespace-scope array itself,
// so it stays valid for the rest of the program. A row added to the table appears here without any
// other change.
std::span<const ScreenRow> screen_rows() { return kRows; }

}  // namespace strategies_core::fundamentals
