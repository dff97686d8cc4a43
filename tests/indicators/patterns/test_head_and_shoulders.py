"""Head and shoulders, against a plain loop written from the rule, plus hand-built cases."""
import numpy as np
import pytest

import hexlorin
import reference
from reference import pivots_ref, zig_zag_ref
from samples import candle_swings as swings

NAN = float("nan")
U32_MAX = 4294967295


# --- head and shoulders -------------------------------------------------------------------

def hs_ref(highs, lows, min_distance=5, tol=0.02, dev=None):
    n = len(highs)
    out = [0.0] * n
    if n < 15:
        return out
    h, l = list(highs), list(lows)
    if dev is not None and dev > 0:
        h, l = zig_zag_ref(h, dev), zig_zag_ref(l, dev)
    for inverse in (False, True):
        x, neck_of = (l, h) if inverse else (h, l)
        p = pivots_ref(x, 2, peak=not inverse)
        for s1, hd, s2 in zip(p, p[1:], p[2:]):
            if hd - s1 < min_distance or s2 - hd < min_distance:
                continue
            if not ((x[hd] < x[s1] and x[hd] < x[s2]) if inverse else (x[hd] > x[s1] and x[hd] > x[s2])):
                continue
            if not abs(x[s1] - x[s2]) <= tol * (x[s1] + x[s2]) / 2:
                continue
            neck = reference.span_level(neck_of[s1:s2 + 1], max if inverse else min)
            if neck is None:
                continue
            for k in range(s2 + 1, n):
                if (neck_of[k] > neck) if inverse else (neck_of[k] < neck):
                    out[k] = 1.0 if inverse else -1.0
                    break
    return out


def worked_top(n=20):
    h = [9.0] * n
    h[2], h[8], h[14], h[17] = 10.0, 12.0, 10.1, 8.0
    return h, [x - 1 for x in h]


def hs(highs, lows, min_distance=None, tol=None, dev=None):
    return hexlorin.head_and_shoulders(highs, highs, lows, lows, min_distance, tol, dev).tolist()


@pytest.mark.parametrize("change, min_distance, marked", [
    ({}, 5, True),
    ({}, 7, False),                 # 6 bars between shoulder and head
    ({}, U32_MAX, False),           # no wrap of the distance test
    ({14: 10.5}, 5, False),         # shoulders 10 and 10.5: 0.5 exceeds 0.02 * 10.25
    ({8: 10.1}, 5, False),          # head equal to a shoulder
])
def test_worked_top(change, min_distance, marked):
    h, _ = worked_top()
    for i, v in change.items():
        h[i] = v
    l = [x - 1 for x in h]
    want = [0.0] * 20
    if marked:
        want[17] = -1.0
    assert hs(h, l, min_distance, 0.02, None) == want


def test_inverse_pattern_mirrors_the_top():
    h, l = worked_top()
    assert hs([20 - x for x in l], [20 - x for x in h], 5, None, None) == [0.0] * 17 + [1.0, 0.0, 0.0]


def test_fifteen_bars_are_needed():
    h = [9.0] * 15
    h[2], h[5], h[8], h[13] = 10.0, 12.0, 10.0, 7.0
    l = [x - 1 for x in h]
    assert hs(h[:14], l[:14], 2) == [0.0] * 14
    assert hs(h, l, 2) == [0.0] * 13 + [-1.0, 0.0]


def test_top_and_inverse_on_one_bar_leave_the_inverse_mark():
    h = [9.0] * 22
    h[2], h[8], h[14] = 10.0, 12.0, 10.1
    l = [6.0] * 22
    l[3], l[9], l[15] = 5.0, 3.0, 5.05
    h[18], l[18] = 13.0, 2.0  # below the top's neckline 3 and above the inverse neckline 12
    want = [0.0] * 22
    want[18] = 1.0
    assert hs(h, l) == want == hs_ref(h, l)


@pytest.mark.parametrize("dev", [None, 0.0, -0.5, NAN])
def test_no_smoothing_without_a_positive_deviation(dev):
    _, h, l, _ = swings(500, 4)
    assert hs(h, l, 3, 0.05, dev) == hs(h, l, 3, 0.05, None) == hs_ref(list(h), list(l), 3, 0.05)


@pytest.mark.parametrize("params", [(None, None, None), (3, 0.05, None), (2, 0.1, 0.002), (1, 0.2, 0.005),
                                    (4, 0.03, 0.01), (0, 0.5, None)])
@pytest.mark.parametrize("seed, nan_every", [(1, 0), (2, 0), (3, 25), (5, 7)])
def test_head_and_shoulders_matches_the_rule(params, seed, nan_every):
    o, h, l, c = swings(800, seed, nan_every)
    md, tol, dev = params
    out = hexlorin.head_and_shoulders(o, h, l, c, md, tol, dev)
    assert out.dtype == np.float64 and out.shape == (800,)
    assert out.tolist() == hs_ref(list(h), list(l), 5 if md is None else md, 0.02 if tol is None else tol, dev)


def test_missing_data_never_confirms_a_top():
    h, l = worked_top()
    # Every low of the pattern span missing: no neckline, so the later finite lows break nothing.
    no_neck = [NAN if 2 <= i <= 14 else v for i, v in enumerate(l)]
    assert hs(h, no_neck, 5, 0.02) == [0.0] * 20
    # A missing low on the breakout bar confirms nothing.
    l[17] = NAN
    assert hs(h, l, 5, 0.02) == [0.0] * 20


def test_smoothing_feeds_the_pivot_search():
    h, l = worked_top()
    # Every step of the worked series moves more than 0.5 %: the smoothing changes nothing.
    assert hs(h, l, 5, 0.02, 0.005) == hs(h, l, 5, 0.02, None)
    # 20 % swallows every move but the head's, leaving too few pivots.
    assert hs(h, l, 5, 0.02, 0.2) == [0.0] * 20
