"""The RSI-confirmed composite strategies run through run_strategy.

The ADX, Bollinger bands, moving average and RSI come from the module's own indicator functions
(tested in their own files); the signal rules are plain loops written here from their
definitions.
"""
import numpy as np
import pytest

import hexlorin
from checks import raises

V = "Validation error: "
I = "Insufficient data: "
PERIOD_ZERO = "Period must be greater than 0, got 0"


def bars(n, seed, drift=0.0, decimals=1):
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(drift, 1, n)), decimals)
    highs = np.round(closes + rng.uniform(0, 1.5, n), decimals)
    lows = np.round(closes - rng.uniform(0, 1.5, n), decimals)
    return highs, lows, closes


def run(id_, input_, config=None):
    signals = hexlorin.run_strategy(id_, input_, config)
    assert signals.dtype == np.int8
    return signals.tolist()


def fails(id_, input_, config, text):
    raises(ValueError, text, hexlorin.run_strategy, id_, input_, config)


def crosses_above(a, b, i):
    return a[i - 1] <= b[i - 1] and a[i] > b[i]


def crosses_below(a, b, i):
    return a[i - 1] >= b[i - 1] and a[i] < b[i]


def closes(n):
    return [100.0 + (i % 7) for i in range(n)]


# ---------------------------------------------------------------- adx + rsi

ADX_RSI_DEFAULTS = {"adxPeriod": 14, "trendThreshold": 25.0, "rsiPeriod": 14, "oversold": 30.0, "overbought": 70.0}


def adx_rsi_reference(h, l, c, cfg):
    adx = hexlorin.adx(h, l, c, {"period": cfg["adxPeriod"]})["adx"]
    rsi = hexlorin.rsi(c, {"period": cfg["rsiPeriod"]})
    out = [0] * len(c)
    for i in range(2 * cfg["adxPeriod"], len(c)):
        strong = adx[i] > cfg["trendThreshold"]
        out[i] = 1 if strong and rsi[i] < cfg["oversold"] else -1 if strong and rsi[i] > cfg["overbought"] else 0
    return out


@pytest.mark.parametrize("config", [
    ADX_RSI_DEFAULTS,
    {"adxPeriod": 5, "trendThreshold": 20.0, "rsiPeriod": 5, "oversold": 45.0, "overbought": 55.0},
    {"adxPeriod": 3, "trendThreshold": 15.0, "rsiPeriod": 20, "oversold": 50.0, "overbought": 50.0},
    {"adxPeriod": 7, "trendThreshold": 20.0, "rsiPeriod": 4, "oversold": 80.0, "overbought": 20.0},
])
@pytest.mark.parametrize("seed, drift", [(1, 0.3), (2, -0.3), (3, 0.0)])
def test_adx_rsi(config, seed, drift):
    h, l, c = bars(400, seed, drift)
    expected = adx_rsi_reference(h, l, c, config)
    assert any(expected) and run("adx_rsi_trend_momentum", {"highs": h, "lows": l, "closes": c}, config) == expected
    if config is ADX_RSI_DEFAULTS:
        assert run("adx_rsi_trend_momentum", {"highs": h, "lows": l, "closes": c}) == expected


def test_adx_rsi_reversed_levels_buy_first():
    # with oversold above overbought an RSI between them meets both tests: the buy wins
    h, l, c = bars(300, 4, 0.4)
    config = {"adxPeriod": 7, "trendThreshold": 15.0, "rsiPeriod": 7, "oversold": 101.0, "overbought": -1.0}
    signals = run("adx_rsi_trend_momentum", {"highs": h, "lows": l, "closes": c}, config)
    adx = hexlorin.adx(h, l, c, {"period": 7})["adx"]
    assert signals == [1 if i >= 14 and adx[i] > 15.0 else 0 for i in range(300)] and 1 in signals


