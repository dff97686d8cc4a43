"""The VWAP + EMA + RSI strategy, compared with a rule loop written here over the module's own
indicator functions (tested in their own files).

Defaults, registry rows and configuration messages of this group are in test_vwap_and_patterns.py."""
import numpy as np
import pytest

import hexlorin
from composite_strategies import bars, cross_above, cross_below, fails, rsi, run
from vwap_and_pattern_strategies import DEFAULTS, VALIDATION4, vwap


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
