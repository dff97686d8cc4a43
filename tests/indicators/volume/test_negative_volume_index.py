"""Negative volume index, against a loop through NumPy scalars (IEEE division by zero)."""
import numpy as np
import pytest

import hexlorin
from checks import identical
from reference import nvi_ref
from samples import volume_bars

NAN = float("nan")
INF = float("inf")


def test_negative_volume_index_worked_cases():
    c = [10.0, 11.0, 12.1, 11.0, 22.0, 11.0, 5.5]
    v = [100.0, 100.0, 150.0, 90.0, NAN, 80.0, 120.0]
    # Equal volume updates, a rise keeps, a fall updates; a NaN volume updates its own bar and
    # the bar after it; a rise after that keeps again.
    got = hexlorin.nvi(c, v)
    identical(got, nvi_ref(c, v))
    assert got[1] == 1100.0 and got[2] == got[1] and got[3] != got[2]
    assert got[4] == 2 * got[3] and got[5] == got[4] / 2 and got[6] == got[5]
    # A start of 0 stays 0 while the closes are finite and non-zero.
    identical(hexlorin.nvi([3.0, 6.0, 2.0, 9.0], [3.0, 2.0, 1.0, 1.0], start=0.0), [0.0] * 4)
    # A previous close of 0 on a bar that updates: infinite, then NaN once the infinity is
    # multiplied by a zero change; on a bar that keeps, nothing happens.
    identical(hexlorin.nvi([1.0, 0.0, 2.0, 2.0], [4.0, 3.0, 2.0, 1.0], start=1.0), [1.0, 0.0, NAN, NAN])
    identical(hexlorin.nvi([1.0, 0.0, 2.0], [4.0, 3.0, 5.0], start=1.0), [1.0, 0.0, 0.0])


def test_negative_volume_index_start_argument():
    _, _, c, v = volume_bars(50, 3)
    default = hexlorin.nvi(c, v)
    identical(hexlorin.negative_volume_index(c, v, None), default)
    identical(hexlorin.nvi(closings=c, volumes=v, start=1000), default)
    identical(hexlorin.nvi(c, v, True), nvi_ref(c, v, 1.0))
    identical(hexlorin.nvi(c, v, np.float32(0.5)), nvi_ref(c, v, 0.5))
    identical(hexlorin.nvi(c, v, -INF)[:1], [-INF])
    for bad in ("1", [1.0], object()):
        with pytest.raises(TypeError) as info:
            hexlorin.nvi(c, v, bad)
        assert info.value.__notes__ == ["while processing 'start'"]


@pytest.mark.parametrize("start", [1000.0, 0.0, -0.0, -2.5, INF, -INF, NAN])
def test_negative_volume_index_with_zeros_and_non_finite_values(start):
    # Volumes with ties and NaN rise and fall at random. A finite index compounds a bar whose
    # volume rose by 0.0 (prev + 0.0 * prev is prev, signed zero included); once the index is
    # infinite or NaN (from the start, or a previous close of 0) it must keep its value on such
    # bars, where 0.0 times it would be NaN.
    _, _, c, v = volume_bars(600, 19)
    v[[30, 31, 400]] = NAN
    c[350] = 0.0
    c[500] = NAN
    short = ([1.0, 0.0, 5.0, 6.0, 7.0], [3.0, 4.0, 1.0, 4.0, 1.0])  # infinite at bar 2, kept at bar 3
    for closes, volumes in ((c, v), short):
        got = hexlorin.nvi(closes, volumes, start)
        expected = np.array(nvi_ref(closes, volumes, start), dtype=float)
        identical(got, expected)
        assert (np.signbit(got) == np.signbit(expected)).all()
