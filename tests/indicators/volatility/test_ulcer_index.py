"""True range, average true range, maximum drawdown and ulcer index.

Results are compared bit for bit with plain loops written here from the definitions (true
range, Wilder's average, the peak-to-trough decline of every window, the root mean square of
the distances below the window maximum); they share no code with the module.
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


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, decimals=1):
    """Random highs, lows, closes; rounding makes ties, gaps and flat stretches common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(-0.5, 1, n) * spread, decimals)  # often below the last close
    lows = np.round(highs - spread, decimals)
    return highs, lows, closes


def true_range(h, l, c):
    """First bar high - low; then the largest of the bar's range and the gaps to the previous
    close (gaps floored at 0); a NaN term drops out."""
    out = [h[0] - l[0]] if len(h) else []
    for i in range(1, len(h)):
        terms = [h[i] - l[i], h[i] - c[i - 1], c[i - 1] - l[i]]
        floored = [terms[0]] + [t if t > 0 else 0.0 for t in terms[1:]]
        out.append(max(t for t in floored if not math.isnan(t)))
    return out


def as_record(values):
    """A series as it comes back inside a dict: infinities as NaN."""
    return [NAN if math.isinf(v) else v for v in values]


# ---------------------------------------------------------------- true range and ATR

WORKED = ([10, 12, 11, 15, 14], [9, 10, 9.5, 12, 13], [9.5, 11, 10, 14, 13.5])


def test_worked_example():
    atr = hexlorin.average_true_range(*WORKED, {"period": 3})
    assert list(atr) == ["atr_line", "tr_line"]
    identical(atr["tr_line"], [1, 2.5, 1.5, 5, 1])
    identical(atr["atr_line"], [1, 1.75, 1.6666666666666667, 2.777777777777778, 2.1851851851851856])
    tr = hexlorin.true_range(*WORKED)
    assert list(tr) == ["tr_line"]
    identical(tr["tr_line"], [1, 2.5, 1.5, 5, 1])


@pytest.mark.parametrize("config, period", [
    (None, 14), ({}, 14), ({"period": None}, 14), ([None], 14), ({"period": 1}, 1), ([20], 20),
    ({"period": 2}, 2), ({"period": 299}, 299), ({"period": 300}, 300), ({"period": 301}, 301),
    ({"period": 4294967295}, 4294967295),
])
def test_atr_matches_wilders_average_of_the_true_range(config, period):
    h, l, c = bars(300, 7)
    expected_tr = true_range(h, l, c)
    for fn in (hexlorin.atr, hexlorin.average_true_range):
        got = fn(h, l, c, config) if config is not None else fn(h, l, c)
        identical(got["tr_line"], expected_tr)
        identical(got["atr_line"], reference.wilder(expected_tr, period))
    for fn in (hexlorin.tr, hexlorin.true_range):
        identical(fn(h, l, c)["tr_line"], expected_tr)


def test_atr_period_one_and_periods_beyond_the_input():
    h, l, c = bars(40, 2)
    one = hexlorin.atr(h, l, c, {"period": 1})
    identical(one["atr_line"], one["tr_line"])
    # Longer than the series: the running mean of the true ranges so far, never NaN.
    long = hexlorin.atr(h, l, c, {"period": 41})["atr_line"]
    tr = true_range(h, l, c)
    identical(long, [reference.add_in_order(tr[:i + 1]) / (i + 1) for i in range(40)])


@pytest.mark.parametrize("h, l, c, expected", [
    ([5.0], [3.5], [4.0], [1.5]),                      # one bar: high - low
    ([9, 11], [7, 10], [8, 8], [2, 3]),                # gap up: high minus the previous close
    ([9, 7], [8, 6], [8.5, 6.5], [1, 2.5]),            # gap down: previous close minus low
    ([9, 8.75], [8, 8.25], [8.5, 8.4], [1, 0.5]),      # around the previous close: the bar's own range
    ([1e308, 1.0], [-1e308, 0.0], [0.0, 0.5], [INF, 1.0]),  # an overflowing range
    ([1.0, 1e308], [0.0, -1e308], [0.5, 0.0], [1.0, INF]),
])
def test_true_range_cases(h, l, c, expected):
    identical(hexlorin.tr(h, l, c)["tr_line"], as_record(expected))
    atr = hexlorin.atr(h, l, c, {"period": 1})
    identical(atr["tr_line"], as_record(expected))
    identical(atr["atr_line"], as_record(reference.wilder(expected, 1)))  # inf * 0 after an infinity


