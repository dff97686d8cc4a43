"""Bollinger bands and their width, acceleration bands, Keltner and Donchian channels, the
chandelier exit and the TTM squeeze.

Results are compared bit for bit with plain loops written here from the definitions (Welford's
update over each window, running-sum averages, the true range, Wilder's average, folds over the
windows); they share no code with the module. Window sums that must be exactly zero are judged
with exact rational arithmetic.
"""
import math
from fractions import Fraction

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises

NAN = float("nan")
INF = math.inf
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"
BAND_KEYS = ["lower", "middle", "upper"]


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, decimals=1):
    """Random highs, lows, closes; rounding makes ties and flat stretches common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    return highs, lows, closes


def regime_bars(n, seed):
    """Calm and wild stretches in turn (each 5 to 25 bars), so squeezes start and end often."""
    rng = np.random.default_rng(seed)
    scale, closes, spreads, c = [], [], [], 100.0
    while len(scale) < n:
        scale += [rng.choice([0.05, 0.3, 2.0])] * int(rng.integers(5, 26))
    for s in scale[:n]:
        c = round(c + rng.normal(0, s), 2)
        closes.append(c)
        spreads.append(round(abs(rng.normal(0, 0.5)) + 0.1, 2))
    closes, spreads = np.array(closes), np.array(spreads)
    return closes + spreads * rng.uniform(0, 1, n), closes - spreads * rng.uniform(0, 1, n), closes


def identical_dict(got, expected):
    assert list(got) == sorted(expected)
    for key, values in expected.items():
        identical(got[key], values)


def nan_for_inf(values):
    return [NAN if math.isinf(x) else x for x in values]


# ---------------------------------------------------------------- references

def welford_sd(v, p):
    """Population deviation of each full window, Welford's update from scratch per window."""
    out = [NAN] * len(v)
    if p == 0 or p > len(v):
        return out
    for i in range(p - 1, len(v)):
        mean = m2 = 0.0
        for k, x in enumerate(v[i - p + 1:i + 1], start=1):
            d = x - mean
            mean = d / k + mean
            m2 = m2 + (x - mean) * d
        if not math.isnan(mean):
            out[i] = math.sqrt(m2 / p)
    return out


def window_mean(v, p):
    """The running-sum mean, but 0.0 where the window's values add up to exactly 0, and the
    value itself for a window of one value."""
    if p == 1:
        return list(v)
    out = reference.sma(v, p)
    for i in range(p - 1, len(v)):
        w = v[i - p + 1:i + 1]
        if all(math.isfinite(x) for x in w) and sum(Fraction(x) for x in w) == 0:
            out[i] = 0.0
    return out


def bands_ref(v, p=20, k=2.0):
    v = [float(x) for x in v]
    sd, mid = welford_sd(v, p), window_mean(v, p)
    upper, lower = [NAN] * len(v), [NAN] * len(v)
    for i, (d, m) in enumerate(zip(sd, mid)):
        if not (math.isnan(d) or math.isnan(m)):
            upper[i], lower[i] = d * k + m, m - d * k
    return {"upper": upper, "middle": mid, "lower": lower}


def ema_from_first_number(v, p):
    """Exponential average that starts at the first non-NaN value (seeded with the mean of the
    p values from there); a NaN after the start stays NaN to the end."""
    out = [NAN] * len(v)
    start = next((i for i, x in enumerate(v) if not math.isnan(x)), len(v))
    if start + p > len(v):
        return out
    out[start + p - 1] = reference.add_in_order(v[start:start + p]) / p
    a = 2 / (p + 1)
    for i in range(start + p, len(v)):
        out[i] = out[i - 1] * (1 - a) + v[i] * a
    return out


def width_ref(upper, middle, lower, p=90):
    width = []
    for u, m, l in zip(upper, middle, lower):
        if math.isnan(u) or math.isnan(m) or math.isnan(l):
            width.append(NAN)
        else:
            width.append(0.0 if m == 0.0 else (u - l) / m)
    return {"width": width, "width_ema": ema_from_first_number(width, p)}


