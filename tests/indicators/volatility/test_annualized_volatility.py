"""Annualized volatility, against the expanding-window volatility recomputed from scratch at
every bar."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from samples import walk

NAN = float("nan")
INF = float("inf")
add = reference.add_in_order


def divide(a, b):
    """IEEE division, infinities and NaN included (Python's own raises on a zero divisor)."""
    with np.errstate(all="ignore"):
        return float(np.float64(a) / np.float64(b))


def log(q):
    """The C library's logarithm (math.log), extended to 0, infinity, negatives and NaN."""
    if q == 0:
        return -INF
    if q == INF:
        return INF
    if not q > 0:
        return NAN
    return math.log(q)


def annualized_volatility_ref(v, periods=None):
    """Every bar afresh: log returns, their mean, the squared deviations, in index order."""
    factor = math.sqrt(float(periods)) if periods is not None else 15.874507866387544
    v = [float(x) for x in v]
    out = [0.0] * len(v)
    for i in range(2, len(v)):
        r = [log(divide(v[j + 1], v[j])) for j in range(i)]
        mean = add(r) / i
        ss = add((x - mean) * (x - mean) for x in r)
        x = math.sqrt(ss / (i - 1)) * factor
        out[i] = 0.0 if math.isnan(x) else x
    return out


# ---------------------------------------------------------------- annualized volatility

@pytest.mark.parametrize("values, periods, expected", [
    ([100, 110, 99, 108.9], None, [0.0, 0.0, 2.252522969955067, 1.839177303429479]),
    ([100, 110, 99, 108.9], 252, [0.0, 0.0, 2.252522969955067, 1.839177303429479]),
    ([100, 110, 99, 108.9], 1, [0.0, 0.0, 0.14189560954670769, 0.11585728004354243]),
    ([100, 110, 99, 108.9], 0, [0.0] * 4),
    ([], None, []),
    ([5.0], None, [0.0]),
    ([5.0, 6.0], None, [0.0, 0.0]),
    ([7.5] * 6, None, [0.0] * 6),
    ([100, 101, 0, 103, 104], None, [0.0] * 5),  # the return into the zero is minus infinity
])
def test_annualized_volatility_worked_examples(values, periods, expected):
    identical(hexlorin.annualized_volatility(values, periods), expected)


@pytest.mark.parametrize("periods", [None, 1, 4, 12, 365, 4294967295])
def test_annualized_volatility_matches_expanding_window_loop(periods):
    prices = walk(160, 9, decimals=2)
    identical(hexlorin.annualized_volatility(prices, periods), annualized_volatility_ref(prices, periods))


def test_annualized_volatility_scales_with_the_root_of_periods():
    prices = walk(60, 3, decimals=2)
    identical(hexlorin.annualized_volatility(prices, 4), 2 * hexlorin.annualized_volatility(prices, 1))


@pytest.mark.parametrize("bad, at", [(0.0, 5), (NAN, 5), (INF, 9), (-3.0, 2), (NAN, 0)])
def test_annualized_volatility_is_zero_from_the_first_undefined_return_on(bad, at):
    prices = list(walk(40, 6, decimals=2))
    prices[at] = bad
    got = hexlorin.annualized_volatility(prices)
    identical(got, annualized_volatility_ref(prices))
    first = max(at, 2)  # the return into the bad price ends at bar `at`
    assert (got[first:] == 0.0).all() and (got[2:first] > 0).all()


def test_annualized_volatility_of_a_return_series_stops_at_the_first_sign_change():
    returns = [0.01, 0.02, 0.015, -0.01, 0.03, 0.02]
    got = hexlorin.annualized_volatility(returns)
    identical(got, annualized_volatility_ref(returns))
    assert got[2] > 0 and (got[3:] == 0.0).all()


def test_annualized_volatility_arguments():
    prices = [100.0, 101.0, 99.0, 102.0]
    identical(hexlorin.annualized_volatility(returns=prices, periods=True), hexlorin.annualized_volatility(prices, 1))
    for periods, exc in [(-1, OverflowError), (4294967296, OverflowError), (2.5, TypeError), ("4", TypeError)]:
        with pytest.raises(exc) as info:
            hexlorin.annualized_volatility(prices, periods)
        assert info.value.__notes__ == ["while processing 'periods'"]
    raises(TypeError, "annualized_volatility() missing 1 required positional argument: 'returns'",
           hexlorin.annualized_volatility)
    with pytest.raises(TypeError) as info:
        hexlorin.annualized_volatility([[1.0, 2.0]])
    assert info.value.__notes__ == ["while processing 'returns'"]
