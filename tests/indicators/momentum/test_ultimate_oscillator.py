"""Stochastic oscillator, Williams %R, ultimate oscillator, price rate of change, momentum
index and Qstick.

Results are compared bit for bit with plain loops written here from the definitions (window
extremes found by scanning each window, simple averages as running sums, exact window sums by
math.fsum); they share no code with the module.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"
U32_MAX = 4294967295


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, decimals=1):
    """Random opens, highs, lows, closes; rounding makes ties and flat stretches common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    opens = np.round(lows + rng.uniform(0, 1, n) * spread, decimals)
    return opens, highs, lows, closes


def not_nan(values):
    return [x for x in values if not math.isnan(x)]


# ---------------------------------------------------------------- reference loops

def stochastic_ref(h, l, c, k, d):
    n = len(h)
    pct_k = [NAN] * n
    for i in range(k - 1, n):
        highs, lows = not_nan(h[i - k + 1:i + 1]), not_nan(l[i - k + 1:i + 1])
        hh = max(highs) if highs else -INF
        ll = min(lows) if lows else INF
        if hh - ll > 1e-10:
            pct_k[i] = (c[i] - ll) / (hh - ll) * 100
    pct_d = [NAN] * n
    if n >= k:
        pct_d[k - 1:] = reference.sma(pct_k[k - 1:], d)
    return {"d": pct_d, "k": pct_k}


def williams_ref(h, l, c, p):
    hh = reference.window_extreme(h, p, lambda a, b: a > b)
    ll = reference.window_extreme(l, p, lambda a, b: a < b)
    return [(top - close) / (top - bottom) * -100 if abs(top - bottom) > 1e-10 else 0.0
            for top, bottom, close in zip(hh, ll, c)]


def smaller(a, b):
    """The smaller operand; a NaN operand yields to the other."""
    return b if math.isnan(a) else a if math.isnan(b) else min(a, b)


def floored(x):
    return 0.0 if math.isnan(x) else max(x, 0.0)


def true_range(h, l, c):
    out = [h[0] - l[0]]
    for i in range(1, len(h)):
        hl = h[i] - l[i]
        others = max(floored(h[i] - c[i - 1]), floored(c[i - 1] - l[i]))
        out.append(others if math.isnan(hl) else max(hl, others))
    return out


def exact_zero_sma(v, p):
    """The running-sum simple average, except that a window whose exact sum is zero gives 0.0."""
    out = reference.sma(v, p)
    for i in range(p - 1, len(v)):
        window = v[i - p + 1:i + 1]
        if any(math.isnan(x) or math.isinf(x) for x in window):
            continue
        try:
            if math.fsum(window) == 0:
                out[i] = 0.0
        except OverflowError:  # beyond the largest double: the running sum stands
            pass
    return out


def uo_ref(h, l, c, p1=7, p2=14, p3=28):
    n = len(h)
    if min(p1, p2, p3) == 0 or max(p1, p2, p3) > n:
        return [NAN] * n
    bp = [c[0] - smaller(l[0], c[0])] + [c[i] - smaller(l[i], c[i - 1]) for i in range(1, n)]
    tr = true_range(h, l, c)
    ratios = []
    for p in (p1, p2, p3):
        a, t = exact_zero_sma(bp, p), exact_zero_sma(tr, p)
        ratios.append([x / y if y != 0 else (NAN if math.isnan(x) else 0.0) for x, y in zip(a, t)])
    return [((r1 * 4 + r2 * 2) + r3) * 100 / 7 for r1, r2, r3 in zip(*ratios)]


def roc_ref(v, p):
    v = np.asarray(v, dtype=float)
    with np.errstate(all="ignore"):
        return [0.0 if i < p else (v[i] / v[i - p] + -1.0) * 100.0 for i in range(len(v))]


def momentum_ref(v, p):
    if p == 0 or len(v) < p:
        return [NAN] * len(v)
    return [NAN] * (p - 1) + [v[j] - v[j - p + 1] for j in range(p - 1, len(v))]


