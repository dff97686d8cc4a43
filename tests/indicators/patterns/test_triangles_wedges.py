"""Flags and pennants, triangles and wedges, against plain loops written from their rules:
window extremes and least-squares slopes computed bar by bar, pivots filtered per bar by a scan
over the whole pivot list."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from test_patterns_a import pivots_ref

NAN = float("nan")


def fit_ref(xs, ys):
    return reference.least_squares([float(x) for x in xs], list(ys))


def add_in_order(terms):
    """Plain left-to-right addition (the built-in sum may compensate its rounding)."""
    s = 0.0
    for t in terms:
        s += t
    return s


def ratio(a, b):
    with np.errstate(all="ignore"):
        return float(np.float64(a) / np.float64(b))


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


def regimes(n, seed, flat_share=0.5):
    """Closes that alternate strong trends and quiet stretches, so poles and boxes occur."""
    rng = np.random.default_rng(seed)
    c, level = [], 100.0
    while len(c) < n:
        quiet = rng.random() < flat_share
        drift = 0.0 if quiet else rng.choice([-1.5, 1.5])
        for _ in range(int(rng.integers(5, 16))):
            level = max(level + drift + rng.choice([-0.5, -0.25, 0.0, 0.25, 0.5]) * (0.3 if quiet else 1.0), 5.0)
            c.append(round(level, 2))
    c = np.array(c[:n])
    up, down = np.round(rng.uniform(0.1, 1.2, n), 2), np.round(rng.uniform(0.1, 1.2, n), 2)
    return c - 0.1, c + up, c - down, c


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


# ---------------------------------------------------------------------------------------------
# Shared checks of the three functions


@pytest.mark.parametrize("args, message", [
    (([1.0] * 5, [1.0] * 4, [1.0] * 5, [1.0] * 5), "highs has length 4, expected 5"),
    (([1.0] * 5, [1.0] * 5, [1.0] * 5, [1.0] * 6), "closes has length 6, expected 5"),
    (([], [], [], []), "opens must not be empty"),
    (([1.0, 2.0], [1.0, 2.0], [], [1.0]), "lows must not be empty"),
])
@pytest.mark.parametrize("fn", [hexlorin.flags_pennants, hexlorin.triangles, hexlorin.wedges])
def test_array_failures(fn, args, message):
    with pytest.raises(ValueError) as e:
        fn(*args, None, None, None)
    assert str(e.value) == message


@pytest.mark.parametrize("call, exc", [
    (lambda: hexlorin.flags_pennants([1.0], [1.0], [1.0], [1.0], None, None), TypeError),  # all seven required
    (lambda: hexlorin.flags_pennants([1.0], [1.0], [1.0], [1.0], -1, None, None), OverflowError),
    (lambda: hexlorin.flags_pennants([1.0], [1.0], [1.0], [1.0], None, 4294967296, None), OverflowError),
    (lambda: hexlorin.flags_pennants([1.0], [1.0], [1.0], [1.0], 1.5, None, None), TypeError),
    (lambda: hexlorin.flags_pennants([1.0], [1.0], [1.0], [1.0], None, None, "x"), TypeError),
    # Scalars are converted before the arrays are checked.
    (lambda: hexlorin.flags_pennants([], [], [], [], -1, None, None), OverflowError),
    (lambda: hexlorin.triangles([1.0], [1.0], [1.0], [1.0], 2.0, None, None), TypeError),
    (lambda: hexlorin.triangles([1.0], [1.0], [1.0], [1.0], None, "x", None), TypeError),
    (lambda: hexlorin.wedges([1.0], [1.0], [1.0], [1.0], lookback=-1), OverflowError),
    (lambda: hexlorin.wedges([1.0], [1.0], [1.0], [1.0], slope_tolerance=[1.0]), TypeError),
    (lambda: hexlorin.wedges([1.0], [1.0], [1.0], [1.0], None, None, None, None), TypeError),
])
def test_argument_errors(call, exc):
    with pytest.raises(exc):
        call()


# ---------------------------------------------------------------------------------------------
# Triangles and wedges


def last_pivots(pivots, first, stop, count):
    inside = [p for p in pivots if first <= p < stop]
    return inside[len(inside) - count:] if len(inside) >= count else None


def line_breaks(c, upper, lower, v):
    (su, bu), (sl, bl) = upper, lower
    up = c[v - 1] <= su * (v - 1) + bu and c[v] > su * v + bu
    down = c[v - 1] >= sl * (v - 1) + bl and c[v] < sl * v + bl
    return up, down


def triangles_ref(h, l, c, m=4, tol=0.01, conv=0.001):
    n = len(c)
    out = [0.0] * n
    peaks, troughs = pivots_ref(h, 1, True), pivots_ref(l, 1, False)
    if n < 121 or len(peaks) < 2 or len(troughs) < 2:
        return out
    for v in range(120, n):
        hp, lp = last_pivots(peaks, v - 120, v, m), last_pivots(troughs, v - 120, v, m)
        if hp is None or lp is None:
            continue
        upper, lower = fit_ref(hp, [h[p] for p in hp]), fit_ref(lp, [l[p] for p in lp])
        su, sl = upper[0], lower[0]
        up, down = line_breaks(c, upper, lower, v)
        if tol > abs(su) and sl > conv:
            out[v] = 1.0 if up else 0.0
        elif tol > abs(sl) and su < -conv:
            out[v] = -1.0 if down else 0.0
        elif su < -conv and sl > conv:
            out[v] = 1.0 if up else -1.0 if down else 0.0
    return out


def wedges_ref(h, l, c, m=4, tol=0.0001, lookback=120):
    n, count = len(c), max(m, 2)
    out = [0.0] * n
    peaks, troughs = pivots_ref(h, 1, True), pivots_ref(l, 1, False)
    if n < lookback + 5 or len(peaks) < count or len(troughs) < count:
        return out
    for v in range(lookback, n):
        hp = last_pivots(peaks, v - lookback + 1, v, count)
        lp = last_pivots(troughs, v - lookback + 1, v, count)
        if hp is None or lp is None:
            continue
        upper, lower = fit_ref(hp, [h[p] for p in hp]), fit_ref(lp, [l[p] for p in lp])
        mu, ml = add_in_order(h[p] for p in hp) / count, add_in_order(l[p] for p in lp) / count
        if mu <= 0 or ml <= 0:
            continue
        ru, rl = ratio(upper[0], mu), ratio(lower[0], ml)
        up, down = line_breaks(c, upper, lower, v)
        if ru > rl and ru > tol and rl > tol:
            out[v] = -1.0 if down else 0.0
        elif rl > ru and ru < -tol and rl < -tol:
            out[v] = 1.0 if up else 0.0
    return out


def lines(n, u0, su, l0, sl):
    """Swing highs exactly on the line u0 + su*i (at bars 1, 5, 9, ...) and swing lows on
    l0 + sl*i (at bars 3, 7, 11, ...), other bars one unit inside; closes on the midline."""
    h = [u0 + su * i - (0.0 if i % 4 == 1 else 1.0) for i in range(n)]
    l = [l0 + sl * i + (0.0 if i % 4 == 3 else 1.0) for i in range(n)]
    c = [(u0 + su * i + l0 + sl * i) / 2 for i in range(n)]
    return h, l, c


@pytest.mark.parametrize("su, sl, close, tol, conv, expected", [
    (0.0, 0.05, 115.0, None, None, 1.0),       # ascending: an upward break counts
    (0.0, 0.05, 80.0, None, None, 0.0),        # ... a downward one does not
    (-0.05, 0.0, 80.0, None, None, -1.0),      # descending
    (-0.05, 0.0, 115.0, None, None, 0.0),
    (-0.05, 0.05, 115.0, None, None, 1.0),     # symmetrical, either way
    (-0.05, 0.05, 80.0, None, None, -1.0),
    (-0.005, 0.05, 80.0, None, None, 0.0),     # an upper slope of -0.005 is flat: ascending
    (-0.005, 0.05, 80.0, 0.001, None, -1.0),   # no longer flat: symmetrical
    (0.05, 0.05, 115.0, None, None, 0.0),      # a rising channel is no triangle
    (-0.05, 0.05, 115.0, None, 0.1, 0.0),      # slopes below the convergence bound
])
def test_triangle_kinds_on_the_first_testable_bar(su, sl, close, tol, conv, expected):
    h, l, c = lines(121, 110.0, su, 90.0, sl)
    c[120] = close
    out = hexlorin.triangles(c, h, l, c, None, tol, conv).tolist()
    assert out == [0.0] * 120 + [expected]
    assert out == triangles_ref(h, l, c, 4, 0.01 if tol is None else tol, 0.001 if conv is None else conv)
    # With 120 bars nothing is ever tested.
    assert hexlorin.triangles(c[1:], h[1:], l[1:], c[1:], None, tol, conv).tolist() == [0.0] * 120


def test_symmetrical_triangle_whose_lines_crossed_marks_upward():
    # The lines 131.8 - 0.2i and 80 + 0.2i cross between bars 129 and 130: the close 105.9 sits
    # between them on bar 129 and beyond both on bar 130.
    h, l, c = lines(131, 131.8, -0.2, 80.0, 0.2)
    c[129] = c[130] = 105.9
    out = hexlorin.triangles(c, h, l, c, None, None, None).tolist()
    assert out == triangles_ref(h, l, c) and out[130] == 1.0


@pytest.mark.parametrize("params", [(None, None, None), (4, 0.01, 0.001), (3, 0.05, 0.0), (2, 0.5, 0.01),
                                    (6, 0.02, 0.002), (0, 0.01, 0.001), (1, 0.01, 0.001)])
@pytest.mark.parametrize("seed", [1, 2, 3])
def test_triangles_match_the_rule(params, seed):
    o, h, l, c = regimes(900, seed)
    m, tol, conv = (4 if params[0] is None else params[0], 0.01 if params[1] is None else params[1],
                    0.001 if params[2] is None else params[2])
    expected = triangles_ref(list(h), list(l), list(c), m, tol, conv)
    assert hexlorin.triangles(o, h, l, c, *params).tolist() == expected
    if m in (0, 1):
        assert not any(expected)  # lines of slope 0 are neither rising nor falling
    elif params[0] is None:
        assert any(expected)


@pytest.mark.parametrize("params", [(None, None, None), (4, 0.0001, 120), (3, 0.0, 40), (2, 0.001, 30),
                                    (5, 0.0002, 60), (0, 0.0001, 25), (1, 0.0001, 25), (4, 0.0, 0), (4, 0.0, 1)])
@pytest.mark.parametrize("seed", [1, 2, 3])
def test_wedges_match_the_rule(params, seed):
    o, h, l, c = regimes(900, seed)
    m, tol, lookback = (4 if params[0] is None else params[0], 0.0001 if params[1] is None else params[1],
                        120 if params[2] is None else params[2])
    expected = wedges_ref(list(h), list(l), list(c), m, tol, lookback)
    assert hexlorin.wedges(o, h, l, c, *params).tolist() == expected
    if params[0] is None:
        assert any(expected)


def test_wedges_use_at_least_two_pivots():
    o, h, l, c = regimes(600, 4)
    two = hexlorin.wedges(o, h, l, c, 2, 0.0, 30).tolist()
    assert any(two)
    assert hexlorin.wedges(o, h, l, c, 0, 0.0, 30).tolist() == two == hexlorin.wedges(o, h, l, c, 1, 0.0, 30).tolist()


@pytest.mark.parametrize("su, sl, close, expected", [
    (0.3, 0.1, 80.0, -1.0),     # rising wedge (upper line faster): break below the lower line
    (0.3, 0.1, 200.0, 0.0),     # ... not above
    (-0.3, -0.1, 200.0, 1.0),   # falling wedge: break above the upper line
    (-0.3, -0.1, 50.0, 0.0),
    (0.1, 0.3, 80.0, 0.0),      # rising, the lower line faster: no wedge
    (-0.1, -0.3, 200.0, 0.0),   # falling, the lower line faster: no wedge
])
def test_wedge_kinds_and_minimum_length(su, sl, close, expected):
    # Lookback 20: bars 20 to n-1 are tested once n reaches 25.
    h, l, c = lines(25, 100.0, su, 90.0, sl)
    c[23] = close
    out = hexlorin.wedges(c, h, l, c, None, None, 20).tolist()
    assert out == wedges_ref(h, l, c, 4, 0.0001, 20)
    assert out[23] == expected and out.count(0.0) >= 24
    assert hexlorin.wedges(c[:24], h[:24], l[:24], c[:24], None, None, 20).tolist() == [0.0] * 24


def test_wedge_with_pivot_mean_at_or_below_zero_is_skipped():
    h, l, c = lines(25, 100.0, 0.3, 90.0, 0.1)
    c[23] = 80.0
    assert hexlorin.wedges(c, h, l, c, None, None, 20)[23] == -1.0
    h2, l2, c2 = ([a - 95.0 for a in s] for s in (h, l, c))
    out = hexlorin.wedges(c2, h2, l2, c2, None, None, 20).tolist()
    assert out == [0.0] * 25 == wedges_ref(h2, l2, c2, 4, 0.0001, 20)


def test_triangles_and_wedges_with_missing_data_match_the_rule():
    o, h, l, c = regimes(900, 6)
    rng = np.random.default_rng(6)
    for arr in (h, l, c):
        arr[rng.random(900) < 0.03] = NAN
    h, l, c = list(h), list(l), list(c)
    assert hexlorin.triangles(o, h, l, c, 3, 0.05, 0.0).tolist() == triangles_ref(h, l, c, 3, 0.05, 0.0)
    assert hexlorin.wedges(o, h, l, c, 3, 0.0, 40).tolist() == wedges_ref(h, l, c, 3, 0.0, 40)


@pytest.mark.parametrize("call", [
    lambda o, h, l, c: hexlorin.triangles(o, h, l, c, 4294967295, None, None),
    lambda o, h, l, c: hexlorin.wedges(o, h, l, c, 4294967295, None, None),
    lambda o, h, l, c: hexlorin.wedges(o, h, l, c, None, None, 4294967295),
    lambda o, h, l, c: hexlorin.wedges(o, h, l, c, 4294967295, None, 4294967295),
])
def test_triangles_wedges_huge_counts(call):
    o, h, l, c = regimes(300, 2)
    assert call(o, h, l, c).tolist() == [0.0] * 300


def test_triangles_wedges_defaults():
    o, h, l, c = regimes(700, 1)
    assert hexlorin.triangles(o, h, l, c, None, None, None).tolist() == \
        hexlorin.triangles(o, h, l, c, 4, 0.01, 0.001).tolist()
    assert hexlorin.wedges(o, h, l, c).tolist() == hexlorin.wedges(o, h, l, c, 4, 0.0001, 120).tolist() == \
        hexlorin.wedges(o, h, l, c, min_points=None, slope_tolerance=None, lookback=None).tolist()
    with pytest.raises(TypeError) as e:
        hexlorin.triangles(o, h, l, c)
    assert str(e.value) == ("triangles() missing 3 required positional arguments: "
                            "'min_points', 'tolerance', and 'convergence_tolerance'")
