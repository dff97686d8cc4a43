"""Market-breadth indicators: the advance-decline line and the McClellan oscillator, against
plain loops written from their definitions."""
import math

import numpy as np
import pytest

import hexlorin
import reference

NAN = float("nan")
INF = float("inf")


def ad_line(adv, dec):
    out, line = [], 0.0
    for a, d in zip(adv, dec):
        if a > d:
            line += 1.0
        elif d > a:
            line -= 1.0
        out.append(line)
    return out


@pytest.mark.parametrize("adv, dec, expected", [
    ([3, 1, 2, 2], [1, 3, 2, NAN], [1.0, 0.0, 0.0, 0.0]),
    ([5, 9, 100], [1, 2, 3], [1.0, 2.0, 3.0]),       # counts bars, whatever the sizes
    ([1, 2, 3], [5, 9, 100], [-1.0, -2.0, -3.0]),
    ([NAN, 4, 2], [1, NAN, 1], [0.0, 0.0, 1.0]),      # a NaN bar does not poison later bars
    ([2], [2], [0.0]),
])
def test_advance_decline_line_counts_the_winning_side(adv, dec, expected):
    out = hexlorin.advance_decline_line(adv, dec)
    assert out.dtype == np.float64
    assert out.tolist() == expected


def test_advance_decline_line_rises_with_net_advances_on_random_breadth():
    rng = np.random.default_rng(3)
    adv = rng.integers(0, 6, 500).astype(float)
    dec = rng.integers(0, 6, 500).astype(float)
    assert hexlorin.advance_decline_line(adv, dec).tolist() == ad_line(adv, dec)


@pytest.mark.parametrize("n", [39, 40, 200])
def test_mcclellan_is_the_fast_minus_the_slow_ema_of_net_advances(n):
    rng = np.random.default_rng(n)
    adv = rng.integers(0, 3000, n).astype(float)
    dec = rng.integers(0, 3000, n).astype(float)
    net = list(adv - dec)
    fast, slow = reference.ema(net, 19), reference.ema(net, 39)
    out = hexlorin.mcclellan_oscillator(adv, dec)
    assert np.isnan(out[:38]).all()
    assert out[38:].tolist() == [f - s for f, s in zip(fast[38:], slow[38:])]
    if n == 39:
        assert slow[38] == reference.add_in_order(net) / 39


def test_mcclellan_of_balanced_breadth_is_zero():
    out = hexlorin.mcclellan_oscillator(np.full(50, 7.0), np.full(50, 7.0))
    assert out[38:].tolist() == [0.0] * 12


@pytest.mark.parametrize("fn, adv, dec, message", [
    (hexlorin.mcclellan_oscillator, [1.0] * 38, [1.0] * 38,
     "Advances and declines arrays must have at least 39 data points"),
    # The length test comes before the finiteness test.
    (hexlorin.mcclellan_oscillator, [NAN] * 38, [1.0] * 38,
     "Advances and declines arrays must have at least 39 data points"),
    (hexlorin.mcclellan_oscillator, [1.0] * 39, [1.0] * 38 + [INF],
     "Input contains a non-finite value (NaN or Infinity)"),
    (hexlorin.mcclellan_oscillator, [1.0] * 20 + [NAN] + [1.0] * 20, [1.0] * 41,
     "Input contains a non-finite value (NaN or Infinity)"),
    (hexlorin.advance_decline_line, [], [1.0], "advances must not be empty"),
    (hexlorin.mcclellan_oscillator, [], [], "advances must not be empty"),
    (hexlorin.advance_decline_line, [1.0], [], "declines must not be empty"),
    (hexlorin.mcclellan_oscillator, [1.0] * 40, [1.0] * 39, "declines has length 39, expected 40"),
    (hexlorin.advance_decline_line, [1.0, 2.0], [1.0], "declines has length 1, expected 2"),
])
def test_breadth_failures(fn, adv, dec, message):
    with pytest.raises(ValueError) as e:
        fn(adv, dec)
    assert str(e.value) == message


def test_breadth_arguments():
    with pytest.raises(TypeError):
        hexlorin.advance_decline_line([1.0])
    with pytest.raises(TypeError):
        hexlorin.mcclellan_oscillator([1.0] * 39, [1.0] * 39, None)
    assert math.isnan(hexlorin.mcclellan_oscillator(advances=[1.0] * 39, declines=[0.0] * 39)[0])