def test_adx_rsi_reads_the_rsi_of_a_flat_start():
    # rising highs and lows make a strong trend (upward movement only) while the closes stay flat,
    # then rise: with no loss at all the RSI is 100 - 100 / 101 = 99.0099 on every bar from its
    # first value, above overbought, so every bar after the ADX warm-up (bar 10 on) sells
    n = 60
    h = [101.0 + i for i in range(n)]
    l = [99.0 + i for i in range(n)]
    c = [100.0] * 40 + [100.0 + i for i in range(1, n - 39)]
    config = {"adxPeriod": 5, "trendThreshold": 20.0, "rsiPeriod": 5, "oversold": 30.0, "overbought": 70.0}
    adx = hexlorin.adx(h, l, c, {"period": 5})["adx"]
    assert all(a > 20.0 for a in adx[10:])
    assert hexlorin.rsi(c, {"period": 5})[10:].tolist() == pytest.approx([100.0 / 1.01] * (n - 10))
    signals = run("adx_rsi_trend_momentum", {"highs": h, "lows": l, "closes": c}, config)
    assert signals == [0] * 10 + [-1] * (n - 10) == adx_rsi_reference(h, l, c, config)


def test_adx_rsi_series_and_warm_up():
    h, l, c = bars(60, 5)
    assert run("adx_rsi_trend_momentum", {"closes": c[:28]}) == [0] * 28
    # absent highs or lows: the closes stand in
    assert run("adx_rsi_trend_momentum", {"lows": l, "closes": c}, ADX_RSI_DEFAULTS) == adx_rsi_reference(
        c, l, c, ADX_RSI_DEFAULTS)


# ---------------------------------------------------------------- bollinger bands + rsi

def bb_rsi_reference(c, cfg):
    bands = hexlorin.bb(c, {"period": cfg["bbPeriod"], "stdDev": cfg["bbStdDev"]})
    rsi = hexlorin.rsi(c, {"period": cfg["rsiPeriod"]})
    out = [0] * len(c)
    for i in range(max(cfg["bbPeriod"], cfg["rsiPeriod"]) + 1, len(c)):
        if crosses_above(c, bands["lower"], i) and rsi[i] <= cfg["rsiOversold"]:
            out[i] = 1
        elif crosses_below(c, bands["upper"], i) and rsi[i] >= cfg["rsiOverbought"]:
            out[i] = -1
    return out


@pytest.mark.parametrize("config", [
    {"bbPeriod": 20, "bbStdDev": 2.0, "rsiPeriod": 14, "rsiOversold": 30.0, "rsiOverbought": 70.0},
    {"bbPeriod": 10, "bbStdDev": 1.0, "rsiPeriod": 5, "rsiOversold": 45.0, "rsiOverbought": 55.0},
    {"bbPeriod": 4, "bbStdDev": 0.5, "rsiPeriod": 30, "rsiOversold": 60.0, "rsiOverbought": 40.0},
])
@pytest.mark.parametrize("seed", [1, 2, 3])
def test_bb_rsi(config, seed):
    _, _, c = bars(600, seed)
    expected = bb_rsi_reference(c, config)
    assert run("bb_rsi_breakout", {"closes": c, "highs": [1.0]}, config) == expected
    if config["bbPeriod"] != 20:
        assert any(expected)


def test_bb_rsi_touching_the_band_is_no_crossing():
    # a flat stretch has zero width: the close sits on both bands and never crosses them
    c = [100.0] * 30
    assert run("bb_rsi_breakout", {"closes": c}, {"rsiOversold": 100, "rsiOverbought": 0}) == [0] * 30
    assert run("bb_rsi_breakout", {"closes": closes(21)}) == [0] * 21


# ---------------------------------------------------------------- moving average + rsi

def ma_rsi_reference(c, cfg):
    average = hexlorin.sma(c, cfg["maPeriod"])
    rsi = hexlorin.rsi(c, {"period": cfg["rsiPeriod"]})
    out = [0] * len(c)
    for i in range(max(cfg["maPeriod"], cfg["rsiPeriod"], 1), len(c)):
        if crosses_above(c, average, i) and rsi[i] <= cfg["oversold"]:
            out[i] = 1
        elif crosses_below(c, average, i) and rsi[i] >= cfg["overbought"]:
            out[i] = -1
    return out


