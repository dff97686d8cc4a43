"""Chande forecast oscillator, against one least-squares line over the whole series."""
import numpy as np
import pytest

import hexlorin
import reference
from checks import close_enough as same, raises
from samples import ohlc_bars as bars

NAN = float("nan")
INF = float("inf")
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"
seq_sum = reference.add_in_order


# ---------------------------------------------------------------- Chande forecast oscillator

def cfo_ref(v):
    n = len(v)
    xs = [float(i) for i in range(n)]
    sy, sxy, sxx, sx = seq_sum(v), seq_sum(a * b for a, b in zip(v, xs)), seq_sum(x * x for x in xs), seq_sum(xs)
    d = n * sxx - sx * sx
    if abs(d) <= 1e-10:
        forecast = list(v)
    else:
        b = (n * sxy - sx * sy) / d
        a = (sy - sx * b) / n
        forecast = [x * b + a for x in xs]
    return [(y - f) / y * 100 if y != 0 else 0.0 for y, f in zip(v, forecast)]


def test_chande_forecast_fits_one_line_over_the_whole_series():
    _, _, _, c = bars(50, 7)
    c[10] = 0.0
    got = hexlorin.chande_forecast_oscillator(c)
    same(got, cfo_ref(list(c)))
    assert got[10] == 0
    # appending a value refits the line, so earlier outputs change too
    assert not np.allclose(hexlorin.chande_forecast_oscillator(np.append(c, 500.0))[:50], got)
    same(hexlorin.chande_forecast_oscillator([1, 3, 2]), [-50, 100 / 3, -25])
    same(hexlorin.chande_forecast_oscillator([4.0]), [0.0])


@pytest.mark.parametrize("values, text", [([], "Array cannot be empty"), ([1.0, NAN], NON_FINITE), ([INF], NON_FINITE)])
def test_chande_forecast_failures(values, text):
    raises(ValueError, text, hexlorin.chande_forecast_oscillator, values)
