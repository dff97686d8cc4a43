"""Triangles and wedges, against plain loops written from their rules: pivots filtered per bar
by a scan over the whole pivot list, least-squares lines through them; and the argument
handling shared with the flags and pennants."""
import numpy as np
import pytest

import hexlorin
from reference import fit_ref, pivots_ref, ratio
from samples import regimes

NAN = float("nan")


def add_in_order(terms):
    """Plain left-to-right addition (the built-in sum may compensate its rounding)."""
    s = 0.0
    for t in terms:
        s += t
    return s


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
