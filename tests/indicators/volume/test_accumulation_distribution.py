"""Accumulation/distribution line, against a running total of the money-flow multiplier times
the volume."""
import numpy as np
import pytest

import hexlorin
from checks import identical
from reference import ad_ref
from samples import hlcv_lists as bars

NAN = float("nan")
INF = float("inf")


# ---------------------------------------------------------------- accumulation/distribution line

@pytest.mark.parametrize("fn", ["accumulation_distribution", "ad"])
def test_ad_matches_the_running_total(fn):
    h, l, c, v = bars(300, 6)
    h[7], l[50], v[80] = NAN, NAN, 0.0
    got = getattr(hexlorin, fn)(h, l, c, v)
    assert got.shape == (300,)
    identical(got, ad_ref(h, l, c, v))
    assert not np.isnan(got).any()


@pytest.mark.parametrize("high, low, close, volume, contribution", [
    (12.0, 8.0, 12.0, 50.0, 50.0),   # close at the high: + volume
    (12.0, 8.0, 8.0, 50.0, -50.0),   # at the low: - volume
    (12.0, 8.0, 10.0, 50.0, 0.0),    # in the middle: nothing
    (12.0, 8.0, 14.0, 50.0, 100.0),  # outside the bar: not clamped
    (5.0, 5.0, 9.0, 50.0, 0.0),      # flat bar
    (1.0 + 1e-11, 1.0, 0.0, 50.0, 0.0),  # a range of at most 1e-10 counts as flat
    (NAN, 8.0, 10.5, 50.0, 0.0),     # a NaN high or low gives multiplier 0
    (12.0, NAN, 10.5, 50.0, 0.0),
])
def test_ad_contribution_of_one_bar(high, low, close, volume, contribution):
    identical(hexlorin.ad([2.0, high, 2.0], [1.0, low, 1.0], [2.0, close, 1.5], [3.0, volume, 0.0]),
              [3.0, 3.0 + contribution, 3.0 + contribution])


@pytest.mark.parametrize("bar", [
    [5.0, 5.0, 5.0, NAN],  # NaN volume on a flat bar: 0 * NaN
    [6.0, 5.0, NAN, 1.0],  # NaN close on a bar with a range
    [5.0, 5.0, 5.0, INF],  # infinite volume on a flat bar: 0 * inf
])
def test_ad_nan_from_its_bar_to_the_end(bar):
    h, l, c, v = bars(6, 7)
    for series, value in zip((h, l, c, v), bar):
        series[2] = value
    got = hexlorin.accumulation_distribution(h, l, c, v)
    assert not np.isnan(got[:2]).any() and np.isnan(got[2:]).all()


def test_ad_one_bar_converted_series_and_infinity_kept():
    identical(hexlorin.ad([4.0], [1.0], [3.0], [9.0]), [3.0])
    # None is NaN, integers and other float types are cast.
    identical(hexlorin.ad(np.array([2, 2], dtype=np.int64), np.float32([1, 1]), (2, None), [1, 1]), [1.0, NAN])
    identical(hexlorin.ad([4.0, 4.0], [1.0, 1.0], [4.0, 1.0], [INF, 1.0]), [INF, INF])  # a series keeps infinity
