"""Chart-pattern helpers: pivot search, least-squares line and zig-zag filter, against plain
loops written from their definitions."""
import numpy as np
import pytest

import hexlorin
from reference import pivots_ref, zig_zag_ref

NAN = float("nan")


@pytest.mark.parametrize("values, k, peaks, troughs", [
    ([1, 3, 2, 5, 4], 1, [1, 3], [2]),
    ([1, 3, 3, 1], 1, [], []),                       # equal neighbours disqualify each other
    ([1, 2, 3, 2], 2, [], []),                       # n <= 2k
    ([1, 2, 3, 2, 1], 2, [2], []),
    ([4, 2, 9], 0, [0, 1, 2], [0, 1, 2]),            # lookaround 0: every bar
    ([1, NAN, 2, 1, 0], 1, [1, 2], [1]),             # NaN comparisons never disqualify
    ([], 2, [], []),
])
def test_pivots(values, k, peaks, troughs):
    p, t = hexlorin.find_peaks(values, k), hexlorin.find_troughs(values, lookaround=k)
    assert p.dtype == np.uint32 and t.dtype == np.uint32
    assert p.tolist() == peaks and t.tolist() == troughs


@pytest.mark.parametrize("k", [1, 2, 5])
def test_pivots_on_random_series_with_ties(k):
    v = list(np.random.default_rng(k).integers(0, 8, 300).astype(float))
    v[40] = NAN
    assert hexlorin.find_peaks(v, k).tolist() == pivots_ref(v, k, True)
    assert hexlorin.find_troughs(v, k).tolist() == pivots_ref(v, k, False)


@pytest.mark.parametrize("points, expected", [
    ([0, 1, 1, 3, 2, 5], [2.0, 1.0]),
    ([0, 1, 1, 3, 2], [0.0, 0.0]),                   # odd length
    ([0, 1], [0.0, 0.0]),                            # one point
    ([], [0.0, 0.0]),
    ([5, 1, 5, 2, 5, 6], [0.0, 3.0]),                # one x: slope 0, the mean y
    # One x whose sums keep a rounding residue above the threshold: still slope 0.
    ([228.1, 1, 228.1, 2, 228.1, 6], [0.0, 3.0]),
])
def test_linear_regression(points, expected):
    out = hexlorin.linear_regression(points)
    assert out.dtype == np.float64 and out.tolist() == expected


def test_linear_regression_matches_the_normal_equations():
    rng = np.random.default_rng(4)
    x, y = rng.normal(0, 3, 50), rng.normal(0, 3, 50)
    slope, intercept = hexlorin.linear_regression(np.column_stack([x, y]).ravel())
    ref_slope, ref_intercept = np.polyfit(x, y, 1)
    assert slope == pytest.approx(ref_slope, rel=1e-9) and intercept == pytest.approx(ref_intercept, rel=1e-9)


@pytest.mark.parametrize("values, dev, expected", [
    ([100, 100.5, 102, 101.5, 99], 0.01, [100, 100, 102, 102, 99]),
    ([1.0, NAN, 3.0], 0.0, [1.0, 1.0, 3.0]),         # a NaN bar repeats the last pivot
    ([0.0, 0.0, 5.0, 5.1], 0.5, [0.0, 0.0, 5.0, 5.0]),   # 0/0 never pivots, x/0 always does
    ([2.0, 9.0], NAN, [2.0, 2.0]),                   # a NaN deviation never pivots
    ([], 0.01, []),
])
def test_zig_zag_cases(values, dev, expected):
    out = hexlorin.zig_zag_filter(values, dev).tolist()
    assert len(out) == len(expected) and all(a == b for a, b in zip(out, expected))


def test_zig_zag_nan_first_bar_and_random_series():
    assert np.isnan(hexlorin.zig_zag_filter([NAN, 1.0, 2.0], 0.1)).all()
    v = list(np.round(100 + np.cumsum(np.random.default_rng(2).normal(0, 1, 400)), 1))
    assert hexlorin.zig_zag_filter(v, 0.02).tolist() == zig_zag_ref(v, 0.02)


@pytest.mark.parametrize("call, exc", [
    (lambda: hexlorin.find_peaks([1.0, 2.0], None), TypeError),
    (lambda: hexlorin.find_troughs([1.0, 2.0], -1), OverflowError),
    (lambda: hexlorin.find_peaks([1.0, 2.0], 2.0), TypeError),
    (lambda: hexlorin.zig_zag_filter([1.0, 2.0], None), TypeError),
    (lambda: hexlorin.zig_zag_filter([1.0, 2.0]), TypeError),
    (lambda: hexlorin.linear_regression(), TypeError),
])
def test_argument_errors(call, exc):
    with pytest.raises(exc):
        call()