# ---------------------------------------------------------------- worked values

HLC = ([10, 11, 12, 13, 12], [8, 9, 10, 11, 10], [9, 10, 11, 12, 11])


@pytest.mark.parametrize("fn, args, expected", [
    ("williams_r", (*HLC, {"period": 3}), [-50.0, -33.33333333333333, -25.0, -25.0, -66.66666666666666]),
    ("ultimate_oscillator", ([10, 12, 11, 14], [9, 10, 9, 11], [10, 11, 10, 13], [1, 2, 3]),
     [NAN, NAN, 51.42857142857143, 70.83333333333333]),
    ("uo", (*HLC, {"period1": 1, "period2": 2, "period3": 3}), [NAN, NAN, 50.0, 50.0, 50.0]),
    ("price_rate_of_change", ([100, 110, 121, 100], {"period": 2}), [0.0, 0.0, 20.999999999999996, -9.090909090909093]),
    ("price_rate_of_change", ([100, 110, 121, 100], [1]),
     [0.0, 10.000000000000009, 10.000000000000009, -17.355371900826444]),
    ("price_rate_of_change", ([100, 110, 121], None), [0.0, 0.0, 0.0]),
    ("momentum_index", ([1, 2, 4, 7, 11], {"period": 3}), [NAN, NAN, 3.0, 5.0, 7.0]),
    ("momentum_index", ([1, 2, 4, 7, 11], {"period": 6}), [NAN] * 5),
    ("momentum_index", ([1, 2, 4, 7, 11], {"period": 1}), [0.0] * 5),
    ("qstick", ([1, 2, 3], [2, 2, 5], {"period": 2}), [NAN, 0.5, 1.0]),
])
def test_worked_values(fn, args, expected):
    identical(getattr(hexlorin, fn)(*args), expected)


def test_stochastic_worked_values():
    got = hexlorin.stochastic_oscillator(*HLC, {"k_period": 3, "d_period": 2})
    assert list(got) == ["d", "k"]
    identical(got["k"], [NAN, NAN, 75.0, 75.0, 33.33333333333333])
    identical(got["d"], [NAN, NAN, NAN, 75.0, 54.16666666666666])


# ---------------------------------------------------------------- stochastic oscillator

@pytest.mark.parametrize("config, k, d", [
    (None, 14, 3), ({}, 14, 3), ({"kPeriod": 5}, 5, 3), ({"d_period": 1}, 14, 1), ([1, 1], 1, 1),
    ([0, 0], 14, 3), ([None, 7], 14, 7), ({"kPeriod": 60, "dPeriod": 30}, 60, 30), ({"kPeriod": 200}, 200, 3),
])
def test_stochastic_matches_window_scans(config, k, d):
    _, h, l, c = bars(150, 4, decimals=0)  # whole numbers: ties and empty ranges
    h[[20, 21, 22, 23, 24, 25, 26]] = NAN  # a window of NaN highs for k up to 7
    l[[50, 90]] = NAN
    c[70] = NAN
    l[100:110] = h[100:110] = c[100:110] = 42.0  # a flat stretch
    got = hexlorin.stochastic_oscillator(h, l, c, config)
    expected = stochastic_ref(list(h), list(l), list(c), k, d)
    for key in ("k", "d"):
        assert got[key].shape == (150,)
        identical(got[key], expected[key])


def test_stochastic_empty_ranges_nan_and_infinite_extremes():
    flat = [5.0] * 6
    got = hexlorin.stochastic_oscillator(flat, flat, flat, {"kPeriod": 2, "dPeriod": 2})
    assert np.isnan(got["k"]).all() and np.isnan(got["d"]).all()
    # A range of 1e-10 is empty, one above it is not.
    got = hexlorin.stochastic_oscillator([1e-10, 2e-10], [0.0, 0.0], [0.0, 0.0], [1, 1])
    identical(got["k"], [NAN, 0.0])
    # An infinite high is a number: the range is infinite and the close sits at its bottom.
    got = hexlorin.stochastic_oscillator([1.0, INF, 3.0, 4.0], [0.0, 1.0, 2.0, 3.0], [0.5, 1.5, 2.5, 3.5], [2, 1])
    identical(got["k"], [NAN, 0.0, 0.0, 75.0])
    # Highs all NaN in a window: the highest high is negative infinity, no range.
    got = hexlorin.stochastic_oscillator([NAN, NAN, 3.0], [0.0, 1.0, 2.0], [0.5, 1.5, 2.5], [2, 1])
    identical(got["k"], [NAN, NAN, 75.0])


