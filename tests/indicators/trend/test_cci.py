"""CCI, against the mean deviation of the typical prices summed afresh per window."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import close_enough as same, raises
from samples import ohlc_bars as bars

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"
seq_sum = reference.add_in_order


# ---------------------------------------------------------------- CCI

def cci_ref(h, l, c, p):
    tp = [((a + b) + d) / 3 for a, b, d in zip(h, l, c)]
    out = []
    for i in range(len(tp)):
        if i < p - 1:
            out.append(NAN)
            continue
        window = tp[i - p + 1:i + 1]
        mean = seq_sum(window) / p
        if math.isnan(mean):
            out.append(NAN)
        elif all(x == window[0] for x in window) and math.isfinite(window[0]):
            out.append(0.0)
        else:
            md = seq_sum(abs(x - mean) for x in window) / p
            out.append(0.0 if md == 0 else (tp[i] - mean) / (md * 0.015))
    return out


@pytest.mark.parametrize("p", [1, 2, 5, 20, 100])
def test_cci_matches_mean_deviation_formula(p):
    _, h, l, c = bars(90, 3, decimals=0)
    c[50] = NAN
    got = hexlorin.cci(h, l, c, {"period": p})
    same(got, cci_ref(list(h), list(l), list(c), p))
    assert np.isnan(got[:p - 1]).all()


def test_cci_window_of_equal_typical_prices_is_exactly_zero():
    # A running mean of 0.1, 0.1, 0.1 leaves a residue and would give about -66.67.
    h = [0.1, 0.1, 0.1, 0.1, 0.2]
    got = hexlorin.cci(h, h, h, {"period": 3})
    assert list(got[2:4]) == [0.0, 0.0]
    assert np.isnan(got[:2]).all() and got[4] > 0
    _, h, l, c = bars(30, 4)
    assert (hexlorin.cci(h, l, c, {"period": 1}) == 0).all()


def test_cci_window_recovers_after_nan_and_long_period_gives_nan():
    x = [1.0, 2.0, NAN, 4.0, 5.0, 7.0, 6.0]
    got = hexlorin.cci(x, x, x, [2])
    assert list(np.isnan(got)) == [True, False, True, True, False, False, False]
    assert np.isnan(hexlorin.cci(x, x, x, {"period": 8})).all()


@pytest.mark.parametrize("inf", [INF, -INF])
def test_cci_window_of_infinite_typical_prices_is_nan(inf):
    # The mean is infinite and the mean deviation |inf - inf| is NaN, so the index is NaN;
    # only a window of equal finite prices has a mean deviation of 0.
    x = [1.0, inf, 3.0]
    got = hexlorin.cci(x, x, x, {"period": 1})
    assert got[0] == 0 and np.isnan(got[1]) and got[2] == 0
    x = [inf, inf, 1.0, 2.0]
    got = hexlorin.cci(x, x, x, {"period": 2})
    assert np.isnan(got[:3]).all()
    assert got[3] == (2.0 - 1.5) / (0.5 * 0.015)
    # Equal finite prices whose window sum overflows still give 0.
    big = [5e307] * 5
    assert list(hexlorin.cci(big, big, big, {"period": 4})[3:]) == [0.0, 0.0]


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, PERIOD_ZERO),
    ({"window": 3}, "invalid config: unknown field `window`, expected `period`"),
    ([3, 4], "invalid config: invalid length 2, expected fewer elements in array"),
])
def test_cci_failures(config, text):
    raises(ValueError, text, hexlorin.cci, [1.0] * 5, [1.0] * 5, [1.0] * 5, config)
