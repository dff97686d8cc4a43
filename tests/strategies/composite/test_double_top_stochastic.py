"""The double top/bottom + stochastic strategy, compared with a rule loop written here over the
module's own detector and stochastic functions (tested in their own files).

Defaults, registry rows and configuration messages of this group are in test_vwap_and_patterns.py."""
import numpy as np
import pytest

import hexlorin
from composite_strategies import bars, fails, run
from vwap_and_pattern_strategies import DEFAULTS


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
