"""Shared pieces of the tests of the VWAP, pattern and profile confluence strategies: their
defaults, the rolling VWAP written from its definition and the length-check messages."""
import hexlorin
from composite_strategies import bounds


VALIDATION4 = "Validation error: Highs, lows, closes, and volumes arrays must have the same length"
VALIDATION3 = "Validation error: Highs, lows, and closes arrays must have the same length"


def vwap(data, period):
    c = data["closes"]
    h, l, v = (data.get(k, c) for k in ("highs", "lows", "volumes"))
    return hexlorin.vwap(h, l, c, v, {"period": period}).tolist()


# ---------------------------------------------------------------- records, defaults, identity

DEFAULTS = {
    "vwap_ema_rsi_trend": {
        "params": {"emaFastPeriod": 5, "emaSlowPeriod": 20, "rsiOverbought": 70.0, "rsiOversold": 30.0, "rsiPeriod": 14},
        "optimization_bounds": bounds(("emaFastPeriod", 3.0, 20.0, 1.0), ("emaSlowPeriod", 10.0, 50.0, 1.0),
                                      ("rsiPeriod", 7.0, 21.0, 1.0), ("rsiOversold", 20.0, 40.0, 1.0),
                                      ("rsiOverbought", 60.0, 80.0, 1.0))},
    "vwap_macd_momentum": {
        "params": {"macdFastPeriod": 12, "macdSignalPeriod": 9, "macdSlowPeriod": 26},
        "optimization_bounds": bounds(("macdFastPeriod", 5.0, 20.0, 1.0), ("macdSlowPeriod", 20.0, 50.0, 1.0),
                                      ("macdSignalPeriod", 5.0, 20.0, 1.0))},
    "vwap_rsi_breakout": {
        "params": {"overbought": 70.0, "oversold": 30.0, "rsiPeriod": 14, "vwapPeriod": 14},
        "optimization_bounds": bounds(("vwapPeriod", 5.0, 50.0, 1.0), ("rsiPeriod", 7.0, 21.0, 1.0),
                                      ("oversold", 20.0, 40.0, 1.0), ("overbought", 60.0, 80.0, 1.0))},
    "vwap_stochastic_confirmation": {
        "params": {"dPeriod": 3, "kPeriod": 14, "overbought": 80.0, "oversold": 20.0, "vwapPeriod": 14},
        "optimization_bounds": bounds(("vwapPeriod", 5.0, 50.0, 1.0), ("kPeriod", 5.0, 20.0, 1.0),
                                      ("dPeriod", 2.0, 10.0, 1.0), ("oversold", 10.0, 30.0, 1.0),
                                      ("overbought", 70.0, 90.0, 1.0))},
    "double_top_stochastic_reversal": {
        "params": {"dPeriod": 3, "kPeriod": 14, "minDistance": 10, "overbought": 80.0, "oversold": 20.0,
                   "tolerance": 0.03},
        "optimization_bounds": bounds(("minDistance", 5.0, 20.0, 1.0), ("tolerance", 0.01, 0.1, 0.01),
                                      ("kPeriod", 5.0, 30.0, 1.0), ("dPeriod", 2.0, 10.0, 1.0),
                                      ("oversold", 10.0, 30.0, 5.0), ("overbought", 70.0, 90.0, 5.0))},
    "flag_pennant_macd_continuation": {
        "params": {"additionalBuffer": 5, "breakoutThreshold": 0.02, "consolidationBars": 10, "macdFastPeriod": 12,
                   "macdSignalPeriod": 9, "macdSlowPeriod": 26, "poleLength": 10},
        "optimization_bounds": bounds(("poleLength", 5.0, 20.0, 1.0), ("macdFastPeriod", 5.0, 20.0, 1.0),
                                      ("macdSlowPeriod", 20.0, 50.0, 1.0), ("macdSignalPeriod", 5.0, 20.0, 1.0))},
    "triangle_rsi_breakout": {
        "params": {"minPoints": 4, "overbought": 70.0, "oversold": 30.0, "rsiPeriod": 14, "slopeTolerance": 0.01},
        "optimization_bounds": bounds(("minPoints", 3.0, 8.0, 1.0), ("slopeTolerance", 0.005, 0.05, 0.005),
                                      ("rsiPeriod", 7.0, 21.0, 1.0), ("oversold", 20.0, 40.0, 1.0),
                                      ("overbought", 60.0, 80.0, 1.0))},
    "volume_profile_rsi": {
        "params": {"rsiOverbought": 70.0, "rsiOversold": 30.0, "rsiPeriod": 14, "volumeProfileBins": 50},
        "optimization_bounds": bounds(("rsiPeriod", 5.0, 30.0, 1.0), ("rsiOversold", 10.0, 40.0, 5.0),
                                      ("rsiOverbought", 60.0, 90.0, 5.0), ("volumeProfileBins", 20.0, 100.0, 5.0))},
}
