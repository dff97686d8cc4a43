"""Checks that run across several chart-pattern detectors: engulfing candles and stars against
the rules, and the argument handling of the engulfing, star, head-and-shoulders and
power-of-three functions."""
import math

import numpy as np
import pytest

import hexlorin
from samples import amd_bars, candle_swings as swings

U32_MAX = 4294967295


# --- engulfing and stars ------------------------------------------------------------------

def engulfing_ref(o, c, bullish):
    out = [0.0] * len(o)
    for j in range(1, len(o)):
        o0, c0, o1, c1 = o[j - 1], c[j - 1], o[j], c[j]
        if not all(math.isfinite(v) for v in (o0, c0, o1, c1)):
            continue
        if bullish and o0 > c0 and c1 > o1 and o1 < c0 and c1 > o0:
            out[j] = 1.0
        if not bullish and c0 > o0 and o1 > c1 and o1 > c0 and c1 < o0:
            out[j] = 1.0
    return out


def stars_ref(o, h, l, c, ratio=0.3, gap=0.001):
    out = [0.0] * len(o)
    for j in range(2, len(o)):
        o1, c1, o2, c2, o3, c3 = o[j - 2], c[j - 2], o[j - 1], c[j - 1], o[j], c[j]
        star, limit, body3 = abs(c2 - o2), ratio * abs(c1 - o1), abs(c3 - o3)
        if star > limit:
            continue
        if o1 > c1 and star < limit and c3 > o3 and body3 > star and min(o2, c2) > h[j - 2] * (1 - gap):
            out[j] = 1.0
        elif c1 > o1 and star < limit and o3 > c3 and body3 > star and max(o2, c2) < l[j - 2] * (1 + gap):
            out[j] = -1.0
    return out


@pytest.mark.parametrize("seed, nan_every", [(1, 0), (2, 0), (3, 6)])
def test_engulfing_and_stars_match_the_rules(seed, nan_every):
    o, h, l, c = swings(3000, seed, nan_every)
    bull = hexlorin.bullish_engulfing(o, h, l, c)
    bear = hexlorin.bearish_engulfing(o, h, l, c)
    assert bull.dtype == bear.dtype == np.float64
    assert bull.tolist() == engulfing_ref(list(o), list(c), True)
    assert bear.tolist() == engulfing_ref(list(o), list(c), False)
    assert any(bull) and any(bear)
    for ratio, gap in ((None, None), (0.5, 0.0), (0.8, 0.02), (1.0, 0.01), (1.0, -0.01)):
        got = hexlorin.stars(o, h, l, c, ratio, gap).tolist()
        assert got == stars_ref(list(o), list(h), list(l), list(c), 0.3 if ratio is None else ratio,
                                0.001 if gap is None else gap)


@pytest.mark.parametrize("n", [1, 2])
def test_too_few_candles(n):
    x = [1.0, 3.0][:n]
    assert hexlorin.stars(x, x, x, x, None, None).tolist() == [0.0] * n
    assert hexlorin.bearish_engulfing(x, x, x, x).tolist() == [0.0] * n


# --- argument handling --------------------------------------------------------------------

FOUR_ARRAY_CALLS = [
    lambda *a: hexlorin.bullish_engulfing(*a),
    lambda *a: hexlorin.bearish_engulfing(*a),
    lambda *a: hexlorin.stars(*a, None, None),
    lambda *a: hexlorin.head_and_shoulders(*a, None, None, None),
]


@pytest.mark.parametrize("args, message", [
    (([1.0] * 5, [1.0] * 4, [1.0] * 5, [1.0] * 5), "highs has length 4, expected 5"),
    (([1.0] * 5, [1.0] * 5, [1.0] * 5, [1.0] * 6), "closes has length 6, expected 5"),
    (([], [], [], []), "opens must not be empty"),
    (([1.0, 2.0], [1.0, 2.0], [], [1.0]), "lows must not be empty"),
])
@pytest.mark.parametrize("call", FOUR_ARRAY_CALLS)
def test_array_failures(call, args, message):
    with pytest.raises(ValueError) as e:
        call(*args)
    assert str(e.value) == message


X = [1.0]


@pytest.mark.parametrize("call, exc", [
    (lambda: hexlorin.stars(X, X, X, X, None), TypeError),                        # all six required
    (lambda: hexlorin.stars(X, X, X, X, "0.3", None), TypeError),
    (lambda: hexlorin.head_and_shoulders(X, X, X, X, None, None), TypeError),     # all seven required
    (lambda: hexlorin.head_and_shoulders(X, X, X, X, -1, None, None), OverflowError),
    (lambda: hexlorin.head_and_shoulders(X, X, X, X, 2.0, None, None), TypeError),
    (lambda: hexlorin.head_and_shoulders(X, X, X, X, U32_MAX + 1, None, None), OverflowError),
    (lambda: hexlorin.bullish_engulfing(X, X, X), TypeError),
    (lambda: hexlorin.power_of_three(X, X, X, manipulation_bars=-1), OverflowError),
    (lambda: hexlorin.power_of_three(X, X, X, None, "x"), TypeError),
    (lambda: hexlorin.power_of_three(X, X), TypeError),
])
def test_argument_errors(call, exc):
    with pytest.raises(exc):
        call()


def test_argument_errors_come_before_array_checks():
    # An empty array and a bad parameter: the parameter's TypeError is raised first.
    with pytest.raises(TypeError):
        hexlorin.stars([], X, X, X, "x", None)
    with pytest.raises(OverflowError):
        hexlorin.power_of_three([], X, X, -1)


def test_keywords_and_integer_floats():
    h, l, c = amd_bars()
    want = [0.0] * 25 + [1.0]
    assert hexlorin.power_of_three(highs=h, lows=l, closes=c, accumulation_period=20, accumulation_threshold=None,
                                   manipulation_threshold=0.005, manipulation_bars=5).tolist() == want
    o = [110.0, 112.0, 112.0]
    got = hexlorin.stars(opens=o, highs=[111.0, 113.0, 116.0], lows=[99.0, 111.5, 111.0], closes=[100.0, 112.5, 115.0],
                         body_ratio_threshold=1, gap_threshold=0)
    assert got.tolist() == [0.0, 0.0, 1.0]