def true_range(h, l, c):
    def floored(x):
        return x if x > 0 else 0.0  # a NaN difference counts as 0
    out = [h[0] - l[0]]
    for i in range(1, len(h)):
        hl, a, b = h[i] - l[i], floored(h[i] - c[i - 1]), floored(c[i - 1] - l[i])
        m = hl if hl > a else a
        out.append(m if m > b else b)
    return out


def keltner_ref(h, l, c, p=20):
    h, l, c = list(h), list(l), list(c)
    mid = reference.ema(c, p)
    atr = reference.wilder(true_range(h, l, c), p)
    upper, lower = [NAN] * len(c), [NAN] * len(c)
    for i, (m, a) in enumerate(zip(mid, atr)):
        if not (math.isnan(m) or math.isnan(a)):
            upper[i], lower[i] = m + 2 * a, m - 2 * a
    return {"upper": upper, "middle": mid, "lower": lower}


def acceleration_ref(h, l, c, p=20, m=4.0):
    up, lo = [], []
    for hi, low in zip(h, l):
        s = hi + low
        f = (hi - low) / s if abs(s) > 1e-10 else 0.0
        up.append((1 + f * m) * hi)
        lo.append((1 - f * m) * low)
    return {"upper": reference.sma(up, p), "middle": reference.sma(list(c), p), "lower": reference.sma(lo, p)}


def fold(v, p, better, start):
    """Extreme of the window growing from the first bar: a fold from `start` that takes a
    value only when it is strictly better (NaN never is)."""
    out = []
    for i in range(len(v)):
        b = start
        for x in v[max(0, i + 1 - p):i + 1]:
            if better(x, b):
                b = x
        out.append(b)
    return out


def highest(v, p):
    return fold(v, p, lambda x, b: x > b, -INF)


def lowest(v, p):
    return fold(v, p, lambda x, b: x < b, INF)


def donchian_ref(c, p=4):
    up, lo = highest(list(c), p), lowest(list(c), p)
    return {"upper": up, "middle": [(u + d) * 0.5 for u, d in zip(up, lo)], "lower": lo}


def chandelier_ref(h, l, c, p=22):
    h, l, c = list(h), list(l), list(c)
    a3 = [a * 3 for a in reference.wilder(true_range(h, l, c), p)]
    hh, ll = highest(h, p), lowest(l, p)
    return {"long": [x - a if not (math.isnan(x) or math.isnan(a)) else NAN for x, a in zip(hh, a3)],
            "short": [x + a if not (math.isnan(x) or math.isnan(a)) else NAN for x, a in zip(ll, a3)]}


def squeeze_ref(h, l, c, bb_period=20, k=2.0, kc_period=20):
    b, kc = bands_ref(list(c), bb_period, k), keltner_ref(h, l, c, kc_period)
    bu, bl, ku, kl = b["upper"], b["lower"], kc["upper"], kc["lower"]
    flags, labels = [False] * len(c), [None] * len(c)
    for i in range(len(c)):
        if any(math.isnan(x[i]) for x in (bu, bl, ku, kl)):
            continue
        flags[i] = kl[i] <= bl[i] and bu[i] <= ku[i]
        if i > 0 and not flags[i] and flags[i - 1]:
            if bu[i] > ku[i] and ku[i] >= bu[i - 1]:
                labels[i] = "up"
            elif bl[i] < kl[i] and bl[i - 1] >= kl[i]:
                labels[i] = "down"
    return flags, labels


def check_squeeze(got, flags, labels):
    assert list(got) == ["breakout", "in_squeeze"]
    assert got["in_squeeze"].dtype == np.bool_
    assert got["in_squeeze"].tolist() == flags
    if any(labels):
        assert got["breakout"] == labels
    else:
        identical(got["breakout"], [NAN] * len(flags))


# ---------------------------------------------------------------- Bollinger bands

