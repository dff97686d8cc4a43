"""The Aroon strategy, compared with a plain loop written here from its rule over the module's own
Aroon lines (tested in their own file).

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_directional.py."""
import pytest

import hexlorin
from directional_strategies import LENGTH, bars, error, hlc, nonzero, run


def aroon_reference(h, l, period, overbought, oversold):
    lines = hexlorin.aroon(h, l, {"period": period})
    up, down = lines["up"], lines["down"]
    out = [0] * len(h)
    for i in range(period, len(h)):
        if up[i - 1] <= overbought and up[i] > overbought:
            out[i] = 1
        elif down[i - 1] >= oversold and down[i] < oversold:
            out[i] = -1
    return out


@pytest.mark.parametrize(
    "period, overbought, oversold",
    [(14, 70.0, 30.0), (10, 70.0, 30.0), (5, 80.0, 20.0), (4, 50.0, 75.0), (10, 20.0, 80.0), (2, 0.0, 100.0)],
)
def test_aroon_signals(period, overbought, oversold):
    # period 10 and 5 reach the levels exactly (multiples of 100 / period); levels with
    # overbought below oversold let a buy and a sell meet on one bar, and the buy wins
    h, l, c = bars(300, 7)
    config = {"period": period, "overbought": overbought, "oversold": oversold}
    expected = aroon_reference(h, l, period, overbought, oversold)
    assert run("aroon", {"highs": h, "lows": l, "closes": c}, config) == expected
    assert nonzero(expected) > 2


def test_aroon_buy_wins_a_bar_where_both_cross():
    # a new high (up jumps to 100) on a bar where the lowest low ages (down steps down by 25)
    h, l, c = bars(300, 8)
    lines = hexlorin.aroon(h, l, {"period": 4})
    up, down = lines["up"], lines["down"]
    both = [i for i in range(4, 300) if up[i - 1] <= 90 < up[i] and down[i - 1] >= 60 > down[i]]
    signals = run("aroon", {"highs": h, "lows": l, "closes": c}, {"period": 4, "overbought": 90.0, "oversold": 60.0})
    assert both and all(signals[i] == 1 for i in both)
    assert signals == aroon_reference(h, l, 4, 90.0, 60.0)


def test_aroon_counts_the_highs_not_the_closes():
    h, l, c = bars(120, 9)
    signals = run("aroon", {"highs": h, "lows": l, "closes": c[:100]}, {"period": 5})
    assert len(signals) == 120 and signals == aroon_reference(h, l, 5, 70.0, 30.0)
    # an absent series is replaced by the closes: lows absent, down line from the closes
    assert run("aroon", {"highs": h, "closes": c}) == aroon_reference(h, c, 14, 70.0, 30.0)
    assert run("aroon", {"closes": c}, {}) == aroon_reference(c, c, 14, 70.0, 30.0)


def test_aroon_unequal_highs_and_lows():
    d = hlc(120, 27)
    assert error("aroon", {**d, "lows": d["lows"][:-1]}) == LENGTH.format(1, 119, 120)
    # short highs fail the minimum-length test first
    assert error("aroon", {**d, "highs": d["highs"][:10]}) == "Insufficient data: Insufficient data for Aroon strategy"
