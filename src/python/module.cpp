// The module `hexlorin`: its one exported entry, the module definition and the ordered function
// table. The table's order is the order of `__all__`.
#include <array>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "python/factors/table.h"
#include "python/function.h"
#include "python/indicators/market.h"
#include "python/indicators/momentum.h"
#include "python/indicators/patterns.h"
#include "python/indicators/primitive_functions.h"
#include "python/indicators/shared.h"
#include "python/indicators/trend.h"
#include "python/indicators/volatility.h"
#include "python/indicators/volume.h"
#include "python/registry.h"
#include "python/strategies/fundamentals_growth.h"
#include "python/strategies/fundamentals_quality.h"
#include "python/strategies/fundamentals_value.h"
#include "python/strategies/multi_factor_allocators.h"
#include "python/strategies/multi_factor_alternative_data.h"
#include "python/strategies/multi_factor_qarp.h"
#include "python/strategies/multi_factor_value.h"
#include "python/warmup.h"

namespace hexlorin {
namespace {

using namespace indicators;

constexpr FunctionRow kRows[] = {
    HEXLORIN_FN("calculate_rsi_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_ema_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_macd_warmup(fast_period, slow_period, signal_period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_stochastic_warmup(k_period, d_period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_williams_rwarmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_ichimoku_warmup(short, medium, long)", warmup::py_calculator),
    HEXLORIN_FN("calculate_adx_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_supertrend_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_chaikin_oscillator_warmup(fast_period, slow_period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_vwap_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_obv_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN0("calculate_accumulation_distribution_warmup()", warmup::py_calculate_accumulation_distribution_warmup),
    HEXLORIN_FN("calculate_kst_warmup(roc1, roc2, roc3, roc4, sma1, sma2, sma3, sma4, signal_period)",
                warmup::py_calculator),
    HEXLORIN_FN("calculate_mfi_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_keltner_channel_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_projection_oscillator_warmup(period, smooth)", warmup::py_calculator),
    HEXLORIN_FN("calculate_chandelier_exit_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN0("calculate_parabolic_sar_warmup()", warmup::py_calculate_parabolic_sar_warmup),
    HEXLORIN_FN("calculate_bollinger_bands_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_atr_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_alma_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_hma_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_wma_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_linreg_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_mad_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_variance_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_correlation_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_percent_rank_warmup(period)", warmup::py_calculator),
    HEXLORIN_FN("calculate_break_of_structure_warmup(lookaround)", warmup::py_calculator),
    HEXLORIN_FN("calculate_power_of_three_warmup(accumulation_period, manipulation_bars)", warmup::py_calculator),
    HEXLORIN_FN_DOC("calculate_indicator_warmup(indicator_type, params=None)",
                    "Warmup required for an arbitrary indicator, resolved by name + params dict.",
                    warmup::py_calculate_indicator_warmup),
    HEXLORIN_FN("cointegration(values1, values2, config=None)", py_cointegration),
    HEXLORIN_FN("correlation(values1, values2, config=None)", py_correlation),
    HEXLORIN_FN("pearson_correlation(values1, values2, config=None)", py_correlation),
    HEXLORIN_FN("percent_rank(values, config=None)", py_percent_rank),
    HEXLORIN_FN("percentile_linear_interpolation(values, config=None)", py_percentile_linear_interpolation),
    HEXLORIN_FN("percentile_nearest_rank(values, config=None)", py_percentile_nearest_rank),
    HEXLORIN_FN("value_when(condition, source, config=None)", py_value_when),
    HEXLORIN_FN("advance_decline_line(advances, declines)", py_advance_decline_line),
    HEXLORIN_FN("mcclellan_oscillator(advances, declines)", py_mcclellan_oscillator),
    HEXLORIN_FN("awesome_oscillator(highs, lows, config=None)", py_awesome_oscillator),
    HEXLORIN_FN("chaikin_oscillator(highs, lows, closings, volumes, config=None)", py_chaikin_oscillator),
    HEXLORIN_FN("cmo(highs, lows, closings, volumes, config=None)", py_chaikin_oscillator),
    HEXLORIN_FN("ichimoku_cloud(highs, lows, closings, config=None)", py_ichimoku_cloud),
    HEXLORIN_FN("ichimoku(highs, lows, closings, config=None)", py_ichimoku_cloud),
    HEXLORIN_FN("kst(prices, config=None)", py_kst),
    HEXLORIN_FN("larsson(highs, lows)", py_larsson),
    HEXLORIN_FN("macd(closes, config=None)", py_macd),
    HEXLORIN_FN("momentum_index(prices, config=None)", py_momentum_index),
    HEXLORIN_FN("percentage_price_oscillator(prices, config=None)", py_percentage_price_oscillator),
    HEXLORIN_FN("pvo(volumes, config=None)", py_percentage_volume_oscillator),
    HEXLORIN_FN("percentage_volume_oscillator(volumes, config=None)", py_percentage_volume_oscillator),
    HEXLORIN_FN("price_rate_of_change(values, config=None)", py_price_rate_of_change),
    HEXLORIN_FN("qstick(opens, closes, config=None)", py_qstick),
    HEXLORIN_FN("rsi(closings, config=None)", py_rsi),
    HEXLORIN_FN("stochastic_oscillator(highs, lows, closes, config=None)", py_stochastic_oscillator),
    HEXLORIN_FN("ultimate_oscillator(highs, lows, closings, config=None)", py_ultimate_oscillator),
    HEXLORIN_FN("uo(highs, lows, closings, config=None)", py_ultimate_oscillator),
    HEXLORIN_FN("williams_r(highs, lows, closings, config=None)", py_williams_r),
    HEXLORIN_FN("cup_and_handle(opens, highs, lows, closes, cup_depth, handle_retracement, min_duration)",
                py_cup_and_handle),
    HEXLORIN_FN("double_bottom(opens, highs, lows, closes, tolerance, min_separation, lookaround)", py_double_bottom),
    HEXLORIN_FN("double_top(opens, highs, lows, closes, tolerance, min_separation, lookaround)", py_double_top),
    HEXLORIN_FN("elliott_wave(opens, highs, lows, closes, wave2_retracement, wave4_retracement, wave3_min_extension, "
                "min_wave_separation, lookaround, retracement_tolerance)",
                py_elliott_wave),
    HEXLORIN_FN("bullish_engulfing(opens, highs, lows, closes)", py_bullish_engulfing),
    HEXLORIN_FN("bearish_engulfing(opens, highs, lows, closes)", py_bearish_engulfing),
    HEXLORIN_FN("flags_pennants(opens, highs, lows, closes, pole_length, consolidation_bars, breakout_threshold)",
                py_flags_pennants),
    HEXLORIN_FN("head_and_shoulders(opens, highs, lows, closes, min_distance, tolerance, deviation)",
                py_head_and_shoulders),
    HEXLORIN_FN("find_peaks(values, lookaround)", py_find_peaks),
    HEXLORIN_FN("find_troughs(values, lookaround)", py_find_troughs),
    HEXLORIN_FN("linear_regression(points)", py_linear_regression),
    HEXLORIN_FN("zig_zag_filter(values, deviation)", py_zig_zag_filter),
    HEXLORIN_FN("stars(opens, highs, lows, closes, body_ratio_threshold, gap_threshold)", py_stars),
    HEXLORIN_FN("triangles(opens, highs, lows, closes, min_points, tolerance, convergence_tolerance)", py_triangles),
    HEXLORIN_FN("wedges(opens, highs, lows, closes, min_points=None, slope_tolerance=None, lookback=None)", py_wedges),
    HEXLORIN_FN("break_of_structure(highs, lows, closes, lookaround=None, mode=None, trendline_points=None)",
                py_break_of_structure),
    HEXLORIN_FN("power_of_three(highs, lows, closes, accumulation_period=None, accumulation_threshold=None, "
                "manipulation_threshold=None, manipulation_bars=None)",
                py_power_of_three),
    HEXLORIN_FN("absolute_price_oscillator(closes, fast_period=None, slow_period=None)", py_absolute_price_oscillator),
    HEXLORIN_FN("adx(highs, lows, closings, config=None)", py_adx),
    HEXLORIN_FN("alma(values, config=None)", py_alma),
    HEXLORIN_FN("aroon(highs, lows, config=None)", py_aroon),
    HEXLORIN_FN("balance_of_power(opens, highs, lows, closes)", py_balance_of_power),
    HEXLORIN_FN("cci(highs, lows, closings, config=None)", py_cci),
    HEXLORIN_FN("chande_forecast_oscillator(values)", py_chande_forecast_oscillator),
    HEXLORIN_FN("dema(values, period=None)", py_dema),
    HEXLORIN_FN("ema(values, period=None)", py_ema),
    HEXLORIN_FN("hma(values, period=None)", py_hma),
    HEXLORIN_FN("kama(values, config=None)", py_kama),
    HEXLORIN_FN("kaufman_efficiency_ratio(values, period=None)", py_kaufman_efficiency_ratio),
    HEXLORIN_FN("linreg(values, config=None)", py_linreg),
    HEXLORIN_FN("mass_index(highs, lows, ema_period=None, mi_period=None)", py_mass_index),
    HEXLORIN_FN("moving_max(values, period=None)", py_moving_max),
    HEXLORIN_FN("moving_min(values, period=None)", py_moving_min),
    HEXLORIN_FN("moving_sum(values, period=None)", py_moving_sum),
    HEXLORIN_FN("parabolic_sar(highs, lows, closings, config=None)", py_parabolic_sar),
    HEXLORIN_FN("pivot_points(high, low, close)", py_pivot_points),
    HEXLORIN_FN("fibonacci_pivot_points(high, low, close)", py_fibonacci_pivot_points),
    HEXLORIN_FN("camarilla_pivot_points(high, low, close)", py_camarilla_pivot_points),
    HEXLORIN_FN("random_index(highs, lows, closings, r_period=None, k_period=None, d_period=None)", py_random_index),
    HEXLORIN_FN("rma(values, period=None)", py_rma),
    HEXLORIN_FN("rolling_moving_average(values, period=None)", py_rolling_moving_average),
    HEXLORIN_FN("since(values)", py_since),
    HEXLORIN_FN("sma(values, period=None)", py_sma),
    HEXLORIN_FN("smoothed_moving_average(values, period=None)", py_smoothed_moving_average),
    HEXLORIN_FN("super_trend(highs, lows, closes, period=None, multiplier=None)", py_super_trend),
    HEXLORIN_FN("tema(values, period=None)", py_tema),
    HEXLORIN_FN("tma(values, period=None)", py_tma),
    HEXLORIN_FN("classify_market_trend(market_data, trailing_period_length=None)", py_classify_market_trend),
    HEXLORIN_FN("trix(values, period=None)", py_trix),
    HEXLORIN_FN("typical_price(highs, lows, closes)", py_typical_price),
    HEXLORIN_FN("vortex(highs, lows, closings, period=None)", py_vortex),
    HEXLORIN_FN("vwma(closes, volumes, period=None)", py_vwma),
    HEXLORIN_FN("wma(values, period=None)", py_wma),
    HEXLORIN_FN("ab(highs, lows, closings, period=None, multiplier=None)", py_acceleration_bands),
    HEXLORIN_FN("acceleration_bands(highs, lows, closings, period=None, multiplier=None)", py_acceleration_bands),
    HEXLORIN_FN("annualized_volatility(returns, periods=None)", py_annualized_volatility),
    HEXLORIN_FN("atr(highs, lows, closings, config=None)", py_average_true_range),
    HEXLORIN_FN("average_true_range(highs, lows, closings, config=None)", py_average_true_range),
    HEXLORIN_FN("bb(closings, config=None)", py_bollinger_bands),
    HEXLORIN_FN("bollinger_bands(closings, config=None)", py_bollinger_bands),
    HEXLORIN_FN("bbw(bb, period=None)", py_bollinger_bands_width),
    HEXLORIN_FN("bollinger_bands_width(bb, period=None)", py_bollinger_bands_width),
    HEXLORIN_FN("ce(highs, lows, closings, period=None)", py_chandelier_exit),
    HEXLORIN_FN("chandelier_exit(highs, lows, closings, period=None)", py_chandelier_exit),
    HEXLORIN_FN("dev(values, config=None)", py_mean_absolute_deviation),
    HEXLORIN_FN("mean_absolute_deviation(values, config=None)", py_mean_absolute_deviation),
    HEXLORIN_FN("dc(closings, period=None)", py_donchian_channel),
    HEXLORIN_FN("donchian_channel(closings, period=None)", py_donchian_channel),
    HEXLORIN_FN("kc(highs, lows, closings, period=None)", py_keltner_channel),
    HEXLORIN_FN("keltner_channel(highs, lows, closings, period=None)", py_keltner_channel),
    HEXLORIN_FN("max_drawdown(values, period)", py_max_drawdown),
    HEXLORIN_FN("mstd(values, config=None)", py_moving_standard_deviation),
    HEXLORIN_FN("moving_standard_deviation(values, config=None)", py_moving_standard_deviation),
    HEXLORIN_FN("po(highs, lows, closings, period=None, smooth=None)", py_projection_oscillator),
    HEXLORIN_FN("projection_oscillator(highs, lows, closings, period=None, smooth=None)", py_projection_oscillator),
    HEXLORIN_FN("tr(highs, lows, closings)", py_true_range),
    HEXLORIN_FN("true_range(highs, lows, closings)", py_true_range),
    HEXLORIN_FN("ttm_squeeze(highs, lows, closes, bb_period, bb_std_dev, kc_period)", py_ttm_squeeze),
    HEXLORIN_FN("ulcer_index(values, period=None)", py_ulcer_index),
    HEXLORIN_FN("variance(values, config=None)", py_variance),
    HEXLORIN_FN("rolling_variance(values, config=None)", py_variance),
    HEXLORIN_FN("z_score(values, config=None)", py_z_score),
    HEXLORIN_FN("oskren_ribbons(highs, lows, closes, config=None)", py_oskren_ribbons),
    HEXLORIN_FN("oskren_width_percentile(highs, lows, closes, config=None)", py_oskren_width_percentile),
    HEXLORIN_FN("owp(highs, lows, closes, config)", py_oskren_width_percentile),
    HEXLORIN_FN("oskren_momentum_oscillator(highs, lows, closes, config=None)", py_oskren_momentum_oscillator),
    HEXLORIN_FN("omo(highs, lows, closes, config)", py_oskren_momentum_oscillator),
    HEXLORIN_FN("accumulation_distribution(highs, lows, closings, volumes)", py_accumulation_distribution),
    HEXLORIN_FN("ad(highs, lows, closings, volumes)", py_accumulation_distribution),
    HEXLORIN_FN("anchored_vwap(highs, lows, closings, volumes, anchor_index=None)", py_anchored_vwap),
    HEXLORIN_FN("chaikin_money_flow(highs, lows, closings, volumes, period=None)", py_chaikin_money_flow),
    HEXLORIN_FN("cmf(highs, lows, closings, volumes, period=None)", py_chaikin_money_flow),
    HEXLORIN_FN("ease_of_movement(highs, lows, volumes, period=None)", py_ease_of_movement),
    HEXLORIN_FN("emv(highs, lows, volumes, period=None)", py_ease_of_movement),
    HEXLORIN_FN("force_index(closings, volumes, config=None)", py_force_index),
    HEXLORIN_FN("fi(closings, volumes, config=None)", py_force_index),
    HEXLORIN_FN("mfi(highs, lows, closings, volumes, config=None)", py_money_flow_index),
    HEXLORIN_FN("money_flow_index(highs, lows, closings, volumes, config=None)", py_money_flow_index),
    HEXLORIN_FN("negative_volume_index(closings, volumes, start=None)", py_negative_volume_index),
    HEXLORIN_FN("nvi(closings, volumes, start=None)", py_negative_volume_index),
    HEXLORIN_FN("obv(closings, volumes)", py_on_balance_volume),
    HEXLORIN_FN("on_balance_volume(closings, volumes)", py_on_balance_volume),
    HEXLORIN_FN("volume_price_trend(closings, volumes)", py_volume_price_trend),
    HEXLORIN_FN("vpt(closings, volumes)", py_volume_price_trend),
    HEXLORIN_FN("volume_profile(highs, lows, volumes, bins=None)", py_volume_profile),
    HEXLORIN_FN("volume_surge(volumes, config=None)", py_volume_surge),
    HEXLORIN_FN("vs(volumes, config=None)", py_volume_surge),
    HEXLORIN_FN("vwap(highs, lows, closings, volumes, config=None)", py_vwap),
    HEXLORIN_FN("volume_weighted_average_price(highs, lows, closings, volumes, config=None)", py_vwap),
    HEXLORIN_FACTOR("altman_z_score"),
    HEXLORIN_FACTOR("analyst_rating_momentum"),
    HEXLORIN_FACTOR("analyst_target_upside"),
    HEXLORIN_FACTOR("asset_turnover"),
    HEXLORIN_FACTOR("book_value_per_share"),
    HEXLORIN_FACTOR("cash_to_market_cap"),
    HEXLORIN_FACTOR("cost_growth_yo_y"),
    HEXLORIN_FACTOR("current_ratio"),
    HEXLORIN_FACTOR("debt_service_coverage_ratio"),
    HEXLORIN_FACTOR("debt_to_assets"),
    HEXLORIN_FACTOR("debt_to_equity"),
    HEXLORIN_FACTOR("dividend_coverage_ratio"),
    HEXLORIN_FACTOR("dividend_payout_ratio"),
    HEXLORIN_FACTOR("dividend_positive_10_years"),
    HEXLORIN_FACTOR("earnings_yield"),
    HEXLORIN_FACTOR("ebitda_margin"),
    HEXLORIN_FACTOR("ebitdar"),
    HEXLORIN_FACTOR("enterprise_value_to_ebitda"),
    HEXLORIN_FACTOR("epsgrowth"),
    HEXLORIN_FACTOR("eps_growth_10_year"),
    HEXLORIN_FACTOR("eps_growth_qo_q"),
    HEXLORIN_FACTOR("five_y_revenue_growth_per_share"),
    HEXLORIN_FACTOR("free_cash_flow_growth"),
    HEXLORIN_FACTOR("free_cash_flow_margin"),
    HEXLORIN_FACTOR("free_cash_flow_yield"),
    HEXLORIN_FACTOR("gross_margin"),
    HEXLORIN_FACTOR("growth_eps"),
    HEXLORIN_FACTOR("historical_volatility_vs_beta"),
    HEXLORIN_FACTOR("interest_coverage"),
    HEXLORIN_FACTOR("magic_formula"),
    HEXLORIN_FACTOR("margin_of_safety"),
    HEXLORIN_FACTOR("market_cap_value"),
    HEXLORIN_FACTOR("net_debt_to_ebitda"),
    HEXLORIN_FACTOR("net_debt_to_ebitdar"),
    HEXLORIN_FACTOR("net_margin"),
    HEXLORIN_FACTOR("operating_profit_margin"),
    HEXLORIN_FACTOR("owner_earnings"),
    HEXLORIN_FACTOR("piotroski_f_score"),
    HEXLORIN_FACTOR("price_to_affo"),
    HEXLORIN_FACTOR("price_to_book"),
    HEXLORIN_FACTOR("price_to_book_ratio"),
    HEXLORIN_FACTOR("price_to_earnings"),
    HEXLORIN_FACTOR("price_to_earnings_ratio"),
    HEXLORIN_FACTOR("price_to_free_cash_flow"),
    HEXLORIN_FACTOR("price_to_sales"),
    HEXLORIN_FACTOR("quality_of_earnings_index"),
    HEXLORIN_FACTOR("r_and_d_to_revenue"),
    HEXLORIN_FACTOR("reit_dividend_safety"),
    HEXLORIN_FACTOR("retained_earnings"),
    HEXLORIN_FACTOR("return_on_assets"),
    HEXLORIN_FACTOR("return_on_equity"),
    HEXLORIN_FACTOR("return_on_invested_capital"),
    HEXLORIN_FACTOR("revenue_growth_cagr"),
    HEXLORIN_FACTOR("revenue_growth_yo_y"),
    HEXLORIN_FACTOR("revenue_seasonality"),
    HEXLORIN_FACTOR("share_count_growth"),
    HEXLORIN_FACTOR("shareholder_yield"),
    HEXLORIN_FACTOR("tangible_asset_ratio"),
    HEXLORIN_FACTOR("wacc"),
    HEXLORIN_FACTOR("working_capital"),
    HEXLORIN_FACTOR("working_capital_turnover"),
    HEXLORIN_FACTOR("nvt_ratio"),
    HEXLORIN_FACTOR("staking_ratio"),
    HEXLORIN_FACTOR("prediction_market_odds"),
    HEXLORIN_FACTOR("earnings_surprise"),
    HEXLORIN_FACTOR("eps_avg"),
    HEXLORIN_FACTOR("eps_growth_cagr"),
    HEXLORIN_FACTOR("eps_positive_count"),
    HEXLORIN_FACTOR("dividend_yield"),
    HEXLORIN_FACTOR("active_address_growth"),
    HEXLORIN_FACTOR("exchange_flow_momentum"),
    HEXLORIN_FACTOR("odds_momentum"),
    HEXLORIN_FN("value_strategy(factors, config=None)", py_value_strategy),
    HEXLORIN_FN("classic_value_strategy(factors, config=None)", py_classic_value_strategy),
    HEXLORIN_FN("quality_strategy(factors, config=None)", py_quality_strategy),
    HEXLORIN_FN("peg_strategy(factors, config=None)", py_peg_strategy),
    HEXLORIN_FN("altman_z_score_strategy(factors, config=None)", py_altman_z_score_strategy),
    HEXLORIN_FN("piotroski_strategy(factors, config=None)", py_piotroski_strategy),
    HEXLORIN_FN("benjamin_graham_strategy(points, config=None)", py_benjamin_graham_strategy),
    HEXLORIN_FN("bill_miller_strategy(points, config=None)", py_bill_miller_strategy),
    HEXLORIN_FN("john_templeton_strategy(points, config=None)", py_john_templeton_strategy),
    HEXLORIN_FN("walter_schloss_strategy(points, config=None)", py_walter_schloss_strategy),
    HEXLORIN_FN("free_cash_flow_analysis_strategy(points, config=None)", py_free_cash_flow_analysis_strategy),
    HEXLORIN_FN("wacc_vs_roic_spread_strategy(points, config=None)", py_wacc_vs_roic_spread_strategy),
    HEXLORIN_FN("ev_ebitda_fair_value_strategy(points, config=None)", py_ev_ebitda_fair_value_strategy),
    HEXLORIN_FN("cash_burn_runway_strategy(points, config=None)", py_cash_burn_runway_strategy),
    HEXLORIN_FN("debt_ebitdar_stress_test_strategy(points, config=None)", py_debt_ebitdar_stress_test_strategy),
    HEXLORIN_FN("ev_fcf_10yr_band_strategy(points, config=None)", py_ev_fcf_10yr_band_strategy),
    HEXLORIN_FN("ev_revenue_multiples_strategy(points, config=None)", py_ev_revenue_multiples_strategy),
    HEXLORIN_FN("ev_sales_fair_value_strategy(points, config=None)", py_ev_sales_fair_value_strategy),
    HEXLORIN_FN("interest_coverage_buffer_strategy(points, config=None)", py_interest_coverage_buffer_strategy),
    HEXLORIN_FN("net_cash_position_toggle_strategy(points, config=None)", py_net_cash_position_toggle_strategy),
    HEXLORIN_FN("normal_pe_future_fair_value_strategy(points, config=None)", py_normal_pe_future_fair_value_strategy),
    HEXLORIN_FN("ocf_coverage_dividends_strategy(points, config=None)", py_ocf_coverage_dividends_strategy),
    HEXLORIN_FN("price_sales_fair_value_strategy(points, config=None)", py_price_sales_fair_value_strategy),
    HEXLORIN_FN("price_to_owner_earnings_strategy(points, config=None)", py_price_to_owner_earnings_strategy),
    HEXLORIN_FN("quick_ratio_stress_test_strategy(points, config=None)", py_quick_ratio_stress_test_strategy),
    HEXLORIN_FN("return_of_capital_vs_growth_strategy(points, config=None)", py_return_of_capital_vs_growth_strategy),
    HEXLORIN_FN("working_capital_health_strategy(points, config=None)", py_working_capital_health_strategy),
    HEXLORIN_FN("capex_discipline_strategy(points, config=None)", py_capex_discipline_strategy),
    HEXLORIN_FN("cash_conversion_cycle_analysis_strategy(points, config=None)",
                py_cash_conversion_cycle_analysis_strategy),
    HEXLORIN_FN("cash_conversion_cycle_check_strategy(points, config=None)", py_cash_conversion_cycle_check_strategy),
    HEXLORIN_FN("charlie_munger_strategy(points, config=None)", py_charlie_munger_strategy),
    HEXLORIN_FN("philip_fisher_strategy(points, config=None)", py_philip_fisher_strategy),
    HEXLORIN_FN("dupont_roe_strategy(points, config=None)", py_dupont_roe_strategy),
    HEXLORIN_FN("return_on_capital_strategy(points, config=None)", py_return_on_capital_strategy),
    HEXLORIN_FN("operating_margin_strategy(points, config=None)", py_operating_margin_strategy),
    HEXLORIN_FN("earnings_quality_analysis_strategy(points, config=None)", py_earnings_quality_analysis_strategy),
    HEXLORIN_FN("ebitda_margin_strategy(points, config=None)", py_ebitda_margin_strategy),
    HEXLORIN_FN("gross_profit_analysis_strategy(points, config=None)", py_gross_profit_analysis_strategy),
    HEXLORIN_FN("operating_cashflow_analysis_strategy(points, config=None)", py_operating_cashflow_analysis_strategy),
    HEXLORIN_FN("operating_leverage_trend_strategy(points, config=None)", py_operating_leverage_trend_strategy),
    HEXLORIN_FN("five_year_margin_expansion_strategy(points, config=None)", py_five_year_margin_expansion_strategy),
    HEXLORIN_FN("ebitda_growth_vs_competition_strategy(points, config=None)", py_ebitda_growth_vs_competition_strategy),
    HEXLORIN_FN("eps_vs_fcf_divergence_strategy(points, config=None)", py_eps_vs_fcf_divergence_strategy),
    HEXLORIN_FN("expense_surprise_detector_strategy(points, config=None)", py_expense_surprise_detector_strategy),
    HEXLORIN_FN("revenue_assets_efficiency_strategy(points, config=None)", py_revenue_assets_efficiency_strategy),
    HEXLORIN_FN("revenue_diversification_proxy_strategy(points, config=None)",
                py_revenue_diversification_proxy_strategy),
    HEXLORIN_FN("revenue_per_employee_strategy(points, config=None)", py_revenue_per_employee_strategy),
    HEXLORIN_FN("rnd_intensity_tracker_strategy(points, config=None)", py_rnd_intensity_tracker_strategy),
    HEXLORIN_FN("roic_durability_sweep_strategy(points, config=None)", py_roic_durability_sweep_strategy),
    HEXLORIN_FN("working_capital_efficiency_strategy(points, config=None)", py_working_capital_efficiency_strategy),
    HEXLORIN_FN("earnings_growth_vs_competition_strategy(points, config=None)",
                py_earnings_growth_vs_competition_strategy),
    HEXLORIN_FN("revenue_growth_analysis_strategy(points, config=None)", py_revenue_growth_analysis_strategy),
    HEXLORIN_FN("sustainable_growth_rate_strategy(points, config=None)", py_sustainable_growth_rate_strategy),
    HEXLORIN_FN("earnings_reinvestment_rate_strategy(points, config=None)", py_earnings_reinvestment_rate_strategy),
    HEXLORIN_FN("top_quartile_strategy(points, config=None)", py_top_quartile_strategy),
    HEXLORIN_FN("qoq_revenue_momentum_strategy(points, config=None)", py_qoq_revenue_momentum_strategy),
    HEXLORIN_FN("revenue_growth_vs_competitors_strategy(points, config=None)",
                py_revenue_growth_vs_competitors_strategy),
    HEXLORIN_FN("revenue_growth_vs_competition_strategy(points, config=None)",
                py_revenue_growth_vs_competition_strategy),
    HEXLORIN_FN("revenue_volatility_score_strategy(points, config=None)", py_revenue_volatility_score_strategy),
    HEXLORIN_FN("seasonality_index_revenue_strategy(points, config=None)", py_seasonality_index_revenue_strategy),
    HEXLORIN_FN("management_earnings_call_tone_analysis_strategy(points, config=None)",
                py_management_earnings_call_tone_analysis_strategy),
    HEXLORIN_FN("earnings_call_revenue_analysis_strategy(points, config=None)",
                py_earnings_call_revenue_analysis_strategy),
    HEXLORIN_FN("high_yield_reit_strategy(points, config=None)", py_high_yield_reit_strategy),
    HEXLORIN_FN("dividend_strategy(points, config=None)", py_dividend_strategy),
    HEXLORIN_FN("dividend_growth_consistency_strategy(points, config=None)", py_dividend_growth_consistency_strategy),
    HEXLORIN_FN("solvency_strategy(points, config=None)", py_solvency_strategy),
    HEXLORIN_FN("magic_formula_strategy(points, config=None)", py_magic_formula_strategy),
    HEXLORIN_FN("joel_greenblatt_strategy(points, config=None)", py_joel_greenblatt_strategy),
    HEXLORIN_FN("growth_investing_suite_strategy(points, config=None)", py_growth_investing_suite_strategy),
    HEXLORIN_FN("quality_investing_suite_strategy(points, config=None)", py_quality_investing_suite_strategy),
    HEXLORIN_FN("value_investing_suite_strategy(points, config=None)", py_value_investing_suite_strategy),
    HEXLORIN_FN("multi_factor_suite_strategy(points, config=None)", py_multi_factor_suite_strategy),
    HEXLORIN_FN("qarp_strategy(points, prices, config=None)", py_qarp_strategy),
    HEXLORIN_FN("composite_value_momentum_strategy(points, prices, config=None)", py_composite_value_momentum_strategy),
    HEXLORIN_FN("hexlorin_value_momentum_strategy(points, prices, config=None)", py_hexlorin_value_momentum_strategy),
    HEXLORIN_FN("growth_quality_strategy(points, prices, config=None)", py_growth_quality_strategy),
    HEXLORIN_FN("value_momentum_pattern_strategy(points, prices, config=None)", py_value_momentum_pattern_strategy),
    HEXLORIN_FN("multi_factor_value_strategy(points, prices, config=None)", py_multi_factor_value_strategy),
    HEXLORIN_FN("intrinsic_value_multi_metric_strategy(points, prices, config=None)",
                py_intrinsic_value_multi_metric_strategy),
    HEXLORIN_FN("margin_of_safety_target_price_strategy(points, prices, config=None)",
                py_margin_of_safety_target_price_strategy),
    HEXLORIN_FN("alternative_data_strategy(on_chain_data, prediction_data, config=None)", py_alternative_data_strategy),
    HEXLORIN_FN("event_driven_strategy(prediction_data, prices, config=None)", py_event_driven_strategy),
    HEXLORIN_FN("on_chain_confirmation_strategy(on_chain_data, prices, config=None)",
                py_on_chain_confirmation_strategy),
    HEXLORIN_FN("multi_factor_strategy(value_factors, quality_factors, momentum_factors, prices, config=None)",
                py_multi_factor_strategy),
    HEXLORIN_FN("risk_parity_strategy(closes, config=None)", py_risk_parity_strategy),
    HEXLORIN_FN("dual_momentum_strategy(closes, config=None)", py_dual_momentum_strategy),
    HEXLORIN_FN("strategy_metadata(name)", registry::py_strategy_metadata),
    HEXLORIN_FN("strategy_defaults(name)", registry::py_strategy_defaults),
    HEXLORIN_FN_DOC("run_strategy(id, input, config=None)",
                    "Run a registered strategy by its id over one unified open-high-low-close-volume input. "
                    "`input` is a dict with a required `closes` list and optional `opens`, `highs`, `lows`, "
                    "`volumes` and `timestamps` lists; `config` is an optional dict whose snake_case keys are "
                    "normalised to the camelCase field names of the strategy's configuration record.",
                    registry::py_run_strategy),
    HEXLORIN_FN0("get_strategy_registry()", registry::py_get_strategy_registry),
    HEXLORIN_FN("get_strategy_by_id(id)", registry::py_get_strategy_by_id),
    HEXLORIN_FN("get_strategies_by_category(category)", registry::py_get_strategies_by_category),
    HEXLORIN_FN0("get_all_categories()", registry::py_get_all_categories),
    HEXLORIN_FN0_DOC("get_strategy_defaults()",
                     "Return the defaults of every registered strategy, keyed by strategy id.",
                     registry::py_get_strategy_defaults),
    HEXLORIN_FN0("get_factor_registry()", registry::py_get_factor_registry),
    HEXLORIN_FN("get_factor_by_id(id)", registry::py_get_factor_by_id),
    HEXLORIN_FN("get_factors_by_category(category)", registry::py_get_factors_by_category),
    HEXLORIN_FN0("get_all_factor_categories()", registry::py_get_all_factor_categories),
    HEXLORIN_FN0("get_indicator_registry()", registry::py_get_indicator_registry),
    HEXLORIN_FN("get_indicator_by_id(id)", registry::py_get_indicator_by_id),
    HEXLORIN_FN("get_indicators_by_category(category)", registry::py_get_indicators_by_category),
    HEXLORIN_FN0("get_all_indicator_categories()", registry::py_get_all_indicator_categories),
};

// The single count that sizes kSignatures and kMethods, so a row added to or removed from kRows
// resizes both without further edits.
constexpr std::size_t kCount = std::size(kRows);

// Signatures parsed at compile time, one per row.
constexpr auto kSignatures = [] {
    // The `{}` gives every element a defined value before the loop overwrites it. The lambda is
    // invoked on the spot and its result is constexpr, so a row whose text parse_signature
    // rejects, or throws on, stops compilation instead of failing at import.
    std::array<Signature, kCount> s{};
    // Parses the row's `doc` text, so element i describes row i. The parsed `count` later decides
    // between the no-argument and the argument-binding entry.
    for (std::size_t i = 0; i < kCount; ++i) s[i] = parse_signature(kRows[i].doc);
    return s;
}();

// The function's name as its own NUL-terminated text.
template <std::size_t I>
struct NameOf {
    // A static constexpr member exists once per row index and has static storage, so the pointer
    // taken from it in method_def stays valid for the whole life of the process, as ml_name
    // requires.
    static constexpr auto text = [] {
        // Zero-filled, so every byte after the copied name is already NUL. A name of up to 95
        // characters therefore comes out terminated: "rsi" fills buf[0..2], and buf[3] is still 0.
        std::array<char, 96> buf{};
        // A string_view need not be followed by a NUL, while ml_name is read as a C string, hence
        // the copy into buf.
        const std::string_view name = kSignatures[I].name;
        // Compares with `>=` so at least one trailing zero byte always remains. Throwing during
        // constant evaluation makes a 96-character or longer name a compile error.
        if (name.size() >= buf.size()) throw "function name too long";
        // Copies byte by byte, since the copy must be usable in constant evaluation.
        for (std::size_t k = 0; k < name.size(); ++k) buf[k] = name[k];
        return buf;
    }();
};

// Every C++ exception becomes a Python exception here; nothing propagates into the interpreter.
template <class F>
PyObject* guarded(F&& f) {
    // `f` is the whole call, argument binding included, so errors from bind and from the row's
    // body both land in the handlers below.
    try {
        // A non-null result passes through untouched. A null returned without throwing also passes
        // through, and then depends on the callee having set a Python exception itself.
        return f();
    } catch (const PyError&) {
        // PyError stands for "a Python exception is already set", so it is left in place. It is
        // caught first so that, whatever its base class, that exception is not replaced by a
        // RuntimeError below. If nothing is actually set, a SystemError is raised, because the
        // interpreter expects a null return to come with an exception.
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "error return without exception set");
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so it has to be caught before the general handler
        // to surface as MemoryError rather than RuntimeError.
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        // Any other standard exception becomes a RuntimeError carrying its what() text as the
        // message.
        PyErr_SetString(PyExc_RuntimeError, e.what());
    } catch (...) {
        // Anything thrown that is not a std::exception still ends in a Python exception, so no C++
        // exception unwinds through interpreter frames.
        PyErr_SetString(PyExc_RuntimeError, "unexpected internal error");
    }
    // Reached only from a handler, each of which has left a Python exception set, which is what a
    // null return needs.
    return nullptr;
}

// One instantiation per row with parameters, with the shape of a keyword-taking C function. The
// first argument is the self slot, which goes unused here.
template <std::size_t I>
PyObject* entry(PyObject*, PyObject* args, PyObject* kwargs) {
    // The lambda captures by reference and runs synchronously inside guarded, so `args` and
    // `kwargs` are still borrowed from the caller while it runs.
    return guarded([&] {
        // The Call is built from this row's compile-time signature, so binding sees that row's
        // parameter names and defaults.
        Call call{kSignatures[I]};
        // Binding must finish before the body runs. The body reads the bound arguments out of
        // `call`, and any exception bind throws reaches guarded without the body being entered.
        bind(call, args, kwargs);
        // The row's body gets the filled Call and returns a new object or null. Exceptions it
        // throws are turned into Python errors by guarded.
        return kRows[I].body(call);
    });
}

// Used for rows whose signature has no parameters. Under METH_NOARGS the interpreter passes null
// as the second argument, so both arguments are ignored.
template <std::size_t I>
PyObject* entry_noargs(PyObject*, PyObject*) {
    // Calls the row's `noargs` pointer rather than `body`. A parameterless row therefore has to
    // provide that pointer, since the signature's count, not the row, picks this path.
    return guarded([] { return kRows[I].noargs(); });
}

template <std::size_t I>
PyMethodDef method_def() {
    // The choice is made by `if constexpr`, so only the matching entry template is instantiated
    // for each row. For example, "get_all_categories()" parses to zero parameters and takes this
    // branch, while "rsi(closings, config=None)" takes the other one.
    if constexpr (kSignatures[I].count == 0) {  // a function without parameters
        // ml_meth is declared as PyCFunction, while entry_noargs has that shape anyway. The cast
        // goes through `void (*)()` so that both branches share one conversion pattern, and
        // METH_NOARGS tells the interpreter how to call it.
        return {NameOf<I>::text.data(), reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(entry_noargs<I>)),
                METH_NOARGS | METH_STATIC, kRows[I].doc};
    } else {
        // entry<I> takes three arguments, unlike PyCFunction, so the pointer is stored through the
        // same double cast. METH_VARARGS | METH_KEYWORDS make the interpreter call it with the
        // positional tuple and the keyword dict that bind expects.
        return {NameOf<I>::text.data(), reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(entry<I>)),
                METH_VARARGS | METH_KEYWORDS | METH_STATIC, kRows[I].doc};
    }
}

// The pack expansion lists method_def<0> through method_def<kCount-1> in index order, so
// kMethods[i] describes kRows[i].
template <std::size_t... I>
std::array<PyMethodDef, kCount> make_methods(std::index_sequence<I...>) {
    // method_def is not constexpr, so the array is filled when the namespace-scope variable is
    // initialised, not at compile time.
    return {method_def<I>()...};
}

// Not const, because PyCMethod_New takes a non-const PyMethodDef*. It has static storage, so the
// descriptors outlive every function object created from them.
std::array<PyMethodDef, kCount> kMethods = make_methods(std::make_index_sequence<kCount>{});

// Adds one function to the module and appends its name to `__all__`.
int add_function(PyObject* module, PyMethodDef* def) {
    // With null self, module and class, the function object is created with no bound object. Ref
    // owns the new reference, so every early return below releases it.
    Ref fn(PyCMethod_New(def, nullptr, nullptr, nullptr));
    // Returning -1 with the interpreter's error still set is how a failure is reported to
    // exec_module.
    if (!fn) return -1;
    // The name is read back from the function object, which takes it from ml_name, so `__all__`
    // and the attribute name come from the same text.
    Ref name(PyObject_GetAttrString(fn.get(), "__name__"));
    if (!name) return -1;
    // PyObject_SetAttr and the `__all__` entry both need a str, so anything else is rejected
    // before the module is touched.
    if (!PyUnicode_Check(name.get())) {
        PyErr_SetString(PyExc_TypeError, "function __name__ must be a str");
        return -1;
    }
    // Looked up on every call. The first function finds no `__all__` and creates it, and every
    // later one appends to that same list.
    Ref all(PyObject_GetAttrString(module, "__all__"));
    if (!all) {
        // Only a missing attribute counts as "not yet created". Any other lookup error is passed
        // up unchanged.
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return -1;
        // The AttributeError is cleared so that creating the list starts with no pending
        // exception.
        PyErr_Clear();
        // Reassigning the Ref drops the empty failed result and takes ownership of the new list.
        all = Ref(PyList_New(0));
        // The module attribute holds its own reference to the list, so `all` can release its
        // reference on return while the module keeps the list.
        if (!all || PyObject_SetAttrString(module, "__all__", all.get()) < 0) return -1;
    }
    // If `__all__` was already set to something else, such as a tuple, the call fails rather than
    // appending to a non-list.
    if (!PyList_Check(all.get())) {
        PyErr_SetString(PyExc_TypeError, "__all__ must be a list");
        return -1;
    }
    // Appending happens before the attribute is set on the module, so `__all__` lists names in
    // table order.
    if (PyList_Append(all.get(), name.get()) < 0) {
        // Whatever PyList_Append raised is replaced with this MemoryError message.
        PyErr_SetString(PyExc_MemoryError, "could not append __name__ to __all__");
        return -1;
    }
    // The result of the attribute assignment, 0 or -1, is returned as is. If a name appeared twice
    // in kRows, it would be appended twice and the later function would replace the earlier
    // attribute.
    return PyObject_SetAttr(module, name.get(), fn.get());
}

// Runs as the Py_mod_exec slot on the module object that the interpreter created from kModule, and
// fills it with every function in the table.
int exec_module(PyObject* module) {
    // Rejects any object that is not a module, naming its type in the TypeError.
    if (!PyModule_Check(module)) {
        // tp_name is the type's C-string name, so the message names the actual type received.
        PyErr_Format(PyExc_TypeError, "'%s' object cannot be converted to 'PyModule'", Py_TYPE(module)->tp_name);
        return -1;
    }
    // Iterates in index order, which is why `__all__` follows the order of kRows. `def` refers
    // into the static array, so the pointer handed to PyCMethod_New stays valid.
    for (PyMethodDef& def : kMethods) {
        // The first failure stops the loop. Functions already added stay on the module, and the
        // import reports the error.
        if (add_function(module, &def) < 0) {
            PyObject *type, *value, *tb;
            // Takes out the pending exception set by add_function.
            PyErr_Fetch(&type, &value, &tb);
            // Puts back the same exception unchanged, so the error raised inside add_function is
            // what the import reports.
            PyErr_Restore(type, value, tb);
            return -1;
        }
    }
    // 0 tells the interpreter that execution succeeded and the module is ready.
    return 0;
}

// Multi-phase initialisation: the interpreter creates the module itself, then calls exec_module on
// it.
PyModuleDef_Slot kSlots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(exec_module)},
    {0, nullptr},
};

// The definition names the module "hexlorin" and gives it an empty docstring. Its m_size of 0
// means it keeps no per-module state. Its method table is null because every function is added by
// exec_module through the slots instead.
PyModuleDef kModule = {
    PyModuleDef_HEAD_INIT, "hexlorin", "", 0, nullptr, kSlots, nullptr, nullptr, nullptr,
};

}  // namespace
}  // namespace hexlorin

// The symbol name must be PyInit_ followed by the module name "hexlorin" for the import system to
// find it. `extern "C"` prevents name mangling, and default visibility keeps the symbol exported
// even when other symbols are hidden.
extern "C" __attribute__((visibility("default"))) PyObject* PyInit_hexlorin() {
    // Returns the definition itself rather than a finished module. The interpreter then creates
    // the module and runs the exec slot.
    return PyModuleDef_Init(&hexlorin::kModule);
}
