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
        out[i] = 0.0 if dx <= 1e-10 or dy <= 1e-10 else (sxy * k - sx * sy) / math.sqrt(dx * dy)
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
        if abs(den) > 1e-10:
            spread[i] = x[i] - num / den * y[i]
    z = [NAN] * n
    for i in range(p - 1, n):
        window = [s for s in spread[i - p + 1:i + 1] if not math.isnan(s)]
        if len(window) < 2 or math.isnan(spread[i]):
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


@pytest.mark.parametrize("config, p, b", [(None, 20, 60), ({"period": 5, "beta_period": 12}, 5, 12),
                                          ([30, 10], 30, 10), ({"betaPeriod": 1}, 20, 1), ({"period": 1}, 1, 60)])
def test_cointegration_matches_the_definition(config, p, b):
    x, y = pair(220, b)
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
