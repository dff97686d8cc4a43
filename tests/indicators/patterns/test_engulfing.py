"""Bullish and bearish engulfing candles on hand-built pairs."""
import pytest

import hexlorin

NAN = float("nan")
INF = float("inf")


def test_engulfing_worked_pair():
    o, c = [10.0, 13.0], [12.0, 9.0]
    assert hexlorin.bearish_engulfing(o, o, c, c).tolist() == [0.0, 1.0]
    assert hexlorin.bullish_engulfing(o, o, c, c).tolist() == [0.0, 0.0]
    assert hexlorin.bullish_engulfing(c, c, o, o).tolist() == [0.0, 1.0]  # the bodies reversed


@pytest.mark.parametrize("o, c", [
    ([12.0, 11.0], [10.0, 13.0]),   # bullish sharing the previous close as open
    ([12.0, 9.0], [10.0, 12.0]),    # bullish closing at the previous open
    ([10.0, 12.0], [12.0, 9.0]),    # bearish opening at the previous close
])
def test_engulfing_containment_is_strict(o, c):
    for fn in (hexlorin.bullish_engulfing, hexlorin.bearish_engulfing):
        assert fn(o, o, c, c).tolist() == [0.0, 0.0]


@pytest.mark.parametrize("bad", [NAN, INF, -INF])
@pytest.mark.parametrize("pos", range(4))
def test_engulfing_skips_non_finite_candles(bad, pos):
    # Bearish then bullish engulfing; one of the four values replaced.
    o, c = [12.0, 9.0, 14.0], [10.0, 13.0, 8.0]
    vals = [o[0], c[0], o[1], c[1]]
    vals[pos] = bad
    o2, c2 = [vals[0], vals[2], 14.0], [vals[1], vals[3], 8.0]
    assert hexlorin.bullish_engulfing(o2, o2, c2, c2).tolist()[1] == 0.0
    assert hexlorin.bullish_engulfing(o, o, c, c).tolist() == [0.0, 1.0, 0.0]
