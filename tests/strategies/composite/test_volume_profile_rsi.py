"""Composite strategies, second group: VWAP confluence (vwap_ema_rsi_trend, vwap_macd_momentum,
vwap_rsi_breakout, vwap_stochastic_confirmation) and pattern and profile confluence
(double_top_stochastic_reversal, flag_pennant_macd_continuation, triangle_rsi_breakout,
volume_profile_rsi).

Signals are compared with rule loops written here over the module's own indicator and detector
functions (tested in their own files); the volume profile's bins are looked up here by a plain
scan of the levels.
"""
import math

import numpy as np
import pytest

import hexlorin
from test_strategies_composite import bars, bounds, cross_above, cross_below, fails, macd, rsi, run, stoch_k

NAN = float("nan")
VALIDATION4 = "Validation error: Highs, lows, closes, and volumes arrays must have the same length"
VALIDATION3 = "Validation error: Highs, lows, and closes arrays must have the same length"


def vwap(data, period):
    c = data["closes"]
    h, l, v = (data.get(k, c) for k in ("highs", "lows", "volumes"))
    return hexlorin.vwap(h, l, c, v, {"period": period}).tolist()


def flag_bars(reps, seed):
    """Random stretches, each followed by a steep pole, a flat box and a breakout in either direction."""
    rng = np.random.default_rng(seed)
    c = [100.0]
    for _ in range(reps):
        d = 1 if rng.random() < 0.5 else -1
        for _ in range(rng.integers(15, 40)):
            c.append(round(c[-1] * (1 + rng.normal(0, 0.006)), 2))
        for _ in range(11):
            c.append(round(c[-1] * (1 + d * 0.012), 2))
        c.extend([c[-1]] * 10)
        for _ in range(4):
            c.append(round(c[-1] * (1 + d * 0.02), 2))
    c = np.array(c)
    return {"closes": c, "highs": np.round(c * 1.001, 3), "lows": np.round(c * 0.999, 3)}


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

RECORDS = {
    "vwap_ema_rsi_trend": ("VwapEmaRsiConfig", ["emaFastPeriod", "emaSlowPeriod", "rsiPeriod", "rsiOversold",
                                                "rsiOverbought"]),
    "vwap_macd_momentum": ("VwapMacdConfig", ["macdFastPeriod", "macdSlowPeriod", "macdSignalPeriod"]),
    "vwap_rsi_breakout": ("VwapRsiConfig", ["vwapPeriod", "rsiPeriod", "oversold", "overbought"]),
    "vwap_stochastic_confirmation": ("VwapStochasticConfig", ["vwapPeriod", "kPeriod", "dPeriod", "oversold",
                                                              "overbought"]),
    "double_top_stochastic_reversal": ("DoubleTopStochasticConfig", ["minDistance", "tolerance", "kPeriod", "dPeriod",
                                                                     "oversold", "overbought"]),
    "flag_pennant_macd_continuation": ("FlagsPennantsMacdConfig", ["poleLength", "consolidationBars",
                                                                   "breakoutThreshold", "additionalBuffer",
                                                                   "macdFastPeriod", "macdSlowPeriod",
                                                                   "macdSignalPeriod"]),
    "triangle_rsi_breakout": ("TriangleRsiConfig", ["minPoints", "slopeTolerance", "rsiPeriod", "oversold",
                                                    "overbought"]),
    "volume_profile_rsi": ("VolumeProfileRsiConfig", ["rsiPeriod", "rsiOversold", "rsiOverbought",
                                                      "volumeProfileBins"]),
}

