"""Composite strategies, first group: MACD confluence (macd_rsi_momentum, rsi_macd_confirmation,
macd_stochastic_confirmation) and volume-flow confluence (obv_rsi_volume_confirmation,
mfi_obv_volume_flow, roc_obv_rsi_momentum), run through run_strategy, get_strategy_defaults and
get_strategy_registry.

Signals are compared with rule loops written here. The oscillators come from the module's own
indicator functions (tested in their own files); the OBV is recomputed here from its definition.
"""
import json
import math

import numpy as np
import pytest

import hexlorin

NAN = float("nan")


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

# id -> (record, keys in declared order)
RECORDS = {
    "macd_rsi_momentum": ("RsiMacdConfig", ["rsiPeriod", "rsiOversold", "rsiOverbought", "macdFastPeriod",
                                            "macdSlowPeriod", "macdSignalPeriod"]),
    "rsi_macd_confirmation": ("RsiMacdConfig", ["rsiPeriod", "rsiOversold", "rsiOverbought", "macdFastPeriod",
                                                "macdSlowPeriod", "macdSignalPeriod"]),
    "macd_stochastic_confirmation": ("MacdStochasticConfig", ["fastPeriod", "slowPeriod", "signalPeriod", "kPeriod",
                                                              "dPeriod", "oversold", "overbought"]),
    "obv_rsi_volume_confirmation": ("RSIConfig", ["period", "oversold", "overbought"]),
    "mfi_obv_volume_flow": ("MfiObvConfig", ["mfiPeriod", "overbought", "oversold"]),
    "roc_obv_rsi_momentum": ("RocObvRsiConfig", ["obvRocPeriod", "rsiPeriod", "rsiOverbought", "rsiOversold"]),
}

IDENTITY = {
    "macd_rsi_momentum": ("MACD + RSI Momentum", "MACD + RSI momentum confirmation"),
    "rsi_macd_confirmation": ("RSI + MACD Confirmation", "RSI + MACD confirmation"),
    "macd_stochastic_confirmation": ("MACD + Stochastic Confirmation", "MACD + Stochastic confirmation"),
    "obv_rsi_volume_confirmation": ("OBV + RSI Volume Confirmation", "Combine OBV + RSI confirmation"),
    "mfi_obv_volume_flow": ("MFI + OBV Volume Flow", "Combines MFI (Money Flow Index) + OBV volume confirmation"),
    "roc_obv_rsi_momentum": ("ROC OBV + RSI Momentum", "Complex: ROC of OBV + RSI"),
}


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_record(id_):
    record = hexlorin.get_strategy_defaults()[id_]
    assert list(record) == ["optimization_bounds", "params"]
    assert record == DEFAULTS[id_]
    # integers stay integers, whole floats stay floats
    for key, value in DEFAULTS[id_]["params"].items():
        assert type(record["params"][key]) is type(value), key
    for got, want in zip(record["optimization_bounds"], DEFAULTS[id_]["optimization_bounds"]):
        assert list(got) == ["max", "min", "param_name", "step"]
        assert all(type(got[k]) is type(want[k]) for k in want)


@pytest.mark.parametrize("id_", sorted(IDENTITY))
def test_registry_identity(id_):
    entry = hexlorin.get_strategy_registry()["strategies"][id_]
    name, description = IDENTITY[id_]
    assert entry == {"id": id_, "name": name, "category": "composite", "default_timeframes": ["15m", "1h", "4h"],
                     "description": description}


@pytest.mark.parametrize("id_", sorted(RECORDS))
def test_config_reader_messages(id_):
    record, keys = RECORDS[id_]
    data = bars(60, 1)
    prefix = f"Config error: Invalid config for {record}: "
    listed = ", ".join(f"`{k}`" for k in keys)
    fails(id_, data, {"Zzz": 1}, prefix + f"unknown field `Zzz`, expected one of {listed}")
    fails(id_, data, [], prefix + f"invalid length 0, expected struct {record} with {len(keys)} elements")
    fails(id_, data, [None] * (len(keys) + 1), prefix + f"invalid length {len(keys) + 1}, expected fewer elements in array")
    fails(id_, data, 5, prefix + f"invalid type: integer `5`, expected struct {record}")
    period = next(k for k in keys if "eriod" in k)
    fails(id_, data, {period: -1}, prefix + "invalid value: integer `-1`, expected u32")
    fails(id_, data, {period: 14.0}, prefix + "invalid type: floating point `14.0`, expected u32")
    # no configuration, {} and nulls are the defaults
    assert run(id_, data) == run(id_, data, {}) == run(id_, data, {k: None for k in keys}) \
        == run(id_, data, [None] * len(keys))


