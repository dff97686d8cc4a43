"""SuperTrend, against the band rules over Wilder's average of the true range."""
import pytest

import hexlorin
import reference
from checks import close_enough as same, notes, raises
from samples import ohlc_bars as bars

PERIOD_ZERO = "Period must be greater than 0, got 0"
wilder, window_extreme = reference.wilder, reference.window_extreme


# ---------------------------------------------------------------- SuperTrend

def super_trend_ref(h, l, c, p, k):
    n = len(h)
    line, direction = [0.0] * n, [0] * n
    if n < p:
        return {"direction": direction, "super_trend": line}
    tr = [h[0] - l[0]]
    for i in range(1, n):
        a = h[i] - c[i - 1] if h[i] - c[i - 1] > 0 else 0.0
        b = h[i] - l[i] if h[i] - l[i] > a else a
        d = c[i - 1] - l[i] if c[i - 1] - l[i] > 0 else 0.0
        tr.append(b if b > d else d)
    atr = wilder(tr, p)
    upper = lower = None
    for i in range(p - 1, n):
        mid = (h[i] + l[i]) * 0.5
        bu, bl = mid + atr[i] * k, mid - atr[i] * k
        if i == p - 1:
            new_upper, new_lower, value = bu, bl, bu
        else:
            new_upper = bu if bu < upper or c[i - 1] > upper else upper
            new_lower = bl if bl > lower or c[i - 1] < lower else lower
            value = new_upper if c[i - 1] <= upper else new_lower
        upper, lower = new_upper, new_lower
        line[i] = value
        direction[i] = 1 if c[i] > value else -1
    return {"direction": direction, "super_trend": line}


@pytest.mark.parametrize("period, multiplier", [(None, None), (1, 1.0), (3, 0.5), (10, 2), (100, None)])
def test_super_trend_matches_band_rules(period, multiplier):
    _, h, l, c = bars(90, 10)
    got = hexlorin.super_trend(h, l, c, period, multiplier)
    assert list(got) == ["direction", "super_trend"]
    expected = super_trend_ref(list(h), list(l), list(c), period or 14, 3.0 if multiplier is None else multiplier)
    same(got["super_trend"], expected["super_trend"])
    same(got["direction"], expected["direction"], rtol=0)


def test_super_trend_worked_examples():
    h, l, c = [10, 12, 14, 16], [9, 11, 13, 15], [9.5, 11.5, 13.5, 15.5]
    got = hexlorin.super_trend(h, l, c, period=1, multiplier=1)
    same(got["super_trend"], [10.5, 10.5, 11, 16])
    same(got["direction"], [-1, 1, 1, -1], rtol=0)  # the line returns to the upper band by design
    got = hexlorin.super_trend(h + [18], l + [17], c + [17.5], 2, 1.0)
    same(got["super_trend"], [0, 13.25, 13.25, 13.1875, 17.8125])
    same(got["direction"], [0, -1, 1, 1, -1], rtol=0)
    got = hexlorin.super_trend(h[:3], l[:3], c[:3], 4)
    assert (got["super_trend"] == 0).all() and (got["direction"] == 0).all()


def test_super_trend_failures():
    x = [1.0, 2.0]
    raises(ValueError, PERIOD_ZERO, hexlorin.super_trend, x, x, x, 0)
    e = raises(TypeError, "must be real number, not str", hexlorin.super_trend, x, x, x, 2, "3")
    assert notes(e) == ["while processing 'multiplier'"]
