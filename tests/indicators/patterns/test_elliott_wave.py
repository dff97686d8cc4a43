"""Elliott waves, against a plain loop written from the rules (the extreme pivot between two
pivots by a scan of the whole pivot list, a linear scan for the first confirming close); and
the argument handling shared with the break of structure."""
import math

import numpy as np
import pytest

import hexlorin
from reference import pivots_ref
from samples import zigzag_bars

NAN = float("nan")
U32_MAX = 4294967295


# ---------------------------------------------------------------- Elliott wave reference

def extreme_between(pivots, v, a, b, lowest):
    """Highest (later among equals) or lowest (earlier among equals) pivot strictly between a
    and b; pivots whose value is NaN are skipped, so a stretch of only those has none."""
    best = None
    for p in pivots:
        if a < p < b and not math.isnan(v[p]):
            if best is None or (v[p] < v[best] if lowest else v[p] >= v[best]):
                best = p
    return best


def first_beyond(c, start, level, above):
    for j in range(start, len(c)):
        if (c[j] > level) if above else (c[j] < level):
            return j
    return None


def elliott_ref(h, l, c, w2=0.618, w4=0.382, ext=1.618, s=5, k=2, tol=0.1):
    n = len(c)
    out = [0.0] * n
    if n < 20:
        return out
    P, T = pivots_ref(h, k, True), pivots_ref(l, k, False)
    if len(P) < 2 or len(T) < 2:
        return out

    def sep(*xs):
        return all(b - a >= s for a, b in zip(xs, xs[1:]))

    def band(x, mid):
        return mid * (1 - tol) <= x <= mid * (1 + tol)

    def mark(start, level, above, value):
        j = first_beyond(c, start, level, above)
        if j is not None:
            out[j] = value

    for t0, t2, t4 in zip(T, T[1:], T[2:]):
        p1, p3 = extreme_between(P, h, t0, t2, False), extreme_between(P, h, t2, t4, False)
        if p1 is None or p3 is None or not sep(t0, p1, t2, p3, t4):
            continue
        if not (h[p1] < h[p3] and l[t0] < l[t2] < l[t4]):
            continue
        wave1, wave3 = h[p1] - l[t0], h[p3] - l[t2]
        if not (wave1 > 0 and wave3 > 0):
            continue
        if band((h[p1] - l[t2]) / wave1, w2) and band((h[p3] - l[t4]) / wave3, w4) and wave3 / wave1 >= ext:
            mark(t4 + 1, h[p1], True, 1.0)
    for p0, p2, p4 in zip(P, P[1:], P[2:]):
        t1, t3 = extreme_between(T, l, p0, p2, True), extreme_between(T, l, p2, p4, True)
        if t1 is None or t3 is None or not sep(p0, t1, p2, t3, p4):
            continue
        if not (l[t3] < l[t1] and h[p2] < h[p0] and h[p4] < h[p2]):
            continue
        wave1, wave3 = h[p0] - l[t1], h[p2] - l[t3]
        if not (wave1 > 0 and wave3 > 0):
            continue
        if band((h[p2] - l[t1]) / wave1, w2) and band((h[p4] - l[t3]) / wave3, w4) and wave3 / wave1 >= ext:
            mark(p4 + 1, l[t1], False, -1.0)
    for pa, pb in zip(P, P[1:]):
        before = [t for t in T if t < pa]
        tb, tm = (before[-1] if before else None), extreme_between(T, l, pa, pb, True)
        if tb is None or tm is None or not sep(tb, pa, tm, pb):
            continue
        rise = h[pa] - l[tb]
        if not (rise > 0 and h[pb] > h[pa]):
            continue
        r = (h[pa] - l[tm]) / rise
        if not (r < 0.618 * (1 - tol) or r > 1 + tol):
            mark(pb + 1, h[pa], True, 2.0)
    for ta, tn in zip(T, T[1:]):
        before = [p for p in P if p < ta]
        pb, pm = (before[-1] if before else None), extreme_between(P, h, ta, tn, False)
        if pb is None or pm is None or not sep(pb, ta, pm, tn):
            continue
        fall = h[pb] - l[ta]
        if not (fall > 0 and l[tn] < l[ta]):
            continue
        r = (h[pm] - l[ta]) / fall
        if not (r < 0.618 * (1 - tol) or r > 1 + tol):
            mark(tn + 1, l[ta], False, -2.0)
    return out


def path(vertices):
    """A price path straight from vertex to vertex, one bar per unit of x."""
    xs, ys = zip(*vertices)
    return list(np.interp(np.arange(xs[-1] + 1), xs, ys))