@pytest.mark.parametrize("config", [
    {"maPeriod": 20, "rsiPeriod": 14, "oversold": 30.0, "overbought": 70.0},
    {"maPeriod": 5, "rsiPeriod": 5, "oversold": 55.0, "overbought": 45.0},
    {"maPeriod": 3, "rsiPeriod": 9, "oversold": 50.0, "overbought": 50.0},
    {"maPeriod": 1, "rsiPeriod": 1, "oversold": 50.0, "overbought": 50.0},  # an RSI of NaN throughout
])
@pytest.mark.parametrize("seed", [1, 2])
def test_ma_rsi(config, seed):
    _, _, c = bars(500, seed)
    expected = ma_rsi_reference(c, config)
    assert run("ma_rsi_trend_following", {"closes": c}, config) == expected
    if config["maPeriod"] in (5, 3):
        assert any(expected)


def test_ma_rsi_warm_up():
    assert run("ma_rsi_trend_following", {"closes": closes(20)}) == [0] * 20
    # the RSI needs more closes than its period: 30 closes with period 30 give no RSI at all
    c = [100.0 + (-1) ** i * i for i in range(30)]
    assert run("ma_rsi_trend_following", {"closes": c}, {"rsiPeriod": 30, "oversold": 100, "overbought": 0}) == [0] * 30


# ---------------------------------------------------------------- failures

def series(n_closes, n_highs=None, n_lows=None):
    d = {"closes": closes(n_closes)}
    if n_highs is not None:
        d["highs"] = [110.0] * n_highs
    if n_lows is not None:
        d["lows"] = [90.0] * n_lows
    return d


SAME = V + "Highs, lows, and closes arrays must have the same length"


@pytest.mark.parametrize("id_, input_, config, text", [
    ("adx_rsi_trend_momentum", series(40, 41), None, SAME),
    ("adx_rsi_trend_momentum", series(40, None, 39), None, SAME),
    ("adx_rsi_trend_momentum", series(3, 4), None, SAME),
    ("adx_rsi_trend_momentum", series(27), None, I + "ADX + RSI requires at least 28 data points, got 27"),
    ("adx_rsi_trend_momentum", series(40), {"rsiPeriod": 40}, I + "ADX + RSI requires at least 41 data points, got 40"),
    ("adx_rsi_trend_momentum", series(30), {"adxPeriod": 4294967295},
     I + "ADX + RSI requires at least 8589934590 data points, got 30"),
    ("adx_rsi_trend_momentum", series(30), {"adxPeriod": 1, "rsiPeriod": 4294967295},
     I + "ADX + RSI requires at least 4294967296 data points, got 30"),
    ("adx_rsi_trend_momentum", series(14), {"adxPeriod": 0}, I + "ADX + RSI requires at least 15 data points, got 14"),
    ("adx_rsi_trend_momentum", series(15), {"adxPeriod": 0}, PERIOD_ZERO),
    ("bb_rsi_breakout", series(20), None, I + "BB-RSI requires at least 21 data points, got 20"),
    ("bb_rsi_breakout", series(0), None, I + "BB-RSI requires at least 21 data points, got 0"),
    ("bb_rsi_breakout", series(30), {"bbPeriod": 4294967295},
     I + "BB-RSI requires at least 4294967296 data points, got 30"),
    ("bb_rsi_breakout", series(15), {"bbPeriod": 0}, PERIOD_ZERO),
    ("ma_rsi_trend_following", series(19), None, I + "MA + RSI requires at least 20 data points, got 19"),
    ("ma_rsi_trend_following", series(30), {"maPeriod": 4294967295},
     I + "MA + RSI requires at least 4294967295 data points, got 30"),
    ("ma_rsi_trend_following", series(14), {"maPeriod": 0}, PERIOD_ZERO),
    ("ma_rsi_trend_following", series(0), {"maPeriod": 0, "rsiPeriod": 0}, PERIOD_ZERO),
    ("ma_rsi_trend_following", series(13), {"maPeriod": 0}, I + "MA + RSI requires at least 14 data points, got 13"),
])
def test_failures(id_, input_, config, text):
    fails(id_, input_, config, text)