IDENTITY = {
    "vwap_ema_rsi_trend": ("VWAP + EMA + RSI Trend", "VWAP + EMA crossover + RSI (triple confluence)"),
    "vwap_macd_momentum": ("VWAP + MACD Momentum", "VWAP + MACD momentum"),
    "vwap_rsi_breakout": ("VWAP + RSI Breakout", "Combine VWAP + RSI breakout"),
    "vwap_stochastic_confirmation": ("VWAP + Stochastic Confirmation", "VWAP + Stochastic confirmation"),
    "double_top_stochastic_reversal": ("Double Top/Bottom + Stochastic Reversal",
                                       "Double Top/Bottom pattern + Stochastic confirmation"),
    "flag_pennant_macd_continuation": ("Flag/Pennant + MACD Continuation", "Flag/Pennant + MACD continuation"),
    "triangle_rsi_breakout": ("Triangle + RSI Breakout", "Triangle pattern + RSI breakout"),
    "volume_profile_rsi": ("Volume Profile + RSI", "Volume Profile + RSI"),
}


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_record(id_):
    record = hexlorin.get_strategy_defaults()[id_]
    assert list(record) == ["optimization_bounds", "params"]
    assert record == DEFAULTS[id_]
    for key, value in DEFAULTS[id_]["params"].items():
        assert type(record["params"][key]) is type(value), key
    for got, want in zip(record["optimization_bounds"], DEFAULTS[id_]["optimization_bounds"]):
        assert all(type(got[k]) is type(want[k]) for k in want)


@pytest.mark.parametrize("id_", sorted(IDENTITY))
def test_registry_identity(id_):
    name, description = IDENTITY[id_]
    assert hexlorin.get_strategy_registry()["strategies"][id_] == {
        "id": id_, "name": name, "category": "composite", "default_timeframes": ["15m", "1h", "4h"],
        "description": description}


@pytest.mark.parametrize("id_", sorted(RECORDS))
def test_config_reader_messages(id_):
    record, keys = RECORDS[id_]
    data = bars(150, 1)
    prefix = f"Config error: Invalid config for {record}: "
    listed = ", ".join(f"`{k}`" for k in keys)
    fails(id_, data, {"Zzz": 1}, prefix + f"unknown field `Zzz`, expected one of {listed}")
    fails(id_, data, [], prefix + f"invalid length 0, expected struct {record} with {len(keys)} elements")
    fails(id_, data, [None] * (len(keys) + 1), prefix + f"invalid length {len(keys) + 1}, expected fewer elements in array")
    fails(id_, data, "x", prefix + f'invalid type: string "x", expected struct {record}')
    fails(id_, data, {keys[0]: True}, prefix + "invalid type: boolean `true`, expected "
          + ("u32" if "eriod" in keys[0] or keys[0] in ("minDistance", "poleLength", "minPoints") else "f64"))
    # an unknown key that sorts before a known key with a wrong value decides the message
    fails(id_, data, {"AAA": 1, keys[0]: "x"}, prefix + f"unknown field `AAA`, expected one of {listed}")
    assert run(id_, data) == run(id_, data, {}) == run(id_, data, {k: None for k in keys})


# ---------------------------------------------------------------- VWAP + EMA + RSI

def vwap_ema_rsi_reference(data, cfg):
    p = {**DEFAULTS["vwap_ema_rsi_trend"]["params"], **cfg}
    c = data["closes"].tolist()
    fast = hexlorin.ema(data["closes"], p["emaFastPeriod"]).tolist()
    slow = hexlorin.ema(data["closes"], p["emaSlowPeriod"]).tolist()
    r = rsi(c, p["rsiPeriod"])
    w = vwap(data, 14)
    required = max(p["emaSlowPeriod"], p["rsiPeriod"])
    out = [0] * len(c)
    for i in range(max(required - 1, 1), len(c)):
        if cross_above(fast, slow, i) and c[i] > w[i] and r[i] > 50.0:
            out[i] = 1
        elif cross_below(fast, slow, i) and c[i] < w[i] and r[i] < 50.0:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [{}, {"emaFastPeriod": 3, "emaSlowPeriod": 8, "rsiPeriod": 5},
                                 {"emaFastPeriod": 12, "emaSlowPeriod": 4, "rsiPeriod": 20}])
