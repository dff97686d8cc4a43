"""Flags and pennants, against a plain loop written from the rule: window extremes and
least-squares slopes computed bar by bar."""
import numpy as np
import pytest

import hexlorin
import reference
from reference import fit_ref, ratio
from samples import regimes

NAN = float("nan")


def flags_ref(h, l, c, pole=10, box=10, t=0.02, writes=None):
    n = len(c)
    out = [0.0] * n
    if n < pole + box + 5:
        return out
    for i in range(pole + box, n):
        s = i - box
        levels = (reference.span_level(h[s - pole:s + 1], max), reference.span_level(l[s - pole:s + 1], min),
                  reference.span_level(h[s:i + 1], max), reference.span_level(l[s:i + 1], min))
        if None in levels:
            continue  # a span without a finite value is no level
        H, L, hi, lo = levels
        if ratio(H - L, L) < 0.05 or hi - lo > 0.5 * (H - L):
            continue
        su = fit_ref(range(s, i + 1), h[s:i + 1])[0]
        sl = fit_ref(range(s, i + 1), l[s:i + 1])[0]
        sloped = abs(su) > 1e-4 and abs(sl) > 1e-4
        flat = abs(su) < 1e-4 and abs(sl) < 1e-4
        if not ((sloped and su < 0 < sl) or (sloped and sl < 0 < su) or flat):
            continue
        up = c[s] > c[s - pole]
        for m in range(i + 1, min(i + 4, n - 1) + 1):
            if (c[m] > hi * (1 + t)) if up else (c[m] < lo * (1 - t)):
                out[m] = 1.0 if up else -1.0
                if writes is not None:
                    writes.append((m, out[m]))
                break
    return out


# ---------------------------------------------------------------------------------------------
# Flags and pennants

def pole_and_box(n=25, box_highs=None, box_lows=None, closes_after=()):
    """A rising pole over bars 0..10 (closes 100 to 120), a consolidation from bar 10 on whose
    highs and lows default to a flat 120.5 / 119.5 box, and the given closes after bar 20."""
    c = [100.0 + 2 * k for k in range(11)] + [120.0] * (n - 11)
    h = [x + 0.5 for x in c]
    lo = [x - 0.5 for x in c]
    if box_highs is not None:
        h[10:10 + len(box_highs)] = box_highs
    if box_lows is not None:
        lo[10:10 + len(box_lows)] = box_lows
    for k, x in enumerate(closes_after):
        c[21 + k] = x
    return c, h, lo, c


def test_worked_flag_and_its_minimum_length():
    o, h, l, c = pole_and_box(closes_after=(121.0, 125.0, 120.0, 120.0))
    out = hexlorin.flags_pennants(o, h, l, c, None, None, None)
    assert out.dtype == np.float64
    assert out.tolist() == [0.0] * 22 + [1.0, 0.0, 0.0] == flags_ref(h, l, c)
    # One bar fewer than pole + consolidation + 5: nothing is tested at all.
    assert hexlorin.flags_pennants(o[:24], h[:24], l[:24], c[:24], None, None, None).tolist() == [0.0] * 24


@pytest.mark.parametrize("params", [(None, None, None), (10, 10, 0.02), (5, 4, 0.0), (8, 0, 0.01), (3, 6, -0.01),
                                    (0, 5, 0.02), (20, 12, 0.03)])
@pytest.mark.parametrize("seed", [1, 2, 3, 4])
def test_flags_match_the_rule(params, seed):
    o, h, l, c = regimes(700, seed)
    pole, box, t = (10 if params[0] is None else params[0], 10 if params[1] is None else params[1],
                    0.02 if params[2] is None else params[2])
    expected = flags_ref(list(h), list(l), list(c), pole, box, t)
    assert hexlorin.flags_pennants(o, h, l, c, *params).tolist() == expected
    if params == (None, None, None):
        assert any(expected)  # the data holds instances of both directions or at least one


@pytest.mark.parametrize("name, box_highs, box_lows, marked", [
    ("flat box", None, None, True),
    ("pennant", [121.5 - 0.1 * k for k in range(11)], [118.5 + 0.1 * k for k in range(11)], True),
    ("widening", [120.5 + 0.1 * k for k in range(11)], [119.5 - 0.1 * k for k in range(11)], True),
    ("rising channel", [120.5 + 0.1 * k for k in range(11)], [119.5 + 0.1 * k for k in range(11)], False),
    ("falling channel", [120.5 - 0.1 * k for k in range(11)], [119.5 - 0.1 * k for k in range(11)], False),
    ("flat top, rising lows", None, [119.5 + 0.05 * k for k in range(11)], False),
])
def test_consolidation_shapes(name, box_highs, box_lows, marked):
    o, h, l, c = pole_and_box(box_highs=box_highs, box_lows=box_lows, closes_after=(135.0, 120.0, 120.0, 120.0))
    out = hexlorin.flags_pennants(o, h, l, c, None, None, None).tolist()
    assert out == flags_ref(h, l, c)
    assert (out[21] == 1.0) is marked


