#pragma once
// Value screens: factor value screens, investor checklists and points-and-prices rules, then the
// screens on cash flow, valuation multiples, balance-sheet stress and returns.
#include "python/function.h"

namespace hexlorin {

PyObject* py_value_strategy(Call& c);
PyObject* py_classic_value_strategy(Call& c);
PyObject* py_benjamin_graham_strategy(Call& c);
PyObject* py_bill_miller_strategy(Call& c);
PyObject* py_john_templeton_strategy(Call& c);
PyObject* py_walter_schloss_strategy(Call& c);
PyObject* py_intrinsic_value_multi_metric_strategy(Call& c);
PyObject* py_margin_of_safety_target_price_strategy(Call& c);

// Cash flow, valuation multiples, balance-sheet stress and returns.
PyObject* py_free_cash_flow_analysis_strategy(Call& c);
PyObject* py_wacc_vs_roic_spread_strategy(Call& c);
PyObject* py_ev_ebitda_fair_value_strategy(Call& c);
PyObject* py_cash_burn_runway_strategy(Call& c);
PyObject* py_debt_ebitdar_stress_test_strategy(Call& c);
PyObject* py_ev_fcf_10yr_band_strategy(Call& c);
PyObject* py_ev_revenue_multiples_strategy(Call& c);
PyObject* py_ev_sales_fair_value_strategy(Call& c);
PyObject* py_interest_coverage_buffer_strategy(Call& c);
PyObject* py_net_cash_position_toggle_strategy(Call& c);
PyObject* py_normal_pe_future_fair_value_strategy(Call& c);
PyObject* py_ocf_coverage_dividends_strategy(Call& c);
PyObject* py_price_sales_fair_value_strategy(Call& c);
PyObject* py_price_to_owner_earnings_strategy(Call& c);
PyObject* py_quick_ratio_stress_test_strategy(Call& c);
PyObject* py_return_of_capital_vs_growth_strategy(Call& c);
PyObject* py_working_capital_health_strategy(Call& c);

}  // namespace hexlorin