# Waves 1 to 4 of a bullish impulse, pivots 6 bars apart: wave 1 of 10 from 100, wave 2
# retracing 0.618 of it, wave 3 of 20 (2 x wave 1), wave 4 retracing 0.382 of wave 3.
IMPULSE = [(0, 104), (2, 100), (8, 110), (14, 103.82), (20, 123.82), (26, 116.18), (32, 130)]
# The same with wave 2 retracing 0.80: no impulse under the default band 0.5562 ... 0.6798.
DEEP_WAVE2 = [(0, 104), (2, 100), (8, 110), (14, 102), (20, 122), (26, 114.36), (32, 130)]


def elliott(v, h=None, l=None, c=None, **params):
    names = ["wave2_retracement", "wave4_retracement", "wave3_min_extension", "min_wave_separation", "lookaround",
             "retracement_tolerance"]
    h, l, c = (v if x is None else x for x in (h, l, c))
    return hexlorin.elliott_wave(v, h, l, c, *[params.get(name) for name in names]).tolist()


def marks(**at):
    """{bar: value} as the expected pattern series of the impulse's 33 bars."""
    out = [0.0] * 33
    for bar, value in at.items():
        out[int(bar[1:])] = value
    return out


@pytest.mark.parametrize("vertices, params, expected", [
    # Pass A confirms after the wave-4 trough, pass C (waves 1 and 2) after the wave-3 peak.
    (IMPULSE, {}, marks(b21=2.0, b27=1.0)),
    (IMPULSE, {"min_wave_separation": 6}, marks(b21=2.0, b27=1.0)),
    (IMPULSE, {"min_wave_separation": 7}, marks()),
    (IMPULSE, {"wave3_min_extension": 2.5}, marks(b21=2.0)),           # wave 3 is only 2 x wave 1
    (IMPULSE, {"wave4_retracement": 0.5}, marks(b21=2.0)),
    (IMPULSE, {"wave2_retracement": 0.8}, marks(b21=2.0)),
    (IMPULSE, {"retracement_tolerance": 0.5, "wave2_retracement": 0.8}, marks(b21=2.0, b27=1.0)),
    (DEEP_WAVE2, {}, marks(b21=2.0)),
    (DEEP_WAVE2, {"wave2_retracement": 0.8}, marks(b21=2.0, b27=1.0)),
])
def test_elliott_worked_impulse(vertices, params, expected):
    v = path(vertices)
    assert elliott(v, **params) == expected
    # The mirror image is the bearish impulse and setup.
    mirrored = [200 - x for x in v]
    assert elliott(mirrored, **params) == [-x for x in expected]


def test_elliott_setup_mark_wins_a_shared_bar():
    # Closes stay below the wave-1 top until bar 28: both passes confirm there; the wave-2 setup
    # writes later and stays.
    v = path(IMPULSE)
    c = v[:21] + [105.0] * 7 + v[28:]
    assert elliott(v, c=c) == marks(b28=2.0)


@pytest.mark.parametrize("n, expected", [(19, [0.0] * 19), (20, [0.0] * 11 + [2.0, 0.0, 0.0, 1.0] + [0.0] * 5)])
def test_elliott_needs_20_bars(n, expected):
    # The impulse at a pivot spacing of 3 bars with lookaround 1.
    v = path([(0, 104), (1, 100), (4, 110), (7, 103.82), (10, 123.82), (13, 116.18), (19, 135)])[:n]
    assert elliott(v, min_wave_separation=1, lookaround=1) == expected


def test_elliott_skips_missing_pivot_values():
    v = path(IMPULSE)
    # A NaN high at bar 5 is a peak of its own before the wave-1 top: it is skipped, not taken
    # as the highest peak of the stretch.
    h = list(v)
    h[5] = NAN
    assert elliott(v, h=h) == marks(b21=2.0, b27=1.0)
    # In the bearish mirror, highs all NaN between the wave-1 and wave-2 troughs: the stretch
    # has no wave-2 peak, so no NaN ratio can pass the setup's band.
    m = [200 - x for x in v]
    h = m[:9] + [NAN] * 11 + m[20:]
    assert elliott(m, h=h) == marks()
    assert elliott(m, h=h) == elliott_ref(h, m, m)


@pytest.mark.parametrize("params", [
    {},
    dict(w2=0.5, w4=0.5, ext=0.5, s=1, k=1, tol=0.9),
    dict(w2=0.618, w4=0.382, ext=1.0, s=2, k=2, tol=0.6),
    dict(w2=0.4, w4=0.6, ext=0.2, s=0, k=1, tol=1.5),
    dict(w2=0.618, w4=0.382, ext=1.618, s=3, k=0, tol=0.3),
])
@pytest.mark.parametrize("seed, nan_every", [(1, 0), (2, 0), (3, 25), (4, 7)])
def test_elliott_matches_the_rule(params, seed, nan_every):
    h, l, c = zigzag_bars(700, seed, nan_every)
    order = ["w2", "w4", "ext", "s", "k", "tol"]
    args = [params.get(name) for name in order]
    got = hexlorin.elliott_wave(c, h, l, c, *args)
    assert got.dtype == np.float64
    assert got.tolist() == elliott_ref(h, l, c, **params)


