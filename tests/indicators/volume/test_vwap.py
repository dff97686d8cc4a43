"""Volume surge flags, against a plain loop: the mean of the window ending at the bar,
the bar's own volume included, times the multiplier, compared strictly."""
import math
import os

import numpy as np
import pytest

import hexlorin
from checks import UNDER_SANITIZER
import reference

NAN = float("nan")


def surge(volumes, period=20, multiplier=2.0):
    n = len(volumes)
    if n < period:
        return []
    volumes = list(volumes)
    out = []
    for i in range(n):
        if period == 0 or i < period - 1:
            out.append(False)
            continue
        window = volumes[i - period + 1:i + 1]
        if any(math.isnan(v) for v in window):
            out.append(False)
            continue
        base = reference.add_in_order(window) / period
        out.append(bool(volumes[i] > base * multiplier))
    return out


@pytest.mark.parametrize("fn", [hexlorin.volume_surge, hexlorin.vs])
@pytest.mark.parametrize("config", [None, {"period": 5}, {"period": 3, "multiplier": 1.2}, [4, 1.5], [1, 0.5],
                                    {"multiplier": -1}, {"period": 7, "multiplier": 0}])
def test_flags_follow_the_definition(fn, config):
    rng = np.random.default_rng(11)
    volumes = rng.integers(0, 5, 400).astype(float) * 1000
    volumes[rng.integers(0, 400, 30)] = 9000.0
    conf = dict(zip(["period", "multiplier"], config)) if isinstance(config, list) else (config or {})
    out = fn(volumes, config)
    assert out.dtype == np.bool_
    assert out.tolist() == surge(volumes, conf.get("period", 20), conf.get("multiplier", 2.0))


@pytest.mark.parametrize("volumes, config, expected", [
    ([100.0] * 19, None, []),                                    # shorter than the period: no flags, no error
    ([100.0] * 19 + [5000.0], None, [False] * 19 + [True]),      # only the last bar can surge
    ([100.0] * 30, None, [False] * 30),                          # constant volume never surges
    ([1.0, 1.0, 4.0], {"period": 3}, [False, False, False]),     # 4 == 2 * mean: not strictly above
    ([1.0, NAN, 9.0, 1.0, 9.0], {"period": 2, "multiplier": 1.1}, [False, False, False, False, True]),
    ([5.0, 1.0, 2.0], [0, 2.0], [False, False, False]),            # period 0 by position: baseline NaN
])
def test_surge_cases(volumes, config, expected):
    assert hexlorin.volume_surge(volumes, config).tolist() == expected


def test_a_window_of_zero_volumes_averages_exactly_zero():
    # After large volumes leave the window, the running sum can end slightly below 0; a bar of
    # volume 0 against a zero baseline is not a surge, with any multiplier.
    volumes = [1e17, 0.1, 0.3, 0.0, 0.0, 0.0, 0.0]
    for multiplier in (2.0, 1.0, 0.5):
        assert hexlorin.volume_surge(volumes, {"period": 3, "multiplier": multiplier}).tolist()[-2:] == [False, False]


@pytest.mark.parametrize("volumes, config, message", [
    ([], None, "volumes must not be empty"),
    ([], {"period": 0}, "volumes must not be empty"),           # emptiness comes before the configuration
    ([1.0], {"period": 0}, "period must be greater than zero"),
    ([1.0], {"length": 3}, "invalid config: unknown field `length`, expected `period` or `multiplier`"),
    ([1.0], [20], "invalid config: invalid length 1, expected struct VolumeSurgeConfig with 2 elements"),
])
def test_surge_failures(volumes, config, message):
    with pytest.raises(ValueError) as e:
        hexlorin.volume_surge(volumes, config)
    assert str(e.value) == message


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


def same(a, b):
    return len(a) == len(b) and all((math.isnan(x) and math.isnan(y)) or x == y for x, y in zip(a, b))


def random_bars(n, seed):
    rng = np.random.default_rng(seed)
    c = np.round(100 + np.cumsum(rng.normal(0, 1, n)), 2)
    h = c + np.round(rng.uniform(0, 1, n), 2)
    l = c - np.round(rng.uniform(0, 1, n), 2)
    v = rng.integers(0, 4, n) * 1000.0
    return h, l, c, v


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


# ---------------------------------------------------------------- volume profile

