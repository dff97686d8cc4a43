"""Oskren momentum oscillator: the five scores walked bar by bar in a plain loop written here
from the definition (exponential averages, Wilder's average of the true range, the RSI), bit
for bit; they share no code with the module."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, identical_dicts, raises
from reference import exact_seed_ema as ema, exact_zero, rsi_ref
from samples import hlc_bars as bars

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"
ZERO_LOSS = 100 - 100 / 101
OMO_KEYS = ["combined", "duration", "level", "price_move", "separation"]


def true_range(h, l, c):
    return [h[0] - l[0]] + [max(h[i] - l[i], max(h[i] - c[i - 1], 0.0), max(c[i - 1] - l[i], 0.0))
                            for i in range(1, len(h))]


def average_true_range(h, l, c, p):
    """Wilder's average of the true range, a cumulative sum that is exactly 0 counting as 0.0
    and the sum starting afresh from there."""
    tr = true_range(h, l, c)
    out, s = [], 0.0
    for i, x in enumerate(tr):
        if i < p:
            s = s + x
            if exact_zero(tr[:i + 1]):
                s = 0.0
            out.append(s / (i + 1))
        else:
            out.append((out[-1] * (p - 1) + x) / p)
    return out


def clamp(x):
    return x if math.isnan(x) else min(max(x, -100.0), 100.0)


def omo_ref(h, l, c, period=20, fast=10, slow=30, rsi_period=14):
    h, l, c = [list(map(float, x)) for x in (h, l, c)]
    n = len(c)
    e, fa, sa = ema(c, period), ema(c, fast), ema(c, slow)
    atr, r = average_true_range(h, l, c, period), rsi_ref(c, rsi_period)
    out = {key: [NAN] * n for key in OMO_KEYS}
    crossed, direction, last = False, 0, 0
    for i in range(n):
        if math.isnan(e[i]):
            continue
        if i > 0 and not math.isnan(e[i - 1]):
            cross = 0
            if c[i - 1] > e[i - 1] and c[i] < e[i]:
                cross = -1
            elif c[i - 1] < e[i - 1] and c[i] > e[i]:
                cross = 1
            elif c[i - 1] == e[i - 1] and c[i] != e[i]:
                cross = -1 if c[i] < e[i] else 1
            if cross:
                crossed, direction, last = True, cross, i
        duration = 0.0
        if crossed:
            sign = 1.0 if c[i] > e[i] else (-1.0 if c[i] < e[i] else float(direction))
            duration = min(((i - last) / (2 * period)) * 100, 100.0) * sign
        ranged = not math.isnan(atr[i]) and atr[i] != 0.0
        price_move = clamp(((c[i] - e[i]) / atr[i]) * 10) if ranged else 0.0
        separation = NAN
        if not (math.isnan(fa[i]) or math.isnan(sa[i])):
            d = fa[i] - sa[i]
            separation = clamp((d / atr[i]) * 10 if ranged else d)
        level = NAN if math.isnan(r[i]) else clamp((r[i] - 50) * 2)
        values = [x for x in (duration, price_move, separation, level) if not math.isnan(x)]
        for key, x in zip(["duration", "price_move", "separation", "level"], [duration, price_move, separation, level]):
            out[key][i] = x
        out["combined"][i] = reference.add_in_order(values) / len(values) if values else NAN
    return out


# ---------------------------------------------------------------- Oskren momentum oscillator

@pytest.mark.parametrize("config, settings", [
    (None, {}),
    ({}, {}),
    ({"period": 5, "fast_period": 3, "slow_period": 8, "rsi_period": 4},
     {"period": 5, "fast": 3, "slow": 8, "rsi_period": 4}),
    ([3, 12, 4, 2], {"period": 3, "fast": 12, "slow": 4, "rsi_period": 2}),  # fast above slow
    ({"period": 1}, {"period": 1}),
    ({"rsiPeriod": 1}, {"rsi_period": 1}),
    ({"fastPeriod": 500}, {"fast": 500}),
    ({"period": 60, "slowPeriod": 2}, {"period": 60, "slow": 2}),  # durations reach 100
])
def test_omo_matches_reference_walk(config, settings):
    h, l, c = bars(400, 21)
    identical_dicts(hexlorin.oskren_momentum_oscillator(h, l, c, config), omo_ref(h, l, c, **settings))


def test_omo_default_warm_up():
    h, l, c = bars(60, 8)
    got = hexlorin.omo(h, l, c, None)
    for key in OMO_KEYS:
        assert np.isnan(got[key][:19]).all()
    assert got["duration"][19] == 0.0
    assert np.isnan(got["separation"][19:29]).all() and not np.isnan(got["separation"][29:]).any()
    three = (got["duration"][19] + got["price_move"][19] + got["level"][19]) / 3
    assert got["combined"][19] == three
    short = hexlorin.omo(h[:19], l[:19], c[:19], None)
    assert all(np.isnan(v).all() for v in short.values())


def test_omo_duration_after_crossings():
    closes = [10.0] * 5 + [12.0] * 45  # crosses up on bar 5, then stays above
    got = hexlorin.oskren_momentum_oscillator(closes, closes, closes, {"period": 5})
    duration = got["duration"]
    identical(duration[:4], [NAN] * 4)
    identical(duration[4:6], [0.0, 0.0])
    identical(duration[6:15], [10.0 * k for k in range(1, 10)])  # 100 / (2 * 5) per bar
    identical(duration[15:], [100.0] * 35)
    down = hexlorin.oskren_momentum_oscillator([12.0] * 5 + [10.0] * 5, [9.0] * 10, [12.0] * 5 + [10.0] * 5,
                                               {"period": 5})["duration"]
    assert down[5] == 0.0 and math.copysign(1.0, down[5]) == -1.0  # negative zero on a crossing down
    identical(down[6:], [-10.0, -20.0, -30.0, -40.0])
    # Period 3 averages exactly (weights 0.5 and 0.5). Bar 3 leaves an average it touched on bar 2
    # (a crossing down); bar 4 sits on its average (the latest direction gives the sign); bar 5
    # leaves it below again, a new crossing; bar 7 crosses up.
    closes = [3.0, 3.0, 3.0, 1.0, 2.0, 1.0, 1.0, 3.0]
    step = (1 / 6) * 100
    got = hexlorin.omo(closes, closes, closes, {"period": 3})["duration"]
    identical(got, [NAN, NAN, 0.0, -0.0, -step, -0.0, -step, 0.0])
    assert [math.copysign(1, x) for x in got[2:]] == [1, -1, -1, -1, -1, 1]
    # Period 1: the average is the close, never crossed, and no distance from it.
    h, l, c = bars(50, 13)
    one = hexlorin.omo(h, l, c, {"period": 1})
    identical(one["duration"], [0.0] * 50)
    identical(one["price_move"], [0.0] * 50)
    h, l, c = bars(200, 33, decimals=0)
    identical_dicts(hexlorin.omo(h, l, c, [2, None, None, None]), omo_ref(h, l, c, period=2))


def test_omo_constant_bars():
    flat = [50.0] * 40
    got = hexlorin.omo(flat, flat, flat, None)
    identical(got["price_move"][19:], [0.0] * 21)
    plain_difference = [a - b for a, b in zip(reference.ema(flat, 10), reference.ema(flat, 30))]
    identical(got["separation"][29:], plain_difference[29:])
    identical(got["level"][19:], [(ZERO_LOSS - 50) * 2] * 21)
    identical(got["duration"][19:], [0.0] * 21)
    identical(got["combined"][29:], [(0.0 + 0.0 + d + (ZERO_LOSS - 50) * 2) / 4 for d in plain_difference[29:]])
    # A constant range: separation in range units.
    assert not np.isnan(hexlorin.omo([51.0] * 40, [49.0] * 40, flat, None)["separation"][29:]).any()


def test_omo_cancelling_true_range_counts_as_no_range():
    """The first bar's high below its low: the true ranges -(1e16 + 2), 1, 1e16, 1 sum to exactly
    0, while their ordered sum leaves 1."""
    h = [0.0, 1.0, 1e16, 1.0] + [0.5] * 6
    l = [1e16 + 2, 0.0, 0.0, 0.0] + [0.5] * 6
    c = [0.0, 0.0, 0.0, 0.5] + [0.5] * 6
    tr = true_range(h, l, c)
    assert tr[:4] == [-(1e16 + 2), 1.0, 1e16, 1.0] and reference.add_in_order(tr[:4]) == 1.0
    got = hexlorin.omo(h, l, c, {"period": 4, "fastPeriod": 2, "slowPeriod": 3, "rsiPeriod": 2})
    identical_dicts(got, omo_ref(h, l, c, period=4, fast=2, slow=3, rsi_period=2))
    identical(got["price_move"][3:], [0.0] * 7)  # no range: not (0.5 - 0.125) / 0.25 * 10
    d = reference.ema(c, 2)[3] - reference.ema(c, 3)[3]
    assert got["separation"][3] == d  # the plain difference


@pytest.mark.parametrize("fn", ["oskren_momentum_oscillator", "omo"])
@pytest.mark.parametrize("config, text", [
    ({"period": 0}, PERIOD_ZERO),
    ({"rsiPeriod": 0}, PERIOD_ZERO),
    ([20, 10, 0, 14], PERIOD_ZERO),
    ({"rsi": 3}, "invalid config: unknown field `rsi`, expected one of `period`, `fastPeriod`, `slowPeriod`, "
                 "`rsiPeriod`"),
    ([1, 2, 3], "invalid config: invalid length 3, expected struct OskrenMomentumOscillatorConfig with 4 elements"),
    ([1, 2, 3, 4, 5], "invalid config: invalid length 5, expected fewer elements in array"),
    ({"period": 2.5}, "invalid config: invalid type: floating point `2.5`, expected u32"),
    ("x", 'invalid config: invalid type: string "x", expected struct OskrenMomentumOscillatorConfig'),
])
def test_omo_config_failures(fn, config, text):
    h, l, c = bars(30, 1)
    raises(ValueError, text, getattr(hexlorin, fn), h, l, c, config)


@pytest.mark.parametrize("fn", ["oskren_momentum_oscillator", "omo"])
def test_omo_validation_and_check_order(fn):
    fn = getattr(hexlorin, fn)
    good = [1.0] * 25
    bad_config = {"nope": 1}
    raises(ValueError, "highs must not be empty", fn, [], good, good, bad_config)
    raises(ValueError, "lows has length 24, expected 25", fn, good, good[1:], good, bad_config)
    raises(ValueError, "closes must not be empty", fn, good, good, [], bad_config)
    e = raises(ValueError, "could not convert string to float: 'x'", fn, good, good, ["x"], None)
    assert e.__notes__ == ["while processing 'closes'"]
    e = raises(ValueError, "dict keys must be strings", fn, [], good, good, {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    for position in range(3):
        arrays = [list(good), list(good), list(good)]
        arrays[position][7] = [NAN, INF, -INF][position]
        raises(ValueError, NON_FINITE, fn, *arrays, {"period": 0})


def test_omo_requires_config_and_matches_the_full_name():
    h, l, c = bars(80, 4)
    raises(TypeError, "omo() missing 1 required positional argument: 'config'", hexlorin.omo, h, l, c)
    default = hexlorin.oskren_momentum_oscillator(h, l, c)
    identical_dicts(hexlorin.omo(h, l, c, None), default)
    identical_dicts(hexlorin.omo(closes=c, lows=l, highs=h, config={}), default)
    identical_dicts(hexlorin.omo(h, l, c, {"fast_period": 5}),
                    hexlorin.oskren_momentum_oscillator(h, l, c, [None, 5, None, None]))