@pytest.mark.parametrize("n, config", [(13, None), (5, {"kPeriod": U32_MAX}), (5, {"kPeriod": 3, "dPeriod": 4}),
                                       (5, {"kPeriod": 1, "dPeriod": U32_MAX})])
def test_stochastic_short_input(n, config):
    _, h, l, c = bars(n, 9)
    got = hexlorin.stochastic_oscillator(h, l, c, config)
    assert got["d"].shape == (n,) and np.isnan(got["d"]).all()
    if n < (config or {}).get("kPeriod", 14):
        assert np.isnan(got["k"]).all()


@pytest.mark.parametrize("config, text", [
    ({"kPeriod": 0}, "k_period must be greater than zero"),
    ({"k_period": 0, "d_period": 0}, "k_period must be greater than zero"),
    ({"dPeriod": 0}, "d_period must be greater than zero"),
    ({"kPeriod": 3, "d_period": 0}, "d_period must be greater than zero"),
    ({"period": 3}, "invalid config: unknown field `period`, expected `kPeriod` or `dPeriod`"),
    ([3], "invalid config: invalid length 1, expected struct StochConfig with 2 elements"),
    ([3, 3, 3], "invalid config: invalid length 3, expected fewer elements in array"),
    ({"kPeriod": 3.0}, "invalid config: invalid type: floating point `3.0`, expected u32"),
    ({"dPeriod": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
    ("14", 'invalid config: invalid type: string "14", expected struct StochConfig'),
])
def test_stochastic_failures(config, text):
    _, h, l, c = bars(20, 1)
    raises(ValueError, text, hexlorin.stochastic_oscillator, h, l, c, config)


# ---------------------------------------------------------------- Williams %R

@pytest.mark.parametrize("p", [1, 2, 3, 14, 40, 500, U32_MAX])
def test_williams_r_matches_partial_window_scans(p):
    _, h, l, c = bars(120, 6, decimals=0)
    h[[15, 60]] = NAN  # 0.0 at those bars (NaN range)
    l[[16, 61, 62]] = NAN
    c[30] = NAN
    l[80:90] = h[80:90] = c[80:90] = 50.0  # flat stretch: 0.0 once the window is inside it
    got = hexlorin.williams_r(h, l, c, {"period": p})
    identical(got, williams_ref(list(h), list(l), list(c), p))
    assert got[15] == 0.0


def window_extreme_columns(v, p, better):
    """The partial-window scan of reference.window_extreme, one window offset at a time over
    every bar (oldest offset first), for long series."""
    v = np.asarray(v, dtype=float)
    out = v.copy()
    for back in range(min(max(p, 1), len(v)) - 1, 0, -1):
        candidate = np.concatenate([np.full(back, NAN), v[:-back]])
        out = np.where(better(candidate, out), candidate, out)
    return out


@pytest.mark.parametrize("p", [1, 2, 14, 1024, 1025, 4097, 20000])
def test_williams_r_long_series(p):
    _, h, l, c = bars(10000, 13, decimals=0)
    h[[3000, 4095, 4096, 8191]] = NAN
    l[[4097, 9000]] = NAN
    l[5000:6000] = h[5000:6000] = c[5000:6000] = 80.0
    for boundary in (4096, 8192):  # extremes that only the oldest bar of a window holds
        if boundary + 1 >= p:
            h[boundary + 1 - p], l[boundary + 2 - p] = 1000.0, -1000.0
    hh = window_extreme_columns(h, p, np.greater)
    ll = window_extreme_columns(l, p, np.less)
    with np.errstate(all="ignore"):
        expected = np.where(np.abs(hh - ll) > 1e-10, (hh - c) / (hh - ll) * -100, 0.0)
    identical(hexlorin.williams_r(h, l, c, [p]), expected)


def test_williams_r_defaults_and_config_forms():
    _, h, l, c = bars(60, 2)
    expected = williams_ref(list(h), list(l), list(c), 14)
    for config in (None, {}, {"period": None}, [None], [14]):
        identical(hexlorin.williams_r(h, l, c, config), expected)
    identical(hexlorin.williams_r(h, l, c, [5]), williams_ref(list(h), list(l), list(c), 5))


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, PERIOD_ZERO),
    ([0], PERIOD_ZERO),
    ({"lookback": 3}, "invalid config: unknown field `lookback`, expected `period`"),
    ([], "invalid config: invalid length 0, expected struct WilliamsRConfig with 1 element"),
    ([3, 4], "invalid config: invalid length 2, expected fewer elements in array"),
])
def test_williams_r_failures(config, text):
    _, h, l, c = bars(20, 1)
    raises(ValueError, text, hexlorin.williams_r, h, l, c, config)