@pytest.mark.parametrize("fn", ["bollinger_bands", "bb"])
@pytest.mark.parametrize("config, settings", [
    (None, {}),
    ({}, {}),
    ({"period": 5, "std_dev": 1.5}, {"p": 5, "k": 1.5}),
    ([7, 3], {"p": 7, "k": 3.0}),  # integer multiplier
    ({"stdDev": 0}, {"k": 0.0}),  # bands on the middle line
    ({"stdDev": -1.0, "period": 3}, {"p": 3, "k": -1.0}),  # swapped bands
    ({"stdDev": NAN}, {}),  # NaN arrives as null: the default
    ({"period": 150}, {"p": 150}),  # the whole series
    ({"period": 151}, {"p": 151}),  # beyond it: NaN throughout
])
def test_bollinger_bands_match_the_definitions(fn, config, settings):
    _, _, c = bars(150, 4)
    identical_dict(getattr(hexlorin, fn)(c, config), bands_ref(c, **settings))


@pytest.mark.parametrize("windows", [1, 3, 4, 5, 7, 8, 9, 31, 32, 33, 41])
def test_bollinger_bands_for_every_window_count(windows):
    # Windows are taken side by side in groups; every count of them gives the plain loop's bits.
    _, _, c = bars(windows + 6, windows)
    identical_dict(hexlorin.bb(c, {"period": 7, "stdDev": 1.25}), bands_ref(c, 7, 1.25))


@pytest.mark.parametrize("n, period", [(5000, 1), (5000, 2), (5000, 20), (4200, 64), (2200, 2048), (2200, 2049)])
def test_bollinger_bands_across_chunks(n, period):
    # Long series are taken a few thousand positions at a time; windows and the running mean
    # reach across the seams, and a window may end in a later chunk than the one it starts in.
    _, _, c = bars(n, period)
    identical_dict(hexlorin.bb(c, {"period": period, "stdDev": 1.5}), bands_ref(c, period, 1.5))


def test_bollinger_bands_overflowing_deviation_comes_back_as_nan():
    # Squared deviations of +-1e300 pass the largest double: the deviation is infinite, so are
    # the bands, which reach Python as NaN; the middle line and the other windows stay exact.
    _, _, c = bars(3000, 8)
    c[[100, 2500]], c[[101, 2501]] = 1e300, -1e300
    expected = bands_ref(c, 5)
    assert math.isinf(expected["upper"][102])
    identical_dict(hexlorin.bb(c, {"period": 5}), {key: nan_for_inf(line) for key, line in expected.items()})


def test_bollinger_bands_shapes():
    _, _, c = bars(40, 9)
    got = hexlorin.bb(c, {"period": 6})
    for line in got.values():
        assert line.shape == (40,) and np.isnan(line[:5]).all() and not np.isnan(line[5:]).any()
    assert (got["lower"][5:] <= got["middle"][5:]).all() and (got["middle"][5:] <= got["upper"][5:]).all()
    one = hexlorin.bb(c, {"period": 1})  # one value: no deviation
    for line in one.values():
        identical(line, c)
    swapped = hexlorin.bb(c, {"period": 6, "stdDev": -2})
    identical(swapped["upper"], got["lower"])
    identical(swapped["lower"], got["upper"])
    flat = hexlorin.bb([3.3] * 8, {"period": 4})  # a flat window deviates by exactly 0
    identical(flat["upper"][3:], flat["middle"][3:])


@pytest.mark.parametrize("closes, period, position", [
    ([-0.1, 1.1, -1.1, -0.3], 2, 2),  # the running sum keeps -4.2e-17 where 1.1 and -1.1 cancel
    ([1e16, 1.0, -1e16, -1.0], 4, 3),  # cancels exactly, though no plain addition order says so
])
def test_a_window_adding_up_to_zero_has_the_middle_zero(closes, period, position):
    running = reference.sma(closes, period)[position]
    assert running != 0.0
    got = hexlorin.bb(closes, {"period": period})
    identical_dict(got, bands_ref(closes, period))
    assert got["middle"][position] == 0.0
    assert got["upper"][position] == -got["lower"][position] != 0.0
    assert hexlorin.bbw(got, 1)["width"][position] == 0.0  # not a quotient of the residue


def test_a_window_near_zero_keeps_its_running_mean():
    closes = [1e16, 1.0, -1e16, 2.0]  # adds up to 3; the running sum says 2
    identical(hexlorin.bb(closes, {"period": 4})["middle"], [NAN, NAN, NAN, 0.5])
    _, _, c = bars(400, 6)
    centred = np.round(c - c.mean(), 1)  # windows cross zero often
    identical_dict(hexlorin.bb(centred, {"period": 3}), bands_ref(centred, 3))


