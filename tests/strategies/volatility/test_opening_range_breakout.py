"""The opening range breakout strategy: worked examples and its rule written as a plain loop.

The tables across the volatility strategies (records, ranges, band and threshold rules) are in
test_volatility.py."""
import math

import numpy as np
import pytest

from volatility_strategies import bars, error, run


def orb_ref(h, low, c, lookback, threshold):
    out = []
    for i in range(len(c)):
        if i < lookback:
            out.append(1)
            continue
        hi, lo = -math.inf, math.inf
        for j in range(i - lookback + 1, i + 1):
            if h[j] > hi:
                hi = h[j]
            if low[j] < lo:
                lo = low[j]
        with np.errstate(all="ignore"):
            r = np.float64(hi - lo) / np.float64(c[i])
        out.append(-1 if r <= threshold else 1)
    return out


def test_opening_range_breakout_worked_examples():
    assert run("opening_range_breakout", {"closes": [100, 100, 100, 101, 110]}, {"lookback": 2}).tolist() == \
        [1, 1, -1, -1, 1]
    assert run("opening_range_breakout", {"closes": [5.0] * 10}).tolist() == [1] * 10
    assert run("opening_range_breakout", {"closes": [5.0] * 14}).tolist() == [1] * 10 + [-1] * 4
    # A range exactly at the threshold is a consolidation; a close of 0 never is.
    assert run("opening_range_breakout", {"closes": [1.0, 1.0, 1.0], "highs": [1.0, 1.0, 1.0625], "lows": [1.0, 1.0, 1.0]},
               {"lookback": 2, "thresholdPct": 0.0625}).tolist() == [1, 1, -1]
    assert run("opening_range_breakout", {"closes": [1.0, 1.0, 0.0, 0.0], "highs": [1.0, 1.0, 1.0, 0.0],
                                          "lows": [1.0, 1.0, 0.0, 0.0]}, {"lookback": 2}).tolist() == [1, 1, 1, 1]


@pytest.mark.parametrize("seed, config", [(1, None), (2, {"lookback": 3, "thresholdPct": 0.05}), (3, {"lookback": 50, "thresholdPct": 0.1})])
def test_opening_range_breakout_follows_its_rule(seed, config):
    data = bars(300, seed, step=0.3, spread=0.4)
    lookback, threshold = (10, 0.02) if config is None else (config["lookback"], config["thresholdPct"])
    expected = orb_ref(data["highs"], data["lows"], data["closes"], lookback, threshold)
    assert run("opening_range_breakout", data, config).tolist() == expected
    assert 1 in expected and -1 in expected


@pytest.mark.parametrize("extra", [{"highs": []}, {"lows": [1.0] * 4}, {"highs": [1.0] * 6}, {"highs": [1.0] * 5, "lows": [1.0] * 6}])
def test_opening_range_breakout_refuses_highs_or_lows_of_another_length(extra):
    assert error("opening_range_breakout", {"closes": [1.0] * 5, **extra}) == \
        "Validation error: All input arrays must have equal length"


def test_opening_range_breakout_on_empty_closes():
    assert run("opening_range_breakout", {"closes": []}).tolist() == []
