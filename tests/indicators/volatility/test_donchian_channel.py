"""Donchian channel, against folds over each window."""
import math

import numpy as np
import pytest

import hexlorin
from checks import identical_dicts as identical_dict, raises
from reference import highest, lowest
from samples import hlc_bars as bars

NAN = float("nan")
INF = math.inf
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"
BAND_KEYS = ["lower", "middle", "upper"]


def donchian_ref(c, p=4):
    up, lo = highest(list(c), p), lowest(list(c), p)
    return {"upper": up, "middle": [(u + d) * 0.5 for u, d in zip(up, lo)], "lower": lo}


# ---------------------------------------------------------------- Donchian channel

@pytest.mark.parametrize("fn", ["donchian_channel", "dc"])
def test_donchian_channel_worked_example(fn):
    got = getattr(hexlorin, fn)([1, 3, 2, 5, 4])
    identical_dict(got, {"upper": [1, 3, 3, 5, 5], "middle": [1, 2, 2, 3, 3.5], "lower": [1, 1, 1, 1, 2]})


@pytest.mark.parametrize("period", [None, 1, 2, 9, 64, 65, 300, 4294967295])
def test_donchian_channel_matches_the_fold(period):
    _, _, c = bars(300, 13, decimals=0)  # many ties
    settings = {} if period is None else {"p": period}
    identical_dict(hexlorin.donchian_channel(c, period=period), donchian_ref(c, **settings))


def test_donchian_channel_across_chunks_and_signed_zeros():
    # Long series are taken a few thousand bars at a time; windows reach across the seams.
    _, _, c = bars(5000, 16, decimals=0)
    for period in (3, 2047, 2048, 2049, 4100):
        identical_dict(hexlorin.dc(c, period), donchian_ref(c, period))
    # Of equal extremes the oldest is kept, as the fold keeps it: 0.0 before -0.0 stays 0.0.
    zeros = [0.0, -0.0, 0.0, -0.0, -0.0, 1.0] * 700
    for period in (2, 3, 2049):
        got, expected = hexlorin.dc(zeros, period), donchian_ref(zeros, period)
        for key in BAND_KEYS:
            assert np.signbit(got[key]).tolist() == np.signbit(expected[key]).tolist()


def test_donchian_channel_overflowing_middle_comes_back_as_nan():
    got = hexlorin.dc([1e308, 1.7e308, -1e308], 2)
    identical_dict(got, {"upper": [1e308, 1.7e308, 1.7e308], "middle": [NAN, NAN, (1.7e308 + -1e308) * 0.5],
                         "lower": [1e308, 1e308, -1e308]})


@pytest.mark.parametrize("closings, period, text", [
    ([], 0, "closings must not be empty"),
    ([1.0, NAN], None, NON_FINITE),
    ([INF, 1.0], 3, NON_FINITE),
    ([1.0] * 5000 + [-INF], 3, NON_FINITE),  # in a later chunk
    ([1.0, NAN], 0, PERIOD_ZERO),
])
def test_donchian_channel_failures(closings, period, text):
    raises(ValueError, text, hexlorin.dc, closings, period)
