"""The VWAP + MACD strategy, compared with a rule loop written here over the module's own indicator
functions (tested in their own files).

Defaults, registry rows and configuration messages of this group are in test_vwap_and_patterns.py."""
import numpy as np
import pytest

from composite_strategies import bars, cross_above, cross_below, fails, macd, run
from vwap_and_pattern_strategies import DEFAULTS, VALIDATION4, vwap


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