@pytest.mark.parametrize("drop", [(), ("volumes",), ("highs", "lows")])
def test_vwap_ema_rsi_signals(cfg, drop):
    data = bars(400, 21)
    for k in drop:
        del data[k]
    want = vwap_ema_rsi_reference(data, cfg)
    assert run("vwap_ema_rsi_trend", data, cfg) == want
    if cfg.get("emaFastPeriod", 0) < cfg.get("emaSlowPeriod", 99):  # swapped roles rarely agree
        assert any(want)
    # the RSI levels of the record are not read
    assert run("vwap_ema_rsi_trend", data, {**cfg, "rsiOversold": 0.0, "rsiOverbought": 100.0}) == want


def test_vwap_ema_rsi_zero_volume_never_sells():
    data = bars(400, 22)
    data["volumes"] = np.zeros(400)  # the VWAP is 0.0: every close stands above it
    want = vwap_ema_rsi_reference(data, {})
    assert run("vwap_ema_rsi_trend", data) == want
    assert 1 in want and -1 not in want


def test_vwap_ema_rsi_failures_in_their_order():
    c = np.arange(19.0) + 1
    fails("vwap_ema_rsi_trend", {"closes": c}, None,
          "Insufficient data: VWAP EMA RSI requires at least 20 data points, got 19")
    assert run("vwap_ema_rsi_trend", {"closes": np.arange(20.0) + 1}) == [0] * 20
    # too few closes come before a period of 0 and before unequal lengths
    fails("vwap_ema_rsi_trend", {"closes": c, "volumes": np.arange(20.0)}, {"emaFastPeriod": 0},
          "Insufficient data: VWAP EMA RSI requires at least 20 data points, got 19")
    c = np.arange(30.0) + 1
    fails("vwap_ema_rsi_trend", {"closes": c, "volumes": np.arange(31.0)}, {"emaFastPeriod": 0},
          "Period must be greater than 0, got 0")
    fails("vwap_ema_rsi_trend", {"closes": c}, {"emaSlowPeriod": 0, "rsiPeriod": 3},
          "Period must be greater than 0, got 0")
    fails("vwap_ema_rsi_trend", {"closes": c, "volumes": np.arange(31.0)}, None, VALIDATION4)
    fails("vwap_ema_rsi_trend", {"closes": c, "highs": np.arange(29.0)}, None, VALIDATION4)
    fails("vwap_ema_rsi_trend", {"closes": c}, {"emaSlowPeriod": 4294967295},
          "Insufficient data: VWAP EMA RSI requires at least 4294967295 data points, got 30")
    # a fast EMA longer than the series has no value: nothing signals
    assert run("vwap_ema_rsi_trend", {"closes": bars(40, 1)["closes"]}, {"emaFastPeriod": 50}) == [0] * 40


# ---------------------------------------------------------------- VWAP + MACD

def vwap_macd_reference(data, cfg):
    p = {**DEFAULTS["vwap_macd_momentum"]["params"], **cfg}
    c = data["closes"].tolist()
    line, signal = macd(c, p["macdFastPeriod"], p["macdSlowPeriod"], p["macdSignalPeriod"])
    w = vwap(data, 14)
    required = max(p["macdSlowPeriod"] + p["macdSignalPeriod"], 14)
    out = [0] * len(c)
    for i in range(required - 1, len(c)):
        if cross_above(c, w, i) and cross_above(line, signal, i):
            out[i] = 1
        elif cross_below(c, w, i) and cross_below(line, signal, i):
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [{}, {"macdFastPeriod": 3, "macdSlowPeriod": 6, "macdSignalPeriod": 2},
                                 {"macdFastPeriod": 9, "macdSlowPeriod": 5, "macdSignalPeriod": 4}])
@pytest.mark.parametrize("seed", [23, 24])
def test_vwap_macd_signals(cfg, seed):
    data = bars(600, seed)
    want = vwap_macd_reference(data, cfg)
    assert run("vwap_macd_momentum", data, cfg) == want
    if cfg.get("macdFastPeriod", 0) < cfg.get("macdSlowPeriod", 99):  # swapped roles rarely agree
        assert any(want)