# ---------------------------------------------------------------- MACD + RSI twins

def macd_rsi_reference(closes, cfg):
    p = {**RSI_MACD_PARAMS, **cfg}
    n = len(closes)
    required = max(p["macdSlowPeriod"] + p["macdSignalPeriod"], p["rsiPeriod"] + 1)
    line, signal = macd(closes, p["macdFastPeriod"], p["macdSlowPeriod"], p["macdSignalPeriod"])
    r = rsi(closes, p["rsiPeriod"])
    out = [0] * n
    for i in range(required, n):
        if cross_above(line, signal, i) and r[i] < p["rsiOversold"]:
            out[i] = 1
        elif cross_below(line, signal, i) and r[i] > p["rsiOverbought"]:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [
    {},
    {"rsiOversold": 55.0, "rsiOverbought": 45.0},
    {"rsiPeriod": 5, "rsiOversold": 50.0, "rsiOverbought": 50.0, "macdFastPeriod": 3, "macdSlowPeriod": 8,
     "macdSignalPeriod": 4},
    {"macdFastPeriod": 30, "macdSlowPeriod": 10, "macdSignalPeriod": 3, "rsiOversold": 60.0, "rsiOverbought": 40.0},
])
@pytest.mark.parametrize("seed", [1, 2])
def test_macd_rsi_twins_signals(cfg, seed):
    data = bars(400, seed)
    want = macd_rsi_reference(data["closes"].tolist(), cfg)
    assert run("macd_rsi_momentum", data, cfg) == want
    assert run("rsi_macd_confirmation", data, cfg) == want
    if cfg:
        assert any(want)


@pytest.mark.parametrize("id_, words", [("macd_rsi_momentum", "MACD + RSI"), ("rsi_macd_confirmation", "RSI MACD")])
def test_macd_rsi_twins_failures(id_, words):
    closes = {"closes": bars(60, 3)["closes"][:34]}
    fails(id_, closes, None, f"Insufficient data: {words} requires at least 35 data points, got 34")
    assert run(id_, {"closes": bars(60, 3)["closes"][:35]}) == [0] * 35
    fails(id_, {"closes": np.arange(40.0)}, {"rsiPeriod": 40},
          f"Insufficient data: {words} requires at least 41 data points, got 40")
    fails(id_, {"closes": np.arange(60.0)}, {"macdFastPeriod": 0}, "Period must be greater than 0, got 0")
    # highs and volumes of any length are ignored
    assert run(id_, {"closes": np.arange(40.0), "highs": [1.0], "volumes": [1.0, 2.0]}) == [0] * 40
    # the sum of two periods is counted without 32-bit wrap-around
    fails(id_, {"closes": np.arange(40.0)}, {"macdSlowPeriod": 4294967295, "macdSignalPeriod": 9},
          f"Insufficient data: {words} requires at least 4294967304 data points, got 40")
    fails(id_, {"closes": np.arange(40.0)}, {"rsiPeriod": 4294967295},
          f"Insufficient data: {words} requires at least 4294967296 data points, got 40")


def test_macd_rsi_level_is_strict():
    # A crossing of the MACD line where the RSI equals the oversold level gives nothing; a level
    # just above it gives the buy.
    data = bars(400, 2)
    closes = data["closes"].tolist()
    line, signal = macd(closes, 12, 26, 9)
    r = rsi(closes, 14)
    bar = next(i for i in range(35, 400) if cross_above(line, signal, i) and not math.isnan(r[i]))
    at_level = {"rsiOversold": r[bar], "rsiOverbought": 1000.0}
    assert run("macd_rsi_momentum", data, at_level)[bar] == 0
    assert run("macd_rsi_momentum", data, {"rsiOversold": float(np.nextafter(r[bar], 1e9))})[bar] == 1


# ---------------------------------------------------------------- MACD + stochastic

