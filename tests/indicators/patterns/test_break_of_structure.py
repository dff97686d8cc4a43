"""Break of structure, against a plain loop that, for every bar, derives the confirmed swings
again and fits the trend line again from the least-squares sums."""
import numpy as np
import pytest

import hexlorin
import reference
from reference import pivots_ref
from samples import zigzag_bars

U32_MAX = 4294967295


# ---------------------------------------------------------------- break of structure reference

def line_ref(xs, values, at):
    """Least-squares line through (x, values[x]), evaluated at `at`."""
    slope, intercept = reference.least_squares([float(x) for x in xs], [values[x] for x in xs])
    return slope * at + intercept


def bos_ref(h, l, c, k=2, mode=None, points=3):
    n = len(h)
    out = [0.0] * n
    mode = "horizontal" if mode is None else mode.lower()
    if points < 2 or n < 2 * k + 5:
        return out
    P, T = pivots_ref(h, k, True), pivots_ref(l, k, False)
    for i in range(k + 1, n):
        cp = [p for p in P if p + k < i]
        ct = [t for t in T if t + k < i]
        up_h = bool(cp) and c[i - 1] <= h[cp[-1]] < c[i]
        down_h = bool(ct) and c[i] < l[ct[-1]] <= c[i - 1]
        up_t = down_t = False
        if mode in ("trendline", "either"):
            if len(cp) >= points:
                y = line_ref(cp[-points:], h, i)
                up_t = c[i - 1] <= y < c[i]
            if len(ct) >= points:
                y = line_ref(ct[-points:], l, i)
                down_t = c[i] < y <= c[i - 1]
        up, down = {"trendline": (up_t, down_t), "either": (up_h or up_t, down_h or down_t)}.get(mode, (up_h, down_h))
        if up == down:
            continue
        pairs = len(cp) >= 2 and len(ct) >= 2
        if up:
            out[i] = 2.0 if pairs and h[cp[-2]] > h[cp[-1]] and l[ct[-2]] > l[ct[-1]] else 1.0
        else:
            out[i] = -2.0 if pairs and h[cp[-1]] > h[cp[-2]] and l[ct[-1]] > l[ct[-2]] else -1.0
    return out


# Lookaround 1: peaks at bars 2 and 4 (falling), troughs at 1, 3 and 5 (falling).
FALLING = [10, 8, 9, 7, 8, 6, 7, 9]
RISING = [-x for x in FALLING]


@pytest.mark.parametrize("highs, lows, closes, expected", [
    # Breaks below the first and second swing low with a single confirmed peak: plain breaks;
    # the break above the swing high after falling highs and lows is a change of character.
    (FALLING, FALLING, FALLING, [0, 0, 0, -1, 0, -1, 0, 2]),
    (RISING, RISING, RISING, [0, 0, 0, 1, 0, 1, 0, -2]),
    # One swing high (3, at bar 1) and no swing low: a plain break; staying above is no new
    # break; back to exactly the level and up again is a new one.
    ([1, 3, 2, 2, 2, 2, 2], [0] * 7, [1, 3, 2, 2.5, 4, 5, 6], [0, 0, 0, 0, 1, 0, 0]),
    ([1, 3] + [2] * 8, [0] * 10, [1, 3, 2, 2.5, 4, 3, 4, 5, 3, 5], [0, 0, 0, 0, 1, 0, 1, 0, 0, 1]),
])
def test_bos_worked_breaks(highs, lows, closes, expected):
    got = hexlorin.break_of_structure(highs, lows, closes, 1).tolist()
    assert got == [float(x) for x in expected]


def test_bos_trend_line_is_extrapolated():
    # Peaks at bars 1 (10) and 3 (9): the line is 10.5 - 0.5 x, worth 7.0 at bar 7; the close
    # moves from exactly 7 to 8 there. The horizontal swing high (9) is never crossed.
    h = [5, 10, 6, 9, 5, 5, 5, 5]
    l = [0.0] * 8
    c = [0, 0, 0, 0, 0, 0, 7, 8]
    fn = hexlorin.break_of_structure
    assert fn(h, l, c, 1, "trendline", 2).tolist() == [0.0] * 7 + [1.0]
    assert fn(h, l, c, 1, "either", 2).tolist() == [0.0] * 7 + [1.0]
    assert fn(h, l, c, 1, None, 2).tolist() == [0.0] * 8
    assert fn(h, l, c, 1, "trendline", 3).tolist() == [0.0] * 8   # only two swings


@pytest.mark.parametrize("mode, same_as", [
    ("Trendline", "trendline"), ("EITHER", "either"), ("eItHeR", "either"),
    ("horizontal", None), ("", None), ("lines", None), ("trend line", None),
    ("TRENDL\u0130NE", None),   # dotted capital I lower-cases to "i" plus a combining dot
    ("\ud800", None),           # a lone surrogate is just another unknown word
])
def test_bos_mode_words(mode, same_as):
    h, l, c = zigzag_bars(300, 5)
    fn = hexlorin.break_of_structure
    assert fn(h, l, c, 2, mode, 2).tolist() == fn(h, l, c, 2, same_as, 2).tolist()


@pytest.mark.parametrize("mode", [None, "trendline", "either", "Either", "other"])
@pytest.mark.parametrize("k, points", [(1, 2), (2, 3), (3, 5), (0, 2), (2, 1)])
@pytest.mark.parametrize("seed, nan_every", [(1, 0), (2, 0), (3, 30)])
def test_bos_matches_the_rule(mode, k, points, seed, nan_every):
    h, l, c = zigzag_bars(400, seed, nan_every)
    got = hexlorin.break_of_structure(h, l, c, k, mode, points)
    assert got.dtype == np.float64
    assert got.tolist() == bos_ref(h, l, c, k, mode, points)


def test_bos_reference_sees_every_mark_kind():
    h, l, c = zigzag_bars(400, 1)
    assert set(bos_ref(h, l, c, 1, "either", 2)) == {-2.0, -1.0, 0.0, 1.0, 2.0}


@pytest.mark.parametrize("n, k, examined", [(8, 2, False), (9, 2, True), (6, 1, False), (7, 1, True)])
def test_bos_minimum_length(n, k, examined):
    # A swing high confirmed in time for the last bar's close to cross it.
    h = [1.0] * n
    h[k] = 5.0
    c = [0.0] * (n - 1) + [6.0]
    got = hexlorin.break_of_structure(h, [0.0] * n, c, k).tolist()
    assert got == [0.0] * (n - 1) + [1.0 if examined else 0.0]


def test_bos_defaults_and_large_counts():
    h, l, c = zigzag_bars(300, 7)
    fn = hexlorin.break_of_structure
    assert fn(h, l, c).tolist() == fn(h, l, c, 2, "horizontal", 3).tolist() == bos_ref(h, l, c)
    # 2 * lookaround + 5 must not wrap to a small bar count.
    assert fn(h, l, c, U32_MAX).tolist() == [0.0] * 300
    # More trend-line points than swings: that side's line is off, the horizontal test stays.
    assert fn(h, l, c, 2, "either", U32_MAX).tolist() == fn(h, l, c, 2).tolist()
    assert fn(h, l, c, 2, "trendline", U32_MAX).tolist() == [0.0] * 300
