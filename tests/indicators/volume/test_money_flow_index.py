"""Money flow index, against window sums of the positive and negative money flows, through
NumPy scalars so a division by zero gives an infinity or NaN as it does in the module."""
import numpy as np
import pytest

import hexlorin
from checks import identical, raises
from reference import scalars
from samples import volume_bars, with_gaps

NAN = float("nan")
f64 = np.float64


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
