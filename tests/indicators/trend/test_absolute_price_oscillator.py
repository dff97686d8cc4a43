"""Absolute price oscillator, against the difference of two exponential averages."""
import numpy as np
import pytest

import hexlorin
from checks import assert_exact
from reference import apo_ref

NAN = float("nan")


@pytest.mark.parametrize("fast,slow", [(14, 30), (3, 10), (10, 3), (1, 5), (7, 7), (30, 200)])
def test_apo_matches_definition(prices, fast, slow):
    got = hexlorin.absolute_price_oscillator(prices, fast, slow)
    assert_exact(got, apo_ref(prices.tolist(), fast, slow))
    assert_exact(hexlorin.absolute_price_oscillator(closes=prices, slow_period=slow, fast_period=fast), got)


def test_apo_equal_periods_and_short_input():
    v = np.arange(1.0, 41.0) ** 1.5
    got = hexlorin.absolute_price_oscillator(v, 6, 6)
    assert np.isnan(got[:5]).all() and (got[5:] == 0.0).all()
    assert np.isnan(hexlorin.absolute_price_oscillator(v[:29])).all()


@pytest.mark.parametrize("where", [0, 3])
def test_apo_nan_in_the_first_windows_spoils_both_averages(prices, where):
    v = prices[:80].copy()
    v[where] = NAN
    got = hexlorin.absolute_price_oscillator(v, 3, 8)
    assert_exact(got, apo_ref(v.tolist(), 3, 8))
    assert np.isnan(got).all()


def test_apo_carries_non_finite_values():
    v = np.arange(1.0, 21.0)
    v[12] = NAN
    got = hexlorin.absolute_price_oscillator(v, 2, 4)
    assert not np.isnan(got[3:12]).any() and np.isnan(got[12:]).all()
