"""Cup and handle, against a plain loop written from the rule: swing lows of the lows, rims on
both sides, depth, a handle of at least six bars, its retracement, the first close above it."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from reference import pivots_ref
from samples import cup

NAN = float("nan")


def ratio(a, b):
    with np.errstate(all="ignore"):
        return np.float64(a) / np.float64(b)


def cup_ref(highs, lows, closes, cd=0.15, hr=0.3, dur=20):
    n = len(closes)
    out = [0.0] * n
    half, quarter = dur // 2, dur // 4
    if n < dur or half == 0:
        return out
    for t in pivots_ref(lows, 5, peak=False):
        if not half <= t <= n - half:
            continue
        left = reference.span_level(highs[t - half:t], max)
        right = [(highs[i], i) for i in range(t + 1, min(t + half, n)) if not math.isnan(highs[i])]
        if left is None or reference.span_level(highs[t + 1:min(t + half, n)], max) is None:
            continue  # a rim span without a finite high has no rim
        r = max(right)[1]                      # the latest bar among equal highest highs
        rim = (left + highs[r]) / 2
        if ratio(rim - lows[t], rim) < cd:
            continue
        end = min(r + quarter + 1, n - 1)
        if end - r - 1 < 5:
            continue
        hh, hl = reference.span_level(highs[r + 1:end + 1], max), reference.span_level(lows[r + 1:end + 1], min)
        if hh is None or hl is None:
            continue
        if highs[r] - lows[t] <= 0 or ratio(highs[r] - hl, highs[r] - lows[t]) > hr:
            continue
        for m in range(end + 1, n):
            if closes[m] > hh:
                out[m] = 1.0
                break
    return out


def run(highs, lows, closes, *params):
    params = params or (None, None, None)
    return hexlorin.cup_and_handle(closes, highs, lows, closes, *params).tolist()


MARK_27 = [0.0] * 27 + [1.0, 0.0, 0.0]
NONE = [0.0] * 30


@pytest.mark.parametrize("bottom, handle_low, expected", [
    (80.0, 97.0, MARK_27),
    (85.0, 97.0, MARK_27),     # depth exactly 0.15
    (86.0, 97.0, NONE),        # depth 0.14
    (80.0, 94.0, MARK_27),     # handle retraces exactly 30 % of the right side
    (80.0, 93.8, NONE),        # 31 %
])
def test_worked_cup(bottom, handle_low, expected):
    h, l, c = cup(bottom, handle_low)
    assert run(h, l, c) == expected
    assert run(h, l, c) == cup_ref(h, l, c)


def test_none_means_the_defaults():
    h, l, c = cup()
    assert run(h, l, c, 0.15, 0.3, 20) == run(h, l, c) == MARK_27
    assert run(h, l, c, 0.25, None, None) == NONE
    assert run(h, l, c, None, 0.1, None) == NONE


@pytest.mark.parametrize("dur, expected", [
    (20, MARK_27),
    (19, NONE),                # a handle of at most five bars: below 20 nothing is ever marked
    (16, NONE),
    (0, NONE),
    (1, NONE),
    (31, NONE),                # more bars than the series holds
    (4294967295, NONE),
])
def test_duration(dur, expected):
    h, l, c = cup()
    got = run(h, l, c, None, None, dur)
    assert got == expected == cup_ref(h, l, c, dur=dur)


def test_too_short_series():
    h, l, c = cup()
    assert run(h[:19], l[:19], c[:19]) == [0.0] * 19


@pytest.mark.parametrize("edit, expected", [
    (lambda h, l, c: h.__setitem__(slice(0, 10), [NAN] * 10), NONE),     # no left rim
    (lambda h, l, c: h.__setitem__(slice(11, 20), [NAN] * 9), NONE),     # no right rim
    (lambda h, l, c: h.__setitem__(slice(20, 26), [NAN] * 6), NONE),     # no handle high
    (lambda h, l, c: l.__setitem__(slice(20, 26), [NAN] * 6), NONE),     # no handle low
    (lambda h, l, c: h.__setitem__(3, NAN), MARK_27),                    # NaN highs are skipped
    (lambda h, l, c: h.__setitem__(22, NAN), MARK_27),
    (lambda h, l, c: c.__setitem__(27, NAN), [0.0] * 28 + [1.0, 0.0]),  # a NaN close never breaks out
])
def test_missing_data_makes_no_level(edit, expected):
    h, l, c = cup()
    edit(h, l, c)
    assert run(h, l, c) == expected
    assert run(h, l, c) == cup_ref(h, l, c)


def swings(n, seed, nan_every=0):
    rng = np.random.default_rng(seed)
    c = 100 * np.exp(np.cumsum(rng.normal(0, 0.04, n)))
    c = np.round(c, 1)
    h, l = c + np.round(rng.uniform(0, 2, n), 1), c - np.round(rng.uniform(0, 2, n), 1)
    if nan_every:
        h[rng.integers(0, n, n // nan_every)] = NAN
        l[rng.integers(0, n, n // nan_every)] = NAN
        c[rng.integers(0, n, n // nan_every)] = NAN
    return list(h), list(l), list(c)


@pytest.mark.parametrize("params", [(None, None, None), (0.05, 0.5, 24), (0.1, 1.0, 40), (0.0, 0.3, 60),
                                    (0.15, 0.3, 21), (-1.0, 2.0, 30)])
@pytest.mark.parametrize("seed, nan_every", [(1, 0), (2, 0), (3, 15), (4, 4)])
def test_cup_matches_the_rule(params, seed, nan_every):
    h, l, c = swings(800, seed, nan_every)
    cd, hr, dur = (0.15 if params[0] is None else params[0], 0.3 if params[1] is None else params[1],
                   20 if params[2] is None else params[2])
    out = hexlorin.cup_and_handle(np.array(c), h, l, c, *params)
    assert out.dtype == np.float64
    assert out.tolist() == cup_ref(h, l, c, cd, hr, dur)


def test_random_cups_are_found():
    # The rule comparison above would pass trivially if nothing were ever marked.
    h, l, c = swings(800, 1)
    assert sum(run(h, l, c, 0.05, 0.5, 24)) > 0


@pytest.mark.parametrize("args, message", [
    (([1.0] * 5, [1.0] * 4, [1.0] * 5, [1.0] * 5), "highs has length 4, expected 5"),
    (([1.0] * 5, [1.0] * 5, [1.0] * 5, [1.0] * 6), "closes has length 6, expected 5"),
    (([], [], [], []), "opens must not be empty"),
    (([1.0, 2.0], [1.0, 2.0], [], [1.0]), "lows must not be empty"),
])
def test_cup_array_failures(args, message):
    with pytest.raises(ValueError) as e:
        hexlorin.cup_and_handle(*args, None, None, None)
    assert str(e.value) == message


@pytest.mark.parametrize("call, exc", [
    (lambda: hexlorin.cup_and_handle([1.0], [1.0], [1.0], [1.0], None, None), TypeError),   # all seven required
    (lambda: hexlorin.cup_and_handle([1.0], [1.0], [1.0], [1.0], None, None, -1), OverflowError),
    (lambda: hexlorin.cup_and_handle([1.0], [1.0], [1.0], [1.0], None, None, 2 ** 32), OverflowError),
    (lambda: hexlorin.cup_and_handle([1.0], [1.0], [1.0], [1.0], "x", None, None), TypeError),
])
def test_cup_argument_errors(call, exc):
    with pytest.raises(exc):
        call()