def test_elliott_reference_sees_every_mark_kind():
    # The random table above is only a check if its data makes all four kinds of mark.
    h, l, c = zigzag_bars(700, 1)
    assert set(elliott_ref(h, l, c, w2=0.5, w4=0.5, ext=0.5, s=1, k=1, tol=0.9)) == {-2.0, -1.0, 0.0, 1.0, 2.0}


@pytest.mark.parametrize("position", [7, 8])
def test_elliott_largest_counts_neither_wrap_nor_crash(position):
    v = path(IMPULSE)
    args = [v, v, v, v, None, None, None, None, None, None]
    args[position] = U32_MAX
    assert hexlorin.elliott_wave(*args).tolist() == [0.0] * 33


# ---------------------------------------------------------------- Python layer

@pytest.mark.parametrize("call, message", [
    (lambda: hexlorin.elliott_wave([1.0] * 5, [1.0] * 5, [1.0] * 4, [1.0] * 5, *[None] * 6),
     "lows has length 4, expected 5"),
    (lambda: hexlorin.elliott_wave([1.0] * 5, [1.0] * 5, [1.0] * 5, [1.0] * 6, *[None] * 6),
     "closes has length 6, expected 5"),
    (lambda: hexlorin.elliott_wave([], [], [], [], *[None] * 6), "opens must not be empty"),
    (lambda: hexlorin.elliott_wave([1.0], [], [1.0], [1.0], *[None] * 6), "highs must not be empty"),
    (lambda: hexlorin.break_of_structure([1.0] * 3, [1.0] * 2, [1.0] * 3), "lows has length 2, expected 3"),
    (lambda: hexlorin.break_of_structure([1.0] * 3, [1.0] * 3, []), "closes must not be empty"),
    (lambda: hexlorin.break_of_structure([], [1.0], [1.0]), "highs must not be empty"),
])
def test_array_checks(call, message):
    with pytest.raises(ValueError) as e:
        call()
    assert str(e.value) == message


@pytest.mark.parametrize("call, exc, note", [
    (lambda: hexlorin.elliott_wave([1.0], [1.0], [1.0], [1.0], None, None, None, None, None), TypeError, None),
    (lambda: hexlorin.elliott_wave([1.0], [1.0], [1.0], [1.0], None, None, None, -1, None, None), OverflowError,
     "while processing 'min_wave_separation'"),
    (lambda: hexlorin.elliott_wave([1.0], [1.0], [1.0], [1.0], "x", None, None, None, None, None), TypeError,
     "while processing 'wave2_retracement'"),
    (lambda: hexlorin.elliott_wave([1.0], [1.0], [1.0], [1.0], None, None, None, None, 2**32, None), OverflowError,
     "while processing 'lookaround'"),
    (lambda: hexlorin.break_of_structure([1.0], [1.0], [1.0], mode=5), TypeError, "while processing 'mode'"),
    (lambda: hexlorin.break_of_structure([1.0], [1.0], [1.0], trendline_points=1.5), TypeError,
     "while processing 'trendline_points'"),
    (lambda: hexlorin.break_of_structure([1.0], [1.0], [1.0], lookaround=-2), OverflowError,
     "while processing 'lookaround'"),
    (lambda: hexlorin.break_of_structure([1.0], [1.0]), TypeError, None),
])
def test_argument_errors(call, exc, note):
    with pytest.raises(exc) as e:
        call()
    if note is not None:
        assert e.value.__notes__ == [note]


def test_scalar_errors_come_before_array_checks():
    # Unequal arrays and a bad parameter: the argument error is raised first.
    with pytest.raises(TypeError):
        hexlorin.break_of_structure([1.0] * 3, [1.0] * 2, [1.0] * 3, mode=b"either")
    with pytest.raises(OverflowError):
        hexlorin.elliott_wave([1.0], [], [], [], None, None, None, None, -1, None)


def test_keywords_and_float_parameters():
    v = path(IMPULSE)
    got = hexlorin.elliott_wave(opens=v, highs=v, lows=v, closes=v, wave2_retracement=1, wave4_retracement=None,
                                wave3_min_extension=np.float32(1.5), min_wave_separation=np.int64(5), lookaround=2,
                                retracement_tolerance=0.5)
    assert got.tolist() == elliott_ref(v, v, v, w2=1.0, ext=1.5, tol=0.5)
