/*
 * Binds each Python value screen to its core function with a single call to screen or
 * paired_screen. The template arguments choose the record type the inputs are read as and the
 * configuration type the options are read into. The two factor screens read FactorPoint records,
 * the two paired screens read FundamentalPoint filings together with Bar prices, and every other
 * screen reads FundamentalPoint. Adding a screen means pairing a core function with the record and
 * config types its parameters take.
 */
#include "python/strategies/fundamentals_value.h"

#include "python/strategies/fundamentals_frame.h"
#include "strategies/fundamentals/balance_sheet.h"
#include "strategies/fundamentals/cash_flow.h"
#include "strategies/fundamentals/factor_value.h"
#include "strategies/fundamentals/multiples.h"
#include "strategies/fundamentals/price_value.h"
#include "strategies/fundamentals/returns_payout.h"
#include "strategies/fundamentals/value_checklists.h"

namespace hexlorin {

namespace value = strategies_core::fundamentals::value;
using fundamentals::paired_screen;
using fundamentals::screen;
using strategies_core::fundamentals::Bar;
using strategies_core::fundamentals::FactorPoint;
using strategies_core::fundamentals::FundamentalPoint;

// Factor records rather than filings: this screen and the next are the only ones here instantiated
// with FactorPoint, each with its own config type.
PyObject* py_value_strategy(Call& c) { return screen<FactorPoint, value::ValueConfig>(c, value::value_strategy); }
PyObject* py_classic_value_strategy(Call& c) {
    return screen<FactorPoint, value::ClassicValueConfig>(c, value::classic_value_strategy);
}
// The four checklist screens from here to py_walter_schloss_strategy share ValueChecklistConfig,
// so a key added to that type reaches all four; only the core function passed differs.
PyObject* py_benjamin_graham_strategy(Call& c) {
    return screen<FundamentalPoint, value::ValueChecklistConfig>(c, value::benjamin_graham_strategy);
}
PyObject* py_bill_miller_strategy(Call& c) {
    return screen<FundamentalPoint, value::ValueChecklistConfig>(c, value::bill_miller_strategy);
}
PyObject* py_john_templeton_strategy(Call& c) {
    return screen<FundamentalPoint, value::ValueChecklistConfig>(c, value::john_templeton_strategy);
}
PyObject* py_walter_schloss_strategy(Call& c) {
    return screen<FundamentalPoint, value::ValueChecklistConfig>(c, value::walter_schloss_strategy);
}
// Two inputs instead of one: paired_screen is given FundamentalPoint as its first record type and
// Bar as its second.
PyObject* py_intrinsic_value_multi_metric_strategy(Call& c) {
    return paired_screen<FundamentalPoint, Bar, value::IntrinsicValueMultiMetricConfig>(
        c, value::intrinsic_value_multi_metric_strategy);
}
// Same filings-then-bars pairing as the multi-metric screen above, with
// MarginOfSafetyTargetPriceConfig as the options type.
PyObject* py_margin_of_safety_target_price_strategy(Call& c) {
    return paired_screen<FundamentalPoint, Bar, value::MarginOfSafetyTargetPriceConfig>(
        c, value::margin_of_safety_target_price_strategy);
}

// From here to the end, each screen reads FundamentalPoint records into a config type of its own;
// no two of them share a config.
PyObject* py_free_cash_flow_analysis_strategy(Call& c) {
    return screen<FundamentalPoint, value::FreeCashFlowAnalysisConfig>(c, value::free_cash_flow_analysis_strategy);
}
PyObject* py_wacc_vs_roic_spread_strategy(Call& c) {
    return screen<FundamentalPoint, value::WaccVsRoicSpreadConfig>(c, value::wacc_vs_roic_spread_strategy);
}
PyObject* py_ev_ebitda_fair_value_strategy(Call& c) {
    return screen<FundamentalPoint, value::EvEbitdaFairValueConfig>(c, value::ev_ebitda_fair_value_strategy);
}
PyObject* py_cash_burn_runway_strategy(Call& c) {
    return screen<FundamentalPoint, value::CashBurnRunwayConfig>(c, value::cash_burn_runway_strategy);
}
PyObject* py_debt_ebitdar_stress_test_strategy(Call& c) {
    return screen<FundamentalPoint, value::DebtEbitdarStressTestConfig>(c, value::debt_ebitdar_stress_test_strategy);
}
PyObject* py_ev_fcf_10yr_band_strategy(Call& c) {
    return screen<FundamentalPoint, value::EvFcf10yrBandConfig>(c, value::ev_fcf_10yr_band_strategy);
}
PyObject* py_ev_revenue_multiples_strategy(Call& c) {
    return screen<FundamentalPoint, value::EvRevenueMultiplesConfig>(c, value::ev_revenue_multiples_strategy);
}
PyObject* py_ev_sales_fair_value_strategy(Call& c) {
    return screen<FundamentalPoint, value::EvSalesFairValueConfig>(c, value::ev_sales_fair_value_strategy);
}
PyObject* py_interest_coverage_buffer_strategy(Call& c) {
    return screen<FundamentalPoint, value::InterestCoverageBufferConfig>(c, value::interest_coverage_buffer_strategy);
}
PyObject* py_net_cash_position_toggle_strategy(Call& c) {
    return screen<FundamentalPoint, value::NetCashPositionToggleConfig>(c, value::net_cash_position_toggle_strategy);
}
PyObject* py_normal_pe_future_fair_value_strategy(Call& c) {
    return screen<FundamentalPoint, value::NormalPeFutureFairValueConfig>(c,
                                                                          value::normal_pe_future_fair_value_strategy);
}
PyObject* py_ocf_coverage_dividends_strategy(Call& c) {
    return screen<FundamentalPoint, value::OcfCoverageDividendsConfig>(c, value::ocf_coverage_dividends_strategy);
}
PyObject* py_price_sales_fair_value_strategy(Call& c) {
    return screen<FundamentalPoint, value::PriceSalesFairValueConfig>(c, value::price_sales_fair_value_strategy);
}
PyObject* py_price_to_owner_earnings_strategy(Call& c) {
    return screen<FundamentalPoint, value::PriceToOwnerEarningsConfig>(c, value::price_to_owner_earnings_strategy);
}
PyObject* py_quick_ratio_stress_test_strategy(Call& c) {
    return screen<FundamentalPoint, value::QuickRatioStressTestConfig>(c, value::quick_ratio_stress_test_strategy);
}
PyObject* py_return_of_capital_vs_growth_strategy(Call& c) {
    return screen<FundamentalPoint, value::ReturnOfCapitalVsGrowthConfig>(c,
                                                                          value::return_of_capital_vs_growth_strategy);
}
PyObject* py_working_capital_health_strategy(Call& c) {
    return screen<FundamentalPoint, value::WorkingCapitalHealthConfig>(c, value::working_capital_health_strategy);
}

}  // namespace hexlorin
