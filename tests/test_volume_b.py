"""On-balance volume, volume-price trend, negative volume index, money flow index, force index
and ease of movement.

Results are compared bit for bit with plain loops written here from the definitions (IEEE
arithmetic through NumPy scalars, so a division by zero gives an infinity or NaN as it does in
the module); they share no code with the module.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference

NAN = float("nan")
INF = float("inf")
f64 = np.float64


# ---------------------------------------------------------------- data and helpers

def volume_bars(n, seed, decimals=1):
    """Random highs, lows, closes and volumes; rounding makes ties and flat stretches common,
    and about one volume in ten is zero."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    volumes = np.round(rng.uniform(0, 50, n)) * 100
    volumes[rng.uniform(size=n) < 0.1] = 0.0
    return highs, lows, closes, volumes


def with_gaps(values, positions, gap=NAN):
    out = np.array(values, dtype=float)
    out[list(positions)] = gap
    return out


def identical(actual, expected):
    actual = np.asarray(actual)
    assert actual.dtype == np.float64
    np.testing.assert_array_equal(actual, np.asarray(expected, dtype=float))


def raises(exc, text, fn, *args, **kwargs):
    with pytest.raises(exc) as info:
        fn(*args, **kwargs)
    assert str(info.value) == text
    return info.value


def scalars(*series):
    """Each series as a list of NumPy float64 scalars: IEEE division by zero, no exception."""
    return [[f64(x) for x in s] for s in series]


# ---------------------------------------------------------------- reference loops

def obv_ref(c, v):
    out, total = [0.0], 0.0
    for i in range(1, len(c)):
        if c[i] > c[i - 1]:
            total = total + v[i]
        elif c[i] < c[i - 1]:
            total = total - v[i]
        out.append(total)
    return out


def change(c, i):
    return (c[i] - c[i - 1]) / c[i - 1]


def vpt_ref(c, v):
    c, v = scalars(c, v)
    out = [f64(0.0)]
    with np.errstate(all="ignore"):
        for i in range(1, len(c)):
            out.append(out[-1] + change(c, i) * v[i])
    return out


def nvi_ref(c, v, start=1000.0):
    c, v = scalars(c, v)
    out = [f64(start)]
    with np.errstate(all="ignore"):
        for i in range(1, len(c)):
            prev = out[-1]
            out.append(prev if v[i] > v[i - 1] else prev + change(c, i) * prev)
    return out


def typical(h, l, c):
    return [((a + b) + x) / 3 for a, b, x in zip(*scalars(h, l, c))]


def flows(h, l, c, v):
    """Positive and negative money flow per bar (bar 0 and an unchanged typical price positive)."""
    tp = typical(h, l, c)
    pos, neg = [], []
    for i, (t, x) in enumerate(zip(tp, scalars(v)[0])):
        rose = i == 0 or t >= tp[i - 1]
        pos.append(t * x if rose else f64(0.0))
        neg.append(f64(0.0) if rose else t * x)
    return pos, neg


def literal_running_sum(x, p):
    """Add the entering value, then subtract the one p bars back; never recomputed."""
    out, s = [], f64(0.0)
    for i in range(len(x)):
        s = s + x[i]
        if i >= p:
            s = s - x[i - p]
        out.append(s)
    return out


def window_sums(x, p):
    """The running sums, except that a window whose flows are all exactly zero sums to exactly 0
    (checked on the window itself); a NaN stays in the running sum for good."""
    run = literal_running_sum(x, p)
    windows = [x[max(0, i + 1 - p):i + 1] if p else [] for i in range(len(x))]
    return [f64(0.0) if not np.isnan(s) and all(w == 0 for w in win) else s for s, win in zip(run, windows)]


def index_of(P, N):
    with np.errstate(all="ignore"):
        return [100 - 100 / (a / b + 1) if b != 0 else (100.0 if a != 0 else 0.0) for a, b in zip(P, N)]


def mfi_ref(h, l, c, v, p=14, sums=window_sums):
    pos, neg = flows(h, l, c, v)
    return index_of(sums(pos, p), sums(neg, p))


# ---------------------------------------------------------------- on-balance volume, volume-price trend, NVI

