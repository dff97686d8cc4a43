"""Pattern levels taken from a span of bars: the highest or lowest value with NaN passed over. A
span without a finite value has no level, whether it holds NaN or infinities: an infinite neckline,
box edge, rim or handle would be broken by any finite close. Each row gives the span's values
and what the detector's rule then marks: the finite form confirms on the bar the rule names,
the NaN and infinite forms confirm nothing. (The triple tops and bottoms, which no Python road
reaches with an infinity, are tested in tests/cpp/test_patterns_tops_bottoms.cpp.)"""
import numpy as np
import pytest

import hexlorin
from samples import amd_bars, cup

NAN, INF = float("nan"), float("inf")


def double_top(low1):
    # Lookaround 0: every bar is a peak. The pair of bars 1 and 2 takes its neckline from bar 1.
    return hexlorin.double_top([14.5] * 5, [15.0] * 5, [14.0, low1, 14.0, 14.0, 14.0], [14.5] * 5, 0.03, 1, 0)


def double_bottom(high1):
    return hexlorin.double_bottom([5.5] * 5, [6.0, high1, 6.0, 6.0, 6.0], [5.0] * 5, [5.5] * 5, 0.03, 1, 0)


def head_and_shoulders(neck_lows):
    # Peaks at bars 2, 8 and 14 (shoulders 10 and 10.1, head 12); the neckline is the lowest low
    # of bars 2-14, one below the highs unless replaced; bar 17 falls to a low of 7.
    h = [9.0] * 20
    h[2], h[8], h[14], h[17] = 10.0, 12.0, 10.1, 8.0
    lo = [v - 1.0 for v in h]
    if neck_lows is not None:
        lo[2:15] = [neck_lows] * 13
    return hexlorin.head_and_shoulders(h, h, lo, h, 5, 0.02, None)


def flag(box_edge, after, upward):
    # A ten-bar pole into a one-bar box at bar 10 whose low (high, for an upward pole) is
    # box_edge; the closes after it are `after`. Breakout threshold 0.
    c = [(100.0 + k) if upward else (110.0 - k) for k in range(11)] + [after] * 5
    hi, lw = [v + 0.5 for v in c], [v - 0.5 for v in c]
    (hi if upward else lw)[10] = box_edge
    return hexlorin.flags_pennants(c, hi, lw, c, 10, 0, 0.0)


def cup_with(series, first, last, value):
    # The worked cup of the cup tests: left rim bars 0-9, right rim 11-19, handle 20-25.
    h, l, c = cup()
    (h if series == "highs" else l)[first:last] = [value] * (last - first)
    return hexlorin.cup_and_handle(c, h, l, c, None, None, None)


def power_of_three(manipulation_lows):
    # Accumulation on bars 0-19, manipulation on bars 20-24, bar 25 closes above the range.
    h, l, c = amd_bars()
    if manipulation_lows is not None:
        l[20:25] = [manipulation_lows] * 5
    return hexlorin.power_of_three(h, l, c)


def marks(n, **at):
    out = [0.0] * n
    for bar, value in at.items():
        out[int(bar[1:])] = value
    return out


@pytest.mark.parametrize("make, expected", [
    (lambda: double_top(14.6), marks(5, b3=-1.0)),
    (lambda: double_top(INF), marks(5)),
    (lambda: double_top(NAN), marks(5)),
    (lambda: double_top(-INF), marks(5)),           # a level below every close: nothing breaks it
    (lambda: double_bottom(5.4), marks(5, b3=1.0)),
    (lambda: double_bottom(-INF), marks(5)),
    (lambda: double_bottom(NAN), marks(5)),
    (lambda: double_bottom(INF), marks(5)),
    (lambda: head_and_shoulders(None), marks(20, b17=-1.0)),
    (lambda: head_and_shoulders(INF), marks(20)),
    (lambda: head_and_shoulders(NAN), marks(20)),
    (lambda: flag(99.5, 99.0, upward=False), marks(16, b11=-1.0)),
    (lambda: flag(INF, 99.0, upward=False), marks(16)),
    (lambda: flag(INF, 100.0, upward=False), marks(16)),
    (lambda: flag(NAN, 99.0, upward=False), marks(16)),
    (lambda: flag(110.5, 111.0, upward=True), marks(16, b11=1.0)),
    (lambda: flag(-INF, 111.0, upward=True), marks(16)),
    (lambda: flag(-INF, 110.0, upward=True), marks(16)),
    (lambda: flag(NAN, 111.0, upward=True), marks(16)),
    (lambda: cup_with("highs", 20, 26, 99.2), marks(30, b27=1.0)),   # the handle high as it is
    (lambda: cup_with("highs", 20, 26, -INF), marks(30)),
    (lambda: cup_with("highs", 20, 26, NAN), marks(30)),
    (lambda: cup_with("lows", 20, 26, INF), marks(30)),
    (lambda: cup_with("highs", 0, 10, INF), marks(30)),                # left rim
    (lambda: cup_with("highs", 11, 20, INF), marks(30)),               # right rim
    (lambda: power_of_three(None), marks(26, b25=1.0)),                # one dip to 98.9
    (lambda: power_of_three(-INF), marks(26)),
    (lambda: power_of_three(NAN), marks(26)),
])
def test_a_span_without_a_finite_value_has_no_level(make, expected):
    got = make()
    assert isinstance(got, np.ndarray) and got.tolist() == expected