# ---------------------------------------------------------------- ultimate oscillator

RESIDUE_BARS = ([1.5, 3.1, 2.2, 2.1, 2.1, 2.1], [0.9, 2.8, 1.7, 2.1, 2.1, 2.1], [1.2, 2.9, 2.1, 2.1, 2.1, 2.1])


def test_uo_flat_bars_after_running_sums_leave_residue():
    h, l, c = RESIDUE_BARS
    # The literal one-bar running sum of the true range keeps a residue on the flat bars.
    literal = reference.sma(true_range(h, l, c), 1)
    assert literal[3:] != [0.0] * 3
    got = hexlorin.uo(h, l, c, [1, 1, 1])
    identical(got[3:], [0.0, 0.0, 0.0])
    identical(got, uo_ref(h, l, c, 1, 1, 1))


def buying_pressure(l, c):
    return [c[0] - smaller(l[0], c[0])] + [c[i] - smaller(l[i], c[i - 1]) for i in range(1, len(c))]


def test_uo_zero_buying_pressure_windows_are_exactly_zero():
    # Flat bars stepping down: no buying pressure, a true range from the gaps. The one-bar
    # running sum of the pressure keeps a residue over them; the result is exactly 0.
    c = [1.1, 2.7, 1.9, 1.8, 1.7, 1.6, 1.5, 1.4]
    h = [1.5, 2.7, 2.1] + c[3:]
    l = [0.7, 2.6, 1.4] + c[3:]
    assert all(x != 0 for x in reference.sma(buying_pressure(l, c), 1)[3:])
    got = hexlorin.uo(h, l, c, [1, 1, 1])
    identical(got[3:], [0.0] * 5)
    identical(got, uo_ref(h, l, c, 1, 1, 1))


def test_uo_mixed_sign_windows_summing_to_zero():
    # NaN lows leave the previous close as the true low, so buying pressure is the change of
    # the close: once the closes repeat a cycle of three, every window of three changes sums
    # to zero exactly, while the running sum keeps a residue.
    c = [3.31, 3.73, 2.82, 1.54, 5.71, 3.3, 7.48, 5.71, 3.3, 7.48, 5.71, 3.3, 7.48]
    l = [NAN] * len(c)
    h = [x + 0.5 for x in c]
    assert all(x != 0 for x in reference.sma(buying_pressure(l, c), 3)[7:])
    got = hexlorin.uo(h, l, c, [3, 3, 3])
    identical(got[7:], [0.0] * 6)
    identical(got, uo_ref(h, l, c, 3, 3, 3))