def test_vwap_macd_failures():
    fails("vwap_macd_momentum", {"closes": np.arange(34.0)}, None,
          "Insufficient data: VWAP MACD requires at least 35 data points, got 34")
    fails("vwap_macd_momentum", {"closes": np.arange(13.0)}, {"macdSlowPeriod": 3, "macdSignalPeriod": 2},
          "Insufficient data: VWAP MACD requires at least 14 data points, got 13")
    fails("vwap_macd_momentum", {"closes": np.arange(40.0)}, {"macdSlowPeriod": 4294967295, "macdSignalPeriod": 9},
          "Insufficient data: VWAP MACD requires at least 4294967304 data points, got 40")
    fails("vwap_macd_momentum", {"closes": np.arange(35.0)}, {"macdFastPeriod": 0},
          "Period must be greater than 0, got 0")
    # unequal lengths come before too few closes
    fails("vwap_macd_momentum", {"closes": np.arange(5.0), "lows": np.arange(4.0)}, None, VALIDATION4)


# ---------------------------------------------------------------- VWAP + RSI, VWAP + stochastic

def vwap_level_reference(id_, data, cfg):
    p = {**DEFAULTS[id_]["params"], **cfg}
    c = data["closes"].tolist()
    w = vwap(data, p["vwapPeriod"])
    if id_ == "vwap_rsi_breakout":
        osc = rsi(c, p["rsiPeriod"])
        required = max(p["vwapPeriod"], p["rsiPeriod"])
        buy, sell = (lambda x: x <= p["oversold"]), (lambda x: x >= p["overbought"])
    else:
        osc = stoch_k(data.get("highs", data["closes"]), data.get("lows", data["closes"]), data["closes"],
                      p["kPeriod"], p["dPeriod"])
        required = max(p["kPeriod"] + p["dPeriod"], p["vwapPeriod"])
        buy, sell = (lambda x: x < p["oversold"]), (lambda x: x > p["overbought"])
    out = [0] * len(c)
    for i in range(max(required, 1), len(c)):
        if cross_above(c, w, i) and buy(osc[i]):
            out[i] = 1
        elif cross_below(c, w, i) and sell(osc[i]):
            out[i] = -1
    return out


@pytest.mark.parametrize("id_, cfg", [
    ("vwap_rsi_breakout", {}),
    ("vwap_rsi_breakout", {"vwapPeriod": 5, "rsiPeriod": 7, "oversold": 50.0, "overbought": 50.0}),
    ("vwap_rsi_breakout", {"vwapPeriod": 30, "rsiPeriod": 3, "oversold": 90.0, "overbought": 10.0}),
    ("vwap_stochastic_confirmation", {}),
    ("vwap_stochastic_confirmation", {"vwapPeriod": 5, "kPeriod": 5, "dPeriod": 9, "oversold": 50.0,
                                      "overbought": 50.0}),
    ("vwap_stochastic_confirmation", {"kPeriod": 0, "oversold": 60.0, "overbought": 40.0}),
])
@pytest.mark.parametrize("drop", [(), ("volumes", "highs")])
def test_vwap_level_signals(id_, cfg, drop):
    data = bars(500, 25)
    for k in drop:
        del data[k]
    want = vwap_level_reference(id_, data, cfg)
    assert run(id_, data, cfg) == want
    if cfg.get("oversold", 0) >= 50.0:
        assert any(want)


def test_vwap_level_edges():
    # A close crossing the VWAP with the oscillator exactly at the oversold level: the RSI test
    # includes the level, the %K test does not.
    data = bars(500, 26)
    c = data["closes"].tolist()
    w = vwap(data, 14)
    r = rsi(c, 14)
    k = stoch_k(data["highs"], data["lows"], data["closes"], 14, 3)
    i = next(i for i in range(17, 500) if cross_above(c, w, i) and not math.isnan(r[i]) and not math.isnan(k[i]))
    assert run("vwap_rsi_breakout", data, {"oversold": r[i]})[i] == 1
    assert run("vwap_stochastic_confirmation", data, {"oversold": k[i]})[i] == 0
    assert run("vwap_stochastic_confirmation", data, {"oversold": float(np.nextafter(k[i], 1e9))})[i] == 1
    # dPeriod moves only the first bar tested
    wide = {"oversold": 101.0, "overbought": -1.0}
    short, long_ = (run("vwap_stochastic_confirmation", data, {**wide, "dPeriod": d}) for d in (3, 10))
    assert long_[:24] == [0] * 24 and long_[24:] == short[24:]
    zero = {**data, "volumes": np.zeros(500)}
    for id_ in ("vwap_rsi_breakout", "vwap_stochastic_confirmation"):
        assert not any(run(id_, zero, wide))


