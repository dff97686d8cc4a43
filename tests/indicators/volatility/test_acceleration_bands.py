"""Acceleration bands, against the band formulas and their running-sum averages."""
import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, identical_dicts as identical_dict
from samples import hlc_bars as bars

NAN = float("nan")


def acceleration_ref(h, l, c, p=20, m=4.0):
    up, lo = [], []
    for hi, low in zip(h, l):
        s = hi + low
        f = (hi - low) / s if abs(s) > 1e-10 else 0.0
        up.append((1 + f * m) * hi)
        lo.append((1 - f * m) * low)
    return {"upper": reference.sma(up, p), "middle": reference.sma(list(c), p), "lower": reference.sma(lo, p)}


# ---------------------------------------------------------------- acceleration bands

@pytest.mark.parametrize("fn", ["acceleration_bands", "ab"])
@pytest.mark.parametrize("kwargs, settings", [
    ({}, {}),
    ({"period": 5, "multiplier": 2.5}, {"p": 5, "m": 2.5}),
    ({"period": 1}, {"p": 1}),
    ({"multiplier": 0}, {"m": 0.0}),  # the averages of the highs and of the lows
    ({"multiplier": -3}, {"m": -3.0}),
    ({"period": 121}, {"p": 121}),
])
def test_acceleration_bands_match_the_definitions(fn, kwargs, settings):
    h, l, c = bars(120, 7)
    identical_dict(getattr(hexlorin, fn)(h, l, c, **kwargs), acceleration_ref(h, l, c, **settings))


def test_acceleration_bands_edges():
    # high + low of 0 widens nothing: the bands are the high and the low.
    h, l, c = [0.0, 1.0, 2.0, 3.0], [0.0, -1.0, -2.0, 1.0], [0.0, 0.0, 0.0, 2.0]
    got = hexlorin.ab(h, l, c, period=1)
    identical(got["upper"], [0.0, 1.0, 2.0, 3.0 * (1 + 0.5 * 4)])
    identical(got["lower"], [0.0, -1.0, -2.0, 1.0 * (1 - 0.5 * 4)])
    near = [5e-11, 1.0000000001e-10, -2e-10, NAN]  # sums within 1e-10 of 0 (and NaN) count as 0
    identical_dict(hexlorin.ab(near, [0.0] * 4, [1.0] * 4, 2), acceleration_ref(near, [0.0] * 4, [1.0] * 4, 2))
    h, l, c = bars(30, 3)
    nan_mult = hexlorin.ab(h, l, c, 3, NAN)
    assert np.isnan(nan_mult["upper"]).all() and np.isnan(nan_mult["lower"]).all()
    identical(nan_mult["middle"], reference.sma(list(c), 3))
    # A NaN leaves the running averages' windows again.
    l = list(l)
    l[10] = NAN
    identical_dict(hexlorin.ab(h, l, c, 3), acceleration_ref(h, l, c, 3))
