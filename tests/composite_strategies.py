"""Shared pieces of the composite-strategy tests: random bars, the runner, the crossing tests, the
oscillators from the module's own indicator functions (tested in their own files), the OBV
recomputed from its definition, and the defaults of the MACD and volume-flow confluence strategies."""
import numpy as np
import pytest

import hexlorin


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, swing=8.0):
    """A noisy wave (so oscillators visit both extremes) rounded to ties, with a flat stretch."""
    rng = np.random.default_rng(seed)
    t = np.arange(n)
    closes = np.round(100 + swing * np.sin(t / 7.0) + np.cumsum(rng.normal(0, 0.8, n)), 1)
    closes[n // 3:n // 3 + 8] = closes[n // 3]
    spread = np.round(rng.uniform(0.1, 2, n), 1)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, 1)
    lows = np.round(highs - spread, 1)
    volumes = np.round(rng.uniform(0, 1000, n), 0)
    volumes[n // 2:n // 2 + 6] = 0.0
    return {"highs": highs, "lows": lows, "closes": closes, "volumes": volumes}


def run(id_, input_, config=None):
    signals = hexlorin.run_strategy(id_, input_, config)
    assert signals.dtype == np.int8 and signals.ndim == 1
    return signals.tolist()


def fails(id_, input_, config, text):
    with pytest.raises(ValueError) as info:
        hexlorin.run_strategy(id_, input_, config)
    assert str(info.value) == text


def cross_above(a, b, i):
    return i >= 1 and a[i - 1] <= b[i - 1] and a[i] > b[i]


def cross_below(a, b, i):
    return i >= 1 and a[i - 1] >= b[i - 1] and a[i] < b[i]


def obv(closes, volumes):
    out = [0.0]
    for i in range(1, len(closes)):
        step = volumes[i] if closes[i] > closes[i - 1] else -volumes[i] if closes[i] < closes[i - 1] else 0.0
        out.append(out[-1] + step)
    return out


def rsi(closes, period):
    return hexlorin.rsi(np.asarray(closes, float), {"period": period}).tolist()


def macd(closes, fast, slow, signal):
    r = hexlorin.macd(np.asarray(closes, float), {"fastPeriod": fast, "slowPeriod": slow, "signalPeriod": signal})
    return r["macd"].tolist(), r["signal"].tolist()


def stoch_k(h, l, c, k, d):
    # the oscillator takes its own default for a period of 0
    return hexlorin.stochastic_oscillator(h, l, c, {"kPeriod": k or 14, "dPeriod": d or 3})["k"].tolist()


# ---------------------------------------------------------------- records, defaults, schema

def bounds(*rows):
    return [{"param_name": k, "min": lo, "max": hi, "step": st} for k, lo, hi, st in rows]


RSI_MACD_PARAMS = {"macdFastPeriod": 12, "macdSignalPeriod": 9, "macdSlowPeriod": 26, "rsiOverbought": 70.0,
                   "rsiOversold": 30.0, "rsiPeriod": 14}
RSI_MACD_BOUNDS = {"rsiPeriod": (5.0, 30.0, 1.0), "rsiOversold": (10.0, 40.0, 5.0), "rsiOverbought": (60.0, 90.0, 5.0),
                   "macdFastPeriod": (5.0, 20.0, 1.0), "macdSlowPeriod": (20.0, 50.0, 1.0),
                   "macdSignalPeriod": (5.0, 20.0, 1.0)}


def rsi_macd_bounds(order):
    return bounds(*[(k, *RSI_MACD_BOUNDS[k]) for k in order])


DEFAULTS = {
    "macd_rsi_momentum": {
        "params": RSI_MACD_PARAMS,
        "optimization_bounds": rsi_macd_bounds(["macdFastPeriod", "macdSlowPeriod", "macdSignalPeriod", "rsiPeriod",
                                                "rsiOversold", "rsiOverbought"])},
    "rsi_macd_confirmation": {
        "params": RSI_MACD_PARAMS,
        "optimization_bounds": rsi_macd_bounds(["rsiPeriod", "rsiOversold", "rsiOverbought", "macdFastPeriod",
                                                "macdSlowPeriod", "macdSignalPeriod"])},
    "macd_stochastic_confirmation": {
        "params": {"dPeriod": 3, "fastPeriod": 12, "kPeriod": 14, "overbought": 80.0, "oversold": 20.0,
                   "signalPeriod": 9, "slowPeriod": 26},
        "optimization_bounds": bounds(("fastPeriod", 5.0, 20.0, 1.0), ("slowPeriod", 20.0, 50.0, 1.0),
                                      ("signalPeriod", 5.0, 20.0, 1.0), ("kPeriod", 5.0, 20.0, 1.0),
                                      ("dPeriod", 2.0, 10.0, 1.0), ("oversold", 10.0, 30.0, 1.0),
                                      ("overbought", 70.0, 90.0, 1.0))},
    "obv_rsi_volume_confirmation": {
        "params": {"overbought": 70.0, "oversold": 30.0, "period": 14},
        "optimization_bounds": bounds(("period", 5.0, 30.0, 1.0), ("oversold", 10.0, 40.0, 5.0),
                                      ("overbought", 60.0, 90.0, 5.0))},
    "mfi_obv_volume_flow": {
        "params": {"mfiPeriod": 14, "overbought": 80.0, "oversold": 20.0},
        "optimization_bounds": bounds(("mfiPeriod", 5.0, 30.0, 1.0), ("oversold", 10.0, 30.0, 5.0),
                                      ("overbought", 70.0, 90.0, 5.0))},
    "roc_obv_rsi_momentum": {
        "params": {"obvRocPeriod": 3, "rsiOverbought": 70.0, "rsiOversold": 30.0, "rsiPeriod": 14},
        "optimization_bounds": bounds(("obvRocPeriod", 1.0, 10.0, 1.0), ("rsiPeriod", 5.0, 30.0, 1.0),
                                      ("rsiOverbought", 60.0, 90.0, 5.0), ("rsiOversold", 10.0, 40.0, 5.0))},
}
