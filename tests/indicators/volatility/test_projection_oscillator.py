"""Dispersion measures (mean absolute deviation, moving standard deviation, rolling variance,
z-score), annualized volatility and the projection oscillator.

Results are compared bit for bit with plain loops written here from the definitions: every
window summed afresh from 0.0, oldest value first; Welford's recurrence per window; the
expanding-window volatility recomputed from scratch at every bar; least-squares fits and band
extremes by brute force. They share no code with the module.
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
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"
DISPERSION = ["mean_absolute_deviation", "dev", "moving_standard_deviation", "mstd", "variance",
              "rolling_variance", "z_score"]
RECORDS = {"mean_absolute_deviation": "MeanAbsoluteDeviationConfig", "dev": "MeanAbsoluteDeviationConfig",
           "moving_standard_deviation": "MSTDConfig", "mstd": "MSTDConfig", "variance": "VarianceConfig",
           "rolling_variance": "VarianceConfig", "z_score": "ZScoreConfig"}
DEFAULT_PERIOD = {"mean_absolute_deviation": 14, "dev": 14, "moving_standard_deviation": 4, "mstd": 4,
                  "variance": 14, "rolling_variance": 14, "z_score": 20}
add = reference.add_in_order


# ---------------------------------------------------------------- data and helpers

def walk(n, seed, decimals=1, start=100.0):
    """A random walk; rounding makes ties and flat stretches common."""
    rng = np.random.default_rng(seed)
    v = np.round(start + np.cumsum(rng.normal(0, 1, n)), decimals)
    v[n // 3:n // 3 + 9] = v[n // 3]  # a flat stretch longer than the short periods
    return v


def bars(n, seed):
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), 1)
    spread = np.round(rng.uniform(0, 2, n), 1)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, 1)
    lows = np.round(highs - spread, 1)
    return highs, lows, closes


# ---------------------------------------------------------------- reference loops

def windows(v, p):
    """(position, window) for every full window."""
    return [(i, list(v[i - p + 1:i + 1])) for i in range(p - 1, len(v))] if 0 < p <= len(v) else []


def dev_ref(v, p):
    out = [NAN] * len(v)
    for i, w in windows(v, p):
        m = add(w) / p
        out[i] = add(abs(x - m) for x in w) / p
    return out


def welford_std_ref(v, p):
    out = [NAN] * len(v)
    for i, w in windows(v, p):
        mean = m2 = 0.0
        for k, x in enumerate(w, 1):
            d = x - mean
            mean = d / k + mean
            m2 = m2 + (x - mean) * d
        if not math.isnan(mean):
            out[i] = math.sqrt(m2 / p)
    return out


def variance_ref(v, p):
    out = [NAN] * len(v)
    for i, w in windows(v, p):
        sxx, sx = add(x * x for x in w), add(w)
        out[i] = sxx / p - (sx / p) * (sx / p)
    return out


def z_score_ref(v, p):
    v = list(v)
    mean, sd = reference.sma(v, p), welford_std_ref(v, p)
    return [(x - m) / s if not (math.isnan(m) or math.isnan(s)) and s > 0 else 0.0 for x, m, s in zip(v, mean, sd)]


REFERENCE = {"mean_absolute_deviation": dev_ref, "dev": dev_ref, "moving_standard_deviation": welford_std_ref,
             "mstd": welford_std_ref, "variance": variance_ref, "rolling_variance": variance_ref,
             "z_score": z_score_ref}


def divide(a, b):
    """IEEE division, infinities and NaN included (Python's own raises on a zero divisor)."""
    with np.errstate(all="ignore"):
        return float(np.float64(a) / np.float64(b))


def log(q):
    """The C library's logarithm (math.log), extended to 0, infinity, negatives and NaN."""
    if q == 0:
        return -INF
    if q == INF:
        return INF
    if not q > 0:
        return NAN
    return math.log(q)


def annualized_volatility_ref(v, periods=None):
    """Every bar afresh: log returns, their mean, the squared deviations, in index order."""
    factor = math.sqrt(float(periods)) if periods is not None else 15.874507866387544
    v = [float(x) for x in v]
    out = [0.0] * len(v)
    for i in range(2, len(v)):
        r = [log(divide(v[j + 1], v[j])) for j in range(i)]
        mean = add(r) / i
        ss = add((x - mean) * (x - mean) for x in r)
        x = math.sqrt(ss / (i - 1)) * factor
        out[i] = 0.0 if math.isnan(x) else x
    return out


def least_squares_ref(period, xs, ys):
    out = []
    for i in range(len(ys)):
        s = max(0, i - (period - 1))
        sx = sy = sxy = sxx = 0.0
        for j in range(s, i + 1):
            x = float(xs[j])
            sx, sy, sxy, sxx = sx + x, sy + ys[j], sxy + x * ys[j], sxx + x * x
        m = float(i - s + 1)
        den = m * sxx - sx * sx
        if abs(den) > 1e-10 and len(set(ys[s:i + 1])) == 1 and math.isfinite(ys[i]):
            out.append((0.0, ys[i]))  # one repeated value: the flat line through it
        elif abs(den) > 1e-10:
            slope = (m * sxy - sx * sy) / den
            out.append((slope, (sy - sx * slope) / m))
        else:
            out.append((0.0, 0.0))
    return out


def projection_ref(h, l, c, period=14, smooth=3):
    """The oscillator as the caller sees it: non-finite values of either line come back as NaN."""
    h, l, c = [list(map(float, a)) for a in (h, l, c)]
    n = len(h)
    xs = list(range(n))
    up = [s * i + y for i, ((s, _), y) in enumerate(zip(least_squares_ref(period, xs, h), h))]
    down = [s * i + y for i, ((s, _), y) in enumerate(zip(least_squares_ref(period, xs, l), l))]
    po = []
    for i in range(n):
        window = range(max(0, i + 1 - period), i + 1)
        highs = [up[k] for k in window if not math.isnan(up[k])]
        lows = [down[k] for k in window if not math.isnan(down[k])]
        upper, lower = max(highs, default=-INF), min(lows, default=INF)
        width = upper - lower
        po.append((c[i] - lower) * 100 / width if abs(width) > 1e-10 else 0.0)
    spo = reference.ema(po, smooth)
    finite = lambda a: [x if math.isfinite(x) else NAN for x in a]
    return {"po_result": finite(po), "spo_result": finite(spo)}


# ---------------------------------------------------------------- dispersion measures

@pytest.mark.parametrize("fn, config, values, expected", [
    ("dev", {"period": 8}, [2, 4, 4, 4, 5, 5, 7, 9], [NAN] * 7 + [1.5]),
    ("mstd", {"period": 8}, [2, 4, 4, 4, 5, 5, 7, 9], [NAN] * 7 + [2.0]),
    ("variance", {"period": 8}, [2, 4, 4, 4, 5, 5, 7, 9], [NAN] * 7 + [4.0]),
    ("z_score", {"period": 2}, [1, 2, 3, 4], [0.0, 1.0, 1.0, 1.0]),
    ("variance", [3], [0.1] * 3, [NAN, NAN, -1.734723475976807e-18]),  # raw moments, not clamped
    ("mstd", [3], [0.1] * 3, [NAN, NAN, 0.0]),
    ("z_score", [3], [0.1] * 3, [0.0, 0.0, 0.0]),
])
def test_dispersion_worked_examples(fn, config, values, expected):
    identical(getattr(hexlorin, fn)(values, config), expected)


# 53 values: batches of 16 and 4 windows side by side with a remainder, and periods that leave
# fewer than 4 windows.
@pytest.mark.parametrize("period", [1, 2, 3, 7, 16, 33, 50, 51, 53])
@pytest.mark.parametrize("fn", DISPERSION)
def test_dispersion_matches_window_loops(fn, period):
    for values in (walk(53, period), walk(53, 7, decimals=3, start=1e6)):
        identical(getattr(hexlorin, fn)(values, {"period": period}), REFERENCE[fn](values, period))


@pytest.mark.parametrize("fn", DISPERSION)
def test_dispersion_default_periods_and_aliases(fn):
    values = walk(300, 5)
    got = getattr(hexlorin, fn)(values)
    identical(got, REFERENCE[fn](values, DEFAULT_PERIOD[fn]))
    for same in (None, {}, {"period": None}, [None]):
        identical(getattr(hexlorin, fn)(values, same), got)
    twin = {"dev": "mean_absolute_deviation", "mstd": "moving_standard_deviation",
            "rolling_variance": "variance"}.get(fn)
    if twin:
        identical(getattr(hexlorin, twin)(values=values, config={"period": 9}),
                  getattr(hexlorin, fn)(values, [9]))


def test_flat_windows_after_large_values_keep_their_exact_results():
    """A window of equal values after a large one: a running sum would still carry a residue of
    the large value, and a deviation from it would be tiny but not 0."""
    values = [1e6, 3e5, 0.1, 0.1, 0.1, 0.1, 0.1]
    running_mean = reference.sma(values, 3)[4]
    assert running_mean != 0.1  # the literal running sum leaves residue here
    identical(hexlorin.z_score(values, {"period": 3}), z_score_ref(values, 3))
    identical(hexlorin.z_score(values, {"period": 3})[4:], [0.0] * 3)
    identical(hexlorin.mstd(values, {"period": 3})[4:], [0.0] * 3)
    # Each window on its own: the same results as the isolated window of three 0.1.
    identical(hexlorin.variance(values, {"period": 3})[4:], [variance_ref([0.1] * 3, 3)[2]] * 3)
    identical(hexlorin.dev(values, {"period": 3})[4:], [dev_ref([0.1] * 3, 3)[2]] * 3)


@pytest.mark.parametrize("fn", ["dev", "mstd", "variance"])
def test_period_one_gives_zero_and_long_periods_give_nan(fn):
    values = walk(10, 1)
    identical(getattr(hexlorin, fn)(values, {"period": 1}), [0.0] * 10)
    identical(getattr(hexlorin, fn)(values, {"period": 11}), [NAN] * 10)
    identical(getattr(hexlorin, fn)(values, {"period": 4294967295}), [NAN] * 10)
    at_length = getattr(hexlorin, fn)(values, {"period": 10})
    assert np.isnan(at_length[:9]).all() and not math.isnan(at_length[9])


def test_z_score_period_one_and_period_equal_to_length():
    values = walk(12, 4)
    identical(hexlorin.z_score(values, {"period": 1}), [0.0] * 12)
    whole = hexlorin.z_score(values, {"period": 12})
    identical(whole[:11], [0.0] * 11)
    mean, sd = add(values) / 12, welford_std_ref(values, 12)[11]
    assert whole[11] == (values[11] - mean) / sd


def test_mean_absolute_deviation_marks_only_the_windows_holding_nan_or_infinity():
    values = [1.0, 2.0, NAN, 4.0, 5.0, 6.0, 7.0, INF, 9.0, 10.0, 12.0]
    got = hexlorin.dev(values, {"period": 3})
    identical(got, dev_ref(values, 3))
    assert np.isnan(got[:5]).all() and np.isnan(got[7:10]).all()
    assert not np.isnan(got[[5, 6, 10]]).any()


@pytest.mark.parametrize("fn", ["mstd", "variance", "z_score"])
@pytest.mark.parametrize("bad", [NAN, INF, -INF])
def test_non_finite_values_are_refused(fn, bad):
    values = walk(30, 2)
    values[17] = bad
    raises(ValueError, NON_FINITE, getattr(hexlorin, fn), values, {"period": 3})
    raises(ValueError, PERIOD_ZERO, getattr(hexlorin, fn), values, {"period": 0})  # the period first
    raises(ValueError, NON_FINITE, getattr(hexlorin, fn), [1.0, None, 3.0], [1])


@pytest.mark.parametrize("values, config, text", [
    ([1.0] * 5, None, "Not enough data points. Need at least 20, got 5"),
    ([1.0] * 5, {"period": 6}, "Not enough data points. Need at least 6, got 5"),
    ([1.0, NAN], {"period": 3}, "Not enough data points. Need at least 3, got 2"),  # length before finiteness
    ([1.0] * 5, {"period": 4294967295}, "Not enough data points. Need at least 4294967295, got 5"),
])
def test_z_score_refuses_series_shorter_than_the_period(values, config, text):
    raises(ValueError, text, hexlorin.z_score, values, config)


@pytest.mark.parametrize("fn", DISPERSION)
def test_dispersion_failures(fn):
    f, record = getattr(hexlorin, fn), RECORDS[fn]
    good = walk(30, 3)
    raises(ValueError, PERIOD_ZERO, f, good, {"period": 0})
    raises(ValueError, PERIOD_ZERO, f, good, [0])
    raises(ValueError, "invalid config: unknown field `window`, expected `period`", f, good, {"window": 3})
    raises(ValueError, "invalid config: invalid type: floating point `3.5`, expected u32", f, good, {"period": 3.5})
    raises(ValueError, "invalid config: invalid value: integer `-3`, expected u32", f, good, {"period": -3})
    raises(ValueError, f"invalid config: invalid length 0, expected struct {record} with 1 element", f, good, [])
    raises(ValueError, "invalid config: invalid length 2, expected fewer elements in array", f, good, [3, 4])
    raises(ValueError, f"invalid config: invalid type: string \"3\", expected struct {record}", f, good, "3")
    # Emptiness wins over an unreadable configuration; a configuration that does not convert wins over it.
    raises(ValueError, "values must not be empty", f, [], {"window": 3})
    raises(ValueError, "values must not be empty", f, np.array([]), {"period": 0})
    e = raises(ValueError, "dict keys must be strings", f, [], {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    raises(TypeError, f"{fn}() missing 1 required positional argument: 'values'", f)
    e = raises(ValueError, "could not convert string to float: 'x'", f, ["x"])
    assert e.__notes__ == ["while processing 'values'"]


# ---------------------------------------------------------------- annualized volatility

@pytest.mark.parametrize("values, periods, expected", [
    ([100, 110, 99, 108.9], None, [0.0, 0.0, 2.252522969955067, 1.839177303429479]),
    ([100, 110, 99, 108.9], 252, [0.0, 0.0, 2.252522969955067, 1.839177303429479]),
    ([100, 110, 99, 108.9], 1, [0.0, 0.0, 0.14189560954670769, 0.11585728004354243]),
    ([100, 110, 99, 108.9], 0, [0.0] * 4),
    ([], None, []),
    ([5.0], None, [0.0]),
    ([5.0, 6.0], None, [0.0, 0.0]),
    ([7.5] * 6, None, [0.0] * 6),
    ([100, 101, 0, 103, 104], None, [0.0] * 5),  # the return into the zero is minus infinity
])
def test_annualized_volatility_worked_examples(values, periods, expected):
    identical(hexlorin.annualized_volatility(values, periods), expected)


@pytest.mark.parametrize("periods", [None, 1, 4, 12, 365, 4294967295])
def test_annualized_volatility_matches_expanding_window_loop(periods):
    prices = walk(160, 9, decimals=2)
    identical(hexlorin.annualized_volatility(prices, periods), annualized_volatility_ref(prices, periods))


def test_annualized_volatility_scales_with_the_root_of_periods():
    prices = walk(60, 3, decimals=2)
    identical(hexlorin.annualized_volatility(prices, 4), 2 * hexlorin.annualized_volatility(prices, 1))


@pytest.mark.parametrize("bad, at", [(0.0, 5), (NAN, 5), (INF, 9), (-3.0, 2), (NAN, 0)])
def test_annualized_volatility_is_zero_from_the_first_undefined_return_on(bad, at):
    prices = list(walk(40, 6, decimals=2))
    prices[at] = bad
    got = hexlorin.annualized_volatility(prices)
    identical(got, annualized_volatility_ref(prices))
    first = max(at, 2)  # the return into the bad price ends at bar `at`
    assert (got[first:] == 0.0).all() and (got[2:first] > 0).all()


def test_annualized_volatility_of_a_return_series_stops_at_the_first_sign_change():
    returns = [0.01, 0.02, 0.015, -0.01, 0.03, 0.02]
    got = hexlorin.annualized_volatility(returns)
    identical(got, annualized_volatility_ref(returns))
    assert got[2] > 0 and (got[3:] == 0.0).all()


def test_annualized_volatility_arguments():
    prices = [100.0, 101.0, 99.0, 102.0]
    identical(hexlorin.annualized_volatility(returns=prices, periods=True), hexlorin.annualized_volatility(prices, 1))
    for periods, exc in [(-1, OverflowError), (4294967296, OverflowError), (2.5, TypeError), ("4", TypeError)]:
        with pytest.raises(exc) as info:
            hexlorin.annualized_volatility(prices, periods)
        assert info.value.__notes__ == ["while processing 'periods'"]
    raises(TypeError, "annualized_volatility() missing 1 required positional argument: 'returns'",
           hexlorin.annualized_volatility)
    with pytest.raises(TypeError) as info:
        hexlorin.annualized_volatility([[1.0, 2.0]])
    assert info.value.__notes__ == ["while processing 'returns'"]


# ---------------------------------------------------------------- projection oscillator

WORKED = ([10, 11, 12, 11.5, 13, 12.5], [9, 9.5, 10.5, 10, 11.5, 11], [9.5, 10.5, 11.5, 10.5, 12.5, 11.5])


@pytest.mark.parametrize("fn", ["projection_oscillator", "po"])
def test_projection_oscillator_worked_example(fn):
    got = getattr(hexlorin, fn)(*WORKED, 3, 2)
    assert list(got) == ["po_result", "spo_result"]
    identical(got["po_result"], [50, 50, 50, 12.5, 41.1764705882353, 17.647058823529413])
    identical(got["spo_result"], [NAN, 50, 50, 25, 35.7843137254902, 23.692810457516345])
    # The bars' absolute positions count: one bar in front changes the former third bar.
    h, l, c = ([first] + list(a) for first, a in zip((5, 4, 4.5), WORKED))
    assert getattr(hexlorin, fn)(h, l, c, 3, 2)["po_result"][3] == -29.41176470588235


@pytest.mark.parametrize("period, smooth", [(None, None), (1, 1), (2, 3), (3, 2), (14, 5), (40, 1), (80, 3),
                                            (81, 81), (4294967295, 4294967295), (5, 82)])
def test_projection_oscillator_matches_fits_and_band_loops(period, smooth):
    h, l, c = bars(80, 12)
    got = hexlorin.po(h, l, c, period, smooth)
    expected = projection_ref(h, l, c, period or 14, smooth or 3)
    for key in ("po_result", "spo_result"):
        identical(got[key], expected[key])


@pytest.mark.parametrize("period", [5, 1030])
def test_projection_oscillator_over_many_chunks_of_windows(period):
    h, l, c = bars(2100, period)
    got = hexlorin.po(h, l, c, period, 4)
    expected = projection_ref(h, l, c, period, 4)
    for key in ("po_result", "spo_result"):
        identical(got[key], expected[key])


def test_projection_oscillator_period_one_and_flat_bars():
    h, l, c = bars(30, 3)
    h[[4, 11]] = l[[4, 11]]  # bars with high equal to low
    got = hexlorin.projection_oscillator(h, l, c, period=1, smooth=1)
    with np.errstate(all="ignore"):
        expected = np.where(np.abs(h - l) > 1e-10, (c - l) * 100 / (h - l), 0.0)
    identical(got["po_result"], expected)
    identical(got["spo_result"], expected)
    one = hexlorin.po([12.0], [10.0], [11.5])
    identical(one["po_result"], [75.0])
    identical(one["spo_result"], [NAN])


def test_projection_oscillator_lets_nan_flow_through_fits_and_band():
    h, l, c = bars(40, 8)
    h[10], l[20], c[30] = NAN, NAN, NAN
    got = hexlorin.po(h, l, c, 4, 3)
    expected = projection_ref(h, l, c, 4, 3)
    for key in ("po_result", "spo_result"):
        identical(got[key], expected[key])
    # A NaN close gives NaN at its bar; a NaN low makes the slopes of the 4 windows holding it NaN,
    # and at bar 23 the whole band window of lows is NaN (lower edge +inf, so NaN).
    assert list(np.flatnonzero(np.isnan(got["po_result"]))) == [23, 30]
    # A window without a high: the upper edge is -inf, so 50 / -inf.
    nan_bar = hexlorin.po([NAN, 2.0], [1.0, 1.0], [1.5, 1.5], 1, 1)["po_result"]
    identical(nan_bar, [-0.0, 50.0])
    assert math.copysign(1.0, nan_bar[0]) == -1.0


def test_projection_oscillator_failures():
    good = [1.0, 2.0, 3.0]
    for fn in ("po", "projection_oscillator"):
        f = getattr(hexlorin, fn)
        raises(ValueError, "highs must not be empty", f, [], good, good, 0, 0)
        raises(ValueError, "lows has length 2, expected 3", f, good, good[:2], good, 0)
        raises(ValueError, "closings has length 4, expected 3", f, good, good, good + [4.0])
        raises(ValueError, PERIOD_ZERO, f, good, good, good, 0)
        raises(ValueError, PERIOD_ZERO, f, good, good, good, 5, 0)
        raises(TypeError, f"{fn}() missing 1 required positional argument: 'closings'", f, good, good)
        for name, args, exc in [("period", (-1,), OverflowError), ("smooth", (3, 2.0), TypeError),
                                ("closings", ("abc",), ValueError)]:
            call = (good, good, "abc") if name == "closings" else (good, good, good, *args)
            with pytest.raises(exc) as info:
                f(*call)
            assert info.value.__notes__ == [f"while processing '{name}'"]