def test_uo_nan_window_is_nan_even_with_a_zero_range():
    flat = [2.0] * 8
    closes = list(flat)
    closes[3] = NAN  # buying pressure NaN at bar 3; the true range stays 0
    got = hexlorin.uo(flat, flat, closes, [1, 1, 1])
    identical(got, [0.0, 0.0, 0.0, NAN, 0.0, 0.0, 0.0, 0.0])
    got = hexlorin.uo(flat, flat, closes, [2, 1, 1])
    identical(got, [NAN, 0.0, 0.0, NAN, NAN, 0.0, 0.0, 0.0])
    identical(got, uo_ref(flat, flat, closes, 2, 1, 1))


@pytest.mark.parametrize("config, periods", [
    (None, (7, 14, 28)), ({"period1": 2, "period2": 5, "period3": 9}, (2, 5, 9)), ([None, 3, None], (7, 3, 28)),
    ({"period3": 1}, (7, 14, 1)), ([40, 40, 40], (40, 40, 40)), ([7, 0, 28], (7, 0, 28)),
    ({"period1": 121}, (121, 14, 28)), ({"period2": U32_MAX}, (7, U32_MAX, 28)),
])
def test_uo_matches_running_averages(config, periods):
    _, h, l, c = bars(120, 12)
    h[[10, 70]] = NAN
    l[[11, 40]] = NAN
    c[[55]] = NAN
    l[80:100] = h[80:100] = c[80:100] = 97.0  # flat stretch
    identical(hexlorin.ultimate_oscillator(h, l, c, config), uo_ref(list(h), list(l), list(c), *periods))


@pytest.mark.parametrize("config, periods", [(None, (7, 14, 28)), ([1, 2, 3], (1, 2, 3)), ([5, 1, 60], (5, 1, 60))])
def test_uo_first_bar_with_its_high_below_its_low(config, periods):
    # A negative first true range: the first windows hold both signs.
    _, h, l, c = bars(90, 14)
    h[0], l[0] = l[0] - 0.5, h[0]
    l[50:60] = h[50:60] = c[50:60] = 99.0
    identical(hexlorin.uo(h, l, c, config), uo_ref(list(h), list(l), list(c), *periods))


def cycling_closes(c, start, stop):
    """Closes that repeat the three closes before `start` up to `stop`: changes summing to zero."""
    for i in range(start, stop):
        c[i] = c[i - 3]


@pytest.mark.parametrize("config, periods", [([3, 6, 9], (3, 6, 9)), ([1, 3, 2], (1, 3, 2)), (None, (7, 14, 28)),
                                             ([300, 1, 2], (300, 1, 2))])
def test_uo_long_series_moving_in_and_out_of_special_windows(config, periods):
    # Bars are taken in blocks; the stretches cross block boundaries (every 256 bars) so that
    # windows go from ordinary to holding a NaN or both signs and back, more than once.
    _, h, l, c = bars(2000, 15)
    l[240:330] = NAN  # buying pressure is the change of the close: both signs
    cycling_closes(c, 250, 330)
    c[[767, 1272, 1278, 1765]] = NAN  # the oldest bar of a block's first window, for some periods
    l[1000:1100] = h[1000:1100] = c[1000:1100] = 88.0  # flat
    l[1500:1530] = NAN
    cycling_closes(c, 1503, 1530)
    expected = uo_ref(list(h), list(l), list(c), *periods)
    got = hexlorin.uo(h, l, c, config)
    identical(got, expected)
    if periods == (3, 6, 9):
        assert (got[260:330] == 0).all() and (got[1515:1530] == 0).all() and (got[1020:1100] == 0).all()


@pytest.mark.parametrize("periods", [(7, 14, 28), (1, 2, 3), (3, 300, 5)])
def test_uo_positive_blocks_between_special_ones(periods):
    # With six decimals every bar has some buying pressure and some range: such blocks of bars
    # take their running sums as they stand, in one loop with the divisions. A bar without
    # pressure, an infinite range, a high below its low and a NaN close each send the blocks
    # their windows reach the other ways, and the blocks after them come back.
    _, h, l, c = bars(3000, 31, decimals=6)
    c[700], l[700] = l[700], c[699] + 1.0  # the close at the true low: no buying pressure
    h[1300] = INF
    h[1800], l[1800] = l[1800] - 1.0, h[1800]
    c[2300] = NAN
    identical(hexlorin.uo(h, l, c, list(periods)), uo_ref(h.tolist(), l.tolist(), c.tolist(), *periods))


