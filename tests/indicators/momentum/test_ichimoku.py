"""Ichimoku cloud, against window midpoints found by brute force, bit for bit."""
import math
import os
import subprocess
import sys
import textwrap

import pytest

import hexlorin
from checks import UNDER_SANITIZER, as_python, identical, raises
from samples import hlc_bars as bars

NAN = float("nan")
INF = float("inf")
U32_MAX = 4294967295
ICHIMOKU_KEYS = ["kijun", "lagging_span", "ssa", "ssb", "tenkan"]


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
