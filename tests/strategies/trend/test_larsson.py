"""The Larsson strategy, checked against a plain loop written from its rule.

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_regression_and_levels.py."""
import math

import numpy as np
import pytest

import hexlorin
from regression_and_level_strategies import NAN, bars, run


def consolidating(highs, lows, closes, i, lookback, threshold):
    if lookback < 0 or i < lookback:
        return False
    hi, lo = -math.inf, math.inf
    for j in range(i, i - lookback, -1):
        if highs[j] > hi:
            hi = highs[j]
        if lows[j] < lo:
            lo = lows[j]
    ratio = (hi - lo) / closes[i] if closes[i] != 0 else (math.copysign(math.inf, hi - lo) if hi != lo else NAN)
    return threshold >= ratio


def larsson_reference(data, use=1, lookback=10, threshold=0.02, offset=0):
    closes = list(data["closes"])
    highs, lows = list(data.get("highs", closes)), list(data.get("lows", closes))
    states = hexlorin.larsson(highs, lows)["signal"]
    value = {"P1": 0, "P2": 1, "P3": -1}
    n = len(closes)
    out = [0] * n
    for i in range(30, n):
        if use > 0 and consolidating(highs, lows, closes, i, lookback, threshold):
            continue
        out[i] = value[str(states[min(max(i + offset, 0), n - 1)])]
    return out


@pytest.mark.parametrize(
    "config, kwargs, filtered",
    [
        (None, {}, False),
        ({"consolidatingThresholdPct": 0.045}, {"threshold": 0.045}, True),
        ({"consolidatingThresholdPct": 0.045, "useConsolidatingFilter": 0}, {"threshold": 0.045, "use": 0}, False),
        ({"consolidatingThresholdPct": 0.045, "useConsolidatingFilter": -1}, {"threshold": 0.045, "use": -1}, False),
        ({"useConsolidatingFilter": 2, "consolidatingLookback": 3, "consolidatingThresholdPct": 0.03},
         {"lookback": 3, "threshold": 0.03}, True),
        ({"consolidatingLookback": 40, "consolidatingThresholdPct": 0.06}, {"lookback": 40, "threshold": 0.06}, True),
        ({"consolidatingLookback": -5, "consolidatingThresholdPct": 1.0}, {"lookback": -5, "threshold": 1.0}, False),
        ({"signalOffset": 2}, {"offset": 2}, False),
        ({"signalOffset": -3, "consolidatingThresholdPct": 0.045}, {"offset": -3, "threshold": 0.045}, True),
        ({"signalOffset": 2**31 - 1}, {"offset": 2**31 - 1}, False),
        ({"signalOffset": -2**31}, {"offset": -2**31}, False),
        ([0, 10, 0.045, 1], {"use": 0, "threshold": 0.045, "offset": 1}, False),
    ],
)
def test_larsson_against_reference(config, kwargs, filtered):
    data = bars(300, seed=21, step=0.5)
    signals = run("larsson", data, config).tolist()
    assert signals == larsson_reference(data, **kwargs)
    unfiltered = larsson_reference(data, **{**kwargs, "use": 0})
    assert (signals != unfiltered) == filtered
    if abs(kwargs.get("offset", 0)) < 100:
        assert 1 in unfiltered and -1 in unfiltered


def test_larsson_edges():
    data = bars(31, seed=4, step=3.0)
    signals = run("larsson", data, {"useConsolidatingFilter": 0}).tolist()
    assert signals[:30] == [0] * 30 and signals == larsson_reference(data, use=0)
    assert run("larsson", {k: v[:30] for k, v in data.items()}).tolist() == [0] * 30
    # bar 30 reading bar 27, before the slowest smoothing starts, yields 0
    assert run("larsson", data, {"useConsolidatingFilter": 0, "signalOffset": -3}).tolist() == [0] * 31
    # lookback 0: every bar with a positive close is consolidating
    assert run("larsson", bars(200, seed=4, step=3.0), {"consolidatingLookback": 0}).tolist() == [0] * 200


def test_larsson_threshold_equal_to_ratio_is_consolidating():
    rng = np.random.default_rng(8)
    closes = np.round(100 + np.cumsum(rng.normal(0, 2, 120)))
    highs, lows = closes + 2.0, closes - 2.0  # integers: every ratio is exact
    data = {"closes": closes, "highs": highs, "lows": lows}
    free = run("larsson", data, {"useConsolidatingFilter": 0}).tolist()
    i = next(i for i in range(40, 120) if free[i] != 0)
    window = slice(i - 9, i + 1)
    ratio = (highs[window].max() - lows[window].min()) / closes[i]
    assert run("larsson", data, {"consolidatingThresholdPct": float(ratio)}).tolist()[i] == 0
    assert run("larsson", data, {"consolidatingThresholdPct": float(np.nextafter(ratio, 0))}).tolist()[i] == free[i]