def test_uo_flat_series_and_warm_up():
    flat = [3.0] * 40
    got = hexlorin.uo(flat, flat, flat)
    assert np.isnan(got[:27]).all() and (got[27:] == 0.0).all()
    _, h, l, c = bars(27, 3)
    assert np.isnan(hexlorin.uo(h, l, c)).all()


def test_uo_huge_values_keep_the_running_result():
    # The first true range is -1e308 (high below low), the next two 1.5e308: the first full
    # window holds both signs and its exact sum passes the largest double, so it is unknown
    # and the running sum (an infinity from then on) stands.
    h = [0.0, 1.5e308, 1.5e308, 1.0, 1.0, 1.0]
    l = [1e308, 0.0, 0.0, 0.5, 0.5, 0.5]
    c = [0.5, 1.0, 1.0, 0.7, 0.7, 0.7]
    with pytest.raises(OverflowError):
        math.fsum(true_range(h, l, c)[:3])
    identical(hexlorin.uo(h, l, c, [3, 3, 3]), uo_ref(h, l, c, 3, 3, 3))


@pytest.mark.parametrize("fn", ["ultimate_oscillator", "uo"])
@pytest.mark.parametrize("config, text", [
    ({"period1": 0}, "period1 must be greater than zero"),
    ({"period2": 0}, "period2 must be greater than zero"),
    ({"period3": 0, "period2": 0}, "period2 must be greater than zero"),
    ({"period_3": 0}, "period3 must be greater than zero"),
    ({"period4": 1}, "invalid config: unknown field `period4`, expected one of `period1`, `period2`, `period3`"),
    ([1, 2], "invalid config: invalid length 2, expected struct UltimateOscillatorConfig with 3 elements"),
    ({"period1": 2**32}, "invalid config: invalid value: integer `4294967296`, expected u32"),
])
def test_uo_failures(fn, config, text):
    _, h, l, c = bars(30, 1)
    raises(ValueError, text, getattr(hexlorin, fn), h, l, c, config)


def test_uo_alias():
    _, h, l, c = bars(60, 5)
    identical(hexlorin.uo(h, l, c), hexlorin.ultimate_oscillator(highs=h, lows=l, closings=c, config=None))
    raises(TypeError, "uo() missing 1 required positional argument: 'closings'", hexlorin.uo, h, l)
    raises(TypeError, "ultimate_oscillator() missing 1 required positional argument: 'closings'",
           hexlorin.ultimate_oscillator, h, l)


# ---------------------------------------------------------------- rate of change, momentum index, Qstick

@pytest.mark.parametrize("config, p", [(None, 3), ({"period": 1}, 1), ([7], 7), ({"period": 59}, 59),
                                       ({"period": 60}, 60), ({"period": U32_MAX}, U32_MAX)])
def test_rate_of_change_matches_quotients(config, p):
    _, _, _, c = bars(60, 7)
    c[[5, 6]] = 0.0
    c[9] = NAN
    c[20] = INF
    got = hexlorin.price_rate_of_change(c, config)
    identical(got, roc_ref(list(c), p))


def test_rate_of_change_zero_earlier_values():
    identical(hexlorin.price_rate_of_change([0.0, 0.0, 2.0, 0.0, -1.0], [2]), [0.0, 0.0, INF, NAN, -150.0])


@pytest.mark.parametrize("config, p", [(None, 14), ({"period": 1}, 1), ([2], 2), ({"period": 60}, 60),
                                       ({"period": 61}, 61), ([0], 0), ({"period": U32_MAX}, U32_MAX)])
