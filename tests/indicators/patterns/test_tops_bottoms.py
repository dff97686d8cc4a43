"""Double tops and bottoms, against plain loops written from the rule: consecutive pivots,
separation, tolerance to the first pivot, neckline between them, first close beyond it."""
import numpy as np
import pytest

import hexlorin
import reference
from reference import pivots_ref

NAN = float("nan")


def double_ref(highs, lows, closes, tol=0.03, sep=10, k=2, bottom=True):
    out = [0.0] * len(closes)
    x = lows if bottom else highs
    pivots = pivots_ref(x, k, peak=not bottom)
    for a, b in zip(pivots, pivots[1:]):
        if b - a < sep:
            continue
        with np.errstate(all="ignore"):
            ratio = abs(np.float64(x[a] - x[b]) / np.float64(x[a]))
        if ratio > tol:
            continue
        neck = reference.span_level((highs if bottom else lows)[a:b], max if bottom else min)
        if neck is None:
            continue
        for i in range(b + 1, len(closes)):
            if (closes[i] > neck) if bottom else (closes[i] < neck):
                out[i] = 1.0 if bottom else -1.0
                break
    return out


def swings(n, seed):
    rng = np.random.default_rng(seed)
    c = np.round(100 + np.cumsum(rng.choice([-1.0, -0.5, 0.0, 0.5, 1.0], n)), 1)
    return c - 1, c + 1 + (np.arange(n) % 3) * 0.25, c - 1 - (np.arange(n) % 2) * 0.25, c


def test_worked_double_bottom():
    lows = [10, 8, 10, 10, 10, 10, 8.1, 10, 12]
    highs = [x + 1 for x in lows]
    assert hexlorin.double_bottom(lows, highs, lows, highs, None, 4, 1).tolist() == [0.0] * 8 + [1.0]
    assert hexlorin.double_bottom(lows, highs, lows, highs, None, 6, 1).tolist() == [0.0] * 9


@pytest.mark.parametrize("params", [(None, None, None), (0.03, 10, 2), (0.01, 3, 1), (0.2, 0, 3), (0.05, 5, 2)])
@pytest.mark.parametrize("seed", [1, 2, 3])
def test_double_patterns_match_the_rule(params, seed):
    o, h, l, c = swings(600, seed)
    tol, sep, k = (0.03 if params[0] is None else params[0], 10 if params[1] is None else params[1],
                   2 if params[2] is None else params[2])
    for fn, bottom in ((hexlorin.double_bottom, True), (hexlorin.double_top, False)):
        out = fn(o, h, l, c, *params)
        assert out.dtype == np.float64
        assert out.tolist() == double_ref(list(h), list(l), list(c), tol, sep, k, bottom)


def test_missing_neckline_is_no_level():
    # Highs between the two troughs are all NaN: no neckline, so the later closes confirm nothing.
    lows = [10, 8, 10, 10, 10, 10, 8.1, 10, 12]
    highs = [11, NAN, NAN, NAN, NAN, NAN, 9.1, 11, 13]
    assert hexlorin.double_bottom(lows, highs, lows, [11] * 9, None, 4, 1).tolist() == [0.0] * 9
    tops_h = [10, 12, 10, 10, 10, 10, 11.9, 10, 8]
    tops_l = [9, NAN, NAN, NAN, NAN, NAN, 10.9, 9, 7]
    assert hexlorin.double_top(tops_l, tops_h, tops_l, [7] * 9, None, 4, 1).tolist() == [0.0] * 9


def test_negative_first_pivot_passes_the_tolerance():
    lows = [-1, -2, -1, -1, -1, -1, -9, -1, 5]
    highs = [x + 1 for x in lows]
    assert hexlorin.double_bottom(lows, highs, lows, highs, 0.0, 4, 1)[-1] == 1.0


@pytest.mark.parametrize("args, message", [
    (([1.0] * 5, [1.0] * 4, [1.0] * 5, [1.0] * 5), "highs has length 4, expected 5"),
    (([], [], [], []), "opens must not be empty"),
    (([1.0, 2.0], [], [1.0], [1.0]), "highs must not be empty"),
])
@pytest.mark.parametrize("fn", [hexlorin.double_bottom, hexlorin.double_top])
def test_double_failures(fn, args, message):
    with pytest.raises(ValueError) as e:
        fn(*args, None, None, None)
    assert str(e.value) == message


@pytest.mark.parametrize("call, exc", [
    (lambda: hexlorin.double_top([1.0], [1.0], [1.0], [1.0], None, None), TypeError),       # all seven required
    (lambda: hexlorin.double_top([1.0], [1.0], [1.0], [1.0], None, -1, None), OverflowError),
    (lambda: hexlorin.double_bottom([1.0], [1.0], [1.0], [1.0], "x", None, None), TypeError),
])
def test_double_argument_errors(call, exc):
    with pytest.raises(exc):
        call()
