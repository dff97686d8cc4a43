"""The MACD + RSI twins (macd_rsi_momentum, rsi_macd_confirmation), compared with a rule loop
written here over the module's own MACD and RSI (tested in their own files).

Defaults, registry rows and configuration messages of this group are in
test_macd_and_volume_flow.py."""
import math

import numpy as np
import pytest

from composite_strategies import RSI_MACD_PARAMS, bars, cross_above, cross_below, fails, macd, rsi, run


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
