"""The MACD + stochastic strategy, compared with a rule loop written here over the module's own MACD
and stochastic %K (tested in their own files).

Defaults, registry rows and configuration messages of this group are in
test_macd_and_volume_flow.py."""
import math

import numpy as np
import pytest

from composite_strategies import DEFAULTS, bars, cross_above, cross_below, fails, macd, run, stoch_k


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
