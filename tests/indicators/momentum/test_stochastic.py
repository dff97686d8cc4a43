"""Stochastic oscillator, against window extremes found by scanning each window and a simple
average of %K as a running sum."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from samples import ohlc_bars as bars

NAN = float("nan")
INF = float("inf")
U32_MAX = 4294967295


def not_nan(values):
    return [x for x in values if not math.isnan(x)]


# ---------------------------------------------------------------- reference loops

def stochastic_ref(h, l, c, k, d):
    n = len(h)
    pct_k = [NAN] * n
    for i in range(k - 1, n):
        highs, lows = not_nan(h[i - k + 1:i + 1]), not_nan(l[i - k + 1:i + 1])
        hh = max(highs) if highs else -INF
        ll = min(lows) if lows else INF
        if hh - ll > 1e-10:
            pct_k[i] = (c[i] - ll) / (hh - ll) * 100
    pct_d = [NAN] * n
    if n >= k:
        pct_d[k - 1:] = reference.sma(pct_k[k - 1:], d)
    return {"d": pct_d, "k": pct_k}


# ---------------------------------------------------------------- worked values

HLC = ([10, 11, 12, 13, 12], [8, 9, 10, 11, 10], [9, 10, 11, 12, 11])


def test_stochastic_worked_values():
    got = hexlorin.stochastic_oscillator(*HLC, {"k_period": 3, "d_period": 2})
    assert list(got) == ["d", "k"]
    identical(got["k"], [NAN, NAN, 75.0, 75.0, 33.33333333333333])
    identical(got["d"], [NAN, NAN, NAN, 75.0, 54.16666666666666])


# ---------------------------------------------------------------- stochastic oscillator

@pytest.mark.parametrize("config, k, d", [
    (None, 14, 3), ({}, 14, 3), ({"kPeriod": 5}, 5, 3), ({"d_period": 1}, 14, 1), ([1, 1], 1, 1),
    ([0, 0], 14, 3), ([None, 7], 14, 7), ({"kPeriod": 60, "dPeriod": 30}, 60, 30), ({"kPeriod": 200}, 200, 3),
])
def test_stochastic_matches_window_scans(config, k, d):
    _, h, l, c = bars(150, 4, decimals=0)  # whole numbers: ties and empty ranges
    h[[20, 21, 22, 23, 24, 25, 26]] = NAN  # a window of NaN highs for k up to 7
    l[[50, 90]] = NAN
    c[70] = NAN
    l[100:110] = h[100:110] = c[100:110] = 42.0  # a flat stretch
    got = hexlorin.stochastic_oscillator(h, l, c, config)
    expected = stochastic_ref(list(h), list(l), list(c), k, d)
    for key in ("k", "d"):
        assert got[key].shape == (150,)
        identical(got[key], expected[key])


def test_stochastic_empty_ranges_nan_and_infinite_extremes():
    flat = [5.0] * 6
    got = hexlorin.stochastic_oscillator(flat, flat, flat, {"kPeriod": 2, "dPeriod": 2})
    assert np.isnan(got["k"]).all() and np.isnan(got["d"]).all()
    # A range of 1e-10 is empty, one above it is not.
    got = hexlorin.stochastic_oscillator([1e-10, 2e-10], [0.0, 0.0], [0.0, 0.0], [1, 1])
    identical(got["k"], [NAN, 0.0])
    # An infinite high is a number: the range is infinite and the close sits at its bottom.
    got = hexlorin.stochastic_oscillator([1.0, INF, 3.0, 4.0], [0.0, 1.0, 2.0, 3.0], [0.5, 1.5, 2.5, 3.5], [2, 1])
    identical(got["k"], [NAN, 0.0, 0.0, 75.0])
    # Highs all NaN in a window: the highest high is negative infinity, no range.
    got = hexlorin.stochastic_oscillator([NAN, NAN, 3.0], [0.0, 1.0, 2.0], [0.5, 1.5, 2.5], [2, 1])
    identical(got["k"], [NAN, NAN, 75.0])


@pytest.mark.parametrize("n, config", [(13, None), (5, {"kPeriod": U32_MAX}), (5, {"kPeriod": 3, "dPeriod": 4}),
                                       (5, {"kPeriod": 1, "dPeriod": U32_MAX})])
def test_stochastic_short_input(n, config):
    _, h, l, c = bars(n, 9)
    got = hexlorin.stochastic_oscillator(h, l, c, config)
    assert got["d"].shape == (n,) and np.isnan(got["d"]).all()
    if n < (config or {}).get("kPeriod", 14):
        assert np.isnan(got["k"]).all()


@pytest.mark.parametrize("config, text", [
    ({"kPeriod": 0}, "k_period must be greater than zero"),
    ({"k_period": 0, "d_period": 0}, "k_period must be greater than zero"),
    ({"dPeriod": 0}, "d_period must be greater than zero"),
    ({"kPeriod": 3, "d_period": 0}, "d_period must be greater than zero"),
    ({"period": 3}, "invalid config: unknown field `period`, expected `kPeriod` or `dPeriod`"),
    ([3], "invalid config: invalid length 1, expected struct StochConfig with 2 elements"),
    ([3, 3, 3], "invalid config: invalid length 3, expected fewer elements in array"),
    ({"kPeriod": 3.0}, "invalid config: invalid type: floating point `3.0`, expected u32"),
    ({"dPeriod": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
    ("14", 'invalid config: invalid type: string "14", expected struct StochConfig'),
])
def test_stochastic_failures(config, text):
    _, h, l, c = bars(20, 1)
    raises(ValueError, text, hexlorin.stochastic_oscillator, h, l, c, config)
