"""Maximum drawdown, against the peak-to-trough decline of every window."""
import numpy as np
import pytest

import hexlorin
from checks import identical, raises

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"


# ---------------------------------------------------------------- maximum drawdown

def drawdown_walk(values, p):
    """Every window walked oldest value first: the peak so far (replaced only by a greater
    value), the decline (peak - value) / peak, the largest decline above 0 times 100. IEEE
    division: a peak of 0 gives infinities and 0 / 0 a NaN that never counts."""
    v = np.asarray(values, dtype=float)
    out = [0.0] * len(v)
    with np.errstate(all="ignore"):
        for j in range(p - 1, len(v)):
            peak, m = -INF, 0.0
            for x in v[j - p + 1:j + 1]:
                if x > peak:
                    peak = x
                ratio = (peak - x) / peak
                if ratio > m:
                    m = ratio
            out[j] = float(m * 100)
    return out


def drawdown_windows(values, p):
    """The same per window with NumPy: running maximum, all declines, their largest."""
    v = np.asarray(values, dtype=float)
    out = np.zeros(len(v))
    with np.errstate(all="ignore"):
        for j in range(p - 1, len(v)):
            w = v[j - p + 1:j + 1]
            peaks = np.maximum.accumulate(w)
            declines = (peaks - w) / peaks
            out[j] = max(0.0, np.nanmax(declines, initial=0.0)) * 100
    return out


def test_drawdown_worked_example():
    identical(hexlorin.max_drawdown([100, 120, 90, 110], 3), [0.0, 0.0, 25.0, 25.0])


@pytest.mark.parametrize("values, period, expected", [
    ([5.0, 3.0, 4.0], 1, [0.0, 0.0, 0.0]),
    ([5.0, 3.0, 4.0], 4, [0.0, 0.0, 0.0]),
    ([5.0, 3.0, 4.0], 4294967295, [0.0, 0.0, 0.0]),
    ([], 3, []),
    ([1.0, 2.0, 3.0, 4.0], 2, [0.0, 0.0, 0.0, 0.0]),             # rising: nothing to fall from
    ([8.0, 6.0, 3.0, 1.5], 2, [0.0, 25.0, 50.0, 50.0]),          # falling: from position p - 1 on
    # The window ending at 60 falls from 130; once 130 has left, the peak is 120.
    ([130.0, 100.0, 120.0, 60.0, 119.0], 4, [0.0, 0.0, 0.0, (130 - 60) / 130 * 100, 50.0]),
    ([0.0, -1.0, 2.0], 2, [0.0, INF, 0.0]),                      # a peak of +0 before a fall
    ([0.0, 0.0, -0.0], 2, [0.0, 0.0, 0.0]),                       # 0 / 0 is passed over
    ([-0.0, -1.0, -3.0], 2, [0.0, 0.0, 0.0]),                     # a peak of -0 or below gives no decline
])
def test_drawdown_cases(values, period, expected):
    got = hexlorin.max_drawdown(values, period)
    identical(got, expected)
    identical(got, drawdown_walk(values, period))


def drawdown_series(kind, n, rng):
    if kind == "walk":
        return list(np.exp(np.cumsum(rng.normal(0, 0.05, n))) * 100)
    if kind == "rounded":  # ties and flat stretches
        return list(np.round(100 + np.cumsum(rng.normal(0, 1, n)), 0))
    if kind == "small integers":  # zeros, negatives and repeated peaks
        return list(rng.integers(-3, 4, n).astype(float))
    return list(rng.choice([0.0, -0.0, 1.0, -1.0, 2.5, 1e-300, -1e308, 1e308], n))  # extremes


@pytest.mark.parametrize("kind", ["walk", "rounded", "small integers", "extremes"])
def test_drawdown_matches_the_window_walk(kind):
    rng = np.random.default_rng(len(kind))
    for n in (1, 2, 7, 40, 90):
        values = drawdown_series(kind, n, rng)
        for p in sorted({1, 2, 3, 5, n // 2 + 1, n - 1, n, n + 1} - {0}):
            identical(hexlorin.max_drawdown(values, p), drawdown_walk(values, p))


@pytest.mark.parametrize("n, period", [(3000, 2), (3000, 37), (3000, 600), (3000, 2999), (2500, 2048)])
def test_drawdown_long_series(n, period):
    rng = np.random.default_rng(period)
    values = np.exp(np.cumsum(rng.normal(0, 0.03, n))) * 50
    values[n // 3:n // 3 + 400] = np.round(values[n // 3:n // 3 + 400], 0)  # ties among the peaks
    identical(hexlorin.max_drawdown(values, period), drawdown_windows(values, period))


def test_drawdown_failures():
    raises(ValueError, PERIOD_ZERO, hexlorin.max_drawdown, [1.0, NAN], 0)
    raises(ValueError, PERIOD_ZERO, hexlorin.max_drawdown, [], 0)
    for bad in (NAN, INF, -INF):
        raises(ValueError, NON_FINITE, hexlorin.max_drawdown, [1.0, 2.0, bad], 5)
    e = raises(TypeError, "'NoneType' object cannot be interpreted as an integer", hexlorin.max_drawdown, [1.0], None)
    assert e.__notes__ == ["while processing 'period'"]
    e = raises(TypeError, "'float' object cannot be interpreted as an integer", hexlorin.max_drawdown, [1.0], 2.0)
    assert e.__notes__ == ["while processing 'period'"]
    e = raises(OverflowError, "out of range integral type conversion attempted", hexlorin.max_drawdown, [1.0],
               4294967296)
    assert e.__notes__ == ["while processing 'period'"]
    raises(TypeError, "max_drawdown() missing 1 required positional argument: 'period'", hexlorin.max_drawdown, [1.0])
    identical(hexlorin.max_drawdown(period=True, values=[2.0, 1.0]), [0.0, 0.0])  # True is 1
