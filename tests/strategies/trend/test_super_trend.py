"""The SuperTrend strategy, compared with a plain loop written here from its rule over the module's
own SuperTrend direction (tested in its own file).

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_directional.py."""
import pytest

import hexlorin
from directional_strategies import bars, nonzero, run


def super_trend_reference(h, l, c, period, multiplier):
    direction = hexlorin.super_trend(h, l, c, period, multiplier)["direction"]
    out, previous = [0] * len(h), 0
    for i in range(len(h)):
        if i >= period:
            if previous == -1 and direction[i] == 1:
                out[i] = 1
            elif previous == 1 and direction[i] == -1:
                out[i] = -1
        previous = direction[i]
    return out


@pytest.mark.parametrize("period, multiplier", [(3, 3.0), (2, 0.5), (3, 1.0), (7, 1.5), (5, 0.0), (4, -1.0)])
def test_super_trend_signals(period, multiplier):
    h, l, c = bars(300, 12)
    expected = super_trend_reference(h, l, c, period, multiplier)
    assert run("super_trend", {"highs": h, "lows": l, "closes": c}, {"period": period, "multiplier": multiplier}) == (
        expected)


def test_super_trend_defaults():
    h, l, c = bars(300, 13)
    for config in (None, {}, [3, 3.0]):
        assert run("super_trend", {"highs": h, "lows": l, "closes": c}, config) == super_trend_reference(
            h, l, c, 3, 3.0)
    signals = run("super_trend", {"highs": h, "lows": l, "closes": c}, {"multiplier": 1.0})
    assert nonzero(signals) > 2 and signals == super_trend_reference(h, l, c, 3, 1.0)


def test_super_trend_turn_at_the_first_tested_bar():
    # Search random bars for a turn exactly at bar `period` (measured against bar period-1,
    # which the loop never tests) and for a first direction at bar period-1.
    for seed in range(200):
        h, l, c = bars(12, seed)
        d = hexlorin.super_trend(h, l, c, 3, 0.5)["direction"]
        if d[2] != 0 and d[3] == -d[2]:
            signals = run("super_trend", {"highs": h, "lows": l, "closes": c}, {"multiplier": 0.5})
            assert signals[:4] == [0, 0, 0, int(d[3])]
            return
    pytest.fail("no fixture found")
