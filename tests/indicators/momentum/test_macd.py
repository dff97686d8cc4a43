"""MACD: its default warm-up and its refusal of non-finite values (the values themselves are
checked with the other exponential-average oscillators in test_momentum.py)."""
import numpy as np
import pytest

import hexlorin
from checks import raises
from samples import hlc_bars as bars

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"


@pytest.mark.parametrize("n, signal_from", [(33, None), (34, 33)])
def test_default_warm_up(n, signal_from):
    got = hexlorin.macd(bars(n, 1)[2])
    assert np.isnan(got["macd"][:25]).all() and not np.isnan(got["macd"][25:]).any()
    if signal_from is None:
        assert np.isnan(got["signal"]).all() and np.isnan(got["histogram"]).all()
    else:
        assert np.isnan(got["signal"][:33]).all() and not np.isnan(got["signal"][33:]).any()


@pytest.mark.parametrize("where", [0, 3, 33, 34, 500, 1999])
@pytest.mark.parametrize("bad", [NAN, INF, -INF])
def test_macd_refuses_a_non_finite_value_at_any_bar(where, bad):
    # Before, during and after the averages' warm-up (33 bars with the defaults), and last.
    _, _, c = bars(2000, 29)
    c[where] = bad
    raises(ValueError, NON_FINITE, hexlorin.macd, c)


def test_macd_refuses_non_finite_values_and_checks_periods_first():
    for bad in (NAN, INF, -INF):
        raises(ValueError, NON_FINITE, hexlorin.macd, [1.0, bad, 3.0])
    raises(ValueError, NON_FINITE, hexlorin.macd, [1, None, 3])
    raises(ValueError, PERIOD_ZERO, hexlorin.macd, [1.0, NAN], {"signalPeriod": 0})
