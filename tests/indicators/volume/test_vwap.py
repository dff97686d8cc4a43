"""VWAP and anchored VWAP, against running sums of price times volume and of volume (the window
form) and differences of whole-series totals (the anchored and session forms)."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import same_values as same
from samples import random_bars

NAN = float("nan")


# ---------------------------------------------------------------- VWAP

def vwap_ref(h, l, c, v, period=14, source="close", anchored=False, session=0):
    """Window form: running sums of price * volume and of volume (add, then subtract the
    leaving value); a window of zero volumes gives 0.0. Session form: differences of
    whole-series totals since the session's first bar."""
    n = len(h)
    price = [((h[i] + l[i]) + c[i]) / 3 if source == "hlc3" else c[i] for i in range(n)]
    pv = [price[i] * v[i] for i in range(n)]
    out = []
    if not anchored:
        spv, sv = reference.moving_sum(pv, period), reference.moving_sum(v, period)
        for i in range(n):
            window = v[max(0, i - period + 1):i + 1] if period else []
            flat = all(x == 0.0 for x in window) and not math.isnan(sv[i])
            out.append(0.0 if sv[i] == 0.0 or flat else spv[i] / sv[i])
        return out
    length = session or n
    tpv = tv = spv = sv = 0.0
    for i in range(n):
        if i % length == 0:
            spv, sv = tpv, tv
        tpv, tv = tpv + pv[i], tv + v[i]
        out.append(0.0 if tv - sv == 0.0 else (tpv - spv) / (tv - sv))
    return out


@pytest.mark.parametrize("fn", [hexlorin.vwap, hexlorin.volume_weighted_average_price])
@pytest.mark.parametrize("config, kwargs", [
    (None, {}),
    ({"period": 5}, {"period": 5}),
    ({"period": 0}, {"period": 0}),
    ({"period": 500}, {"period": 500}),
    ({"price_source": "hlc3", "period": 3}, {"source": "hlc3", "period": 3}),
    ({"priceSource": "HLC3"}, {}),
    ({"priceSource": " hlc3"}, {}),
    ([7, "hlc3", True, 10], {"period": 7, "source": "hlc3", "anchored": True, "session": 10}),
    ({"anchored": True}, {"anchored": True}),
    ({"anchored": True, "sessionLength": 1}, {"anchored": True, "session": 1}),
    ({"anchored": True, "session_length": 1000}, {"anchored": True, "session": 1000}),
])
def test_vwap_matches_the_definition(fn, config, kwargs):
    h, l, c, v = random_bars(300, 5)
    out = fn(h, l, c, v, config)
    assert out.dtype == np.float64 and len(out) == 300
    assert same(out.tolist(), vwap_ref(list(h), list(l), list(c), list(v), **kwargs))


@pytest.mark.parametrize("config", [{"period": 3}, {"anchored": True, "sessionLength": 3}])
def test_zero_volume_windows_give_zero(config):
    # After a large volume leaves the window the running volume sum is not exactly 0 any
    # more; the window of zero volumes still gives 0.0.
    h = [10.3, 10.7, 10.1, 10.2, 10.4, 10.6, 10.5, 10.2]
    v = [3e18, 0.7, 0.3, 0.0, 0.0, 0.0, 0.0, 0.0]
    out = hexlorin.vwap(h, h, h, v, config).tolist()
    assert out[-3:] == [0.0, 0.0, 0.0]
    assert all(math.isfinite(x) for x in out)


def test_vwap_nan_never_recovers():
    h, l, c, v = random_bars(40, 9)
    v[10] = NAN
    for config in ({"period": 3}, {"anchored": True, "sessionLength": 5}):
        out = hexlorin.vwap(h, l, c, v, config)
        assert np.isnan(out[10:]).all() and not np.isnan(out[:10]).any()


@pytest.mark.parametrize("anchor", [None, 0, 3, 9, 10, 4294967295])
def test_anchored_vwap(anchor):
    h, l, c, v = random_bars(10, 2)
    v[:] = v + 1.0
    a = anchor or 0
    expected, p, vol = [], 0.0, 0.0
    for i in range(10):
        if i < a:
            expected.append(NAN)
            continue
        p += ((h[i] + l[i]) + c[i]) / 3 * v[i]
        vol += v[i]
        expected.append(p / vol)
    assert same(hexlorin.anchored_vwap(h, l, c, v, anchor).tolist(), expected)


def test_anchored_vwap_zero_volume_run_is_nan():
    out = hexlorin.anchored_vwap([2.0, 2.0, 2.0], [1.0] * 3, [1.5] * 3, [0.0, 0.0, 4.0])
    assert np.isnan(out[:2]).all() and out[2] == ((2.0 + 1.0) + 1.5) / 3


@pytest.mark.parametrize("call, exc, message", [
    (lambda: hexlorin.vwap([], [], [], []), ValueError, "highs must not be empty"),
    (lambda: hexlorin.vwap([1.0], [1.0], [1.0, 2.0], [1.0]), ValueError, "closings has length 2, expected 1"),
    (lambda: hexlorin.vwap([1.0], [1.0], [1.0], [], {"bogus": 1}), ValueError, "volumes must not be empty"),
    (lambda: hexlorin.vwap([1.0], [1.0], [1.0], [1.0], {"anchored": 1}), ValueError,
     "invalid config: invalid type: integer `1`, expected a boolean"),
    (lambda: hexlorin.vwap([1.0], [1.0], [1.0], [1.0], {"priceSource": 3}), ValueError,
     "invalid config: invalid type: integer `3`, expected a string"),
    (lambda: hexlorin.anchored_vwap([1.0], [1.0], [1.0], [2.0, 1.0]), ValueError, "volumes has length 2, expected 1"),
    (lambda: hexlorin.anchored_vwap([1.0], [1.0], [1.0], [1.0], -1), OverflowError, None),
    (lambda: hexlorin.anchored_vwap([1.0], [1.0], [1.0], [1.0], 1.5), TypeError, None),
])
def test_vwap_failures(call, exc, message):
    with pytest.raises(exc) as e:
        call()
    if message is not None:
        assert str(e.value) == message
    else:
        assert "while processing 'anchor_index'" in getattr(e.value, "__notes__", [])
