"""Value-when, against the backward search of its definition: for bar i, visit i, i-1, ...,
0 and take the source at the m-th bar whose condition is not 0.0."""
import math

import numpy as np
import pytest

import hexlorin
import reference

NAN = float("nan")


def value_when(condition, source, m=1):
    out = []
    for i in range(len(condition)):
        value, count = NAN, 0
        for k in range(i, -1, -1):
            if condition[k] != 0.0:
                count += 1
                if count == m:
                    value = source[k]
                    break
        out.append(value)
    return out


def same(a, b):
    return len(a) == len(b) and all((math.isnan(x) and math.isnan(y)) or x == y for x, y in zip(a, b))


COND = [0, 1, 0, 0, 1, 0]
SRC = [10, 11, 12, 13, 14, 15]


@pytest.mark.parametrize("config, expected", [
    (None, [NAN, 11, 11, 11, 14, 14]),
    ({}, [NAN, 11, 11, 11, 14, 14]),
    ({"occurrence": None}, [NAN, 11, 11, 11, 14, 14]),
    ([1], [NAN, 11, 11, 11, 14, 14]),
    ({"occurrence": 2}, [NAN, NAN, NAN, NAN, 11, 11]),
    ({"occurrence": 3}, [NAN] * 6),
    ({"occurrence": 0}, [NAN] * 6),             # 0 is accepted: the count never reaches it
    ([4294967295], [NAN] * 6),
])
def test_occurrences(config, expected):
    assert same(hexlorin.value_when(COND, SRC, config).tolist(), expected)


@pytest.mark.parametrize("condition, source, expected", [
    ([NAN, 0], [5, 6], [5, 5]),                 # NaN counts as met
    ([-0.0, 0.0], [5, 6], [NAN, NAN]),          # both zeros are not met
    ([-2, 0.5], [5, 6], [5, 6]),
    ([1, 0, 1], [NAN, 1, 2], [NAN, NAN, 2]),    # a met bar's NaN source is carried
])
def test_condition_values(condition, source, expected):
    assert same(hexlorin.value_when(condition, source).tolist(), expected)


@pytest.mark.parametrize("m", [1, 2, 3, 7])
def test_random_conditions_match_the_backward_search(m):
    rng = np.random.default_rng(m)
    condition = rng.choice([0.0, -0.0, 1.0, NAN, -3.0], size=300, p=[0.5, 0.2, 0.15, 0.05, 0.1])
    source = np.round(rng.normal(0, 5, 300), 1)
    source[rng.integers(0, 300, 10)] = NAN
    expected = value_when(condition.tolist(), source.tolist(), m)
    assert same(hexlorin.value_when(condition, source, {"occurrence": m}).tolist(), expected)


def test_always_met():
    src = np.arange(5.0)
    assert hexlorin.value_when(np.ones(5), src).tolist() == src.tolist()
    assert same(hexlorin.value_when(np.ones(5), src, [2]).tolist(), [NAN, 0, 1, 2, 3])


