"""The VWAP level strategies (vwap_rsi_breakout, vwap_stochastic_confirmation), compared with a rule
loop written here over the module's own indicator functions (tested in their own files).

Defaults, registry rows and configuration messages of this group are in test_vwap_and_patterns.py."""
import math

import numpy as np
import pytest

from composite_strategies import bars, cross_above, cross_below, fails, rsi, run, stoch_k
from vwap_and_pattern_strategies import DEFAULTS, VALIDATION4, vwap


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
