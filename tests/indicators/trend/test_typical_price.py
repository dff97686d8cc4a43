"""Typical price: (high + low + close) / 3, refusing non-finite values."""
import numpy as np
import pytest

import hexlorin
from checks import close_enough as same, raises
from samples import ohlc_bars as bars

NAN = float("nan")
INF = float("inf")
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"


def test_typical_price_matches_formula_and_refuses_non_finite():
    _, h, l, c = bars(40, 6)
    same(hexlorin.typical_price(h, l, c), [((a + b) + d) / 3 for a, b, d in zip(h, l, c)], rtol=0)
    same(hexlorin.typical_price([12], [9], [10.5]), [10.5])
    c[-1] = NAN
    raises(ValueError, NON_FINITE, hexlorin.typical_price, h, l, c)
    assert hexlorin.balance_of_power(h, h, l, c).shape == (40,)


@pytest.mark.parametrize("at", [0, 1023, 1024, 2999])
@pytest.mark.parametrize("which", [0, 1, 2])
@pytest.mark.parametrize("bad", [NAN, INF, -INF])
def test_typical_price_refuses_a_non_finite_value_anywhere(at, which, bad):
    series = [np.full(3000, 2.0) for _ in range(3)]
    series[which][at] = bad
    raises(ValueError, NON_FINITE, hexlorin.typical_price, *series)


def test_typical_price_of_finite_bars_may_overflow_without_failing():
    big = np.full(2000, 1.5e308)
    got = hexlorin.typical_price(big, big, np.ones(2000))
    assert np.isposinf(got).all()
