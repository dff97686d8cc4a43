"""Rolling Pearson correlation, against the sums of each window taken afresh (pairs with a NaN
left out)."""
import math

import numpy as np
import pytest

import hexlorin
from checks import same_values as same
from samples import pair

NAN = float("nan")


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