def macd_stochastic_reference(data, cfg):
    p = {**DEFAULTS["macd_stochastic_confirmation"]["params"], **cfg}
    c = data["closes"]
    h = data.get("highs", c)
    l = data.get("lows", c)
    line, signal = macd(c, p["fastPeriod"], p["slowPeriod"], p["signalPeriod"])
    k = stoch_k(h, l, c, p["kPeriod"], p["dPeriod"])
    out = [0] * len(c)
    for i in range(len(c)):
        if cross_above(line, signal, i) and k[i] < p["oversold"]:
            out[i] = 1
        elif cross_below(line, signal, i) and k[i] > p["overbought"]:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [
    {},
    {"oversold": 60.0, "overbought": 40.0},
    {"fastPeriod": 3, "slowPeriod": 6, "signalPeriod": 2, "kPeriod": 5, "dPeriod": 9, "oversold": 50.0,
     "overbought": 50.0},
    {"kPeriod": 0, "oversold": 50.0, "overbought": 50.0},
])
@pytest.mark.parametrize("seed", [4, 5])
def test_macd_stochastic_signals(cfg, seed):
    data = bars(300, seed)
    want = macd_stochastic_reference(data, cfg)
    assert run("macd_stochastic_confirmation", data, cfg) == want
    if cfg:
        assert any(want)
    # dPeriod changes no signal
    assert run("macd_stochastic_confirmation", data, {**cfg, "dPeriod": 7}) == want


def test_macd_stochastic_first_bar_and_closes_for_absent_series():
    data = bars(300, 6)
    partial = {"closes": data["closes"], "lows": data["lows"]}  # the closes stand in for the highs
    cfg = {"oversold": 101.0, "overbought": -1.0}
    want = macd_stochastic_reference(partial, cfg)
    assert run("macd_stochastic_confirmation", partial, cfg) == want
    # with wide levels every MACD crossing with a %K value signals, the first possible at bar 34
    line, signal = macd(data["closes"].tolist(), 12, 26, 9)
    assert [i for i, s in enumerate(want) if s] == \
        [i for i in range(300) if cross_above(line, signal, i) or cross_below(line, signal, i)
         if not math.isnan(stoch_k(data["closes"], data["lows"], data["closes"], 14, 3)[i])]
    assert all(s == 0 for s in want[:34])


def test_macd_stochastic_failures():
    c = np.arange(34.0)
    fails("macd_stochastic_confirmation", {"closes": c}, None,
          "Insufficient data: MACD Stochastic requires at least 35 data points")
    fails("macd_stochastic_confirmation", {"closes": np.arange(40.0), "lows": np.arange(41.0)}, None,
          "Validation error: Highs, lows, and closes arrays must have the same length")
    fails("macd_stochastic_confirmation", {"closes": np.arange(10.0), "highs": np.arange(9.0)}, None,
          "Validation error: Highs, lows, and closes arrays must have the same length")
    fails("macd_stochastic_confirmation", {"closes": np.arange(40.0)}, {"kPeriod": 4294967295, "dPeriod": 3},
          "Insufficient data: MACD Stochastic requires at least 4294967299 data points")
    fails("macd_stochastic_confirmation", {"closes": np.arange(40.0)}, {"slowPeriod": 0},
          "Period must be greater than 0, got 0")
    # a dPeriod of 10 only raises the required length
    fails("macd_stochastic_confirmation", {"closes": np.arange(35.0)}, {"kPeriod": 30, "dPeriod": 10},
          "Insufficient data: MACD Stochastic requires at least 41 data points")


# ---------------------------------------------------------------- OBV + RSI

def obv_rsi_reference(data, cfg):
    p = {"period": 14, "oversold": 30.0, "overbought": 70.0, **cfg}
    c = data["closes"].tolist()
    o = obv(c, data["volumes"].tolist() if "volumes" in data else c)
    r = rsi(c, p["period"])
    out = [0] * len(c)
    for i in range(1, len(c)):
        if r[i] <= p["oversold"] and o[i] > o[i - 1]:
            out[i] = 1
        elif r[i] >= p["overbought"] and o[i] < o[i - 1]:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [{}, {"period": 5}, {"oversold": 45.0, "overbought": 55.0, "period": 9}, {"period": 1}])
@pytest.mark.parametrize("with_volumes", [True, False])
def test_obv_rsi_signals(cfg, with_volumes):
    data = bars(300, 7)
    if not with_volumes:
        del data["volumes"]
    want = obv_rsi_reference(data, cfg)
    assert run("obv_rsi_volume_confirmation", data, cfg) == want
    if cfg.get("period", 14) > 1:
        assert any(want)
    else:
        assert not any(want)  # an RSI of period 1 has no value


def test_obv_rsi_levels_are_inclusive():
    data = bars(300, 8)
    c = data["closes"].tolist()
    r = rsi(c, 14)
    o = obv(c, data["volumes"].tolist())
    up = next(i for i in range(15, 300) if o[i] > o[i - 1] and not math.isnan(r[i]))
    down = next(i for i in range(15, 300) if o[i] < o[i - 1] and not math.isnan(r[i]))
    assert run("obv_rsi_volume_confirmation", data, {"oversold": r[up], "overbought": 1000.0})[up] == 1
    assert run("obv_rsi_volume_confirmation", data, {"overbought": r[down], "oversold": -1000.0})[down] == -1