@pytest.mark.parametrize("closings, config, exc, text", [
    ([], {"nope": 1}, ValueError, "closings must not be empty"),
    ([1.0, NAN], {"period": 0}, ValueError, PERIOD_ZERO),  # the period before the values
    ([1.0, 2.0], [0, None], ValueError, PERIOD_ZERO),
    ([1.0, NAN, 2.0], None, ValueError, NON_FINITE),
    ([1.0, 2.0, -INF], {"period": 2}, ValueError, NON_FINITE),
    ([1.0, None], None, ValueError, NON_FINITE),
    ([1.0], {"period_length": 3}, ValueError,
     "invalid config: unknown field `periodLength`, expected `period` or `stdDev`"),
    ([1.0], {"period": 2.0}, ValueError, "invalid config: invalid type: floating point `2.0`, expected u32"),
    ([1.0], {"stdDev": "2"}, ValueError, 'invalid config: invalid type: string "2", expected f64'),
    ([1.0], [5], ValueError, "invalid config: invalid length 1, expected struct BBConfig with 2 elements"),
    ([1.0], [5, 2, 1], ValueError, "invalid config: invalid length 3, expected fewer elements in array"),
    ([1.0], 20, ValueError, "invalid config: invalid type: integer `20`, expected struct BBConfig"),
])
@pytest.mark.parametrize("fn", ["bollinger_bands", "bb"])
def test_bollinger_bands_failures(fn, closings, config, exc, text):
    raises(exc, text, getattr(hexlorin, fn), closings, config)


# ---------------------------------------------------------------- band width

@pytest.mark.parametrize("fn", ["bollinger_bands_width", "bbw"])
def test_width_of_the_bands_own_output(fn):
    _, _, c = bars(300, 2)
    bands = hexlorin.bb(c)
    got = getattr(hexlorin, fn)(bands)
    identical_dict(got, width_ref(bands["upper"], bands["middle"], bands["lower"]))
    # The width starts with the bands at bar 19, its average 90 widths later.
    assert np.isnan(got["width"][:19]).all() and not np.isnan(got["width"][19:]).any()
    assert np.isnan(got["width_ema"][:108]).all() and not np.isnan(got["width_ema"][108:]).any()


@pytest.mark.parametrize("shape", ["dict", "list", "lists with None", "extra keys"])
def test_width_reads_the_bands_in_every_form(shape):
    _, _, c = bars(60, 5)
    b = hexlorin.bb(c, {"period": 4})
    bands = {
        "dict": b,
        "list": [b["upper"], b["middle"], b["lower"]],
        "lists with None": [[None if math.isnan(x) else x for x in b[k]] for k in ("upper", "middle", "lower")],
        "extra keys": {**b, "note": "x", "width": 1},
    }[shape]
    identical_dict(hexlorin.bbw(bands, period=5), width_ref(b["upper"], b["middle"], b["lower"], 5))


def test_width_formula_and_average_edges():
    bands = {"upper": [3.0, 5.0, 1.0, 4.0], "middle": [2.0, 0.0, -0.0, 2.0], "lower": [1.0, -5.0, -1.0, 0.0]}
    got = hexlorin.bbw(bands, 4)  # a middle of exactly 0 gives the width 0
    identical(got["width"], [1.0, 0.0, 0.0, 2.0])
    identical(got["width_ema"], [NAN, NAN, NAN, 0.75])  # period n: the mean alone, at the end
    identical(hexlorin.bbw(bands, 5)["width_ema"], [NAN] * 4)
    identical(hexlorin.bbw(bands, 1)["width_ema"], [1.0, 0.0, 0.0, 2.0])
    # A NaN after the average has started stays to the end; one before the start is skipped.
    gaps = {"upper": [NAN, 3.0, 3.0, NAN, 3.0, 3.0], "middle": [1.0] * 6, "lower": [1.0] * 6}
    identical(hexlorin.bbw(gaps, 2)["width_ema"], [NAN, NAN, 2.0, NAN, NAN, NAN])
    inf = {"upper": [INF, 3.0], "middle": [1.0, 1.0], "lower": [1.0, 1.0]}  # an infinity arrives as null
    identical_dict(hexlorin.bbw(inf, 1), {"width": [NAN, 2.0], "width_ema": [NAN, 2.0]})