def test_vwap_level_failures():
    assert run("vwap_rsi_breakout", {"closes": np.arange(14.0)}) == [0] * 14
    fails("vwap_rsi_breakout", {"closes": np.arange(13.0)}, None,
          "Insufficient data: VWAP + RSI requires at least 14 data points, got 13")
    fails("vwap_stochastic_confirmation", {"closes": np.arange(16.0)}, None,
          "Insufficient data: VWAP Stochastic requires at least 17 data points, got 16")
    fails("vwap_stochastic_confirmation", {"closes": np.arange(30.0)}, {"kPeriod": 4294967295, "dPeriod": 3},
          "Insufficient data: VWAP Stochastic requires at least 4294967298 data points, got 30")
    fails("vwap_stochastic_confirmation", {"closes": np.arange(23.0)}, {"dPeriod": 10},
          "Insufficient data: VWAP Stochastic requires at least 24 data points, got 23")
    for id_ in ("vwap_rsi_breakout", "vwap_stochastic_confirmation"):
        fails(id_, {"closes": np.arange(30.0), "volumes": np.arange(29.0)}, None, VALIDATION4)
    # an RSI period above the VWAP period with exactly that many closes: no RSI value, no signal
    assert run("vwap_rsi_breakout", {"closes": bars(20, 2)["closes"]}, {"rsiPeriod": 20, "oversold": 100.0}) == [0] * 20


# ---------------------------------------------------------------- double top/bottom + stochastic

def double_top_reference(data, cfg):
    p = {**DEFAULTS["double_top_stochastic_reversal"]["params"], **cfg}
    c = data["closes"]
    h, l = data.get("highs", c), data.get("lows", c)
    bottom = hexlorin.double_bottom(c, h, l, c, p["tolerance"], p["minDistance"], 2).tolist()
    top = hexlorin.double_top(c, h, l, c, p["tolerance"], p["minDistance"], 2).tolist()
    st = hexlorin.stochastic_oscillator(h, l, c, {"kPeriod": p["kPeriod"] or 14, "dPeriod": p["dPeriod"] or 3})
    k, d = st["k"].tolist(), st["d"].tolist()
    out = [0] * len(c)
    for i in range(p["kPeriod"] + p["dPeriod"], len(c)):
        if bottom[i] == 1.0 and k[i] > d[i]:
            out[i] = 1
        elif top[i] == -1.0 and k[i] < d[i]:
            out[i] = -1
    return out, bottom, top


@pytest.mark.parametrize("cfg", [{}, {"minDistance": 5, "tolerance": 0.05, "kPeriod": 5, "dPeriod": 2},
                                 {"kPeriod": 0, "minDistance": 6}])
@pytest.mark.parametrize("seed", [0, 1, 2])
def test_double_top_stochastic_signals(cfg, seed):
    data = bars(1500, seed, swing=15)
    want, bottom, top = double_top_reference(data, cfg)
    assert run("double_top_stochastic_reversal", data, cfg) == want
    assert 1.0 in bottom and -1.0 in top
    # the levels of the record are not read
    assert run("double_top_stochastic_reversal", data, {**cfg, "oversold": 90.0, "overbought": 10.0}) == want


def test_double_top_stochastic_edges():
    assert run("double_top_stochastic_reversal", {"closes": []}) == []
    fails("double_top_stochastic_reversal", {"closes": np.arange(30.0), "highs": np.arange(31.0)}, None,
          "Arrays must have equal length: Array at index 1 has length 31, expected 30")
    fails("double_top_stochastic_reversal", {"closes": np.arange(30.0), "lows": np.arange(29.0)}, None,
          "Arrays must have equal length: Array at index 2 has length 29, expected 30")
    # the warm-up: with huge periods nothing signals, and the sum does not wrap
    data = bars(1500, 0, swing=15)
    assert run("double_top_stochastic_reversal", data, {"kPeriod": 4294967295, "dPeriod": 4294967295}) == [0] * 1500