def test_obv_rsi_failures():
    fails("obv_rsi_volume_confirmation", {"closes": np.arange(14.0)}, None,
          "Insufficient data: OBV + RSI requires at least 15 data points, got 14")
    assert len(run("obv_rsi_volume_confirmation", {"closes": np.arange(15.0)})) == 15
    fails("obv_rsi_volume_confirmation", {"closes": np.arange(20.0), "volumes": np.arange(19.0)}, None,
          "Validation error: Closes and volumes arrays must have the same length")
    fails("obv_rsi_volume_confirmation", {"closes": np.arange(20.0)}, {"period": 4294967295},
          "Insufficient data: OBV + RSI requires at least 4294967296 data points, got 20")
    assert run("obv_rsi_volume_confirmation", {"closes": [1.0]}, {"period": 0}) == [0]
    # highs of any length are ignored
    assert len(run("obv_rsi_volume_confirmation", {"closes": np.arange(20.0), "highs": [1.0]})) == 20


# ---------------------------------------------------------------- MFI + OBV

def mfi_obv_reference(data, cfg):
    p = {"mfiPeriod": 14, "oversold": 20.0, "overbought": 80.0, **cfg}
    c = data["closes"]
    h, l, v = (data.get(k, c) for k in ("highs", "lows", "volumes"))
    m = hexlorin.mfi(h, l, c, v, {"period": p["mfiPeriod"]}).tolist()
    o = obv(c.tolist(), v.tolist())
    out = [0] * len(c)
    for i in range(1, len(c)):
        if o[i] > o[i - 1] and m[i - 1] <= p["oversold"] < m[i]:
            out[i] = 1
        elif o[i] < o[i - 1] and m[i - 1] >= p["overbought"] > m[i]:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [{}, {"mfiPeriod": 5, "oversold": 40.0, "overbought": 60.0},
                                 {"mfiPeriod": 3, "oversold": 50.0, "overbought": 50.0}])
@pytest.mark.parametrize("drop", [(), ("lows",), ("highs", "volumes")])
def test_mfi_obv_signals(cfg, drop):
    data = bars(300, 9)
    for k in drop:
        del data[k]
    want = mfi_obv_reference(data, cfg)
    assert run("mfi_obv_volume_flow", data, cfg) == want
    if cfg:
        assert any(want)


def test_mfi_obv_level_edges():
    # The MFI has a value from bar 1: a crossing from exactly the level counts, landing on it does not.
    data = bars(200, 10)
    c = data["closes"]
    m = hexlorin.mfi(data["highs"], data["lows"], c, data["volumes"], {"period": 5}).tolist()
    o = obv(c.tolist(), data["volumes"].tolist())
    i = next(i for i in range(1, 200) if o[i] > o[i - 1] and m[i] > m[i - 1])
    assert run("mfi_obv_volume_flow", data, {"mfiPeriod": 5, "oversold": m[i - 1]})[i] == 1
    assert run("mfi_obv_volume_flow", data, {"mfiPeriod": 5, "oversold": m[i]})[i] == 0
    silent = {**data, "volumes": np.zeros(200)}
    assert not any(run("mfi_obv_volume_flow", silent, {"oversold": 50.0, "overbought": 50.0}))


def test_mfi_obv_failures():
    fails("mfi_obv_volume_flow", {"closes": np.arange(14.0)}, None,
          "Insufficient data: MFI + OBV requires at least 15 data points, got 14")
    for key in ("highs", "lows", "volumes"):
        fails("mfi_obv_volume_flow", {"closes": np.arange(20.0), key: np.arange(21.0)}, None,
              "Validation error: Highs, lows, closes, and volumes arrays must have the same length")
    fails("mfi_obv_volume_flow", {"closes": np.arange(20.0)}, {"mfiPeriod": 4294967295},
          "Insufficient data: MFI + OBV requires at least 4294967296 data points, got 20")


# ---------------------------------------------------------------- ROC of OBV + RSI

def roc_obv_rsi_reference(data, cfg):
    p = {"obvRocPeriod": 3, "rsiPeriod": 14, "rsiOversold": 30.0, "rsiOverbought": 70.0, **cfg}
    c = data["closes"].tolist()
    o = obv(c, data["volumes"].tolist() if "volumes" in data else c)
    r = rsi(c, p["rsiPeriod"])
    q = p["obvRocPeriod"]
    out = [0] * len(c)
    for i in range(max(q, 1), len(c)):
        change = o[i] - o[i - q]  # the direction of the OBV over q bars
        if change > 0 and r[i] <= p["rsiOversold"]:
            out[i] = 1
        elif change < 0 and r[i] >= p["rsiOverbought"]:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [{}, {"obvRocPeriod": 1, "rsiPeriod": 5},
                                 {"obvRocPeriod": 7, "rsiOversold": 45.0, "rsiOverbought": 55.0}])