@pytest.mark.parametrize("fn", ["bollinger_bands_width", "bbw"])
@pytest.mark.parametrize("bands, period, exc, text", [
    ({"upper": [], "middle": [1.0], "lower": [1.0]}, 0, ValueError, "Bollinger bands result cannot be empty"),
    ({"upper": [1.0] * 5, "middle": [1.0] * 5, "lower": [1.0] * 4}, 0, ValueError,
     "Bollinger bands arrays must have the same length"),
    ({"upper": [1.0, 2.0], "middle": [1.0], "lower": [1.0, 2.0]}, None, ValueError,
     "Bollinger bands arrays must have the same length"),
    ({"upper": [1.0], "middle": [1.0], "lower": [1.0]}, 0, ValueError, PERIOD_ZERO),
    ({"upper": [1.0], "middle": [1.0]}, None, ValueError, "invalid bb: missing field `lower`"),
    ([[1.0], [1.0]], None, ValueError, "invalid bb: invalid length 2, expected struct BBResult with 3 elements"),
    ([[1.0]] * 4, None, ValueError, "invalid bb: invalid length 4, expected fewer elements in array"),
    ({"upper": ["1"], "middle": [1.0], "lower": [1.0]}, None, ValueError,
     'invalid bb: invalid type: string "1", expected f64'),
    (None, None, ValueError, "invalid bb: invalid type: null, expected struct BBResult"),
    ({"upper": [1.0], "middle": [1.0], "lower": 1.0}, 0, ValueError,
     "invalid bb: invalid type: floating point `1.0`, expected a sequence"),
])
def test_width_failures(fn, bands, period, exc, text):
    raises(exc, text, getattr(hexlorin, fn), bands, period)


def test_width_argument_conversion_notes():
    e = raises(ValueError, "dict keys must be strings", hexlorin.bbw, {1: [1.0]}, -1)  # bb converted first
    assert e.__notes__ == ["while processing 'bb'"]
    e = raises(ValueError, "unsupported Python object; expected a JSON-compatible value", hexlorin.bbw, object())
    assert e.__notes__ == ["while processing 'bb'"]
    e = raises(OverflowError, "out of range integral type conversion attempted", hexlorin.bbw, {}, -1)
    assert e.__notes__ == ["while processing 'period'"]
    with pytest.raises(TypeError) as info:
        hexlorin.bollinger_bands_width({}, 2.5)
    assert info.value.__notes__ == ["while processing 'period'"]


# ---------------------------------------------------------------- acceleration bands

@pytest.mark.parametrize("fn", ["acceleration_bands", "ab"])
@pytest.mark.parametrize("kwargs, settings", [
    ({}, {}),
    ({"period": 5, "multiplier": 2.5}, {"p": 5, "m": 2.5}),
    ({"period": 1}, {"p": 1}),
    ({"multiplier": 0}, {"m": 0.0}),  # the averages of the highs and of the lows
    ({"multiplier": -3}, {"m": -3.0}),
    ({"period": 121}, {"p": 121}),
])
def test_acceleration_bands_match_the_definitions(fn, kwargs, settings):
    h, l, c = bars(120, 7)
    identical_dict(getattr(hexlorin, fn)(h, l, c, **kwargs), acceleration_ref(h, l, c, **settings))