# ---------------------------------------------------------------- flag/pennant + MACD

def flag_reference(data, cfg):
    p = {**DEFAULTS["flag_pennant_macd_continuation"]["params"], **cfg}
    c = data["closes"]
    pattern = hexlorin.flags_pennants(c, data["highs"], data["lows"], c, p["poleLength"], p["consolidationBars"],
                                      p["breakoutThreshold"]).tolist()
    hist = hexlorin.macd(c, {"fastPeriod": p["macdFastPeriod"], "slowPeriod": p["macdSlowPeriod"],
                             "signalPeriod": p["macdSignalPeriod"]})["histogram"].tolist()
    required = p["consolidationBars"] + max(p["poleLength"], p["macdSlowPeriod"] + p["macdSignalPeriod"])
    out = [0] * len(c)
    for i in range(required, len(c)):
        if pattern[i] == 1.0 and hist[i] > 0:
            out[i] = 1
        elif pattern[i] == -1.0 and hist[i] < 0:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [{}, {"macdFastPeriod": 3, "macdSlowPeriod": 30, "macdSignalPeriod": 20},
                                 {"poleLength": 8, "consolidationBars": 9, "breakoutThreshold": 0.01}])
def test_flag_pennant_macd_signals(cfg):
    data = flag_bars(20, 1)
    want = flag_reference(data, cfg)
    assert run("flag_pennant_macd_continuation", data, cfg) == want
    assert 1 in want and -1 in want
    assert run("flag_pennant_macd_continuation", data, {**cfg, "additionalBuffer": 99}) == want


def test_flag_pennant_macd_failures_and_metadata():
    fails("flag_pennant_macd_continuation", {"closes": np.arange(44.0) + 1}, None,
          "Insufficient data: Flag/Pennant + MACD requires at least 45 data points, got 44")
    assert run("flag_pennant_macd_continuation", {"closes": np.arange(45.0) + 1}) == [0] * 45
    fails("flag_pennant_macd_continuation", {"closes": np.arange(49.0) + 1}, {"poleLength": 40},
          "Insufficient data: Flag/Pennant + MACD requires at least 50 data points, got 49")
    fails("flag_pennant_macd_continuation", {"closes": np.arange(34.0) + 1}, {"consolidationBars": 0},
          "Insufficient data: Flag/Pennant + MACD requires at least 35 data points, got 34")
    fails("flag_pennant_macd_continuation", {"closes": np.arange(60.0) + 1}, {"macdFastPeriod": 0},
          "Period must be greater than 0, got 0")
    # unequal lengths come before too few closes
    fails("flag_pennant_macd_continuation", {"closes": np.arange(5.0), "highs": np.arange(6.0)}, None, VALIDATION3)
    fails("flag_pennant_macd_continuation", {"closes": np.arange(60.0)},
          {"consolidationBars": 4294967295, "poleLength": 4294967295},
          "Insufficient data: Flag/Pennant + MACD requires at least 8589934590 data points, got 60")
    assert hexlorin.get_strategy_registry()["strategies"]["flag_pennant_macd_continuation"]["description"] == \
        "Flag/Pennant + MACD continuation"


# ---------------------------------------------------------------- triangle + RSI

def triangle_reference(data, cfg):
    p = {**DEFAULTS["triangle_rsi_breakout"]["params"], **cfg}
    c = data["closes"]
    pattern = hexlorin.triangles(c, data.get("highs", c), data.get("lows", c), c, p["minPoints"], p["slopeTolerance"],
                                 0.001).tolist()
    r = rsi(c, p["rsiPeriod"])
    out = [0] * len(c)
    for i in range(p["rsiPeriod"], len(c)):
        if pattern[i] == 1.0 and r[i] <= p["oversold"]:
            out[i] = 1
        elif pattern[i] == -1.0 and r[i] >= p["overbought"]:
            out[i] = -1
    return out, pattern, r


