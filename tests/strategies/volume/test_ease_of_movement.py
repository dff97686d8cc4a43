"""The ease-of-movement strategy against a plain loop written from its rule.

Registry rows, defaults records and configuration messages of all twelve are in test_volume.py."""
import pytest

import hexlorin
from volume_strategies import bars, error_text, run, zero_cross_signals


def eom_of(d, p):
    return list(hexlorin.ease_of_movement(d["highs"], d["lows"], d["volumes"], p))


@pytest.mark.parametrize("seed, period", [(1, 14), (2, 5), (3, 30)])
def test_ease_of_movement_follows_its_rule(seed, period):
    d = bars(300, seed)
    d["volumes"][200:212] = 0.0
    d["highs"][220:232] = d["lows"][220:232]
    out = run("ease_of_movement", d, {"period": period}).tolist()
    assert out == zero_cross_signals(eom_of(d, period), 300, period)
    assert {1, -1} <= set(out)


def test_ease_of_movement_reads_the_zero_of_a_window_without_volume():
    # Bars 0..5 trade nothing: the indicator's 0.0 there is read as such, so the first traded
    # bar, which rises, crosses above zero.
    d = {"highs": [11.0, 11, 11, 11, 11, 11, 13], "lows": [9.0, 9, 9, 9, 9, 9, 11], "closes": [10.0] * 7,
         "volumes": [0.0] * 6 + [1e8]}
    eom = eom_of(d, 5)
    assert eom[5] == 0.0 and eom[6] > 0.0
    assert run("ease_of_movement", d, {"period": 5}).tolist() == [0] * 6 + [1]


def test_ease_of_movement_measures_its_bars_by_the_closes():
    d = bars(50, 2)
    short_closes = d | {"closes": d["closes"][:30]}
    # Supplied highs and lows must match the closes; the signals are one per close.
    assert error_text("ease_of_movement", short_closes) == "Validation error: All input arrays must have equal length"
    assert error_text("ease_of_movement", {"closes": d["closes"][:30], "lows": d["lows"]}) == \
        "Validation error: All input arrays must have equal length"
    assert error_text("ease_of_movement", {"closes": d["closes"][:30], "highs": d["highs"]}) == \
        "Validation error: All input arrays must have equal length"
    assert len(run("ease_of_movement", d)) == 50
    # Closes only: flat bars have no box ratio, the indicator is 0 and nothing signals.
    assert run("ease_of_movement", {"closes": d["closes"]}).tolist() == [0] * 50