def test_range_limits():
    # A pole ranging 4.9 % of its low is no pole; 5 % is.
    for top, marked in ((104.9, False), (105.0, True)):
        lows = [100.0] * 10 + [top - 1.0] * 15
        highs = [100.0 + (top - 100.0) * k / 10 for k in range(11)] + [top] * 14
        closes = [100.0 + k for k in range(11)] + [top - 0.5] * 10 + [top * 1.2] + [top - 0.5] * 3
        out = hexlorin.flags_pennants(closes, highs, lows, closes, None, None, None).tolist()
        assert out == flags_ref(highs, lows, closes)
        assert (out[21] == 1.0) is marked
        # A pole low of 0 under a positive high is an infinite ratio: a pole.
        lows[0] = 0.0
        assert hexlorin.flags_pennants(closes, highs, lows, closes, None, None, None)[21] == 1.0
    # A consolidation ranging exactly half the pole range qualifies.
    highs = [100.0] * 10 + [120.0] * 15
    lows = [80.0] * 10 + [100.0] * 15
    closes = [80.0 + k for k in range(11)] + [115.0] * 10 + [130.0] + [115.0] * 3
    assert hexlorin.flags_pennants(closes, highs, lows, closes, None, None, None)[21] == 1.0
    lows[10:] = [99.99] * 15
    assert hexlorin.flags_pennants(closes, highs, lows, closes, None, None, None)[21] == 0.0


def test_downward_pole_and_breakout_window():
    # Falling pole (closes 120 to 100), flat box 99.5..100.5; a downward pole with equal first
    # and last closes counts as downward too.
    c = [120.0 - 2 * k for k in range(11)] + [100.0] * 14
    h = [x + 0.5 for x in c]
    l = [x - 0.5 for x in c]
    for bar in range(21, 25):
        closes = list(c)
        closes[bar] = 97.0
        out = hexlorin.flags_pennants(closes, h, l, closes, None, None, None).tolist()
        assert out == flags_ref(h, l, closes)
        assert out[bar] == -1.0


def test_later_consolidation_end_overwrites_a_shared_breakout_bar():
    # With a threshold of -10 %: the upward instance ending at bar 2 (level 99.9) breaks out at
    # bar 4, and so does the downward one ending at bar 3 (level 107.8); the later one decides.
    c = [100.0, 120.0, 110.0, 99.0, 105.0, 105.0, 105.0]
    h = [101.0, 121.0, 111.0, 100.0, 106.0, 106.0, 106.0]
    l = [99.0, 119.0, 109.0, 98.0, 104.0, 104.0, 104.0]
    writes = []
    expected = flags_ref(h, l, c, 2, 0, -0.1, writes)
    assert (4, 1.0) in writes and (4, -1.0) in writes
    assert hexlorin.flags_pennants(c, h, l, c, 2, 0, -0.1).tolist() == expected
    assert expected[4] == -1.0


@pytest.mark.parametrize("t, marked", [(0.0, 1.0), (0.02, 0.0)])
def test_threshold(t, marked):
    # The close just above the box high clears a threshold of 0, not one of 2 %.
    o, h, l, c = pole_and_box(closes_after=(120.6, 120.0, 120.0, 120.0))
    assert hexlorin.flags_pennants(o, h, l, c, 10, 10, t)[21] == marked


def test_one_bar_consolidation_counts_as_flat():
    o, h, l, c = pole_and_box(n=20, closes_after=())
    c = c[:20]
    c[11] = 130.0
    out = hexlorin.flags_pennants(c, h[:20], l[:20], c, 10, 0, None).tolist()
    assert out == flags_ref(h[:20], l[:20], c, 10, 0, 0.02)
    assert out[11] == 1.0


@pytest.mark.parametrize("where", ["box highs", "box lows"])
def test_missing_consolidation_level_makes_no_flag(where):
    # The one-bar consolidation at bar 11 has a NaN high (or low): no level, so the close of
    # 140 at bar 12 breaks out of nothing. (Bar 0 makes the pole ending at bar 10 downward.)
    c = [125.0] + [100.0 + 2 * k for k in range(10)] + [120.0, 140.0, 120.0, 120.0, 120.0, 120.0]
    h = [x + 0.5 for x in c]
    l = [x - 0.5 for x in c]
    (h if where == "box highs" else l)[11] = NAN
    out = hexlorin.flags_pennants(c, h, l, c, 10, 0, None).tolist()
    assert out == [0.0] * 17 == flags_ref(h, l, c, 10, 0, 0.02)
    # With the level present the same close is a breakout.
    h[11] = l[11] = 120.0
    assert hexlorin.flags_pennants(c, h, l, c, 10, 0, None)[12] == 1.0


def test_nan_close_never_breaks_out():
    o, h, l, c = pole_and_box(closes_after=(NAN, 125.0, 120.0, 120.0))
    out = hexlorin.flags_pennants(o, h, l, c, None, None, None).tolist()
    assert out == flags_ref(h, l, c) and out[21] == 0.0 and out[22] == 1.0


def test_flags_with_missing_data_match_the_rule():
    o, h, l, c = regimes(800, 5)
    rng = np.random.default_rng(5)
    for arr in (h, l, c):
        arr[rng.random(800) < 0.05] = NAN
    h[100:130] = NAN
    for box in (0, 3, 10):
        assert hexlorin.flags_pennants(o, h, l, c, 6, box, 0.01).tolist() == flags_ref(
            list(h), list(l), list(c), 6, box, 0.01)


@pytest.mark.parametrize("pole, box", [(4294967295, 4294967295), (4294967295, 0), (0, 4294967295), (2147483648, 2147483648)])
def test_huge_counts_do_not_wrap(pole, box):
    o, h, l, c = regimes(60, 1)
    assert hexlorin.flags_pennants(o, h, l, c, pole, box, None).tolist() == [0.0] * 60


def test_flags_defaults():
    o, h, l, c = regimes(500, 3)
    assert hexlorin.flags_pennants(o, h, l, c, None, None, None).tolist() == \
        hexlorin.flags_pennants(o, h, l, c, 10, 10, 0.02).tolist()
    assert hexlorin.flags_pennants(opens=o, highs=h, lows=l, closes=c, pole_length=None, consolidation_bars=None,
                                   breakout_threshold=None).tolist() == \
        hexlorin.flags_pennants(o, h, l, c, 10, 10, 0.02).tolist()
