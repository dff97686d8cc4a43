"""Ichimoku cloud, Know Sure Thing and Larsson.

Results are compared bit for bit with plain loops written here from the definitions (window
extremes by brute force, rates of change, running-sum means, smoothed averages); they share no
code with the module.
"""
import math
import os
import subprocess
import sys
import textwrap

import numpy as np
import pytest

import hexlorin
import reference
from checks import UNDER_SANITIZER, identical, raises

NAN = float("nan")
INF = float("inf")
U32_MAX = 4294967295
ICHIMOKU_KEYS = ["kijun", "lagging_span", "ssa", "ssb", "tenkan"]
KST_NAMES = ["roc1_period", "roc2_period", "roc3_period", "roc4_period", "sma1_period", "sma2_period",
             "sma3_period", "sma4_period", "signal_period"]
KST_DEFAULTS = [10, 15, 20, 30, 10, 10, 10, 15, 9]


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, decimals=1, nans=0):
    """Random highs, lows, closes; rounding makes ties and flat stretches common; `nans` NaN
    values are dropped into highs and lows at random places."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    highs[rng.integers(0, n, nans)] = NAN
    lows[rng.integers(0, n, nans)] = NAN
    return highs, lows, closes


def as_python(values):
    """Non-finite values as NaN, the way a result record reaches Python."""
    return [x if math.isfinite(x) else NAN for x in values]


# ---------------------------------------------------------------- Ichimoku reference

def midpoints(h, l, p):
    """(largest high + smallest low) * 0.5 over each full window of p bars, NaN ignored on each
    side (infinity for a side without values); 0.0 before the window is full and for p = 0."""
    out = [0.0] * len(h)
    if p == 0:
        return out
    for i in range(p - 1, len(h)):
        hi, lo = -INF, INF
        for k in range(i + 1 - p, i + 1):
            if not math.isnan(h[k]) and h[k] > hi:
                hi = h[k]
            if not math.isnan(l[k]) and l[k] < lo:
                lo = l[k]
        out[i] = (hi + lo) * 0.5
    return out


def ichimoku_ref(h, l, c, short=9, medium=26, long=52, close=26):
    h, l, c = list(h), list(l), list(c)
    n = len(h)
    tenkan, kijun = midpoints(h, l, short), midpoints(h, l, medium)
    ssa, ssb = [0.0] * (n + medium), [0.0] * (n + medium)
    far = midpoints(h, l, long)
    for i in range(n):
        if kijun[i] != 0.0:
            ssa[i + medium] = (kijun[i] + tenkan[i]) * 0.5
        ssb[i + medium] = far[i] if long else NAN
    lagging = [c[j + close] if j + close < n else 0.0 for j in range(n)]
    return {"kijun": kijun, "lagging_span": lagging, "ssa": ssa, "ssb": ssb, "tenkan": tenkan}


def check_ichimoku(got, expected):
    assert list(got) == ICHIMOKU_KEYS
    for key in ICHIMOKU_KEYS:
        identical(got[key], as_python(expected[key]))


# ---------------------------------------------------------------- Ichimoku

@pytest.mark.parametrize("config, settings", [
    (None, {}),
    ({}, {}),
    ({"short": 3, "medium": 5, "long": 7, "close": 2}, {"short": 3, "medium": 5, "long": 7, "close": 2}),
    ([30, 10, None, None], {"short": 30, "medium": 10}),  # the tenkan window is the longer one
    ([1, 1, 1, 1], {"short": 1, "medium": 1, "long": 1, "close": 1}),
    ([0, 0, 0, 0], {"short": 0, "medium": 0, "long": 0, "close": 0}),  # zeros by position compute
    ([9, 0, 52, 26], {"medium": 0}),
    ({"long": 200, "close": 119}, {"long": 200, "close": 119}),
    ({"short": U32_MAX, "long": U32_MAX, "close": U32_MAX}, {"short": U32_MAX, "long": U32_MAX, "close": U32_MAX}),
])
@pytest.mark.parametrize("nans", [0, 25])
def test_ichimoku_matches_brute_force_windows(config, settings, nans):
    h, l, c = bars(120, 7, nans=nans)
    check_ichimoku(hexlorin.ichimoku_cloud(h, l, c, config), ichimoku_ref(h, l, c, **settings))


def test_ichimoku_default_shapes_on_thirty_bars():
    h, l, c = bars(30, 1)
    got = hexlorin.ichimoku(h, l, c)
    assert [got[k].shape for k in ICHIMOKU_KEYS] == [(30,), (30,), (56,), (56,), (30,)]
    assert (got["tenkan"][:8] == 0).all() and (got["tenkan"][8:] != 0).all()
    assert (got["kijun"][:25] == 0).all() and (got["kijun"][25:] != 0).all()
    assert (got["ssa"][:51] == 0).all() and (got["ssa"][51:] != 0).all()
    assert (got["ssb"] == 0).all()
    identical(got["lagging_span"], list(c[26:]) + [0.0] * 26)


def test_ichimoku_kijun_of_exactly_zero_leaves_span_a_at_zero():
    # Medium windows of highs 1.0 and lows -1.0 cancel; the tenkan there is not 0.0.
    h = [1.0, 1.0, 1.0, 0.5, 0.5, 3.0]
    l = [-1.0, -1.0, -1.0, 0.0, 0.25, 2.0]
    got = hexlorin.ichimoku_cloud(h, l, h, [1, 3, 1, 0])
    identical(got["kijun"], [0.0, 0.0, 0.0, 0.0, 0.0, 1.5])
    identical(got["tenkan"], [0.0, 0.0, 0.0, 0.25, 0.375, 2.5])
    identical(got["ssa"], [0.0] * 8 + [2.0])
    identical(got["lagging_span"], h)


def test_ichimoku_longer_tenkan_window_gives_half_the_kijun():
    h, l, c = bars(40, 3)
    got = hexlorin.ichimoku_cloud(h, l, c, {"short": 30, "medium": 10})
    identical(got["ssa"][19:39], got["kijun"][9:29] * 0.5)
    assert (got["ssa"][39:] != got["kijun"][29:] * 0.5).all()


def test_ichimoku_zero_settings_by_position():
    h, l, c = bars(12, 4)
    got = hexlorin.ichimoku_cloud(h, l, c, [3, 4, 0, 5])
    identical(got["ssb"], [0.0] * 4 + [NAN] * 12)
    got = hexlorin.ichimoku_cloud(h, l, c, [0, 0, 2, 0])
    assert (got["tenkan"] == 0).all() and (got["kijun"] == 0).all() and (got["ssa"] == 0).all()
    assert got["ssa"].shape == got["ssb"].shape == (12,)
    identical(got["ssb"], [0.0] + midpoints(h, l, 2)[1:])
    identical(got["lagging_span"], c)
    identical(hexlorin.ichimoku_cloud(h, l, c, {"close": 12})["lagging_span"], [0.0] * 12)


def test_ichimoku_windows_without_values_come_back_as_nan():
    h = [NAN, NAN, 5.0, NAN]
    l = [NAN, 1.0, NAN, NAN]
    got = hexlorin.ichimoku_cloud(h, l, [1.0, 2.0, 3.0, 4.0], {"short": 1, "medium": 2, "long": 1, "close": 1})
    identical(got["tenkan"], [NAN, NAN, NAN, NAN])  # -inf, +inf, +inf, both sides empty
    identical(got["kijun"], [0.0, NAN, 3.0, NAN])  # +inf at bar 1 and -inf at 3 become NaN
    identical(got["ssb"], [0.0, 0.0, NAN, NAN, NAN, NAN])
    identical(got["ssa"], [0.0, 0.0, 0.0, NAN, NAN, NAN])  # kijun 0.0 at bar 0 only


def test_ichimoku_long_shift_takes_64_bit_sizes():
    h, l, c = bars(5, 2)
    got = hexlorin.ichimoku_cloud(h, l, c, {"medium": 3_000_000, "short": 2})
    assert got["ssa"].shape == got["ssb"].shape == (3_000_005,)
    assert not got["ssa"].any() and not got["ssb"].any() and not got["kijun"].any()
    assert got["tenkan"][1:].all()


def test_ichimoku_shift_beyond_memory_raises_memory_error():
    # Under a 1 GiB address-space limit; the interpreter must stay usable afterwards.
    if UNDER_SANITIZER:
        pytest.skip("the address sanitizer reserves more address space than the limit")
    script = textwrap.dedent("""
        import resource
        resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))
        import hexlorin
        for medium in (200_000_000, 4294967295):
            try:
                hexlorin.ichimoku_cloud([2.0, 3.0], [1.0, 2.0], [1.5, 2.5], {"medium": medium})
            except MemoryError:
                print("MemoryError", medium)
        print(hexlorin.ichimoku_cloud([2.0, 3.0], [1.0, 2.0], [1.5, 2.5], [1, 1, 1, 1])["ssa"].tolist())
    """)
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=os.environ)
    assert run.returncode == 0, run.stderr
    assert run.stdout.split("\n") == ["MemoryError 200000000", "MemoryError 4294967295", "[0.0, 1.5, 2.5]", ""]


@pytest.mark.parametrize("config, text", [
    ({"short": 0}, "short must be greater than zero"),
    ({"medium": 0, "short": 0}, "short must be greater than zero"),
    ({"medium": 0, "long": 0}, "medium must be greater than zero"),
    ({"close": 0, "long": 0}, "long must be greater than zero"),
    ({"close": 0}, "close must be greater than zero"),
    ({"short": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
    ({"short": 0.0}, "invalid config: invalid type: floating point `0.0`, expected u32"),
    ({"medium": 4294967296}, "invalid config: invalid value: integer `4294967296`, expected u32"),
    ({"close": "2"}, 'invalid config: invalid type: string "2", expected u32'),
    ({"tenkan": 9}, "invalid config: unknown field `tenkan`, expected one of `short`, `medium`, `long`, `close`"),
    ([9, 26, 52], "invalid config: invalid length 3, expected struct IchimokuCloudConfig with 4 elements"),
    ([9, 26, 52, 26, 1], "invalid config: invalid length 5, expected fewer elements in array"),
    (True, "invalid config: invalid type: boolean `true`, expected struct IchimokuCloudConfig"),
])
@pytest.mark.parametrize("fn", ["ichimoku_cloud", "ichimoku"])
def test_ichimoku_config_failures(fn, config, text):
    h, l, c = bars(10, 1)
    raises(ValueError, text, getattr(hexlorin, fn), h, l, c, config)


@pytest.mark.parametrize("fn", ["ichimoku_cloud", "ichimoku"])
def test_ichimoku_validation_order_and_alias(fn):
    f = getattr(hexlorin, fn)
    good = [1.0] * 5
    raises(ValueError, "highs must not be empty", f, [], good, good, {"short": 0})
    raises(ValueError, "lows has length 4, expected 5", f, good, good[1:], good, {"short": 0})
    raises(ValueError, "closings must not be empty", f, good, good, [], {"short": 0})
    raises(ValueError, "closings has length 6, expected 5", f, good, good, good + [1.0], {"nope": 1})
    e = raises(ValueError, "dict keys must be strings", f, [], good, good, {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    with pytest.raises(TypeError) as info:
        f(good, good)
    assert fn in str(info.value)
    h, l, c = bars(60, 9)
    expected = hexlorin.ichimoku_cloud(h, l, c, {"short": 4})
    check_ichimoku(f(closings=c, lows=l, highs=h, config={"short": 4}), expected)


# ---------------------------------------------------------------- KST reference

def roc_ref(v, p):
    out = [NAN] * len(v)
    for i in range(p, len(v)):
        prev = v[i - p]
        if prev != 0.0 and not math.isnan(prev):
            out[i] = (v[i] - prev) / abs(prev) * 100
    return out


def smoothed_ref(v, p):
    """The running-sum mean, with a window of nothing but zeros giving exactly 0.0."""
    out = reference.sma(v, p)
    for i in range(p - 1, len(v)) if p else ():
        if all(x == 0.0 for x in v[i + 1 - p:i + 1]):
            out[i] = 0.0
    return out


def kst_ref(values, periods=KST_DEFAULTS):
    values = list(values)
    r1, r2, r3, r4, s1, s2, s3, s4, sig = periods
    smoothed = [smoothed_ref(roc_ref(values, r), s) for r, s in ((r1, s1), (r2, s2), (r3, s3), (r4, s4))]
    line = [((a + b) + c) + d for a, b, c, d in zip(*smoothed)]
    return {"kst": line, "signal": smoothed_ref(line, sig)}


def check_kst(got, expected):
    assert list(got) == ["kst", "signal"]
    for key in ("kst", "signal"):
        identical(got[key], as_python(expected[key]))


# ---------------------------------------------------------------- KST

def prices(n, seed):
    """A random walk through zero: negative prices, exact zeros, flat stretches."""
    rng = np.random.default_rng(seed)
    return np.round(np.cumsum(rng.normal(0, 1, n)) * 2, 0) / 4


@pytest.mark.parametrize("config, periods", [
    (None, KST_DEFAULTS),
    ({"roc1_period": 12}, [12] + KST_DEFAULTS[1:]),
    ({"roc1Period": 1, "roc2Period": 2, "roc3Period": 3, "roc4Period": 4, "sma1Period": 1, "sma2Period": 2,
      "sma3Period": 3, "sma4Period": 4, "signalPeriod": 2}, [1, 2, 3, 4, 1, 2, 3, 4, 2]),
    ([10, 15, 20, 30, 10, 0, 10, 15, 9], [10, 15, 20, 30, 10, 0, 10, 15, 9]),  # smoothing 0: all NaN
    ([10, 15, 20, 30, 10, 10, 10, 15, 0], [10, 15, 20, 30, 10, 10, 10, 15, 0]),  # signal 0
    ([0, 15, 20, 30, 10, 10, 10, 15, 9], [0, 15, 20, 30, 10, 10, 10, 15, 9]),  # a rate against itself
    ([5, 7, None, U32_MAX, 3, 3, 3, 3, 3], [5, 7, 20, U32_MAX, 3, 3, 3, 3, 3]),
])
@pytest.mark.parametrize("seed", [1, 2])
def test_kst_matches_plain_loops(config, periods, seed):
    values = prices(400, seed)
    assert (values == 0).sum() > 3 and (values < 0).sum() > 20
    check_kst(hexlorin.kst(values, config), kst_ref(values, periods))


def test_kst_default_warm_up():
    values = 100 + np.arange(80.0)
    got = hexlorin.kst(values)
    assert np.isnan(got["kst"][:44]).all() and not np.isnan(got["kst"][44:]).any()
    assert np.isnan(got["signal"][:52]).all() and not np.isnan(got["signal"][52:]).any()
    got = hexlorin.kst(values[:44])
    assert np.isnan(got["kst"]).all() and np.isnan(got["signal"]).all()


def test_kst_zero_price_makes_the_rate_nan_for_its_window():
    values = [1.0 + i for i in range(20)]
    values[5] = 0.0
    periods = [2, 1, 1, 1, 3, 1, 1, 1, 1]
    got = hexlorin.kst(values, periods)
    # the distance-2 rate is NaN at bar 7 (its window to bar 9), the distance-1 rates at bar 6
    assert [i for i in range(20) if np.isnan(got["kst"][i])] == [0, 1, 2, 3, 6, 7, 8, 9]
    check_kst(got, kst_ref(values, periods))


def test_kst_rates_follow_the_move_not_the_sign_of_the_price():
    falling = [-1.0 - i for i in range(12)]
    got = hexlorin.kst(falling, [1, 1, 1, 1, 1, 1, 1, 1, 1])
    assert (got["kst"][1:] < 0).all()
    check_kst(got, kst_ref(falling, [1] * 9))


def test_kst_flat_prices_give_exactly_zero():
    # A move, then a flat stretch: every rate is 0.0 there, so each smoothing window of rates
    # and each signal window of KST values holds only zeros. The running sums would keep the
    # residue of the values that left the window.
    values = [10.0, 10.3, 10.7, 10.1, 10.9, 11.3, 11.7] + [11.7] * 8
    periods = [1, 1, 1, 1, 3, 3, 3, 3, 3]
    literal = reference.sma(roc_ref(values, 1), 3)
    assert any(x != 0.0 for x in literal[9:])  # the residue this fixture leaves
    got = hexlorin.kst(values, periods)
    identical(got["kst"][9:], [0.0] * 6)
    identical(got["signal"][11:], [0.0] * 4)
    check_kst(got, kst_ref(values, periods))


@pytest.mark.parametrize("config, text", [
    ({"sma2Period": 0}, "sma2_period must be greater than zero"),
    ({"sma2_period": 0}, "sma2_period must be greater than zero"),
    ({"roc1Period": 0, "signalPeriod": 0}, "roc1_period must be greater than zero"),
    ({"signal_period": 0, "roc4_period": 0}, "roc4_period must be greater than zero"),
    ({"signalPeriod": 0}, "signal_period must be greater than zero"),
    ([10, 15, 20, 30, 10, 10, 10, 15], "invalid config: invalid length 8, expected struct KSTConfig with 9 elements"),
    ([1] * 10, "invalid config: invalid length 10, expected fewer elements in array"),
    ({"roc": 5}, "invalid config: unknown field `roc`, expected one of `roc1Period`, `roc2Period`, `roc3Period`, "
                 "`roc4Period`, `sma1Period`, `sma2Period`, `sma3Period`, `sma4Period`, `signalPeriod`"),
    ({"roc1Period": 2.5}, "invalid config: invalid type: floating point `2.5`, expected u32"),
    ({"sma4Period": -3}, "invalid config: invalid value: integer `-3`, expected u32"),
    ("x", 'invalid config: invalid type: string "x", expected struct KSTConfig'),
])
def test_kst_config_failures(config, text):
    raises(ValueError, text, hexlorin.kst, [1.0, 2.0, 3.0], config)


def test_kst_arguments():
    raises(ValueError, "prices must not be empty", hexlorin.kst, [], {"sma2Period": 0})
    e = raises(ValueError, "could not convert string to float: 'a'", hexlorin.kst, "a")
    assert e.__notes__ == ["while processing 'prices'"]
    with pytest.raises(TypeError):
        hexlorin.kst([1.0], None, None)
    values = prices(100, 5)
    check_kst(hexlorin.kst(prices=list(values), config={"roc1Period": None}), kst_ref(values))


# ---------------------------------------------------------------- Larsson reference

def larsson_ref(h, l):
    m = [(a + b) * 0.5 for a, b in zip(h, l)]
    a15, a19, a25, a29 = (reference.smma(m, p) for p in (15, 19, 25, 29))
    states = []
    for i in range(len(m)):
        lines = (a15[i], a19[i], a25[i], a29[i])
        if any(math.isnan(x) for x in lines):
            states.append("P1")
            continue
        held = [a15[i] < a19[i], a15[i] < a29[i], a25[i] < a29[i]]
        states.append("P3" if all(held) else "P1" if not any(held) else "P2")
    return {"signal": states, "v1": a15, "v2": a29}


def check_larsson(got, expected):
    assert list(got) == ["signal", "v1", "v2"]
    assert got["signal"] == expected["signal"]
    identical(got["v1"], as_python(expected["v1"]))
    identical(got["v2"], as_python(expected["v2"]))


# ---------------------------------------------------------------- Larsson

@pytest.mark.parametrize("n, seed", [(300, 2), (300, 3), (60, 3)])
def test_larsson_matches_plain_loops(n, seed):
    h, l, _ = bars(n, seed)
    expected = larsson_ref(h, l)
    assert n < 300 or {"P1", "P2", "P3"} <= set(expected["signal"][28:])
    check_larsson(hexlorin.larsson(h, l), expected)


@pytest.mark.parametrize("n", [1, 14, 15, 28])
def test_larsson_short_series(n):
    h, l, _ = bars(n, 4)
    got = hexlorin.larsson(h, l)
    assert got["signal"] == ["P1"] * n and np.isnan(got["v2"]).all()
    assert np.isnan(got["v1"][:14]).all() and not np.isnan(got["v1"][14:]).any()
    check_larsson(got, larsson_ref(h, l))


@pytest.mark.parametrize("series, state", [
    (100.0 + np.arange(60.0), "P1"),  # rising: faster lines above
    (100.0 - np.arange(60.0), "P3"),  # falling: faster lines below
])
def test_larsson_trends(series, state):
    got = hexlorin.larsson(series + 1, series - 1)
    assert got["signal"] == ["P1"] * 28 + [state] * 32


def test_larsson_turn_passes_through_p2():
    up = list(100.0 + np.arange(60.0))
    series = np.array(up + [up[-1] - 3 * k for k in range(1, 30)])
    got = hexlorin.larsson(series, series)
    assert "P2" in got["signal"] and got["signal"][-1] == "P3"
    check_larsson(got, larsson_ref(series, series))


@pytest.mark.parametrize("price", [100.0, 0.1, 0.3, 1.1, 99.7, -2.35])
def test_larsson_flat_prices_are_p1(price):
    # The lines of a flat price are that price. For most prices the seed's sum and the
    # smoothing's division round differently on each line, which would order them.
    flat = [price] * 40
    got = hexlorin.larsson(flat, flat)
    assert got["signal"] == ["P1"] * 40
    identical(got["v1"], [NAN] * 14 + [price] * 26)
    identical(got["v2"], [NAN] * 28 + [price] * 12)
    if price == 0.1:
        assert larsson_ref(flat, flat)["signal"][28:] == ["P3"] * 12  # what the rounding would give


def test_larsson_lines_leave_a_flat_start_from_the_price():
    series = [0.1] * 30 + [0.2, 0.15]
    got = hexlorin.larsson(series, series)
    for key, p in (("v1", 15), ("v2", 29)):
        after = (0.1 * (p - 1) + 0.2) / p
        identical(got[key][30:], [after, (after * (p - 1) + 0.15) / p])
    assert got["signal"][:30] == ["P1"] * 30


def test_larsson_nan_and_infinity():
    h, l, _ = bars(80, 6)
    h[50] = NAN
    got = hexlorin.larsson(h, l)
    assert np.isnan(got["v1"][50:]).all() and np.isnan(got["v2"][50:]).all()
    assert not np.isnan(got["v1"][14:50]).any()
    assert got["signal"][50:] == ["P1"] * 30
    check_larsson(got, larsson_ref(h, l))
    h[50] = INF
    got = hexlorin.larsson(h, l)
    assert np.isnan(got["v1"][50:]).all()  # infinite lines come back as NaN
    check_larsson(got, larsson_ref(h, l))


def test_larsson_arguments():
    raises(ValueError, "lows has length 3, expected 4", hexlorin.larsson, [1.0] * 4, [1.0] * 3)
    raises(ValueError, "highs must not be empty", hexlorin.larsson, [], [1.0])
    raises(ValueError, "lows must not be empty", hexlorin.larsson, [1.0], [])
    with pytest.raises(TypeError):
        hexlorin.larsson([1.0], [1.0], None)
    h, l, _ = bars(40, 8)
    check_larsson(hexlorin.larsson(lows=l, highs=list(h)), larsson_ref(h, l))