@pytest.mark.parametrize("array, position", [(0, 0), (0, 5), (1, 0), (1, 9), (2, 0), (2, 9)])
@pytest.mark.parametrize("bad", [NAN, INF, -INF])
def test_true_range_refuses_non_finite_input_anywhere(array, position, bad):
    arrays = [list(a) for a in bars(10, 3)]
    arrays[array][position] = bad  # the last close takes part in no range and is still checked
    raises(ValueError, NON_FINITE, hexlorin.true_range, *arrays)
    raises(ValueError, NON_FINITE, hexlorin.tr, *arrays)


def test_true_range_refuses_non_finite_input_in_long_series():
    h, l, c = bars(5000, 4)
    for k in (0, 63, 64, 4095, 4999):
        bad = c.copy()
        bad[k] = NAN
        raises(ValueError, NON_FINITE, hexlorin.tr, h, l, bad)


def test_atr_takes_nan_and_infinity():
    h, l, c = (list(a) for a in bars(30, 5))
    h[0] = NAN  # the first range is NaN and so is every average after it
    got = hexlorin.atr(h, l, c, {"period": 3})
    assert math.isnan(got["tr_line"][0]) and not np.isnan(got["tr_line"][1:]).any()
    assert np.isnan(got["atr_line"]).all()
    h[0], l[7], c[12], h[20] = 101.0, NAN, INF, -INF  # later NaNs and infinities drop out of the range
    expected = true_range(h, l, c)
    got = hexlorin.average_true_range(h, l, c, {"period": 3})
    identical(got["tr_line"], as_record(expected))
    identical(got["atr_line"], as_record(reference.wilder(expected, 3)))


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, PERIOD_ZERO),
    ([0], PERIOD_ZERO),
    ({"length": 20}, "invalid config: unknown field `length`, expected `period`"),
    ([], "invalid config: invalid length 0, expected struct ATRConfig with 1 element"),
    ([14, 3], "invalid config: invalid length 2, expected fewer elements in array"),
    ({"period": 14.0}, "invalid config: invalid type: floating point `14.0`, expected u32"),
    ({"period": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
    ({"period": 4294967296}, "invalid config: invalid value: integer `4294967296`, expected u32"),
    (14, "invalid config: invalid type: integer `14`, expected struct ATRConfig"),
])
@pytest.mark.parametrize("fn", ["atr", "average_true_range"])
def test_atr_config_failures(fn, config, text):
    raises(ValueError, text, getattr(hexlorin, fn), *WORKED, config)


@pytest.mark.parametrize("fn", ["atr", "average_true_range", "tr", "true_range"])
def test_validation_and_check_order(fn):
    call = getattr(hexlorin, fn)
    extra = ({"nope": 1},) if fn in ("atr", "average_true_range") else ()
    five, three = [1.0] * 5, [1.0] * 3
    raises(ValueError, "highs must not be empty", call, [], five, five, *extra)
    raises(ValueError, "lows has length 3, expected 5", call, five, three, five, *extra)
    raises(ValueError, "closings must not be empty", call, five, five, [], *extra)
    raises(ValueError, "closings has length 6, expected 5", call, five, five, [NAN] * 6, *extra)
    e = raises(ValueError, "could not convert string to float: 'x'", call, five, five, ["x"], *extra)
    assert e.__notes__ == ["while processing 'closings'"]
    raises(TypeError, f"{fn}() missing 1 required positional argument: 'closings'", call, five, five)


