"""Ulcer index, against the root mean square of the distances below the window maximum."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from samples import gapped_hlc_bars as bars

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"


# ---------------------------------------------------------------- ulcer index

def squared_distances(v, p):
    """((value - window maximum) / window maximum * 100) ** 2, NaN before a full window and
    where the maximum is 0."""
    out = [NAN] * len(v)
    for i in range(p - 1, len(v)):
        m = max(v[i - p + 1:i + 1])
        if m != 0:
            pct = (v[i] - m) / m * 100
            out[i] = pct * pct
    return out


def ulcer_ref(v, p):
    """Square root of the running-sum mean of the squared distances; a window of zero distances
    gives 0 and a mean rounded below 0 counts as 0."""
    v = [float(x) for x in v]
    sq = squared_distances(v, p)
    out = []
    for i, mean in enumerate(reference.sma(sq, p)):
        if not math.isnan(mean) and all(s == 0 for s in sq[i - p + 1:i + 1]):
            mean = 0.0
        out.append(math.sqrt(max(mean, 0.0)) if not math.isnan(mean) else NAN)
    return out


def ulcer_fresh(v, p):
    """The same means, each window summed exactly (math.fsum): an independent check."""
    v = [float(x) for x in v]
    sq = squared_distances(v, p)
    out = [NAN] * len(v)
    for i in range(2 * p - 2, len(v)):
        window = sq[i - p + 1:i + 1]
        if not any(math.isnan(s) for s in window):
            try:
                out[i] = math.sqrt(math.fsum(window) / p)
            except OverflowError:  # the exact sum is beyond the largest float
                out[i] = INF
    return out


@pytest.mark.parametrize("values, period, expected", [
    ([10, 8, 9, 10], 2, [NAN, NAN, 14.142135623730951, 0.0]),
    ([16, 13, 5, 10, 18], 2, None),   # the literal running sum ends at -2.27e-13: sqrt would be NaN
    ([20, 12, 2, 3, 8], 2, None),     # -4.5e-13
    ([11, 2, 1, 1, 10], 2, None),     # +4.5e-13: sqrt would be 6.7e-7 instead of 0
    ([5.0], 1, [0.0]),
    ([3, -2, 0, 4], 1, [0.0, 0.0, NAN, 0.0]),  # every value its own maximum; a maximum of 0 gives NaN
])
def test_ulcer_small_cases(values, period, expected):
    got = hexlorin.ulcer_index(values, period)
    if expected is None:
        sq = squared_distances([float(x) for x in values], period)
        assert reference.sma(sq, period)[-1] != 0  # the residue the result must not show
        expected = ulcer_ref(values, period)
        assert expected[-1] == 0.0
    identical(got, expected)


def test_ulcer_rising_values_give_zero_not_residue():
    # A walk that mostly rises: most windows hold no fall, and after each fall has left the
    # window the running sum keeps a residue of either sign instead of 0.
    values = list(np.round(100 + np.cumsum(np.random.default_rng(0).normal(0.5, 1, 400)), 1))
    signs = set()
    for p in (2, 3, 5):
        sq = squared_distances(values, p)
        literal = reference.sma(sq, p)
        zero_windows = [i for i in range(2 * p - 2, 400) if all(s == 0 for s in sq[i - p + 1:i + 1])]
        residues = [literal[i] for i in zero_windows if literal[i] != 0]
        assert len(residues) > 20
        signs |= {r > 0 for r in residues}
        got = hexlorin.ulcer_index(values, p)
        identical(got[zero_windows], [0.0] * len(zero_windows))
        identical(got, ulcer_ref(values, p))
    assert signs == {True, False}


@pytest.mark.parametrize("period", [1, 2, 5, 14, 60])
def test_ulcer_matches_the_definition(period):
    values = bars(500, period)[2]
    values[100:130] = values[99]  # a flat stretch
    got = hexlorin.ulcer_index(values, period)
    identical(got, ulcer_ref(list(values), period))
    np.testing.assert_allclose(got, ulcer_fresh(list(values), period), rtol=1e-9, atol=1e-6)
    warm = 2 * period - 2
    assert np.isnan(got[:warm]).all() and not np.isnan(got[warm:]).any()


def test_ulcer_default_period_and_short_series():
    values = bars(60, 1)[2]
    identical(hexlorin.ulcer_index(values), ulcer_ref(list(values), 14))
    identical(hexlorin.ulcer_index(values, None), hexlorin.ulcer_index(values, period=14))
    assert np.isnan(hexlorin.ulcer_index(values[:26])).all()  # 2 * 14 - 2 values: no full mean
    assert not np.isnan(hexlorin.ulcer_index(values[:27])[26])
    assert np.isnan(hexlorin.ulcer_index(values, 61)).all() and np.isnan(hexlorin.ulcer_index([1.0], 4294967295)).all()


def test_ulcer_zero_maximum_and_negative_values():
    values = [-3.0, -1.0, 0.0, -2.0, -5.0, -4.0, -6.0, -7.0, -8.0, -9.0]
    got = hexlorin.ulcer_index(values, 2)
    identical(got, ulcer_ref(values, 2))
    # The maximum 0 at positions 2 and 3 makes the means of positions 2 to 4 NaN.
    assert np.isnan(got[2:5]).all() and not np.isnan(got[5:]).any()


def test_ulcer_infinite_squares_leave_the_window():
    # A maximum of 1e-300 with the value -1e10 beside it: the distance overflows to -inf.
    values = [1e-300, -1e10, 1.0, 2.0, 3.0, 4.0, 5.0]
    identical(hexlorin.ulcer_index(values, 2), [NAN, NAN, INF, 0.0, 0.0, 0.0, 0.0])  # a running sum: NaN from inf - inf
    # Two squares of about 1e308 overflow the running sum; once one has left, the mean is
    # finite again (a sum kept running would stay infinite).
    values = [1e-150, 1e-150, -100.0, -100.0, 1.0, 2.0, 3.0, 2.0, 1.0, 5.0]
    got = hexlorin.ulcer_index(values, 3)
    assert math.isfinite(got[5]) and got[5] > 1e153
    identical(got[4:], ulcer_fresh(values, 3)[4:])


def test_ulcer_failures():
    raises(ValueError, "Closings array cannot be empty", hexlorin.ulcer_index, [], 0)
    raises(ValueError, PERIOD_ZERO, hexlorin.ulcer_index, [NAN], 0)
    for bad in (NAN, INF, -INF):
        raises(ValueError, NON_FINITE, hexlorin.ulcer_index, [1.0, bad, 2.0], 2)
    e = raises(TypeError, "'float' object cannot be interpreted as an integer", hexlorin.ulcer_index, [1.0], 2.5)
    assert e.__notes__ == ["while processing 'period'"]
    e = raises(OverflowError, "out of range integral type conversion attempted", hexlorin.ulcer_index, [1.0], -1)
    assert e.__notes__ == ["while processing 'period'"]
    e = raises(ValueError, "could not convert string to float: 'x'", hexlorin.ulcer_index, "x", 0)
    assert e.__notes__ == ["while processing 'values'"]
