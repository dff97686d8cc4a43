"""The pivot points strategy, checked against a plain loop written from its rule.

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_regression_and_levels.py."""
import pytest

from regression_and_level_strategies import bars, run


def pivot_reference(data, p=20):
    closes = data["closes"]
    highs, lows = data.get("highs", closes), data.get("lows", closes)
    out = [0] * len(closes)
    for i in range(p - 1, len(closes)):
        pivot = (highs[i] + lows[i] + closes[i]) / 3
        out[i] = 1 if closes[i] > pivot else -1 if closes[i] < pivot else 0
    return out


@pytest.mark.parametrize("config, p", [(None, 20), ({"period": 2}, 2), ({"period": 100, "periodHigh": 3}, 100)])
def test_pivot_points_against_reference(config, p):
    data = bars(300, seed=51)
    signals = run("pivot_points", data, config).tolist()
    assert signals == pivot_reference(data, p)
    assert signals[:p - 1] == [0] * (p - 1) and 1 in signals and -1 in signals


def test_pivot_points_edges():
    # without highs and lows the pivot is (C + C + C) / 3: exact or moved by rounding
    assert run("pivot_points", {"closes": [3.3] * 20}).tolist() == [0] * 19 + [1]
    assert run("pivot_points", {"closes": [0.1] * 20}).tolist() == [0] * 19 + [-1]
    assert run("pivot_points", {"closes": [2.0] * 20}).tolist() == [0] * 20
    # a close in the upper half of its range buys on every evaluated bar; at the pivot 0
    data = {"closes": [9.0] * 25, "highs": [10.0] * 25, "lows": [2.0] * 25}
    assert run("pivot_points", data).tolist() == [0] * 19 + [1] * 6
    data = {"closes": [7.0] * 25, "highs": [10.0] * 25, "lows": [4.0] * 25}
    assert run("pivot_points", data).tolist() == [0] * 25
