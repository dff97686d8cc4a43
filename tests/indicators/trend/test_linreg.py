"""Linear regression value, against the least-squares sums of each window."""
import numpy as np
import pytest

import hexlorin
from checks import assert_exact, assert_matches
from reference import linreg_ref

NAN = float("nan")


@pytest.mark.parametrize("cfg", [
    {"period": 1}, {"period": 2}, {"period": 5, "offset": 2}, {"period": 14, "offset": 13},
    {"period": 30, "offset": 7}, {"period": 120}, {"period": 121},
])
def test_linreg_matches_definition(prices, cfg):
    assert_exact(hexlorin.linreg(prices, cfg), linreg_ref(prices.tolist(), **cfg))


# ---------------------------------------------------------------- mended faults

@pytest.mark.parametrize("offset,ahead", [(4, 0), (6, 2), (10, 6), (4294967295, 4294967291)])
def test_linreg_offset_beyond_window_extrapolates(offset, ahead):
    # values on a straight line: the fit is exact, so offset p-1+k reports the line k bars
    # past the newest bar of the window
    v = 3.0 + 2.0 * np.arange(12)
    got = hexlorin.linreg(v, {"period": 5, "offset": offset})
    expected = [NAN] * 4 + [3.0 + 2.0 * (t + ahead) for t in range(4, 12)]
    assert_matches(got, expected, rtol=1e-9 if offset < 100 else 1e-6)


def test_linreg_large_offset_on_random_data(prices):
    cfg = {"period": 10, "offset": 25}
    assert_exact(hexlorin.linreg(prices, cfg), linreg_ref(prices.tolist(), **cfg))


def test_linreg_straight_line_positions():
    v = 3.0 + 2.0 * np.arange(10)
    for offset, shift in [(0, -4), (2, -2), (4, 0)]:
        got = hexlorin.linreg(v, [5, offset])
        assert_matches(got, [NAN] * 4 + [v[t] + 2.0 * shift for t in range(4, 10)], rtol=1e-12)