CUMULATIVE = [("obv", obv_ref), ("on_balance_volume", obv_ref), ("volume_price_trend", vpt_ref),
              ("vpt", vpt_ref), ("negative_volume_index", nvi_ref), ("nvi", nvi_ref)]


@pytest.mark.parametrize("name, ref", CUMULATIVE)
@pytest.mark.parametrize("gaps", [(), (0,), (5, 6), (40,)])
def test_cumulative_lines_match_their_loops(name, ref, gaps):
    _, _, c, v = volume_bars(300, 7)
    # NaN closes and volumes at the same and at different bars; the loops carry them as defined.
    c, v = with_gaps(c, gaps), with_gaps(v, [g + 1 for g in gaps] + [120])
    identical(getattr(hexlorin, name)(c, v), ref(c, v))


@pytest.mark.parametrize("close, volume", [(5.0, 7.0), (NAN, NAN), (0.0, 0.0), (INF, -3.0)])
def test_one_bar_is_the_starting_value(close, volume):
    identical(hexlorin.obv([close], [volume]), [0.0])
    identical(hexlorin.vpt([close], [volume]), [0.0])
    identical(hexlorin.nvi([close], [volume]), [1000.0])
    identical(hexlorin.nvi([close], [volume], 2.5), [2.5])


def test_on_balance_volume_worked_cases():
    c = [10.0, 11.0, 11.0, 9.0, NAN, 12.0, 13.0, 12.0]
    v = [1.0, 2.0, 4.0, 8.0, 16.0, 32.0, NAN, 128.0]
    # Up, equal, down; the NaN close and the bar after it leave the total; a NaN volume on a bar
    # whose close rose makes every later value NaN.
    identical(hexlorin.obv(c, v), [0.0, 2.0, 2.0, -6.0, -6.0, -6.0, NAN, NAN])
    # A NaN volume on a bar whose close did not move is never read.
    identical(hexlorin.obv([1.0, 1.0, 2.0], [1.0, NAN, 3.0]), [0.0, 0.0, 3.0])


def test_volume_price_trend_worked_cases():
    identical(hexlorin.vpt([10.0, 11.0, 11.0, 8.8], [5.0, 10.0, 20.0, 10.0]),
              [0.0, (11.0 - 10.0) / 10.0 * 10.0, 1.0, 1.0 + (8.8 - 11.0) / 11.0 * 10.0])
    identical(hexlorin.vpt([NAN, 1.0, 2.0], [1.0, 1.0, 1.0]), [0.0, NAN, NAN])  # NaN from bar 1 on
    identical(hexlorin.vpt([1.0, 0.0, 2.0, 3.0], [1.0, 1.0, 1.0, 1.0]), [0.0, -1.0, INF, INF])
    identical(hexlorin.vpt([1.0, 0.0, 0.0, 3.0], [1.0, 1.0, 1.0, 1.0]), [0.0, -1.0, NAN, NAN])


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


# ---------------------------------------------------------------- money flow index

@pytest.mark.parametrize("config, p", [
    (None, 14), ({"period": 1}, 1), ({"period": 2}, 2), ([5, None], 5), ({"period": 299}, 299),
    ({"period": 300}, 300), ({"period": 4294967295}, 4294967295), ([0, "typical"], 0),
])
@pytest.mark.parametrize("gaps", [(), (0,), (30,)])
def test_money_flow_index_matches_window_flow_loop(config, p, gaps):
    h, l, c, v = volume_bars(300, 17)
    h, v = with_gaps(h, gaps), with_gaps(v, [g + 100 for g in gaps])
    expected = mfi_ref(h, l, c, v, p)
    got = hexlorin.mfi(h, l, c, v, config)
    identical(got, expected)
    identical(hexlorin.money_flow_index(h, l, c, v, config=config), got)
    if not gaps:
        assert ((got >= 0) & (got <= 100)).all()


@pytest.mark.parametrize("config", [{}, [None, None], {"priceSource": "close"}, {"price_source": None},
                                    {"period": 14, "priceSource": "weighted"}, ["ohlc4", None][::-1]])