@pytest.mark.parametrize("id_, record, count", [
    ("adx_rsi_trend_momentum", "AdxRsiConfig", 5), ("bb_rsi_breakout", "BbRsiConfig", 5),
    ("ma_rsi_trend_following", "MaRsiConfig", 4),
])
def test_configuration_records(id_, record, count):
    prefix = "Config error: Invalid config for " + record + ": "
    fails(id_, series(10), [], prefix + f"invalid length 0, expected struct {record} with {count} elements")
    fails(id_, series(10), [None] * (count + 1), prefix + f"invalid length {count + 1}, expected fewer elements in array")
    fails(id_, series(10), "x", prefix + f'invalid type: string "x", expected struct {record}')
    fails(id_, series(10), {"period": 1}, prefix + "unknown field `period`, expected one of " + {
        "AdxRsiConfig": "`adxPeriod`, `trendThreshold`, `rsiPeriod`, `oversold`, `overbought`",
        "BbRsiConfig": "`bbPeriod`, `bbStdDev`, `rsiPeriod`, `rsiOversold`, `rsiOverbought`",
        "MaRsiConfig": "`maPeriod`, `rsiPeriod`, `oversold`, `overbought`"}[record])


def test_array_configuration_and_null_fields():
    _, _, c = bars(300, 6)
    cfg = {"maPeriod": 5, "rsiPeriod": 5, "oversold": 55.0, "overbought": 45.0}
    assert run("ma_rsi_trend_following", {"closes": c}, [5, 5, 55, 45]) == ma_rsi_reference(c, cfg)
    assert run("ma_rsi_trend_following", {"closes": c}, {"maPeriod": None}) == run("ma_rsi_trend_following",
                                                                                   {"closes": c})


# ---------------------------------------------------------------- defaults and registry

def bounds(*rows):
    return [{"max": hi, "min": lo, "param_name": name, "step": step} for name, lo, hi, step in rows]


DEFAULTS = {
    "adx_rsi_trend_momentum": (
        {"adxPeriod": 14, "overbought": 70.0, "oversold": 30.0, "rsiPeriod": 14, "trendThreshold": 25.0},
        bounds(("adxPeriod", 5.0, 30.0, 1.0), ("trendThreshold", 20.0, 40.0, 1.0), ("rsiPeriod", 5.0, 30.0, 1.0),
               ("oversold", 10.0, 40.0, 5.0), ("overbought", 60.0, 90.0, 5.0))),
    "bb_rsi_breakout": (
        {"bbPeriod": 20, "bbStdDev": 2.0, "rsiOverbought": 70.0, "rsiOversold": 30.0, "rsiPeriod": 14},
        bounds(("bbPeriod", 5.0, 50.0, 1.0), ("bbStdDev", 1.0, 3.0, 0.1), ("rsiPeriod", 5.0, 30.0, 1.0),
               ("rsiOversold", 10.0, 40.0, 5.0), ("rsiOverbought", 60.0, 90.0, 5.0))),
    "ma_rsi_trend_following": (
        {"maPeriod": 20, "overbought": 70.0, "oversold": 30.0, "rsiPeriod": 14},
        bounds(("maPeriod", 5.0, 50.0, 1.0), ("rsiPeriod", 5.0, 30.0, 1.0), ("oversold", 10.0, 40.0, 5.0),
               ("overbought", 60.0, 90.0, 5.0))),
}

REGISTRY = {
    "adx_rsi_trend_momentum": ("ADX + RSI Trend Momentum", "Combine ADX trend + RSI momentum"),
    "bb_rsi_breakout": ("Bollinger Bands + RSI Breakout", "Bollinger Bands + RSI breakout confirmation"),
    "ma_rsi_trend_following": ("MA + RSI Trend Following", "Combine MA trend + RSI momentum"),
}


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_and_registry(id_):
    record = hexlorin.get_strategy_defaults()[id_]
    params, expected_bounds = DEFAULTS[id_]
    assert list(record) == ["optimization_bounds", "params"]
    assert record["params"] == params and record["optimization_bounds"] == expected_bounds
    assert all(type(v) is type(params[k]) for k, v in record["params"].items())
    entry = hexlorin.get_strategy_registry()["strategies"][id_]
    assert (entry["name"], entry["description"]) == REGISTRY[id_]
    assert (entry["category"], entry["default_timeframes"]) == ("composite", ["15m", "1h", "4h"])
