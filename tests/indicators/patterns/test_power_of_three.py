"""Power of three, against a plain loop written from the rule, plus hand-built cases."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from samples import amd_bars

NAN = float("nan")
INF = float("inf")
U32_MAX = 4294967295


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


@pytest.mark.parametrize("args, message", [
    (([1.0] * 5, [1.0] * 5, [1.0] * 4), "closes has length 4, expected 5"),
    (([], [1.0], [1.0]), "highs must not be empty"),
])
def test_power_of_three_array_failures(args, message):
    with pytest.raises(ValueError) as e:
        hexlorin.power_of_three(*args)
    assert str(e.value) == message