def test_acceleration_bands_edges():
    # high + low of 0 widens nothing: the bands are the high and the low.
    h, l, c = [0.0, 1.0, 2.0, 3.0], [0.0, -1.0, -2.0, 1.0], [0.0, 0.0, 0.0, 2.0]
    got = hexlorin.ab(h, l, c, period=1)
    identical(got["upper"], [0.0, 1.0, 2.0, 3.0 * (1 + 0.5 * 4)])
    identical(got["lower"], [0.0, -1.0, -2.0, 1.0 * (1 - 0.5 * 4)])
    near = [5e-11, 1.0000000001e-10, -2e-10, NAN]  # sums within 1e-10 of 0 (and NaN) count as 0
    identical_dict(hexlorin.ab(near, [0.0] * 4, [1.0] * 4, 2), acceleration_ref(near, [0.0] * 4, [1.0] * 4, 2))
    h, l, c = bars(30, 3)
    nan_mult = hexlorin.ab(h, l, c, 3, NAN)
    assert np.isnan(nan_mult["upper"]).all() and np.isnan(nan_mult["lower"]).all()
    identical(nan_mult["middle"], reference.sma(list(c), 3))
    # A NaN leaves the running averages' windows again.
    l = list(l)
    l[10] = NAN
    identical_dict(hexlorin.ab(h, l, c, 3), acceleration_ref(h, l, c, 3))


# ---------------------------------------------------------------- Keltner channel

@pytest.mark.parametrize("fn", ["keltner_channel", "kc"])
@pytest.mark.parametrize("period", [None, 1, 7, 100, 101])
def test_keltner_channel_matches_the_definitions(fn, period):
    h, l, c = bars(100, 8)
    settings = {} if period is None else {"p": period}
    got = getattr(hexlorin, fn)(h, l, c, period)
    identical_dict(got, keltner_ref(h, l, c, **settings))
    p = period or 20
    for line in got.values():
        assert np.isnan(line[:p - 1]).all() and not np.isnan(line[p - 1:]).any()


def test_keltner_channel_with_nan_and_overflow():
    h, l, c = (list(x) for x in bars(40, 12))
    c[25] = NAN  # the middle line is NaN from there on
    got = hexlorin.kc(h, l, c, 5)
    identical_dict(got, keltner_ref(h, l, c, 5))
    assert np.isnan(got["upper"][25:]).all() and not np.isnan(got["upper"][4:25]).any()
    big = hexlorin.kc([1e308, 2.0], [-1e308, 1.0], [0.0, 1.5], 1)  # the first true range overflows
    identical_dict(big, {"upper": [NAN, NAN], "middle": [0.0, 1.5], "lower": [NAN, NAN]})


# ---------------------------------------------------------------- Donchian channel

@pytest.mark.parametrize("fn", ["donchian_channel", "dc"])
def test_donchian_channel_worked_example(fn):
    got = getattr(hexlorin, fn)([1, 3, 2, 5, 4])
    identical_dict(got, {"upper": [1, 3, 3, 5, 5], "middle": [1, 2, 2, 3, 3.5], "lower": [1, 1, 1, 1, 2]})


@pytest.mark.parametrize("period", [None, 1, 2, 9, 64, 65, 300, 4294967295])
def test_donchian_channel_matches_the_fold(period):
    _, _, c = bars(300, 13, decimals=0)  # many ties
    settings = {} if period is None else {"p": period}
    identical_dict(hexlorin.donchian_channel(c, period=period), donchian_ref(c, **settings))


def test_donchian_channel_across_chunks_and_signed_zeros():
    # Long series are taken a few thousand bars at a time; windows reach across the seams.
    _, _, c = bars(5000, 16, decimals=0)
    for period in (3, 2047, 2048, 2049, 4100):
        identical_dict(hexlorin.dc(c, period), donchian_ref(c, period))
    # Of equal extremes the oldest is kept, as the fold keeps it: 0.0 before -0.0 stays 0.0.
    zeros = [0.0, -0.0, 0.0, -0.0, -0.0, 1.0] * 700
    for period in (2, 3, 2049):
        got, expected = hexlorin.dc(zeros, period), donchian_ref(zeros, period)
        for key in BAND_KEYS:
            assert np.signbit(got[key]).tolist() == np.signbit(expected[key]).tolist()


def test_donchian_channel_overflowing_middle_comes_back_as_nan():
    got = hexlorin.dc([1e308, 1.7e308, -1e308], 2)
    identical_dict(got, {"upper": [1e308, 1.7e308, 1.7e308], "middle": [NAN, NAN, (1.7e308 + -1e308) * 0.5],
                         "lower": [1e308, 1e308, -1e308]})