@pytest.mark.parametrize("condition, source, config, message", [
    ([], [1.0], None, "condition must not be empty"),
    ([1.0], [], None, "source must not be empty"),
    ([1.0, 0.0], [1.0], None, "source has length 1, expected 2"),
    ([1.0], [1.0], {"occurrence": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
    ([1.0], [1.0], {"occurrence": 1.5}, "invalid config: invalid type: floating point `1.5`, expected u32"),
    ([1.0], [1.0], {"occurrence": "1"}, 'invalid config: invalid type: string "1", expected u32'),
    ([1.0], [1.0], {"period": 1}, "invalid config: unknown field `period`, expected `occurrence`"),
])
def test_failures(condition, source, config, message):
    with pytest.raises(ValueError) as e:
        hexlorin.value_when(condition, source, config)
    assert str(e.value) == message


# ---------------------------------------------------------------- cointegration and correlation

def correlation_ref(x, y, p=14):
    n = len(x)
    out = [NAN] * n
    for i in range(p - 1, n):
        pairs = [(a, b) for a, b in zip(x[i - p + 1:i + 1], y[i - p + 1:i + 1]) if not (math.isnan(a) or math.isnan(b))]
        if len(pairs) < 2:
            continue
        sx = sy = sxx = syy = sxy = 0.0
        for a, b in pairs:
            sx += a
            sy += b
            sxx += a * a
            syy += b * b
            sxy += a * b
        k = float(len(pairs))
        dx, dy = sxx * k - sx * sx, syy * k - sy * sy
        # A series that keeps one finite value has no spread, whatever its rounded sums leave.
        flat = any(len(set(side)) == 1 and math.isfinite(side[0]) for side in zip(*pairs))
        out[i] = 0.0 if flat or dx <= 1e-10 or dy <= 1e-10 else (sxy * k - sx * sy) / math.sqrt(dx * dy)
    return out


def cointegration_ref(x, y, p=20, b=60):
    """Least-squares slope of x on y per window, the spread, its sample z-score."""
    n = len(x)
    if n < max(p, b):
        return [NAN] * n
    spread = [NAN] * n
    for i in range(b - 1, n):
        wx, wy = x[i - b + 1:i + 1], y[i - b + 1:i + 1]
        if any(math.isnan(v) for v in wx + wy):
            continue
        sx = sy = sxy = syy = 0.0
        for a, c in zip(wx, wy):
            sx += a
            sy += c
            sxy += a * c
            syy += c * c
        num, den = sxy * b - sy * sx, syy * b - sy * sy
        # A repeated finite value has no spread: exact sums give den = 0 for y, num = 0 for x.
        if len(set(wy)) == 1 and math.isfinite(wy[0]):
            continue
        if abs(den) > 1e-10:
            beta = 0.0 if len(set(wx)) == 1 and math.isfinite(wx[0]) else num / den
            spread[i] = x[i] - beta * y[i]
    z = [NAN] * n
    for i in range(p - 1, n):
        window = [s for s in spread[i - p + 1:i + 1] if not math.isnan(s)]
        if len(window) < 2 or math.isnan(spread[i]) or len(set(window)) == 1:
            continue
        mean = reference.add_in_order(window) / len(window)
        var = reference.add_in_order([(s - mean) ** 2 for s in window]) / (len(window) - 1)
        if var > 0:
            z[i] = (spread[i] - mean) / math.sqrt(var)
    return z


def pair(n, seed):
    rng = np.random.default_rng(seed)
    y = np.round(50 + np.cumsum(rng.normal(0, 1, n)), 2)
    x = np.round(1.5 * y + rng.normal(0, 0.5, n), 2)
    x[rng.integers(0, n, 4)] = NAN
    y[rng.integers(0, n, 3)] = NAN
    return x, y


@pytest.mark.parametrize("fn", [hexlorin.correlation, hexlorin.pearson_correlation])
@pytest.mark.parametrize("config, p", [(None, 14), ({"period": 3}, 3), ([30], 30), ({"period": 2}, 2)])
def test_correlation_matches_the_definition(fn, config, p):
    x, y = pair(200, p)
    assert same(fn(x, y, config).tolist(), correlation_ref(list(x), list(y), p))


@pytest.mark.parametrize("n", [9, 16, 37, 200])
@pytest.mark.parametrize("p", [1, 2, 3, 8, 30])
def test_correlation_without_nan_matches_the_definition(n, p):
    # Series without NaN take the path that sums several windows side by side; flat stretches
    # and an infinity check its flat windows and its non-finite sums.
    x, y = pair(n, p)
    x, y = np.nan_to_num(x, nan=70.0), np.nan_to_num(y, nan=50.0)
    x[3:12] = 7.0
    if n > 30:
        y[25] = math.inf
    if n > 80:  # values whose repeated sums round: their spread is still exactly 0
        x[40:80] = 101.37
        y[60:75] = 1e6 + 0.3
    assert same(hexlorin.correlation(x, y, [p]).tolist(), correlation_ref(list(x), list(y), p))


@pytest.mark.parametrize("config, p, b", [(None, 20, 60), ({"period": 5, "beta_period": 12}, 5, 12),
                                          ([30, 10], 30, 10), ({"betaPeriod": 1}, 20, 1), ({"period": 1}, 1, 60)])
def test_cointegration_matches_the_definition(config, p, b):
    x, y = pair(220, b)
    assert same(hexlorin.cointegration(x, y, config).tolist(), cointegration_ref(list(x), list(y), p, b))
    # Long stretches of one repeated value in either series, without NaN.
    x, y = np.nan_to_num(x, nan=70.0), np.nan_to_num(y, nan=50.0)
    x[20:110] = 101.37
    y[130:200] = 100.1
    assert same(hexlorin.cointegration(x, y, config).tolist(), cointegration_ref(list(x), list(y), p, b))


@pytest.mark.parametrize("x, y, expected", [
    ([5.0, 5.0, 5.0], [1.0, 2.0, 4.0], 0.0),               # flat window: 0.0, not NaN
    ([1e-6, 2e-6, 3e-6], [1.0, 3.0, 2.0], 0.0),            # dx = 6e-12 is below the threshold
    ([1.0, NAN, 3.0], [1.0, 2.0, NAN], NAN),               # one pair left
    ([1.0, 2.0, 4.0], [3.0, 5.0, 9.0], 1.0),
    ([1.0, 2.0, 4.0], [-1.0, -2.0, -4.0], -1.0),
])
def test_correlation_windows(x, y, expected):
    got = hexlorin.correlation(x, y, {"period": 3})[2]
    assert (math.isnan(got) and math.isnan(expected)) or got == pytest.approx(expected, abs=1e-12)


def test_cointegration_warm_up_and_two_spreads():
    x, y = pair(61, 1)
    x, y = np.nan_to_num(x, nan=70.0), np.nan_to_num(y, nan=50.0)
    assert np.isnan(hexlorin.cointegration(x[:59], y[:59])).all()
    assert np.isnan(hexlorin.cointegration(x[:60], y[:60])).all()
    out = hexlorin.cointegration(x, y)
    assert np.isnan(out[:60]).all()
    assert abs(out[60]) == pytest.approx(1 / math.sqrt(2))


def test_cointegration_of_identical_series_has_no_z_score():
    x, _ = pair(100, 3)
    x = np.nan_to_num(x, nan=1.0)
    assert np.isnan(hexlorin.cointegration(x, x, [5, 10])).all()


@pytest.mark.parametrize("fn, x, y, config, message", [
    (hexlorin.correlation, [1.0], [1.0], {"period": 0}, "Period must be greater than 0, got 0"),
    (hexlorin.pearson_correlation, [1.0], [1.0], [0], "Period must be greater than 0, got 0"),
    (hexlorin.cointegration, [1.0], [1.0], {"period": 0}, "Period must be greater than 0, got 0"),
    (hexlorin.cointegration, [1.0], [1.0], {"beta_period": 0}, "Period must be greater than 0, got 0"),
    (hexlorin.cointegration, [1.0], [1.0], [5],
     "invalid config: invalid length 1, expected struct CointegrationConfig with 2 elements"),
    (hexlorin.cointegration, [1.0], [1.0], [5, 6, 7], "invalid config: invalid length 3, expected fewer elements in array"),
    (hexlorin.correlation, [], [1.0], None, "values1 must not be empty"),
    (hexlorin.cointegration, [1.0, 2.0], [1.0], None, "values2 has length 1, expected 2"),
    (hexlorin.correlation, [1.0], [], {"period": 0}, "values2 must not be empty"),
])
def test_pair_statistic_failures(fn, x, y, config, message):
    with pytest.raises(ValueError) as e:
        fn(x, y, config)
    assert str(e.value) == message


# ---------------------------------------------------------------- percent rank and percentiles

def percent_rank_ref(v, p=14):
    out = [NAN] * len(v)
    for i in range(p, len(v)):
        if math.isnan(v[i]):
            continue
        earlier = [x for x in v[i - p:i] if not math.isnan(x)]
        if earlier:
            out[i] = (sum(1 for x in earlier if x <= v[i]) / len(earlier)) * 100
    return out


def total_order_sorted(window):
    return sorted(window, key=lambda x: (x, math.copysign(1.0, x)))


def linear_ref(v, p=14, q=50.0):
    r = min(p - 1, max(0.0, p * (q / 100) - 0.5))
    lo, hi = math.floor(r), math.ceil(r)
    out = [NAN] * len(v)
    for i in range(p - 1, len(v)):
        s = total_order_sorted(v[i - p + 1:i + 1])
        out[i] = s[lo] if lo == hi else (s[hi] - s[lo]) * (r - lo) + s[lo]
    return out


def nearest_ref(v, p=14, q=50.0):
    k = math.ceil(p * (q / 100))
    index = p - 1 if k > p else (0 if k < 1 else k - 1)
    return [NAN] * (p - 1) + [total_order_sorted(v[i - p + 1:i + 1])[index] for i in range(p - 1, len(v))]


def ties_and_zeros(n, seed):
    rng = np.random.default_rng(seed)
    v = rng.integers(-4, 5, n).astype(float)
    v[v == 0] = rng.choice([0.0, -0.0], size=int((v == 0).sum()))
    return v


def same_bits(a, b):
    """Equal, NaN where NaN, and the same sign of zero."""
    return same(a, b) and all(math.copysign(1, x) == math.copysign(1, y) for x, y in zip(a, b) if x == 0)


@pytest.mark.parametrize("p", [1, 3, 14, 60])
def test_percent_rank_matches_the_direct_count(p):
    v = ties_and_zeros(400, p)
    v[[5, 77, 78, 200]] = NAN
    assert same(hexlorin.percent_rank(v, {"period": p}).tolist(), percent_rank_ref(list(v), p))


@pytest.mark.parametrize("v, p, expected", [
    ([1, 2, 3, 2], 3, [NAN, NAN, NAN, 66.66666666666666]),
    ([1, 2, 3, 4, 5], 2, [NAN, NAN, 100.0, 100.0, 100.0]),
    ([5, 4, 3, 2, 1], 2, [NAN, NAN, 0.0, 0.0, 0.0]),
    ([7, 7, 7, 7], 2, [NAN, NAN, 100.0, 100.0]),
    ([1, 2, 3], 3, [NAN, NAN, NAN]),
    ([NAN, NAN, 3, 1], 2, [NAN, NAN, NAN, 0.0]),
    ([-0.0, 0.0, 0.0], 1, [NAN, 100.0, 100.0]),          # -0.0 and 0.0 are equal here
])
def test_percent_rank_cases(v, p, expected):
    assert same(hexlorin.percent_rank(v, [p]).tolist(), expected)


@pytest.mark.parametrize("p, q", [(1, 50), (4, 50), (4, 25), (7, 37.5), (14, 90), (30, 0), (5, -10), (5, 100),
                                  (5, 1000), (9, 0.001), (16, 33.3)])
def test_percentiles_match_sorted_windows(p, q):
    v = ties_and_zeros(300, p) + np.round(np.random.default_rng(int(abs(q) * 1000)).normal(0, 0.1, 300), 1)
    conf = {"period": p, "percentage": q}
    assert same_bits(hexlorin.percentile_linear_interpolation(v, conf).tolist(), linear_ref(list(v), p, q))
    assert same_bits(hexlorin.percentile_nearest_rank(v, conf).tolist(), nearest_ref(list(v), p, q))


@pytest.mark.parametrize("q", [10, 25, 50, 62.5, 90])
def test_percentiles_agree_with_numpy(q):
    v = np.random.default_rng(1).normal(0, 1, 200)
    windows = np.lib.stride_tricks.sliding_window_view(v, 20)
    linear = hexlorin.percentile_linear_interpolation(v, [20, q])[19:]
    nearest = hexlorin.percentile_nearest_rank(v, [20, q])[19:]
    np.testing.assert_allclose(linear, np.percentile(windows, q, axis=1, method="hazen"), rtol=1e-12)
    np.testing.assert_array_equal(nearest, np.percentile(windows, q, axis=1, method="inverted_cdf"))


@pytest.mark.parametrize("fn, q, expected", [
    (hexlorin.percentile_linear_interpolation, 50, 2.5), (hexlorin.percentile_linear_interpolation, 25, 1.5),
    (hexlorin.percentile_linear_interpolation, 37.5, 2.0), (hexlorin.percentile_linear_interpolation, 0, 1.0),
    (hexlorin.percentile_linear_interpolation, -3, 1.0), (hexlorin.percentile_linear_interpolation, 100, 4.0),
    (hexlorin.percentile_nearest_rank, 50, 2.0), (hexlorin.percentile_nearest_rank, 75, 3.0),
    (hexlorin.percentile_nearest_rank, 76, 4.0), (hexlorin.percentile_nearest_rank, 1000, 4.0),
    (hexlorin.percentile_nearest_rank, -5, 1.0), (hexlorin.percentile_nearest_rank, 0.001, 1.0),
])
def test_percentile_ranks_on_four_values(fn, q, expected):
    assert fn([4.0, 1.0, 3.0, 2.0], {"period": 4, "percentage": q})[3] == expected


def test_percentile_edge_cases():
    v = [3.0, -1.0, 2.5]
    assert hexlorin.percentile_linear_interpolation(v, [1, 50]).tolist() == v
    assert hexlorin.percentile_nearest_rank(v, [1, 50]).tolist() == v
    assert math.copysign(1, hexlorin.percentile_nearest_rank([0.0, -0.0], [2, 50])[1]) == -1
    assert same(hexlorin.percentile_nearest_rank([1.0, 2.0], {"period": 3}).tolist(), [NAN, NAN])


@pytest.mark.parametrize("fn", [hexlorin.percent_rank, hexlorin.percentile_linear_interpolation,
                                hexlorin.percentile_nearest_rank])
@pytest.mark.parametrize("values, config, message", [
    ([], {"period": 0}, "values must not be empty"),
    ([1.0], {"period": 0}, "Period must be greater than 0, got 0"),
    ([NAN], {"period": 0}, "Period must be greater than 0, got 0"),
    ([1.0], {"periods": 2}, None),
])
def test_window_statistic_failures(fn, values, config, message):
    with pytest.raises(ValueError) as e:
        fn(values, config)
    if message is None:
        assert str(e.value).startswith("invalid config: unknown field `periods`")
    else:
        assert str(e.value) == message


@pytest.mark.parametrize("fn", [hexlorin.percentile_linear_interpolation, hexlorin.percentile_nearest_rank])
@pytest.mark.parametrize("values", [[1.0, NAN], [float("inf")] * 20, [1.0] * 30 + [-float("inf")]])
def test_percentiles_refuse_non_finite_values(fn, values):
    with pytest.raises(ValueError, match=r"^Input contains a non-finite value \(NaN or Infinity\)$"):
        fn(values)
    assert len(hexlorin.percent_rank(values)) == len(values)   # the percent rank does not refuse them