@pytest.mark.parametrize("with_volumes", [True, False])
def test_roc_obv_rsi_signals(cfg, with_volumes):
    data = bars(300, 11)
    if not with_volumes:
        del data["volumes"]
    want = roc_obv_rsi_reference(data, cfg)
    assert run("roc_obv_rsi_momentum", data, cfg) == want
    assert any(want)


def test_roc_obv_rsi_reads_the_direction_of_a_negative_obv():
    # Falling closes drive the OBV to -100 by bar 3; it then rises to -50 at bar 4 (a rising OBV,
    # though the ratio -50 / -100 - 1 is negative) and falls to -150 at bar 5.
    closes = [10.0, 9.0, 8.0, 7.0, 7.5, 6.0]
    volumes = [0.0, 40.0, 30.0, 30.0, 50.0, 100.0]
    assert obv(closes, volumes) == [0.0, -40.0, -70.0, -100.0, -50.0, -150.0]
    cfg = {"obvRocPeriod": 1, "rsiPeriod": 0, "rsiOversold": NAN, "rsiOverbought": NAN}
    # With no RSI (period 0) every RSI test fails: no signal at all ...
    assert run("roc_obv_rsi_momentum", {"closes": closes, "volumes": volumes}, cfg) == [0] * 6
    # ... so confirm through a RSI that has values: period 2 over a longer series.
    closes = [10.0, 11.0, 9.0, 8.0, 7.0, 7.5, 6.0, 6.5]
    volumes = [0.0, 10.0, 40.0, 30.0, 30.0, 50.0, 100.0, 10.0]
    o = obv(closes, volumes)
    r = rsi(closes, 2)
    assert o[4] < 0 and o[5] > o[4] and o[5] < 0  # rising while negative
    assert not math.isnan(r[5])
    got = run("roc_obv_rsi_momentum", {"closes": closes, "volumes": volumes},
              {"obvRocPeriod": 1, "rsiPeriod": 2, "rsiOversold": 100.0, "rsiOverbought": 100.0})
    assert got[5] == 1  # rising OBV, RSI at or below 100: a buy, not a sell
    assert got[6] == 0  # falling OBV, but the RSI is below 100
    got = run("roc_obv_rsi_momentum", {"closes": closes, "volumes": volumes},
              {"obvRocPeriod": 1, "rsiPeriod": 2, "rsiOversold": -1.0, "rsiOverbought": 0.0})
    assert got[6] == -1 and got[5] == 0  # falling while negative: a sell


def test_roc_obv_rsi_first_bar_and_failures():
    # At bar obvRocPeriod the OBV is compared with bar 0 (0.0): positive rises, zero has no direction.
    closes = [5.0, 6.0, 6.0, 6.0]
    cfg = {"obvRocPeriod": 1, "rsiPeriod": 0, "rsiOversold": 0.0}
    assert run("roc_obv_rsi_momentum", {"closes": closes}, cfg) == [0] * 4  # RSI is NaN throughout
    fails("roc_obv_rsi_momentum", {"closes": np.arange(14.0)}, None,
          "Insufficient data: ROC OBV + RSI requires at least 15 data points, got 14")
    fails("roc_obv_rsi_momentum", {"closes": np.arange(20.0)}, {"obvRocPeriod": 0},
          "Period must be greater than 0, got 0")
    fails("roc_obv_rsi_momentum", {"closes": [1.0]}, {"obvRocPeriod": 0, "rsiPeriod": 0},
          "Insufficient data: ROC OBV + RSI requires at least 2 data points, got 1")
    fails("roc_obv_rsi_momentum", {"closes": [1.0, 2.0]}, {"obvRocPeriod": 0, "rsiPeriod": 0},
          "Period must be greater than 0, got 0")
    fails("roc_obv_rsi_momentum", {"closes": np.arange(20.0)}, {"obvRocPeriod": 4294967295},
          "Insufficient data: ROC OBV + RSI requires at least 4294967296 data points, got 20")
    fails("roc_obv_rsi_momentum", {"closes": np.arange(20.0), "volumes": np.arange(19.0)}, None,
          "Validation error: Closes and volumes arrays must have the same length")