@pytest.mark.parametrize("closings, period, text", [
    ([], 0, "closings must not be empty"),
    ([1.0, NAN], None, NON_FINITE),
    ([INF, 1.0], 3, NON_FINITE),
    ([1.0] * 5000 + [-INF], 3, NON_FINITE),  # in a later chunk
    ([1.0, NAN], 0, PERIOD_ZERO),
])
def test_donchian_channel_failures(closings, period, text):
    raises(ValueError, text, hexlorin.dc, closings, period)


# ---------------------------------------------------------------- chandelier exit

@pytest.mark.parametrize("fn", ["chandelier_exit", "ce"])
@pytest.mark.parametrize("period", [None, 1, 5, 63, 64, 65, 200, 4294967295])
def test_chandelier_exit_matches_the_definitions(fn, period):
    h, l, c = bars(200, 14, decimals=0)
    settings = {} if period is None else {"p": period}
    got = getattr(hexlorin, fn)(h, l, c, period)
    identical_dict(got, chandelier_ref(h, l, c, **settings))
    assert not np.isnan(got["long"]).any() and not np.isnan(got["short"]).any()


def test_chandelier_exit_first_bar_and_non_finite_values():
    got = hexlorin.ce([10.0, 11.0], [8.0, 9.0], [9.0, 10.0])
    assert got["long"][0] == 10.0 - 3 * 2.0 and got["short"][0] == 8.0 + 3 * 2.0
    # NaN highs and lows are skipped by the extremes; a NaN first range makes the average NaN.
    h, l, c = (list(x) for x in bars(60, 15))
    h[5] = l[30] = NAN
    c[40] = INF
    identical_dict(hexlorin.ce(h, l, c, 4), {k: nan_for_inf(v) for k, v in chandelier_ref(h, l, c, 4).items()})
    h[0] = NAN
    got = hexlorin.ce(h, l, c, 4)
    assert np.isnan(got["long"]).all() and np.isnan(got["short"]).all()
    # A window with no high at all: an extreme of minus infinity, so the long line is minus
    # infinity, which comes back as NaN.
    got = hexlorin.ce([3.0, NAN, NAN], [1.0, 1.0, 1.0], [2.0, 2.0, 2.0], 2)
    identical(got["long"], [3.0 - 3 * 2.0, 3.0 - 3 * 1.5, NAN])
    identical(got["short"], [1.0 + 3 * 2.0, 1.0 + 3 * 1.5, 1.0 + 3 * 1.25])  # true ranges 2, 1, 1


# ---------------------------------------------------------------- shared by the three-array band functions

@pytest.mark.parametrize("fn", ["acceleration_bands", "ab", "keltner_channel", "kc", "chandelier_exit", "ce"])
def test_three_array_validation_and_periods(fn):
    fn = getattr(hexlorin, fn)
    good = [1.0, 2.0, 3.0]
    raises(ValueError, "highs must not be empty", fn, [], good, good, 0)
    raises(ValueError, "lows has length 2, expected 3", fn, good, good[1:], good, 0)
    raises(ValueError, "closings must not be empty", fn, good, good, [], 0)
    raises(ValueError, "closings has length 4, expected 3", fn, good, good, good + [1.0], 0)
    raises(ValueError, PERIOD_ZERO, fn, good, good, good, 0)
    e = raises(OverflowError, "out of range integral type conversion attempted", fn, [], good, good, -1)
    assert e.__notes__ == ["while processing 'period'"]  # converted before the arrays are checked
    e = raises(ValueError, "could not convert string to float: 'x'", fn, good, "x", good)
    assert e.__notes__ == ["while processing 'lows'"]
    identical_dict(fn(good, good, good, True), fn(highs=good, lows=good, closings=good, period=1))


# ---------------------------------------------------------------- TTM squeeze

@pytest.mark.parametrize("seed, settings, both_labels", [
    (1, (5, 1.0, 5), False),
    (2, (8, 1.5, 4), True),
    (3, (4, 0.8, 10), True),
    (4, (20, 2.0, 20), True),
    (5, (6, 0.0, 6), False),  # the bands on the moving average
])
def test_ttm_squeeze_matches_the_definitions(seed, settings, both_labels):
    h, l, c = regime_bars(600, seed)
    flags, labels = squeeze_ref(h, l, c, *settings)
    check_squeeze(hexlorin.ttm_squeeze(h, l, c, *settings), flags, labels)
    assert any(flags) and not all(flags)
    assert ("up" in labels and "down" in labels) == both_labels


