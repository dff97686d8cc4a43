"""Cointegration, against a plain loop: the least-squares slope of one series on the other per
window, the spread, and its sample z-score."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import same_values as same
from samples import pair

NAN = float("nan")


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
