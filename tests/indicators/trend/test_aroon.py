"""Aroon, against counts of the bars over which the window's extremes stay unchanged."""
import numpy as np
import pytest

import hexlorin
import reference
from checks import close_enough as same, raises
from reference import runs_unchanged
from samples import ohlc_bars as bars

NAN = float("nan")
PERIOD_ZERO = "Period must be greater than 0, got 0"
wilder, window_extreme = reference.wilder, reference.window_extreme


# ---------------------------------------------------------------- Aroon

def aroon_ref(h, l, p):
    ups = runs_unchanged(window_extreme(h, p, lambda a, b: a > b))
    downs = runs_unchanged(window_extreme(l, p, lambda a, b: a < b))
    return {"down": [(p - k) / p * 100 for k in downs], "up": [(p - k) / p * 100 for k in ups]}


@pytest.mark.parametrize("p", [1, 2, 3, 7, 25, 200])
def test_aroon_matches_counts_of_unchanged_extremes(p):
    _, h, l, _ = bars(150, 2, decimals=0)  # whole numbers: many repeated extremes
    h[[10, 11, 40]] = NAN
    l[[12, 90]] = NAN
    got = hexlorin.aroon(h, l, {"period": p})
    assert list(got) == ["down", "up"]
    expected = aroon_ref(list(h), list(l), p)
    for key in got:
        same(got[key], expected[key])


def test_aroon_old_extreme_leaving_the_window_restarts_the_count():
    got = hexlorin.aroon([5, 4, 3, 2, 1], [1, 1, 1, 1, 1], [3])
    same(got["up"], [100, 200 / 3, 100 / 3, 100, 100])
    same(got["down"], [100, 200 / 3, 100 / 3, 0, -100 / 3])


def test_aroon_period_zero_is_refused():
    raises(ValueError, PERIOD_ZERO, hexlorin.aroon, [1.0, 2.0], [0.5, 1.0], {"period": 0})


def test_aroon_default_period_is_25():
    h = np.full(60, 3.0)
    same(hexlorin.aroon(h, h)["up"], [(25 - i) / 25 * 100 for i in range(60)])