def test_money_flow_index_defaults_and_the_kept_price_source(config):
    h, l, c, v = volume_bars(80, 4)
    identical(hexlorin.mfi(h, l, c, v, config), hexlorin.mfi(h, l, c, v, {"period": 14}))


def test_money_flow_index_shapes():
    rising = np.arange(1.0, 21.0)
    ones = np.ones(20)
    identical(hexlorin.mfi(rising, rising, rising, ones), [100.0] * 20)  # never falls
    identical(hexlorin.mfi(rising[::-1], rising[::-1], rising[::-1], np.zeros(20)), [0.0] * 20)  # no volume
    # Only falling after bar 0: inside (0, 100) while bar 0 is in the window, then exactly 0.
    falling = hexlorin.mfi(rising[::-1], rising[::-1], rising[::-1], ones, {"period": 4})
    assert falling[0] == 100.0 and ((falling[1:4] > 0) & (falling[1:4] < 100)).all()
    identical(falling[4:], [0.0] * 16)
    # Bar 0 alone: 100 for any non-zero flow (NaN included), 0 for a zero flow.
    for price, volume, first in [(2.0, 3.0, 100.0), (NAN, 3.0, 100.0), (2.0, NAN, 100.0), (2.0, 0.0, 0.0),
                                 (0.0, 5.0, 0.0), (-2.0, 1.0, 100.0)]:
        identical(hexlorin.mfi([price], [price], [price], [volume]), [first])
    # A period of 0 by position: every window empty, 0.0 throughout for finite flows.
    identical(hexlorin.mfi(rising, rising[::-1], rising, ones, [0, None]), [0.0] * 20)
    # A period of at least n uses every bar from 0 on.
    identical(hexlorin.mfi(rising[::-1], rising, rising, ones, {"period": 20}),
              hexlorin.mfi(rising[::-1], rising, rising, ones, {"period": 1000}))


def test_money_flow_index_nan_stays_in_its_running_sum():
    prices = [1.0, 2.0, 3.0, 2.0, 1.0, 2.0, 3.0, 4.0]
    # A NaN volume on a rising bar: positive sum NaN for good; bars whose negative sum is exactly
    # 0 show 100, the others NaN, also after the NaN has left the window.
    identical(hexlorin.mfi(prices, prices, prices, [1.0, NAN, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0], {"period": 2}),
              [100.0, 100.0, 100.0, NAN, NAN, NAN, 100.0, 100.0])
    # A NaN high: its typical price counts as falling, so the negative sum is NaN from there on.
    highs = with_gaps(prices, [2])
    identical(hexlorin.mfi(highs, prices, prices, [1.0] * 8, {"period": 2}), [100.0, 100.0] + [NAN] * 6)


# Running sums that keep rounding residue where the window holds only zero flows: literal
# running sums give a falling-only window a tiny negative index, and a zero-volume window an
# index outside 0 to 100.
RESIDUE_FIXTURES = [
    # two rising bars, then falling ones: the positive window is empty from bar 3 on
    ([1.0, 2.0, 1.9, 1.8, 1.7], [5.2, 1.2, 0.1, 0.1, 0.1], 2, [3, 4], 0.0),
    # a falling bar, then zero-volume bars after flows on both sides (the last window all zero)
    ([2.0, 2.2, 2.7, 1.9, 2.8, 2.2, 2.0, 2.0, 2.0], [8.3, 5.0, 6.9, 3.4, 5.2, 2.2, 0.0, 0.0, 0.0], 3, [7, 8], 0.0),
]


