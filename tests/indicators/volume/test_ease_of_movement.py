"""Ease of movement, against the mean of the raw moves over each window."""
import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from samples import volume_bars, with_gaps

NAN = float("nan")


def emv_raw(h, l, v):
    raw, prev = [], 0.0
    for i, (a, b, x) in enumerate(zip(h, l, v)):
        mid = (a + b) * 0.5
        move = mid if i == 0 else mid - prev
        span = a - b
        box = (x / 100000000) / span if abs(span) > 1e-10 else 0.0
        raw.append(move / box if box != 0 else 0.0)
        prev = mid
    return raw


def zero_windows_exact(means, raw, p):
    """A full window of raw values that are all exactly zero averages to exactly 0."""
    return [0.0 if i >= p - 1 and all(x == 0 for x in raw[i + 1 - p:i + 1]) else m for i, m in enumerate(means)]


def emv_ref(h, l, v, p=14):
    raw = emv_raw(list(h), list(l), list(v))
    return zero_windows_exact(reference.sma(raw, p), raw, p)


# ---------------------------------------------------------------- ease of movement

@pytest.mark.parametrize("period", [None, 1, 2, 5, 150, 151, 4294967295])
@pytest.mark.parametrize("gaps", [(), (0,), (70,)])
def test_ease_of_movement_matches_mean_of_raw_moves(period, gaps):
    h, l, _, v = volume_bars(150, 29)
    l[::9] = h[::9]  # flat bars: no box
    l[4::11] = h[4::11] - 5e-11  # within 1e-10 of flat
    h, v = with_gaps(h, gaps), with_gaps(v, [g + 20 for g in gaps])
    got = hexlorin.ease_of_movement(h, l, v, period)
    identical(got, emv_ref(h, l, v, 14 if period is None else period))
    identical(hexlorin.emv(h, l, v, period=period), got)


def test_ease_of_movement_worked_cases():
    h, l, v = [12.0, 13.0, 13.0, 14.0], [10.0, 11.0, 13.0, 12.0], [2e8, 1e8, 5e8, 0.0]
    # mid 11, 12, 13, 13; box 1, 0.5, none (flat), none (no volume)
    identical(hexlorin.emv(h, l, v, 1), [11.0, 2.0, 0.0, 0.0])
    identical(hexlorin.emv(h, l, v, 2), [NAN, 6.5, 1.0, 0.0])
    identical(hexlorin.emv(h, l, v, 5), [NAN] * 4)
    # A NaN high: its own bar has no box (raw 0), the next bar moves from a NaN midpoint; the
    # windows holding that NaN are NaN and the values return once it has left.
    h2 = [12.0, NAN, 13.0, 14.0, 15.0, 16.0]
    l2 = [10.0, 11.0, 11.0, 12.0, 13.0, 14.0]
    got = hexlorin.emv(h2, l2, [1e8] * 6, 2)
    identical(got, emv_ref(h2, l2, [1e8] * 6, 2))
    assert np.isnan(got[[0, 2, 3]]).all() and got[1] == 11.0 and got[4] == got[5] == 2.0


def test_ease_of_movement_zero_window_ignores_running_sum_residue():
    h, l = [10.2, 10.5, 11.6, 11.0, 11.0], [9.6, 10.3, 11.1, 11.0, 11.0]
    v = [5e7, 2e7, 7e7, 5e7, 5e7]
    literal = reference.sma(emv_raw(h, l, v), 2)
    assert literal[4] != 0.0  # the running sum leaves residue after the two flat bars
    identical(hexlorin.emv(h, l, v, 2), literal[:4] + [0.0])


@pytest.mark.parametrize("name", ["ease_of_movement", "emv"])
def test_ease_of_movement_period_failures(name):
    fn = getattr(hexlorin, name)
    h, l, _, v = volume_bars(20, 9)
    raises(ValueError, "period must be greater than zero", fn, h, l, v, 0)
    raises(ValueError, "lows has length 19, expected 20", fn, h, l[1:], v, 0)  # validation first
    for bad, exc in [(-1, OverflowError), (4294967296, OverflowError), (2.5, TypeError), ("3", TypeError)]:
        with pytest.raises(exc) as info:
            fn(h, l, v, bad)
        assert info.value.__notes__ == ["while processing 'period'"]
    with pytest.raises(OverflowError) as info:
        fn([], l, v, -1)  # the period is converted before the arrays are checked
    identical(fn(h, l, v, True), fn(h, l, v, 1))
