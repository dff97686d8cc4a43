"""Engulfing candles and stars, against plain loops written from their rules, plus hand-built
cases."""
import math

import numpy as np
import pytest

import hexlorin

NAN = float("nan")
INF = float("inf")


def swings(n, seed, nan_every=0):
    """Random bars on a half-point grid (ties and flat stretches), optionally with NaNs."""
    rng = np.random.default_rng(seed)
    c = np.round(100 + np.cumsum(rng.choice([-1.0, -0.5, 0.0, 0.5, 1.0], n)), 1)
    o = np.round(c + rng.choice([-2.0, -1.0, -0.5, 0.0, 0.5, 1.0, 2.0], n), 1)
    h = np.maximum(o, c) + rng.choice([0.0, 0.25, 0.5, 1.0], n)
    low = np.minimum(o, c) - rng.choice([0.0, 0.25, 0.5, 1.0], n)
    if nan_every:
        for a in (o, h, low, c):
            a[rng.integers(0, n, n // nan_every)] = NAN
    return o, h, low, c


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


def test_engulfing_worked_pair():
    o, c = [10.0, 13.0], [12.0, 9.0]
    assert hexlorin.bearish_engulfing(o, o, c, c).tolist() == [0.0, 1.0]
    assert hexlorin.bullish_engulfing(o, o, c, c).tolist() == [0.0, 0.0]
    assert hexlorin.bullish_engulfing(c, c, o, o).tolist() == [0.0, 1.0]  # the bodies reversed


@pytest.mark.parametrize("o, c", [
    ([12.0, 11.0], [10.0, 13.0]),   # bullish sharing the previous close as open
    ([12.0, 9.0], [10.0, 12.0]),    # bullish closing at the previous open
    ([10.0, 12.0], [12.0, 9.0]),    # bearish opening at the previous close
])
def test_engulfing_containment_is_strict(o, c):
    for fn in (hexlorin.bullish_engulfing, hexlorin.bearish_engulfing):
        assert fn(o, o, c, c).tolist() == [0.0, 0.0]


@pytest.mark.parametrize("bad", [NAN, INF, -INF])
@pytest.mark.parametrize("pos", range(4))
def test_engulfing_skips_non_finite_candles(bad, pos):
    # Bearish then bullish engulfing; one of the four values replaced.
    o, c = [12.0, 9.0, 14.0], [10.0, 13.0, 8.0]
    vals = [o[0], c[0], o[1], c[1]]
    vals[pos] = bad
    o2, c2 = [vals[0], vals[2], 14.0], [vals[1], vals[3], 8.0]
    assert hexlorin.bullish_engulfing(o2, o2, c2, c2).tolist()[1] == 0.0
    assert hexlorin.bullish_engulfing(o, o, c, c).tolist() == [0.0, 1.0, 0.0]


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


def test_stars_cases():
    # Bearish 110 -> 100 with high 111; star body above the high; bullish third candle.
    o, h, l, c = [110.0, 112.0, 112.0], [111.0, 117.0, 117.0], [99.0, 111.5, 111.0], [100.0, 116.0, 116.0]
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, 0.0]  # star body 4 not below 3
    c[1] = 112.5  # body 0.5
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, 1.0]
    # A star body of exactly 0.3 of the first body is no star.
    o[1], c[1] = 112.0, 115.0
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, 0.0]
    assert hexlorin.stars(o, h, l, c, 0.31, None).tolist() == [0.0, 0.0, 1.0]
    # A star wholly below the first close is not a morning star.
    o[1], c[1] = 95.0, 95.5
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, 0.0]
    # Within the gap tolerance: high 100, star body 99.95 to 99.97 counts as above it.
    o, h, l, c = [100.0, 99.95, 99.0], [100.0, 100.0, 101.0], [90.0, 99.9, 98.9], [90.0, 99.97, 100.0]
    assert hexlorin.stars(o, h, l, c, None, 0.001).tolist() == [0.0, 0.0, 1.0]
    assert hexlorin.stars(o, h, l, c, None, 0.0).tolist() == [0.0, 0.0, 0.0]


def test_evening_star_sits_below_the_first_low():
    o, h, l, c = [100.0, 98.0, 98.5], [111.0, 98.6, 99.0], [99.0, 97.5, 90.0], [110.0, 98.2, 92.0]
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, -1.0]
    o[1], c[1] = 105.0, 105.2  # a star inside the first candle's range
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, 0.0]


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
    (lambda: hexlorin.bullish_engulfing(X, X, X), TypeError),
])
def test_argument_errors(call, exc):
    with pytest.raises(exc):
        call()


def test_argument_errors_come_before_array_checks():
    # An empty array and a bad parameter: the parameter's TypeError is raised first.
    with pytest.raises(TypeError):
        hexlorin.stars([], X, X, X, "x", None)


def test_keywords_and_integer_floats():
    o = [110.0, 112.0, 112.0]
    got = hexlorin.stars(opens=o, highs=[111.0, 113.0, 116.0], lows=[99.0, 111.5, 111.0], closes=[100.0, 112.5, 115.0],
                         body_ratio_threshold=1, gap_threshold=0)
    assert got.tolist() == [0.0, 0.0, 1.0]
