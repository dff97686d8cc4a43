"""The Fibonacci retracement strategy, checked against a plain loop written from its rule.

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_regression_and_levels.py."""
import pytest

from regression_and_level_strategies import bars, run


def fibonacci_reference(closes, p=50, level=0.618):
    out = [0] * len(closes)
    for i in range(p, len(closes)):
        hi, lo = max(closes[i - p:i]), min(closes[i - p:i])
        lv = hi - level * (hi - lo)
        out[i] = 1 if closes[i] > lv else -1 if closes[i] < lv else 0
    return out


@pytest.mark.parametrize(
    "config, kwargs",
    [(None, {}), ({"period": 10, "fibLevel": 0.236}, {"p": 10, "level": 0.236}),
     ({"fibLevel": 0}, {"level": 0.0}), ({"fibLevel": 1, "period": 200}, {"level": 1.0, "p": 200})],
)
def test_fibonacci_retracement_against_reference(config, kwargs):
    closes = list(bars(500, seed=61)["closes"])
    signals = run("fibonacci_retracement", {"closes": closes}, config).tolist()
    assert signals == fibonacci_reference(closes, **kwargs)
    assert 1 in signals and -1 in signals


def test_fibonacci_retracement_compares_with_a_price_level():
    # prices far above 1: the level is a price between the recent extremes, not the bare ratio
    closes = [100.0 + (i % 20) for i in range(50)] + [105.0, 115.0, 111.0, 111.742]
    # the 50 bars before each of bars 50 to 53 range from 100 to 119: level 119 - 0.618 * 19 = 107.258
    signals = run("fibonacci_retracement", {"closes": closes}).tolist()
    assert signals[:50] == [0] * 50
    assert signals[50:] == [-1, 1, 1, 1] == fibonacci_reference(closes)[50:]
    assert run("fibonacci_retracement", {"closes": closes[:50]}).tolist() == [0] * 50
    # a close exactly at the level yields 0
    closes = [0.0, 10.0] * 10 + [6.0]
    assert run("fibonacci_retracement", {"closes": closes}, {"period": 20, "fibLevel": 0.4}).tolist() == [0] * 21
