"""Chaikin money flow, against every money-flow window summed afresh."""
import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from reference import money_flow_multiplier as multiplier
from samples import hlcv_lists as bars

NAN = float("nan")


def cmf_ref(h, l, c, v, p):
    out = []
    for i in range(len(h)):
        window = range(max(0, i - p + 1), i + 1)
        flow = reference.add_in_order(multiplier(h[j], l[j], c[j]) * v[j] for j in window)
        volume = reference.add_in_order(v[j] for j in window)
        out.append(0.0 if volume == 0 else flow / volume)
    return out


# ---------------------------------------------------------------- Chaikin money flow

@pytest.mark.parametrize("period", [None, 1, 2, 5, 20, 299, 300, 301, 4294967295])
def test_cmf_matches_windows_summed_afresh(period):
    h, l, c, v = bars(300, 8)
    h[100], c[200], v[250] = NAN, NAN, NAN
    v[30:60] = [0.0] * 30  # zero-volume windows for the short periods
    got = hexlorin.chaikin_money_flow(h, l, c, v, period)
    identical(got, cmf_ref(h, l, c, v, 20 if period is None else period))


def test_cmf_window_of_flat_bars_or_zero_volumes_is_exactly_zero():
    # Volumes and money-flow volumes of 0.1 and 0.2 leave 0.1 + 0.2 - 0.1 - 0.2 != 0 in a sum
    # carried from window to window; the windows of flat bars and of zero volumes must be 0.0.
    assert 0.1 + 0.2 - 0.1 - 0.2 != 0.0
    h = [2.0, 2.0, 3.0, 3.0, 4.0, 4.0]
    l = [1.0, 1.0, 3.0, 3.0, 1.0, 1.0]
    c = [2.0, 2.0, 3.0, 3.0, 4.0, 4.0]
    v = [0.1, 0.2, 1.0, 1.0, 0.1, 0.2]
    identical(hexlorin.cmf(h, l, c, v, 2), [1.0, 1.0, 0.2 / 1.2, 0.0, 0.1 / 1.1, 1.0])
    v = [0.1, 0.2, 0.0, 0.0, 0.1, 0.2]
    identical(hexlorin.cmf(h, l, c, v, 2), [1.0, 1.0, 1.0, 0.0, 1.0, 1.0])
    identical(hexlorin.cmf([2.0] * 3, [1.0] * 3, [2.0] * 3, [5.0, -5.0, 0.0], 2), [1.0, 0.0, 1.0])  # cancelling


def test_cmf_period_one_and_periods_covering_every_bar():
    h, l, c, v = bars(80, 9)
    one = hexlorin.cmf(h, l, c, v, 1)
    for i in range(80):
        m = multiplier(h[i], l[i], c[i])
        assert one[i] == (0.0 if v[i] == 0 else m * v[i] / v[i])
    line = hexlorin.ad(h, l, c, v)
    totals = np.array(reference.moving_sum(v, 80))  # a running total of every bar so far
    expected = [0.0 if t == 0 else a / t for a, t in zip(line, totals)]
    identical(hexlorin.cmf(h, l, c, v, 80), expected)
    identical(hexlorin.cmf(h, l, c, v, 1000), expected)


def test_cmf_nan_bar_affects_only_its_windows():
    h, l, c, v = bars(30, 10)
    v[0] = 10.0
    v[12] = NAN
    got = hexlorin.cmf(h, l, c, v, 4)
    assert np.isnan(got[12:16]).all()
    assert not np.isnan(got[:12]).any() and not np.isnan(got[16:]).any()


def test_cmf_alias_and_default_period():
    h, l, c, v = bars(50, 11)
    default = hexlorin.chaikin_money_flow(h, l, c, v)
    identical(hexlorin.cmf(h, l, c, v, None), default)
    identical(hexlorin.cmf(volumes=v, closings=c, lows=l, highs=h, period=20), default)
    identical(default, cmf_ref(h, l, c, v, 20))


@pytest.mark.parametrize("fn", ["chaikin_money_flow", "cmf"])
def test_cmf_period_failures(fn):
    fn = getattr(hexlorin, fn)
    good = [1.0] * 5
    raises(ValueError, "period must be greater than zero", fn, good, good, good, good, 0)
    raises(ValueError, "highs must not be empty", fn, [], good, good, good, 0)  # arrays first
    raises(ValueError, "volumes has length 4, expected 5", fn, good, good, good, good[1:], 0)
    for period, exc in [(-1, OverflowError), (4294967296, OverflowError), (2.5, TypeError), ("3", TypeError)]:
        with pytest.raises(exc) as info:
            fn(good, good, good, good, period)
        assert info.value.__notes__ == ["while processing 'period'"]
    identical(fn(good, good, good, good, True), [0.0] * 5)  # True is 1; flat bars
