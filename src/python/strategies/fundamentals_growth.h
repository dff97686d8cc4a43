/*
 * Declares the Python entry points for the growth, score, income, solvency and investing-suite
 * screens. Each one takes the bound call and returns a new int8 score array, or fails with the
 * frame's error.
 */
#pragma once
// Fundamental screens on growth, scores, income, solvency and the investing suites.
#include "python/function.h"

namespace hexlorin {

// Each function reads parameter 0 as a record list and parameter 1 as the optional configuration.
PyObject* py_peg_strategy(Call& c);
PyObject* py_earnings_growth_vs_competition_strategy(Call& c);
PyObject* py_revenue_growth_vs_competition_strategy(Call& c);
PyObject* py_revenue_growth_vs_competitors_strategy(Call& c);
PyObject* py_revenue_growth_analysis_strategy(Call& c);
PyObject* py_qoq_revenue_momentum_strategy(Call& c);
PyObject* py_seasonality_index_revenue_strategy(Call& c);
PyObject* py_sustainable_growth_rate_strategy(Call& c);
PyObject* py_earnings_reinvestment_rate_strategy(Call& c);
PyObject* py_top_quartile_strategy(Call& c);
PyObject* py_revenue_volatility_score_strategy(Call& c);
PyObject* py_management_earnings_call_tone_analysis_strategy(Call& c);
PyObject* py_earnings_call_revenue_analysis_strategy(Call& c);
PyObject* py_altman_z_score_strategy(Call& c);
PyObject* py_piotroski_strategy(Call& c);
PyObject* py_magic_formula_strategy(Call& c);
PyObject* py_joel_greenblatt_strategy(Call& c);
PyObject* py_growth_investing_suite_strategy(Call& c);
PyObject* py_quality_investing_suite_strategy(Call& c);
PyObject* py_value_investing_suite_strategy(Call& c);
PyObject* py_multi_factor_suite_strategy(Call& c);
PyObject* py_high_yield_reit_strategy(Call& c);
PyObject* py_dividend_strategy(Call& c);
PyObject* py_dividend_growth_consistency_strategy(Call& c);
PyObject* py_solvency_strategy(Call& c);

}  // namespace hexlorin