@pytest.mark.parametrize("prices, volumes, p, bars, value", RESIDUE_FIXTURES)
def test_money_flow_index_zero_windows_ignore_running_sum_residue(prices, volumes, p, bars, value):
    literal = mfi_ref(prices, prices, prices, volumes, p, sums=literal_running_sum)
    assert all(not 0 <= literal[b] <= 100 for b in bars)  # the fixture leaves residue
    got = hexlorin.mfi(prices, prices, prices, volumes, {"period": p})
    identical(got, mfi_ref(prices, prices, prices, volumes, p))
    identical(got[bars], [value] * len(bars))
    assert ((got >= 0) & (got <= 100)).all()
    # The windows before the flat ones keep the running sums as they are.
    identical(got[:bars[0]], literal[:bars[0]])


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, "period must be greater than zero"),
    ({"period": 0, "priceSource": 3}, "period must be greater than zero"),
    ({"period": 0.0}, "invalid config: invalid type: floating point `0.0`, expected u32"),
    ({"period": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
    ({"period": 4294967296}, "invalid config: invalid value: integer `4294967296`, expected u32"),
    ({"priceSource": 5}, "invalid config: invalid type: integer `5`, expected a string"),
    ({"fast": 5}, "invalid config: unknown field `fast`, expected `period` or `priceSource`"),
    ({"price_sourc": "x"}, "invalid config: unknown field `priceSourc`, expected `period` or `priceSource`"),
    ([14], "invalid config: invalid length 1, expected struct MFIConfig with 2 elements"),
    ([14, None, None], "invalid config: invalid length 3, expected fewer elements in array"),
    ("typical", 'invalid config: invalid type: string "typical", expected struct MFIConfig'),
])
@pytest.mark.parametrize("name", ["mfi", "money_flow_index"])
def test_money_flow_index_config_failures(name, config, text):
    h, l, c, v = volume_bars(10, 1)
    raises(ValueError, text, getattr(hexlorin, name), h, l, c, v, config)


# ---------------------------------------------------------------- argument handling shared by every function

ARRAYS = {
    "mfi": ["highs", "lows", "closings", "volumes"], "money_flow_index": ["highs", "lows", "closings", "volumes"],
    "obv": ["closings", "volumes"], "on_balance_volume": ["closings", "volumes"],
    "volume_price_trend": ["closings", "volumes"], "vpt": ["closings", "volumes"],
    "negative_volume_index": ["closings", "volumes"], "nvi": ["closings", "volumes"],
}


@pytest.mark.parametrize("name", sorted(ARRAYS))
def test_arrays_are_validated_in_parameter_order(name):
    fn, names = getattr(hexlorin, name), ARRAYS[name]
    good = [1.0, 2.0, 3.0, 4.0, 5.0]
    for k, arg in enumerate(names):
        arrays = [good] * len(names)
        raises(ValueError, f"{arg} must not be empty", fn, *arrays[:k], [], *arrays[k + 1:])
        if k:
            raises(ValueError, f"{arg} has length 4, expected 5", fn, *arrays[:k], good[:4], *arrays[k + 1:])
            raises(ValueError, f"{arg} has length 6, expected 5", fn, *arrays[:k], good + [6.0], *arrays[k + 1:])
        # Conversion failures carry the argument's name and come before any length check.
        e = raises(ValueError, "could not convert string to float: 'x'", fn, *([[]] * k), "x", *arrays[k + 1:])
        assert e.__notes__ == [f"while processing '{arg}'"]
        with pytest.raises(TypeError) as info:
            fn(*([[]] * k), [[1.0, 2.0]], *arrays[k + 1:])
        assert info.value.__notes__ == [f"while processing '{arg}'"]
    # An empty first array is named first even when a later one is empty too.
    raises(ValueError, f"{names[0]} must not be empty", fn, *([[]] * len(names)))
    with pytest.raises(TypeError):
        fn(*([good] * (len(names) - 1)))


@pytest.mark.parametrize("name", sorted(ARRAYS))
def test_array_likes_are_read_in_index_order_and_never_written(name):
    fn, k = getattr(hexlorin, name), len(ARRAYS[name])
    h, l, c, v = volume_bars(40, 5)
    arrays = {"highs": h, "lows": l, "closings": c, "volumes": v}
    given = [arrays[a] for a in ARRAYS[name]]
    expected = fn(*given)
    copies = [a.copy() for a in given]
    # Lists, reversed views of reversed copies, integer volumes and keywords give the same values.
    identical(fn(*[list(a) for a in given]), expected)
    identical(fn(*[a[::-1].copy()[::-1] for a in given]), expected)
    identical(fn(**dict(zip(ARRAYS[name], given))), expected)
    identical(fn(*given[:-1], v.astype(np.int64)), expected)
    for a, b in zip(given, copies):
        identical(a, b)
    assert k == len(given)
