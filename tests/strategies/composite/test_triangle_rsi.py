"""The triangle + RSI strategy, compared with a rule loop written here over the module's own
detector and RSI functions (tested in their own files).

Defaults, registry rows and configuration messages of this group are in test_vwap_and_patterns.py."""
import math

import numpy as np
import pytest

import hexlorin
from composite_strategies import bars, fails, rsi, run
from vwap_and_pattern_strategies import DEFAULTS, VALIDATION3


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
