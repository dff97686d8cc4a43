"""Head and shoulders, power of three, engulfing candles and stars, against plain loops written
from their rules, plus hand-built cases."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from test_patterns_a import pivots_ref, zig_zag_ref

NAN = float("nan")
INF = float("inf")
U32_MAX = 4294967295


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


# --- power of three -----------------------------------------------------------------------

def pot_ref(highs, lows, closes, a=20, at=0.015, mt=0.005, m=5):
    n = len(highs)
    out = [0.0] * n
    if n <= a + m or at <= 0 or mt < 0:
        return out

    def extreme(values, lo, hi, best):
        vals = [v for v in values[lo:hi] if not math.isnan(v)]
        return best(vals) if vals else (-INF if best is max else INF)

    for t in range(a + m, n):
        ah, al = extreme(highs, t - m - a, t - m, max), extreme(lows, t - m - a, t - m, min)
        if not (math.isfinite(ah) and math.isfinite(al) and al > 0):
            continue
        mid = (ah + al) / 2
        if not mid > 0 or m == 0:
            continue
        rng = ah - al
        if rng < 1e-9 or rng / mid > at:
            continue
        mh, ml = extreme(highs, t - m, t, max), extreme(lows, t - m, t, min)
        # A manipulation window without a finite low (high) has no false break below (above).
        low_break = reference.span_level(lows[t - m:t], min) is not None and ml < (1 - mt) * al
        high_break = reference.span_level(highs[t - m:t], max) is not None and mh > (1 + mt) * ah
        p, c = closes[t - 1], closes[t]
        if low_break and al < p <= ah and c > ah:
            out[t] = 1.0
        elif high_break and al <= p < ah and c < al:
            out[t] = -1.0
    return out


def amd_bars(n=26):
    """Accumulation 99.5 to 100.5 on bars 0-19, a dip to 98.9 at bar 22, a close back at 100 on
    bar 24 and a close of 101 at bar 25."""
    h, l, c = [100.5] * n, [99.5] * n, [100.0] * n
    l[22] = 98.9
    c[25] = 101.0
    return h, l, c


def mirrored(h, l, c):
    return [200 - x for x in l], [200 - x for x in h], [200 - x for x in c]


def test_power_of_three_worked_case_and_variants():
    h, l, c = amd_bars()
    want = [0.0] * 25 + [1.0]
    assert hexlorin.power_of_three(h, l, c).tolist() == want
    assert hexlorin.power_of_three(*mirrored(h, l, c)).tolist() == [0.0] * 25 + [-1.0]
    # With the defaults 25 bars hold no testable bar.
    assert hexlorin.power_of_three(h[:25], l[:25], c[:25]).tolist() == [0.0] * 25


@pytest.mark.parametrize("edit", [
    lambda h, l, c: l.__setitem__(22, 99.2),             # not below 99.5 * 0.995
    lambda h, l, c: c.__setitem__(24, 99.4),             # bar 24 does not close back inside
    lambda h, l, c: c.__setitem__(25, 100.5),            # bar 25 not strictly above the range
    lambda h, l, c: h.__setitem__(5, 101.5),             # range 2 % of its midpoint
    lambda h, l, c: l.__setitem__(7, 0.0),               # a non-positive low in the range
    lambda h, l, c: l.__setitem__(7, NAN) or l.__setitem__(3, -INF),  # an infinite range edge
])
def test_power_of_three_rejections(edit):
    h, l, c = amd_bars()
    edit(h, l, c)
    assert hexlorin.power_of_three(h, l, c).tolist() == [0.0] * 26


@pytest.mark.parametrize("kwargs", [
    {"accumulation_threshold": 0.0}, {"manipulation_threshold": -0.1}, {"manipulation_bars": 0},
    {"accumulation_period": 0}, {"manipulation_threshold": NAN},
    # Thresholds of the two counts computed without wrapping: these windows never fit.
    {"accumulation_period": U32_MAX, "manipulation_bars": 1}, {"accumulation_period": 1, "manipulation_bars": U32_MAX},
    {"accumulation_period": U32_MAX, "manipulation_bars": U32_MAX},
])
def test_power_of_three_parameters_that_mark_nothing(kwargs):
    h, l, c = amd_bars()
    assert hexlorin.power_of_three(h, l, c, **kwargs).tolist() == [0.0] * 26


def test_nan_accumulation_threshold_lets_any_range_through():
    h, l, c = amd_bars()
    h[5] = 101.5  # a 2 % range, refused by the default threshold
    c[25] = 102.0
    assert hexlorin.power_of_three(h, l, c).tolist() == [0.0] * 26
    assert hexlorin.power_of_three(h, l, c, None, NAN).tolist() == [0.0] * 25 + [1.0]


def test_all_nan_windows_are_no_range():
    h, l, c = amd_bars()
    h[:20] = [NAN] * 20
    assert hexlorin.power_of_three(h, l, c).tolist() == [0.0] * 26
    h, l, c = amd_bars()
    # A missing manipulation window never counts as a false break.
    assert hexlorin.power_of_three(h, [NAN if 20 <= i < 25 else v for i, v in enumerate(l)], c).tolist() == [0.0] * 26


@pytest.mark.parametrize("params", [(None, None, None, None), (5, 0.02, 0.002, 2), (3, 0.05, 0.0, 1), (8, 0.04, 0.001, 3),
                                    (1, 0.5, 0.002, 4)])
@pytest.mark.parametrize("seed, nan_every", [(1, 0), (2, 0), (3, 9)])
def test_power_of_three_matches_the_rule(params, seed, nan_every):
    # Tight ranges around a level that now and then jumps 1 %, with occasional 0.8 % spikes.
    rng = np.random.default_rng(seed)
    n = 3000
    level = 100 * np.cumprod(np.where(rng.random(n) < 0.04, rng.choice([0.99, 1.01], n), 1.0))
    c = level * (1 + rng.choice([-0.002, -0.001, 0.0, 0.001, 0.002], n))
    h = c * (1 + np.where(rng.random(n) < 0.05, 0.008, rng.choice([0.0, 0.001, 0.002], n)))
    l = c * (1 - np.where(rng.random(n) < 0.05, 0.008, rng.choice([0.0, 0.001, 0.002], n)))
    if nan_every:
        for x in (h, l, c):
            x[rng.integers(0, n, n // nan_every)] = NAN
    a, at, mt, m = params
    out = hexlorin.power_of_three(h, l, c, *params)
    want = pot_ref(list(h), list(l), list(c), 20 if a is None else a, 0.015 if at is None else at,
                   0.005 if mt is None else mt, 5 if m is None else m)
    assert out.tolist() == want
    assert nan_every or any(want)  # the random case reaches the marking rules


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


@pytest.mark.parametrize("args, message", [
    (([1.0] * 5, [1.0] * 5, [1.0] * 4), "closes has length 4, expected 5"),
    (([], [1.0], [1.0]), "highs must not be empty"),
])
def test_power_of_three_array_failures(args, message):
    with pytest.raises(ValueError) as e:
        hexlorin.power_of_three(*args)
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
