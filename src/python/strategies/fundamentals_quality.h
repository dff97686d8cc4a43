/*
 * Declares the Python-callable quality screens, each taking the interpreter's call as one Call and
 * returning a PyObject pointer. The declarations are grouped into adjacent runs: return on
 * capital, cash conversion and working capital, margins, earnings and cash-flow quality, then
 * revenue efficiency. A new screen belongs beside its group. Only python/function.h is included,
 * which is enough to name Call and PyObject here.
 */
#pragma once
// Quality screens: the return-on-equity factor screen and the criteria counts over filings.
#include "python/function.h"

namespace hexlorin {

PyObject* py_quality_strategy(Call& c);
PyObject* py_charlie_munger_strategy(Call& c);
PyObject* py_philip_fisher_strategy(Call& c);
PyObject* py_dupont_roe_strategy(Call& c);
PyObject* py_return_on_capital_strategy(Call& c);
PyObject* py_roic_durability_sweep_strategy(Call& c);
PyObject* py_cash_conversion_cycle_analysis_strategy(Call& c);
PyObject* py_cash_conversion_cycle_check_strategy(Call& c);
PyObject* py_working_capital_efficiency_strategy(Call& c);
PyObject* py_operating_margin_strategy(Call& c);
PyObject* py_ebitda_margin_strategy(Call& c);
PyObject* py_gross_profit_analysis_strategy(Call& c);
PyObject* py_five_year_margin_expansion_strategy(Call& c);
PyObject* py_expense_surprise_detector_strategy(Call& c);
PyObject* py_ebitda_growth_vs_competition_strategy(Call& c);
PyObject* py_capex_discipline_strategy(Call& c);
PyObject* py_earnings_quality_analysis_strategy(Call& c);
PyObject* py_operating_cashflow_analysis_strategy(Call& c);
PyObject* py_eps_vs_fcf_divergence_strategy(Call& c);
PyObject* py_operating_leverage_trend_strategy(Call& c);
PyObject* py_revenue_assets_efficiency_strategy(Call& c);
PyObject* py_revenue_diversification_proxy_strategy(Call& c);
PyObject* py_revenue_per_employee_strategy(Call& c);
PyObject* py_rnd_intensity_tracker_strategy(Call& c);

}  // namespace hexlorin