@pytest.mark.parametrize("cfg", [{}, {"oversold": 101.0, "overbought": -1.0},
                                 {"minPoints": 3, "slopeTolerance": 0.02, "rsiPeriod": 5, "oversold": 60.0,
                                  "overbought": 40.0}])
@pytest.mark.parametrize("seed", [0, 1])
def test_triangle_rsi_signals(cfg, seed):
    data = bars(1500, seed, swing=15)
    want, pattern, _ = triangle_reference(data, cfg)
    assert run("triangle_rsi_breakout", data, cfg) == want
    if cfg:
        assert any(want)


def test_triangle_rsi_edges():
    data = bars(1500, 0, swing=15)
    _, pattern, r = triangle_reference(data, {})
    up = next(i for i, t in enumerate(pattern) if t == 1.0 and not math.isnan(r[i]))
    down = next(i for i, t in enumerate(pattern) if t == -1.0 and not math.isnan(r[i]))
    assert run("triangle_rsi_breakout", data, {"oversold": r[up]})[up] == 1
    assert run("triangle_rsi_breakout", data, {"oversold": r[up] - 0.01})[up] == 0
    assert run("triangle_rsi_breakout", data, {"overbought": r[down]})[down] == -1
    assert run("triangle_rsi_breakout", {"closes": []}) == []
    assert run("triangle_rsi_breakout", {"closes": bars(120, 3)["closes"]}, {"oversold": 101.0}) == [0] * 120
    fails("triangle_rsi_breakout", {"closes": np.arange(30.0), "lows": np.arange(29.0)}, None, VALIDATION3)


# ---------------------------------------------------------------- volume profile + RSI

def profile_bin(levels, price):
    """The bin whose range holds the price, by a scan from the lowest level: bin k holds
    [levels[k], levels[k+1]); the last bin holds everything from its level up; a price below
    the lowest level counts in bin 0."""
    for k in range(len(levels) - 1):
        if levels[k] <= price < levels[k + 1]:
            return k
    return 0 if price < levels[0] else len(levels) - 1


def volume_profile_reference(data, cfg):
    p = {**DEFAULTS["volume_profile_rsi"]["params"], **cfg}
    c = data["closes"]
    h, l, v = (data.get(k, c) for k in ("highs", "lows", "volumes"))
    prof = hexlorin.volume_profile(h, l, v, p["volumeProfileBins"])
    levels, volumes = prof["price_levels"].tolist(), prof["volumes"].tolist()
    r = rsi(c, p["rsiPeriod"])
    out = [0] * len(c)
    if len(levels) < 2:
        return out
    median = sorted(volumes)[len(volumes) // 2]
    for i in range(max(p["rsiPeriod"] + 1, 2), len(c)):
        if math.isnan(c[i]):
            continue
        vol = volumes[profile_bin(levels, c[i])]
        if vol > median and r[i] < p["rsiOversold"]:
            out[i] = 1
        elif r[i] > p["rsiOverbought"] and vol < median:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [{}, {"volumeProfileBins": 7, "rsiPeriod": 5, "rsiOversold": 50.0,
                                      "rsiOverbought": 50.0},
                                 {"volumeProfileBins": 4, "rsiOversold": 45.0, "rsiOverbought": 55.0}])
@pytest.mark.parametrize("drop", [(), ("volumes",), ("highs", "lows")])
def test_volume_profile_rsi_signals(cfg, drop):
    data = bars(400, 31)
    for k in drop:
        del data[k]
    want = volume_profile_reference(data, cfg)
    assert run("volume_profile_rsi", data, cfg) == want
    assert 1 in want and -1 in want