def profile_ref(h, l, v, bins=50):
    """Brute force: every bar's volume shared over its bins, the bin of a price found by
    scanning the bin edges; the nodes by their definitions."""
    n = len(h)
    lo = min((x for x in l if not math.isnan(x)), default=math.inf)
    hi = max((x for x in h if not math.isnan(x)), default=-math.inf)
    if hi - lo == 0:
        return [lo], [reference.add_in_order(v)], lo, lo, lo
    step = (hi - lo) / bins
    levels = [k * step + lo for k in range(bins)]

    def bin_of(x):
        q = (x - lo) / step
        if math.isnan(q) or q <= 0:
            return 0
        return min(int(math.floor(q)), bins - 1)

    vols = [0.0] * bins
    for i in range(n):
        a, b = bin_of(l[i]), bin_of(h[i])
        for k in range(a, b + 1):
            vols[k] += v[i] / (b - a + 1)
    poc, most, hvn, lvn = 0, 0.0, 0, 0
    for k, x in enumerate(vols):
        if x > most:
            poc, most = k, x
        if x > vols[hvn]:
            hvn = k
        if x < vols[lvn]:
            lvn = k
    return levels, vols, levels[poc], levels[hvn], levels[lvn]


def check_profile(out, expected):
    levels, vols, poc, hvn, lvn = expected
    assert list(out) == ["high_volume_node", "low_volume_node", "point_of_control", "price_levels", "volumes"]
    assert out["price_levels"].tolist() == levels
    assert same(out["volumes"].tolist(), vols)
    assert (out["point_of_control"], out["high_volume_node"], out["low_volume_node"]) == (poc, hvn, lvn)


@pytest.mark.parametrize("bins", [None, 1, 7, 200])
def test_volume_profile_matches_brute_force(bins):
    h, l, c, v = random_bars(250, 13)
    v[5] = 0.0
    out = hexlorin.volume_profile(h, l, v, bins)
    check_profile(out, profile_ref(list(h), list(l), list(v), bins or 50))
    assert math.isclose(out["volumes"].sum(), v.sum(), rel_tol=1e-12)


@pytest.mark.parametrize("h, l, v, bins", [
    ([5.0, 5.0], [5.0, 5.0], [3.0, 4.0], 10),                 # flat: one level holding all volume
    ([2.0, 4.0], [1.0, 2.5], [10.0, 20.0], 4),                # second bar fills up to the last bin
    ([4.0, 4.0], [1.0, 4.0], [10.0, 6.0], 3),                 # a bar at the highest high: last bin
    ([3.0, 4.0], [1.0, 2.0], [0.0, 0.0], 5),                  # zero volume: all nodes at lo
    ([3.0, 4.0, 2.0], [1.0, 2.0, 1.5], [5.0, NAN, 1.0], 6),   # a NaN volume poisons its bins only
    ([3.0, 4.0], [NAN, 1.0], [6.0, 4.0], 4),                  # a NaN low counts as bin 0
    ([1.5, 4.0], [3.9, 1.0], [6.0, 4.0], 4),                  # low above high in a higher bin: nothing
    ([-1.0, -2.0], [-3.0, -4.0], [-1.0, -5.0], 3),            # negative volumes: control stays at bin 0
])
def test_volume_profile_cases(h, l, v, bins):
    out = hexlorin.volume_profile(h, l, v, bins)
    check_profile(out, profile_ref(h, l, v, bins))


@pytest.mark.parametrize("args, exc, message", [
    (([], [], []), ValueError, "highs must not be empty"),
    (([1.0], [1.0, 2.0], [1.0]), ValueError, "lows has length 2, expected 1"),
    (([1.0], [1.0], [1.0], 0), ValueError, "bins must be greater than zero"),
    (([], [], [], 0), ValueError, "highs must not be empty"),
    (([1.0], [1.0], [1.0], -1), OverflowError, None),
    (([1.0], [1.0], [1.0], 2 ** 32), OverflowError, None),
    (([1.0], [1.0], [1.0], "5"), TypeError, None),
])
def test_volume_profile_failures(args, exc, message):
    with pytest.raises(exc) as e:
        hexlorin.volume_profile(*args)
    if message is not None:
        assert str(e.value) == message
    else:
        assert "while processing 'bins'" in getattr(e.value, "__notes__", [])


@pytest.mark.skipif(UNDER_SANITIZER, reason="the sanitizer aborts on a failed allocation")
@pytest.mark.skipif(os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") > 60 * 2 ** 30,
                    reason="the machine could hold the bins")
def test_volume_profile_too_many_bins_is_a_memory_error():
    with pytest.raises(MemoryError):
        hexlorin.volume_profile([1.0, 2.0], [0.0, 1.0], [1.0, 1.0], 4294967295)
