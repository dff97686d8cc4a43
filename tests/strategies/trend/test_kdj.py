"""The KDJ strategy, checked against a plain loop written from its rule.

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_regression_and_levels.py."""
import pytest

import hexlorin
from regression_and_level_strategies import bars, run


def kdj_reference(data, p=14, p1=3, overbought=80.0, oversold=20.0):
    closes = data["closes"]
    highs, lows = data.get("highs", closes), data.get("lows", closes)
    kd = hexlorin.stochastic_oscillator(highs, lows, closes, {"k_period": p, "d_period": p1})
    j = [k * 3 - (d + d) for k, d in zip(kd["k"], kd["d"])]
    out = [0] * len(closes)
    for i in range(p + p1, len(closes)):
        if j[i - 1] <= oversold and j[i] > oversold:
            out[i] = 1
        elif j[i - 1] >= overbought and j[i] < overbought:
            out[i] = -1
    return out


@pytest.mark.parametrize(
    "config, kwargs",
    [
        (None, {}),
        ({"period": 5, "period1": 2, "period2": 20}, {"p": 5, "p1": 2}),
        ({"oversold": 0.0, "overbought": 100.0}, {"oversold": 0.0, "overbought": 100.0}),
        ([30, 10, None, 60.0, 40.0], {"p": 30, "p1": 10, "overbought": 60.0, "oversold": 40.0}),
    ],
)
@pytest.mark.parametrize("drop", [(), ("highs", "lows")])
def test_kdj_against_reference(config, kwargs, drop):
    data = {k: v for k, v in bars(400, seed=31, step=2.0).items() if k not in drop}
    signals = run("kdj", data, config).tolist()
    assert signals == kdj_reference(data, **kwargs)
    assert 1 in signals and -1 in signals


def test_kdj_edges():
    data = bars(18, seed=5)
    assert run("kdj", {k: v[:17] for k, v in data.items()}).tolist() == [0] * 17
    # J rising from exactly the oversold level buys; a flat range (no %K) yields 0
    closes = [10.0] * 14 + [11.0] * 3
    flat = {"closes": closes, "highs": [12.0] * 17, "lows": [10.0] * 17}
    assert run("kdj", flat).tolist() == [0] * 17
    closes = [float(x) for x in [5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 2, 9, 9, 9, 9]]
    data = {"closes": closes}
    assert run("kdj", data, {"period": 5, "period1": 2}).tolist() == kdj_reference(data, p=5, p1=2)


def test_kdj_previous_value_at_the_level():
    # %K 0, 0, 100 with d = 2: J at bar 6 is 0 * 3 - 0 = 0 (the oversold level 0), then rises
    closes = [5.0, 6.0, 7.0, 8.0, 9.0, 1.0, 1.0, 1.0, 9.5]
    highs = [10.0] * 9
    lows = [1.0] * 9
    data = {"closes": closes, "highs": highs, "lows": lows}
    kd = hexlorin.stochastic_oscillator(highs, lows, closes, {"k_period": 5, "d_period": 2})
    j = [k * 3 - (d + d) for k, d in zip(kd["k"], kd["d"])]
    assert j[7] == 0.0 and j[8] > 0.0
    assert run("kdj", data, {"period": 5, "period1": 2, "oversold": 0.0}).tolist() == [0] * 8 + [1]
