"""Mass index and TRIX of the chained averages, against plain loops of exponential averages
and moving sums, bit for bit."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import assert_exact
from reference import from_first_number

NAN = float("nan")
INF = float("inf")
sma_ref, ema_ref, wma_ref, moving_sum_ref = reference.sma, reference.ema, reference.wma, reference.moving_sum


def mass_index_ref(highs, lows, q, m):
    r = [h - l for h, l in zip(highs, lows)]
    e1 = ema_ref(r, q)
    e2 = from_first_number(ema_ref, e1, q)
    ratio = [NAN if math.isnan(b) else (0.0 if b == 0 else a / b) for a, b in zip(e1, e2)]
    return from_first_number(moving_sum_ref, ratio, m)


@pytest.mark.parametrize("q,m", [(9, 25), (1, 5), (3, 0), (5, 1), (9, 200), (80, 25)])
def test_mass_index_matches_definition(bars, q, m):
    highs, lows, _ = bars
    got = hexlorin.mass_index(highs, lows, q, m)
    assert_exact(got, mass_index_ref(highs.tolist(), lows.tolist(), q, m))


@pytest.mark.parametrize("holes", [{0: NAN}, {40: NAN}, {12: NAN, 13: math.inf}, {70: math.inf}, {5: -math.inf}])
@pytest.mark.parametrize("q,m", [(9, 25), (3, 0), (2, 1), (9, 400)])
def test_mass_index_non_finite_ranges(bars, holes, q, m):
    # The one-pass chain keeps each stage's NaN rules: a NaN first range leaves everything NaN,
    # a later one sticks from where it enters, an infinity gives inf - inf once it leaves.
    highs, lows, _ = bars
    highs = highs.copy()
    for i, v in holes.items():
        highs[i] = v
    assert_exact(hexlorin.mass_index(highs, lows, q, m), mass_index_ref(highs.tolist(), lows.tolist(), q, m))


def test_mass_index_defaults(bars):
    highs, lows, _ = bars
    assert_exact(hexlorin.mass_index(highs, lows), mass_index_ref(highs.tolist(), lows.tolist(), 9, 25))


def test_mass_index_unit_range():
    got = hexlorin.mass_index(np.full(50, 2.0), np.full(50, 1.0))
    assert np.isnan(got[:16]).all()
    assert got[16:41].tolist() == [float(k) for k in range(1, 26)]
    assert (got[41:] == 25.0).all()


def test_mass_index_flat_range_and_zero_window():
    flat = np.full(20, 3.0)
    got = hexlorin.mass_index(flat, flat, 4)
    assert np.isnan(got[:6]).all() and (got[6:] == 0.0).all()
    got = hexlorin.mass_index(flat + 1, flat, 4, 0)
    assert np.isnan(got[:6]).all() and (got[6:] == 0.0).all()


def test_mass_index_accepts_non_finite_ranges():
    highs = np.full(30, 2.0)
    lows = np.full(30, 1.0)
    early = highs.copy()
    early[1] = NAN
    assert np.isnan(hexlorin.mass_index(early, lows, 3, 4)).all()
    late = highs.copy()
    late[12] = INF
    got = hexlorin.mass_index(late, lows, 3, 4)
    assert not np.isnan(got[4:12]).any() and np.isnan(got[12:]).all()


def test_trix_zero_previous_triple_ema_gives_zero():
    got = hexlorin.trix([0.0, 0.0, 0.0, 5.0], 1)
    assert np.isnan(got[0])
    assert got[1:].tolist() == [0.0, 0.0, 0.0]