def test_volume_profile_rsi_median_of_four_bins():
    # Four bins of width 1 from 0 to 4 holding 10, 40, 20, 30: the median is 30 (sorted index 2).
    closes = [0.5, 1.5, 2.5, 3.5]
    volumes = [10.0, 40.0, 20.0, 30.0]
    # Bars inside one bin each: highs just below the next level.
    highs = [0.5, 1.5, 2.5, 4.0]
    lows = [0.0, 1.1, 2.1, 3.1]
    prof = hexlorin.volume_profile(highs, lows, volumes, 4)
    assert prof["volumes"].tolist() == [10.0, 40.0, 20.0, 30.0]
    # Then a long tail of bars with no volume and prices inside the bins, the RSI falling.
    n = 40
    c = np.concatenate([closes, np.linspace(3.9, 0.05, n)])
    data = {"closes": c, "highs": np.concatenate([highs, c[4:]]), "lows": np.concatenate([lows, c[4:]]),
            "volumes": np.concatenate([volumes, np.zeros(n)])}
    got = run("volume_profile_rsi", data, {"volumeProfileBins": 4, "rsiPeriod": 2, "rsiOversold": 101.0,
                                             "rsiOverbought": 101.0})
    lv = hexlorin.volume_profile(data["highs"], data["lows"], data["volumes"], 4)
    assert lv["volumes"].tolist() == [10.0, 40.0, 20.0, 30.0]
    for i in range(3, len(c)):
        k = profile_bin(lv["price_levels"].tolist(), c[i])
        assert got[i] == (1 if k == 1 else 0), i  # only the bin of 40 lies above the median of 30


def test_volume_profile_rsi_close_outside_the_profile():
    # Highs and lows that do not bracket the closes: a close below the lowest low counts in the
    # lowest bin, one above the highest high in the top bin.
    n = 60
    rng = np.random.default_rng(5)
    closes = np.round(50 + np.cumsum(rng.normal(0, 1, n)), 1)
    highs = np.full(n, 60.0)
    lows = np.full(n, 55.0)
    volumes = np.ones(n)
    highs[0], lows[0], volumes[0] = 56.0, 55.0, 1000.0  # the lowest bin is the heavy one
    data = {"closes": closes, "highs": highs, "lows": lows, "volumes": volumes}
    cfg = {"volumeProfileBins": 5, "rsiPeriod": 3, "rsiOversold": 101.0, "rsiOverbought": -1.0}
    got = run("volume_profile_rsi", data, cfg)
    assert got == volume_profile_reference(data, cfg)
    below = [i for i in range(4, n) if closes[i] < 55.0]
    assert below and all(got[i] == 1 for i in below)


def test_volume_profile_rsi_edges():
    fails("volume_profile_rsi", {"closes": np.arange(14.0)}, None,
          "Insufficient data: Volume Profile + RSI requires at least 15 data points, got 14")
    assert run("volume_profile_rsi", {"closes": np.arange(15.0) + 1}) == [0] * 15
    for period in (0, 1):
        fails("volume_profile_rsi", {"closes": [1.0]}, {"rsiPeriod": period},
              "Insufficient data: Volume Profile + RSI requires at least 2 data points, got 1")
        assert run("volume_profile_rsi", {"closes": [1.0, 2.0]}, {"rsiPeriod": period}) == [0, 0]
    fails("volume_profile_rsi", {"closes": np.arange(20.0), "volumes": np.arange(19.0)}, None, VALIDATION4)
    # too few closes come before unequal lengths
    fails("volume_profile_rsi", {"closes": np.arange(5.0), "volumes": np.arange(4.0)}, None,
          "Insufficient data: Volume Profile + RSI requires at least 15 data points, got 5")
    fails("volume_profile_rsi", {"closes": np.arange(20.0)}, {"rsiPeriod": 4294967295},
          "Insufficient data: Volume Profile + RSI requires at least 4294967296 data points, got 20")
    # one level (constant closes) or none (0 bins): nothing signals
    assert run("volume_profile_rsi", {"closes": np.full(30, 7.0)}, {"rsiOversold": 101.0}) == [0] * 30
    assert run("volume_profile_rsi", bars(60, 1), {"volumeProfileBins": 0, "rsiOversold": 101.0}) == [0] * 60


def test_volume_profile_rsi_bins_beyond_memory_raise():
    with pytest.raises(MemoryError):
        hexlorin.run_strategy("volume_profile_rsi", bars(60, 1), {"volumeProfileBins": 4294967295})
