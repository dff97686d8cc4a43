"""Percentiles (linear interpolation and nearest rank), against sorted windows and NumPy."""
import math

import numpy as np
import pytest

import hexlorin
from checks import same_values as same
from samples import ties_and_zeros

NAN = float("nan")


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


def same_bits(a, b):
    """Equal, NaN where NaN, and the same sign of zero."""
    return same(a, b) and all(math.copysign(1, x) == math.copysign(1, y) for x, y in zip(a, b) if x == 0)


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
