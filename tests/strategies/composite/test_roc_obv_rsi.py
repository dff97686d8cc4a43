"""The ROC of OBV + RSI strategy, compared with a rule loop written here over the OBV recomputed
from its definition and the module's own RSI.

Defaults, registry rows and configuration messages of this group are in
test_macd_and_volume_flow.py."""
import math

import numpy as np
import pytest

from composite_strategies import bars, fails, obv, rsi, run


NAN = float("nan")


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