def test_atr_config_is_converted_before_the_arrays_are_checked():
    e = raises(ValueError, "dict keys must be strings", hexlorin.atr, [], [], [], {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    # The zero period is the library's: the checks of the arrays come first.
    raises(ValueError, "highs must not be empty", hexlorin.atr, [], [], [], {"period": 0})
    raises(ValueError, PERIOD_ZERO, hexlorin.atr, [NAN], [NAN], [NAN], {"period": 0})


# ---------------------------------------------------------------- maximum drawdown

def drawdown_walk(values, p):
    """Every window walked oldest value first: the peak so far (replaced only by a greater
    value), the decline (peak - value) / peak, the largest decline above 0 times 100. IEEE
    division: a peak of 0 gives infinities and 0 / 0 a NaN that never counts."""
    v = np.asarray(values, dtype=float)
    out = [0.0] * len(v)
    with np.errstate(all="ignore"):
        for j in range(p - 1, len(v)):
            peak, m = -INF, 0.0
            for x in v[j - p + 1:j + 1]:
                if x > peak:
                    peak = x
                ratio = (peak - x) / peak
                if ratio > m:
                    m = ratio
            out[j] = float(m * 100)
    return out


def drawdown_windows(values, p):
    """The same per window with NumPy: running maximum, all declines, their largest."""
    v = np.asarray(values, dtype=float)
    out = np.zeros(len(v))
    with np.errstate(all="ignore"):
        for j in range(p - 1, len(v)):
            w = v[j - p + 1:j + 1]
            peaks = np.maximum.accumulate(w)
            declines = (peaks - w) / peaks
            out[j] = max(0.0, np.nanmax(declines, initial=0.0)) * 100
    return out


def test_drawdown_worked_example():
    identical(hexlorin.max_drawdown([100, 120, 90, 110], 3), [0.0, 0.0, 25.0, 25.0])


@pytest.mark.parametrize("values, period, expected", [
    ([5.0, 3.0, 4.0], 1, [0.0, 0.0, 0.0]),
    ([5.0, 3.0, 4.0], 4, [0.0, 0.0, 0.0]),
    ([5.0, 3.0, 4.0], 4294967295, [0.0, 0.0, 0.0]),
    ([], 3, []),
    ([1.0, 2.0, 3.0, 4.0], 2, [0.0, 0.0, 0.0, 0.0]),             # rising: nothing to fall from
    ([8.0, 6.0, 3.0, 1.5], 2, [0.0, 25.0, 50.0, 50.0]),          # falling: from position p - 1 on
    # The window ending at 60 falls from 130; once 130 has left, the peak is 120.
    ([130.0, 100.0, 120.0, 60.0, 119.0], 4, [0.0, 0.0, 0.0, (130 - 60) / 130 * 100, 50.0]),
    ([0.0, -1.0, 2.0], 2, [0.0, INF, 0.0]),                      # a peak of +0 before a fall
    ([0.0, 0.0, -0.0], 2, [0.0, 0.0, 0.0]),                       # 0 / 0 is passed over
    ([-0.0, -1.0, -3.0], 2, [0.0, 0.0, 0.0]),                     # a peak of -0 or below gives no decline
])
def test_drawdown_cases(values, period, expected):
    got = hexlorin.max_drawdown(values, period)
    identical(got, expected)
    identical(got, drawdown_walk(values, period))


def drawdown_series(kind, n, rng):
    if kind == "walk":
        return list(np.exp(np.cumsum(rng.normal(0, 0.05, n))) * 100)
    if kind == "rounded":  # ties and flat stretches
        return list(np.round(100 + np.cumsum(rng.normal(0, 1, n)), 0))
    if kind == "small integers":  # zeros, negatives and repeated peaks
        return list(rng.integers(-3, 4, n).astype(float))
    return list(rng.choice([0.0, -0.0, 1.0, -1.0, 2.5, 1e-300, -1e308, 1e308], n))  # extremes


@pytest.mark.parametrize("kind", ["walk", "rounded", "small integers", "extremes"])
def test_drawdown_matches_the_window_walk(kind):
    rng = np.random.default_rng(len(kind))
    for n in (1, 2, 7, 40, 90):
        values = drawdown_series(kind, n, rng)
        for p in sorted({1, 2, 3, 5, n // 2 + 1, n - 1, n, n + 1} - {0}):
            identical(hexlorin.max_drawdown(values, p), drawdown_walk(values, p))


@pytest.mark.parametrize("n, period", [(3000, 2), (3000, 37), (3000, 600), (3000, 2999), (2500, 2048)])
def test_drawdown_long_series(n, period):
    rng = np.random.default_rng(period)
    values = np.exp(np.cumsum(rng.normal(0, 0.03, n))) * 50
    values[n // 3:n // 3 + 400] = np.round(values[n // 3:n // 3 + 400], 0)  # ties among the peaks
    identical(hexlorin.max_drawdown(values, period), drawdown_windows(values, period))


def test_drawdown_failures():
    raises(ValueError, PERIOD_ZERO, hexlorin.max_drawdown, [1.0, NAN], 0)
    raises(ValueError, PERIOD_ZERO, hexlorin.max_drawdown, [], 0)
    for bad in (NAN, INF, -INF):
        raises(ValueError, NON_FINITE, hexlorin.max_drawdown, [1.0, 2.0, bad], 5)
    e = raises(TypeError, "'NoneType' object cannot be interpreted as an integer", hexlorin.max_drawdown, [1.0], None)
    assert e.__notes__ == ["while processing 'period'"]
    e = raises(TypeError, "'float' object cannot be interpreted as an integer", hexlorin.max_drawdown, [1.0], 2.0)
    assert e.__notes__ == ["while processing 'period'"]
    e = raises(OverflowError, "out of range integral type conversion attempted", hexlorin.max_drawdown, [1.0],
               4294967296)
    assert e.__notes__ == ["while processing 'period'"]
    raises(TypeError, "max_drawdown() missing 1 required positional argument: 'period'", hexlorin.max_drawdown, [1.0])
    identical(hexlorin.max_drawdown(period=True, values=[2.0, 1.0]), [0.0, 0.0])  # True is 1


# ---------------------------------------------------------------- ulcer index

def squared_distances(v, p):
    """((value - window maximum) / window maximum * 100) ** 2, NaN before a full window and
    where the maximum is 0."""
    out = [NAN] * len(v)
    for i in range(p - 1, len(v)):
        m = max(v[i - p + 1:i + 1])
        if m != 0:
            pct = (v[i] - m) / m * 100
            out[i] = pct * pct
    return out


def ulcer_ref(v, p):
    """Square root of the running-sum mean of the squared distances; a window of zero distances
    gives 0 and a mean rounded below 0 counts as 0."""
    v = [float(x) for x in v]
    sq = squared_distances(v, p)
    out = []
    for i, mean in enumerate(reference.sma(sq, p)):
        if not math.isnan(mean) and all(s == 0 for s in sq[i - p + 1:i + 1]):
            mean = 0.0
        out.append(math.sqrt(max(mean, 0.0)) if not math.isnan(mean) else NAN)
    return out


def ulcer_fresh(v, p):
    """The same means, each window summed exactly (math.fsum): an independent check."""
    v = [float(x) for x in v]
    sq = squared_distances(v, p)
    out = [NAN] * len(v)
    for i in range(2 * p - 2, len(v)):
        window = sq[i - p + 1:i + 1]
        if not any(math.isnan(s) for s in window):
            try:
                out[i] = math.sqrt(math.fsum(window) / p)
            except OverflowError:  # the exact sum is beyond the largest float
                out[i] = INF
    return out


@pytest.mark.parametrize("values, period, expected", [
    ([10, 8, 9, 10], 2, [NAN, NAN, 14.142135623730951, 0.0]),
    ([16, 13, 5, 10, 18], 2, None),   # the literal running sum ends at -2.27e-13: sqrt would be NaN
    ([20, 12, 2, 3, 8], 2, None),     # -4.5e-13
    ([11, 2, 1, 1, 10], 2, None),     # +4.5e-13: sqrt would be 6.7e-7 instead of 0
    ([5.0], 1, [0.0]),
    ([3, -2, 0, 4], 1, [0.0, 0.0, NAN, 0.0]),  # every value its own maximum; a maximum of 0 gives NaN
])
def test_ulcer_small_cases(values, period, expected):
    got = hexlorin.ulcer_index(values, period)
    if expected is None:
        sq = squared_distances([float(x) for x in values], period)
        assert reference.sma(sq, period)[-1] != 0  # the residue the result must not show
        expected = ulcer_ref(values, period)
        assert expected[-1] == 0.0
    identical(got, expected)


def test_ulcer_rising_values_give_zero_not_residue():
    # A walk that mostly rises: most windows hold no fall, and after each fall has left the
    # window the running sum keeps a residue of either sign instead of 0.
    values = list(np.round(100 + np.cumsum(np.random.default_rng(0).normal(0.5, 1, 400)), 1))
    signs = set()
    for p in (2, 3, 5):
        sq = squared_distances(values, p)
        literal = reference.sma(sq, p)
        zero_windows = [i for i in range(2 * p - 2, 400) if all(s == 0 for s in sq[i - p + 1:i + 1])]
        residues = [literal[i] for i in zero_windows if literal[i] != 0]
        assert len(residues) > 20
        signs |= {r > 0 for r in residues}
        got = hexlorin.ulcer_index(values, p)
        identical(got[zero_windows], [0.0] * len(zero_windows))
        identical(got, ulcer_ref(values, p))
    assert signs == {True, False}


@pytest.mark.parametrize("period", [1, 2, 5, 14, 60])
def test_ulcer_matches_the_definition(period):
    values = bars(500, period)[2]
    values[100:130] = values[99]  # a flat stretch
    got = hexlorin.ulcer_index(values, period)
    identical(got, ulcer_ref(list(values), period))
    np.testing.assert_allclose(got, ulcer_fresh(list(values), period), rtol=1e-9, atol=1e-6)
    warm = 2 * period - 2
    assert np.isnan(got[:warm]).all() and not np.isnan(got[warm:]).any()


def test_ulcer_default_period_and_short_series():
    values = bars(60, 1)[2]
    identical(hexlorin.ulcer_index(values), ulcer_ref(list(values), 14))
    identical(hexlorin.ulcer_index(values, None), hexlorin.ulcer_index(values, period=14))
    assert np.isnan(hexlorin.ulcer_index(values[:26])).all()  # 2 * 14 - 2 values: no full mean
    assert not np.isnan(hexlorin.ulcer_index(values[:27])[26])
    assert np.isnan(hexlorin.ulcer_index(values, 61)).all() and np.isnan(hexlorin.ulcer_index([1.0], 4294967295)).all()


def test_ulcer_zero_maximum_and_negative_values():
    values = [-3.0, -1.0, 0.0, -2.0, -5.0, -4.0, -6.0, -7.0, -8.0, -9.0]
    got = hexlorin.ulcer_index(values, 2)
    identical(got, ulcer_ref(values, 2))
    # The maximum 0 at positions 2 and 3 makes the means of positions 2 to 4 NaN.
    assert np.isnan(got[2:5]).all() and not np.isnan(got[5:]).any()


def test_ulcer_infinite_squares_leave_the_window():
    # A maximum of 1e-300 with the value -1e10 beside it: the distance overflows to -inf.
    values = [1e-300, -1e10, 1.0, 2.0, 3.0, 4.0, 5.0]
    identical(hexlorin.ulcer_index(values, 2), [NAN, NAN, INF, 0.0, 0.0, 0.0, 0.0])  # a running sum: NaN from inf - inf
    # Two squares of about 1e308 overflow the running sum; once one has left, the mean is
    # finite again (a sum kept running would stay infinite).
    values = [1e-150, 1e-150, -100.0, -100.0, 1.0, 2.0, 3.0, 2.0, 1.0, 5.0]
    got = hexlorin.ulcer_index(values, 3)
    assert math.isfinite(got[5]) and got[5] > 1e153
    identical(got[4:], ulcer_fresh(values, 3)[4:])


def test_ulcer_failures():
    raises(ValueError, "Closings array cannot be empty", hexlorin.ulcer_index, [], 0)
    raises(ValueError, PERIOD_ZERO, hexlorin.ulcer_index, [NAN], 0)
    for bad in (NAN, INF, -INF):
        raises(ValueError, NON_FINITE, hexlorin.ulcer_index, [1.0, bad, 2.0], 2)
    e = raises(TypeError, "'float' object cannot be interpreted as an integer", hexlorin.ulcer_index, [1.0], 2.5)
    assert e.__notes__ == ["while processing 'period'"]
    e = raises(OverflowError, "out of range integral type conversion attempted", hexlorin.ulcer_index, [1.0], -1)
    assert e.__notes__ == ["while processing 'period'"]
    e = raises(ValueError, "could not convert string to float: 'x'", hexlorin.ulcer_index, "x", 0)
    assert e.__notes__ == ["while processing 'values'"]