def test_momentum_index_looks_period_minus_one_back(config, p):
    _, _, _, c = bars(60, 8)
    c[30] = NAN
    identical(hexlorin.momentum_index(c, config), momentum_ref(list(c), p))


@pytest.mark.parametrize("config, p", [(None, 14), ({"period": 1}, 1), ([5], 5), ({"period": 60}, 60),
                                       ({"period": 61}, 61), ([0], 0)])
def test_qstick_is_the_average_of_close_minus_open(config, p):
    o, _, _, c = bars(60, 10)
    o[25] = NAN
    identical(hexlorin.qstick(o, c, config), reference.sma([b - a for a, b in zip(o, c)], p))


@pytest.mark.parametrize("fn, args, config, text", [
    ("price_rate_of_change", ([1.0, 2.0],), {"period": 0}, PERIOD_ZERO),
    ("price_rate_of_change", ([1.0, 2.0],), [0], PERIOD_ZERO),
    ("momentum_index", ([1.0, 2.0],), {"period": 0}, "period must be greater than zero"),
    ("qstick", ([1.0, 2.0], [1.0, 2.0]), {"period": 0}, "period must be greater than zero"),
    ("price_rate_of_change", ([1.0, 2.0],), {"periods": 2},
     "invalid config: unknown field `periods`, expected `period`"),
    ("momentum_index", ([1.0, 2.0],), [],
     "invalid config: invalid length 0, expected struct MomentumIndexConfig with 1 element"),
    ("qstick", ([1.0, 2.0], [1.0, 2.0]), [],
     "invalid config: invalid length 0, expected struct QstickConfig with 1 element"),
    ("price_rate_of_change", ([1.0, 2.0],), 3,
     "invalid config: invalid type: integer `3`, expected struct PriceRateOfChangeConfig"),
    ("momentum_index", ([1.0, 2.0],), {"period": True}, "invalid config: invalid type: boolean `true`, expected u32"),
])
def test_single_period_failures(fn, args, config, text):
    raises(ValueError, text, getattr(hexlorin, fn), *args, config)


# ---------------------------------------------------------------- argument checks in call order

@pytest.mark.parametrize("fn, names", [
    ("stochastic_oscillator", ["highs", "lows", "closes"]),
    ("williams_r", ["highs", "lows", "closings"]),
    ("ultimate_oscillator", ["highs", "lows", "closings"]),
    ("uo", ["highs", "lows", "closings"]),
    ("qstick", ["opens", "closes"]),
    ("price_rate_of_change", ["values"]),
    ("momentum_index", ["prices"]),
])
def test_arrays_are_validated_before_the_configuration(fn, names):
    fn = getattr(hexlorin, fn)
    good = [1.0] * 20
    zero = {"period": 0, "kPeriod": 0, "period1": 0}  # refused only after validation
    raises(ValueError, f"{names[0]} must not be empty", fn, *([[]] + [good] * (len(names) - 1)), zero)
    if len(names) > 1:
        raises(ValueError, f"{names[-1]} must not be empty", fn, *([good] * (len(names) - 1) + [[]]), zero)
        raises(ValueError, f"{names[-1]} has length 19, expected 20", fn, *([good] * (len(names) - 1) + [good[1:]]),
               zero)
    e = raises(ValueError, "could not convert string to float: 'x'", fn, *([good] * (len(names) - 1) + [["x"]]))
    assert e.__notes__ == [f"while processing '{names[-1]}'"]
    e = raises(ValueError, "dict keys must be strings", fn, *([[]] * len(names)), {1: 2})
    assert e.__notes__ == ["while processing 'config'"]


def test_inputs_are_left_untouched_and_read_in_index_order():
    _, h, l, c = bars(50, 3)
    keep = [a.copy() for a in (h, l, c)]
    reversed_view = c[::-1]
    identical(hexlorin.momentum_index(reversed_view, [3]), momentum_ref(list(reversed_view), 3))
    hexlorin.stochastic_oscillator(h, l, c)
    hexlorin.uo(h, l, c)
    for before, after in zip(keep, (h, l, c)):
        identical(after, before)