def test_ttm_squeeze_defaults_warm_up_and_nan():
    h, l, c = regime_bars(120, 7)
    default = hexlorin.ttm_squeeze(h, l, c, None, None, None)
    explicit = hexlorin.ttm_squeeze(highs=h, lows=l, closes=c, bb_period=20, bb_std_dev=2.0, kc_period=20)
    assert default["in_squeeze"].tolist() == explicit["in_squeeze"].tolist()
    check_squeeze(default, *squeeze_ref(h, l, c))
    warm = hexlorin.ttm_squeeze(h, l, c, 3, 1.0, 9)  # nothing before bar max(3, 9) - 1
    assert not warm["in_squeeze"][:8].any()
    check_squeeze(hexlorin.ttm_squeeze(h[:10], l[:10], c[:10], 11, None, 12), [False] * 10, [None] * 10)
    check_squeeze(hexlorin.ttm_squeeze(h, l, c, 5, NAN, 5), [False] * 120, [None] * 120)
    c = list(c)
    c[60] = NAN  # no refusal: every bar from there on is outside (the averages stay NaN)
    got = hexlorin.ttm_squeeze(h, l, c, 5, 1.0, 5)
    check_squeeze(got, *squeeze_ref(h, l, c, 5, 1.0, 5))
    assert not got["in_squeeze"][60:].any()


def test_ttm_squeeze_labels_on_a_hand_made_end():
    # Flat closes with narrow bars squeeze; a jump widens the Bollinger bands past the Keltner
    # channel on both sides on the bar of the jump (up and then down). Jump up at bar 8: upper
    # Bollinger 11 + 2 * sqrt(3) = 14.46 above the upper Keltner 11.6 + 2 * 1.0175 = 13.635,
    # which is at least the previous upper Bollinger band (10): "up". The drop at bar 16 takes
    # the lower band below the channel too, but "up" is tested first.
    c = [10.0] * 8 + [14.0] * 8 + [9.0]
    h = [x + 0.01 for x in c]
    l = [x - 0.01 for x in c]
    flags, labels = squeeze_ref(h, l, c, 4, 2.0, 4)
    check_squeeze(hexlorin.ttm_squeeze(h, l, c, 4, 2.0, 4), flags, labels)
    assert flags == [False] * 3 + [True] * 5 + [False] * 3 + [True] * 5 + [False]
    assert labels == [None] * 8 + ["up"] + [None] * 7 + ["up"]
    assert bands_ref(c, 4)["lower"][16] < keltner_ref(h, l, c, 4)["lower"][16]


@pytest.mark.parametrize("args, kwargs, exc, text", [
    (([1.0], [1.0], [1.0], 20, 2.0, 0), {}, ValueError, PERIOD_ZERO),
    (([1.0], [1.0], [1.0], 0, None, None), {}, ValueError, PERIOD_ZERO),
    (([1.0, 2.0, 3.0], [1.0, 2.0, 3.0], [1.0, 2.0]), {"bb_period": 0, "bb_std_dev": None, "kc_period": 0},
     ValueError, "closes has length 2, expected 3"),
    (([], [1.0], [1.0], 0, None, None), {}, ValueError, "highs must not be empty"),
    (([1.0], [1.0], [1.0], None, None), {}, TypeError,
     "ttm_squeeze() missing 1 required positional argument: 'kc_period'"),
])
def test_ttm_squeeze_failures(args, kwargs, exc, text):
    raises(exc, text, hexlorin.ttm_squeeze, *args, **kwargs)


def test_ttm_squeeze_argument_conversion_notes():
    one = [1.0]
    e = raises(OverflowError, "out of range integral type conversion attempted", hexlorin.ttm_squeeze,
               [], one, one, None, None, -1)
    assert e.__notes__ == ["while processing 'kc_period'"]
    with pytest.raises(TypeError) as info:
        hexlorin.ttm_squeeze(one, one, one, None, "2", None)
    assert info.value.__notes__ == ["while processing 'bb_std_dev'"]
