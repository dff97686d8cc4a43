"""Advance-decline line, against a plain running total of the net advances."""
import numpy as np
import pytest

import hexlorin

NAN = float("nan")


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
