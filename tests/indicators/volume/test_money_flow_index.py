"""On-balance volume, volume-price trend, negative volume index, money flow index, force index
and ease of movement.

Results are compared bit for bit with plain loops written here from the definitions (IEEE
arithmetic through NumPy scalars, so a division by zero gives an infinity or NaN as it does in
the module); they share no code with the module.
"""

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises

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


def force_raw(c, v):
    return [c[0] * v[0]] + [(c[i] - c[i - 1]) * v[i] for i in range(1, len(c))]


def fi_ref(c, v, p=13):
    return reference.ema(force_raw(list(c), list(v)), p)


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


# ---------------------------------------------------------------- force index

@pytest.mark.parametrize("config, p", [
    (None, 13), ({"period": 1}, 1), ({"period": 2}, 2), ([7], 7), ({"period": 120}, 120), ({"period": 121}, 121),
    ({"period": 4294967295}, 4294967295),
])
@pytest.mark.parametrize("gaps", [(), (3,), (60,)])
def test_force_index_matches_ema_of_raw_force(config, p, gaps):
    _, _, c, v = volume_bars(120, 23)
    c, v = with_gaps(c, gaps), with_gaps(v, [g + 10 for g in gaps])
    got = hexlorin.force_index(c, v, config)
    identical(got, fi_ref(c, v, p))
    identical(hexlorin.fi(c, v, config=config), got)


def test_force_index_worked_cases():
    c, v = [10.0, 12.0, 11.0, 11.0, 15.0], [2.0, 3.0, 5.0, 7.0, 0.5]
    raw = [20.0, 6.0, -5.0, 0.0, 2.0]  # the first change is the first close itself
    identical(hexlorin.fi(c, v, {"period": 1}), raw)
    identical(hexlorin.fi(c, v, {"period": 5}), [NAN] * 4 + [reference.add_in_order(raw) / 5])
    identical(hexlorin.fi(c, v, {"period": 6}), [NAN] * 5)
    # A NaN among the first period raw values blanks everything; a later one from its bar on.
    identical(hexlorin.fi(c, [2.0, NAN, 5.0, 7.0, 0.5], {"period": 2}), [NAN] * 5)
    got = hexlorin.fi(c, [2.0, 3.0, 5.0, NAN, 0.5], {"period": 2})
    assert not np.isnan(got[1:3]).any() and np.isnan(got[3:]).all()


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, "period must be greater than zero"),
    ([0], "period must be greater than zero"),  # by position: refused after reading
    ({"period": 0.0}, "invalid config: invalid type: floating point `0.0`, expected u32"),
    ({"period": -3}, "invalid config: invalid value: integer `-3`, expected u32"),
    ({"length": 3}, "invalid config: unknown field `length`, expected `period`"),
    ([], "invalid config: invalid length 0, expected struct FIConfig with 1 element"),
    ([3, 4], "invalid config: invalid length 2, expected fewer elements in array"),
    (True, "invalid config: invalid type: boolean `true`, expected struct FIConfig"),
])
@pytest.mark.parametrize("name", ["force_index", "fi"])
def test_force_index_config_failures(name, config, text):
    _, _, c, v = volume_bars(20, 2)
    raises(ValueError, text, getattr(hexlorin, name), c, v, config)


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


# ---------------------------------------------------------------- argument handling shared by every function

ARRAYS = {
    "force_index": ["closings", "volumes"], "fi": ["closings", "volumes"],
    "ease_of_movement": ["highs", "lows", "volumes"], "emv": ["highs", "lows", "volumes"],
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
    fn = getattr(hexlorin, name)
    h, l, c, v = volume_bars(40, 5)
    arrays = {"highs": h, "lows": l, "closings": c, "volumes": v}
    given = [arrays[a] for a in ARRAYS[name]]
    expected = fn(*given)
    copies = [a.copy() for a in given]
    # Lists, negative-stride views, integer volumes and keywords give the same values.
    identical(fn(*[list(a) for a in given]), expected)
    identical(fn(*[a[::-1].copy()[::-1] for a in given]), expected)
    identical(fn(**dict(zip(ARRAYS[name], given))), expected)
    identical(fn(*given[:-1], v.astype(np.int64)), expected)
    for a, b in zip(given, copies):
        identical(a, b)


@pytest.mark.parametrize("name", ["mfi", "money_flow_index", "force_index", "fi"])
def test_configuration_steps_come_in_call_order(name):
    fn, k = getattr(hexlorin, name), len(ARRAYS[name])
    good = [1.0, 2.0, 3.0]
    # The configuration is converted before the arrays are checked ...
    e = raises(ValueError, "dict keys must be strings", fn, *([[]] * k), {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    e = raises(ValueError, "unsupported Python object; expected a JSON-compatible value", fn, *([good] * k), object())
    assert e.__notes__ == ["while processing 'config'"]
    # ... and checked for a zero period, then read, after them.
    raises(ValueError, f"{ARRAYS[name][-1]} has length 2, expected 3", fn, *([good] * (k - 1)), good[:2],
           {"period": 0, "x": 1})
    raises(ValueError, "period must be greater than zero", fn, *([good] * k), {"x": 1, "period": 0})
    # Of two keys that normalise alike, the one that sorts later counts, for the check and the reading.
    raises(ValueError, "period must be greater than zero", fn, *([good] * k), {"period": 7, "period_": 0})
    identical(fn(*([good] * k), {"period_": 2, "period": 0}), fn(*([good] * k), {"period": 2}))
    raises(ValueError, "invalid config: unknown field `Period`, expected " +
           ("`period` or `priceSource`" if k == 4 else "`period`"), fn, *([good] * k), {"_period": 0})
    # A tuple is read by position.
    identical(fn(*([good] * k), (2,) + (None,) * (k == 4)), fn(*([good] * k), {"period": 2}))
