"""Awesome oscillator: the difference of two simple averages of the median price, against the
averages of tests/reference.py."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from samples import hlcv_lists as bars

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"


def ao_ref(h, l, f=5, s=34):
    median = [(a + b) * 0.5 for a, b in zip(h, l)]
    return [a - b for a, b in zip(reference.sma(median, f), reference.sma(median, s))]


# ---------------------------------------------------------------- awesome oscillator

@pytest.mark.parametrize("config, f, s", [
    (None, 5, 34),
    ({}, 5, 34),
    ({"fast_period": 2, "slow_period": 3}, 2, 3),
    ([7, 3], 7, 3),  # the fast period may be the longer one
    ([None, 1], 5, 1),
    ({"fastPeriod": 1, "slowPeriod": None}, 1, 34),
    ({"slowPeriod": 200}, 5, 200),  # longer than the series: NaN throughout
])
def test_awesome_matches_simple_averages_of_the_median(config, f, s):
    h, l, _, _ = bars(120, 1)
    h[40] = NAN  # only the windows holding it are NaN
    l[90] = INF
    expected = ao_ref(h, l, f, s)
    got = hexlorin.awesome_oscillator(h, l, config)
    assert got.shape == (120,)
    identical(got, expected)
    if s < 120:
        assert not math.isnan(got[40 + max(f, s)])


def test_awesome_worked_example_and_default_warm_up():
    identical(hexlorin.awesome_oscillator([2, 4, 6, 8, 10], [0, 2, 4, 6, 8], {"fastPeriod": 2, "slowPeriod": 3}),
              [NAN, NAN, 1.0, 1.0, 1.0])
    h, l, _, _ = bars(34, 2)
    assert np.isnan(hexlorin.awesome_oscillator(h[:33], l[:33])).all()
    got = hexlorin.awesome_oscillator(h, l)
    assert np.isnan(got[:33]).all() and not math.isnan(got[33])
    identical(hexlorin.awesome_oscillator([3.0], [1.0], [1, 1]), [0.0])


@pytest.mark.parametrize("lows, config, text", [
    ([1.0] * 5, {"slowPeriod": 0}, PERIOD_ZERO),
    ([1.0] * 5, {"fast_period": 0}, PERIOD_ZERO),
    ([1.0] * 5, [0, 34], PERIOD_ZERO),
    ([1.0] * 4, {"slowPeriod": 0}, "lows has length 4, expected 5"),
    ([], None, "lows must not be empty"),
    ([1.0] * 5, {"fast": 1}, "invalid config: unknown field `fast`, expected `fastPeriod` or `slowPeriod`"),
    ([1.0] * 5, {"fastPeriod": 0, "bogus": 1},  # no zero check before reading
     "invalid config: unknown field `bogus`, expected `fastPeriod` or `slowPeriod`"),
    ([1.0] * 5, [5], "invalid config: invalid length 1, expected struct AwesomeOscillatorConfig with 2 elements"),
    ([1.0] * 5, [5, 34, 1], "invalid config: invalid length 3, expected fewer elements in array"),
    ([1.0] * 5, {"fastPeriod": 5.0}, "invalid config: invalid type: floating point `5.0`, expected u32"),
    ([1.0] * 5, {"slowPeriod": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
])
def test_awesome_failures(lows, config, text):
    raises(ValueError, text, hexlorin.awesome_oscillator, [2.0] * 5, lows, config)
    raises(ValueError, "highs must not be empty", hexlorin.awesome_oscillator, [], lows, config)
