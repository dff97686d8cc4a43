"""Ultimate oscillator, against running-sum averages of buying pressure and true range, with
exact window sums (math.fsum) deciding the windows that add up to zero."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from samples import ohlc_bars as bars

NAN = float("nan")
INF = float("inf")
U32_MAX = 4294967295


def smaller(a, b):
    """The smaller operand; a NaN operand yields to the other."""
    return b if math.isnan(a) else a if math.isnan(b) else min(a, b)


def floored(x):
    return 0.0 if math.isnan(x) else max(x, 0.0)


def true_range(h, l, c):
    out = [h[0] - l[0]]
    for i in range(1, len(h)):
        hl = h[i] - l[i]
        others = max(floored(h[i] - c[i - 1]), floored(c[i - 1] - l[i]))
        out.append(others if math.isnan(hl) else max(hl, others))
    return out


def exact_zero_sma(v, p):
    """The running-sum simple average, except that a window whose exact sum is zero gives 0.0."""
    out = reference.sma(v, p)
    for i in range(p - 1, len(v)):
        window = v[i - p + 1:i + 1]
        if any(math.isnan(x) or math.isinf(x) for x in window):
            continue
        try:
            if math.fsum(window) == 0:
                out[i] = 0.0
        except OverflowError:  # beyond the largest double: the running sum stands
            pass
    return out


def uo_ref(h, l, c, p1=7, p2=14, p3=28):
    n = len(h)
    if min(p1, p2, p3) == 0 or max(p1, p2, p3) > n:
        return [NAN] * n
    bp = [c[0] - smaller(l[0], c[0])] + [c[i] - smaller(l[i], c[i - 1]) for i in range(1, n)]
    tr = true_range(h, l, c)
    ratios = []
    for p in (p1, p2, p3):
        a, t = exact_zero_sma(bp, p), exact_zero_sma(tr, p)
        ratios.append([x / y if y != 0 else (NAN if math.isnan(x) else 0.0) for x, y in zip(a, t)])
    return [((r1 * 4 + r2 * 2) + r3) * 100 / 7 for r1, r2, r3 in zip(*ratios)]


# ---------------------------------------------------------------- ultimate oscillator

RESIDUE_BARS = ([1.5, 3.1, 2.2, 2.1, 2.1, 2.1], [0.9, 2.8, 1.7, 2.1, 2.1, 2.1], [1.2, 2.9, 2.1, 2.1, 2.1, 2.1])


def test_uo_flat_bars_after_running_sums_leave_residue():
    h, l, c = RESIDUE_BARS
    # The literal one-bar running sum of the true range keeps a residue on the flat bars.
    literal = reference.sma(true_range(h, l, c), 1)
    assert literal[3:] != [0.0] * 3
    got = hexlorin.uo(h, l, c, [1, 1, 1])
    identical(got[3:], [0.0, 0.0, 0.0])
    identical(got, uo_ref(h, l, c, 1, 1, 1))


def buying_pressure(l, c):
    return [c[0] - smaller(l[0], c[0])] + [c[i] - smaller(l[i], c[i - 1]) for i in range(1, len(c))]


def test_uo_zero_buying_pressure_windows_are_exactly_zero():
    # Flat bars stepping down: no buying pressure, a true range from the gaps. The one-bar
    # running sum of the pressure keeps a residue over them; the result is exactly 0.
    c = [1.1, 2.7, 1.9, 1.8, 1.7, 1.6, 1.5, 1.4]
    h = [1.5, 2.7, 2.1] + c[3:]
    l = [0.7, 2.6, 1.4] + c[3:]
    assert all(x != 0 for x in reference.sma(buying_pressure(l, c), 1)[3:])
    got = hexlorin.uo(h, l, c, [1, 1, 1])
    identical(got[3:], [0.0] * 5)
    identical(got, uo_ref(h, l, c, 1, 1, 1))


def test_uo_mixed_sign_windows_summing_to_zero():
    # NaN lows leave the previous close as the true low, so buying pressure is the change of
    # the close: once the closes repeat a cycle of three, every window of three changes sums
    # to zero exactly, while the running sum keeps a residue.
    c = [3.31, 3.73, 2.82, 1.54, 5.71, 3.3, 7.48, 5.71, 3.3, 7.48, 5.71, 3.3, 7.48]
    l = [NAN] * len(c)
    h = [x + 0.5 for x in c]
    assert all(x != 0 for x in reference.sma(buying_pressure(l, c), 3)[7:])
    got = hexlorin.uo(h, l, c, [3, 3, 3])
    identical(got[7:], [0.0] * 6)
    identical(got, uo_ref(h, l, c, 3, 3, 3))


def test_uo_nan_window_is_nan_even_with_a_zero_range():
    flat = [2.0] * 8
    closes = list(flat)
    closes[3] = NAN  # buying pressure NaN at bar 3; the true range stays 0
    got = hexlorin.uo(flat, flat, closes, [1, 1, 1])
    identical(got, [0.0, 0.0, 0.0, NAN, 0.0, 0.0, 0.0, 0.0])
    got = hexlorin.uo(flat, flat, closes, [2, 1, 1])
    identical(got, [NAN, 0.0, 0.0, NAN, NAN, 0.0, 0.0, 0.0])
    identical(got, uo_ref(flat, flat, closes, 2, 1, 1))


@pytest.mark.parametrize("config, periods", [
    (None, (7, 14, 28)), ({"period1": 2, "period2": 5, "period3": 9}, (2, 5, 9)), ([None, 3, None], (7, 3, 28)),
    ({"period3": 1}, (7, 14, 1)), ([40, 40, 40], (40, 40, 40)), ([7, 0, 28], (7, 0, 28)),
    ({"period1": 121}, (121, 14, 28)), ({"period2": U32_MAX}, (7, U32_MAX, 28)),
])
def test_uo_matches_running_averages(config, periods):
    _, h, l, c = bars(120, 12)
    h[[10, 70]] = NAN
    l[[11, 40]] = NAN
    c[[55]] = NAN
    l[80:100] = h[80:100] = c[80:100] = 97.0  # flat stretch
    identical(hexlorin.ultimate_oscillator(h, l, c, config), uo_ref(list(h), list(l), list(c), *periods))


@pytest.mark.parametrize("config, periods", [(None, (7, 14, 28)), ([1, 2, 3], (1, 2, 3)), ([5, 1, 60], (5, 1, 60))])
def test_uo_first_bar_with_its_high_below_its_low(config, periods):
    # A negative first true range: the first windows hold both signs.
    _, h, l, c = bars(90, 14)
    h[0], l[0] = l[0] - 0.5, h[0]
    l[50:60] = h[50:60] = c[50:60] = 99.0
    identical(hexlorin.uo(h, l, c, config), uo_ref(list(h), list(l), list(c), *periods))


def cycling_closes(c, start, stop):
    """Closes that repeat the three closes before `start` up to `stop`: changes summing to zero."""
    for i in range(start, stop):
        c[i] = c[i - 3]


@pytest.mark.parametrize("config, periods", [([3, 6, 9], (3, 6, 9)), ([1, 3, 2], (1, 3, 2)), (None, (7, 14, 28)),
                                             ([300, 1, 2], (300, 1, 2))])
def test_uo_long_series_moving_in_and_out_of_special_windows(config, periods):
    # Bars are taken in blocks; the stretches cross block boundaries (every 256 bars) so that
    # windows go from ordinary to holding a NaN or both signs and back, more than once.
    _, h, l, c = bars(2000, 15)
    l[240:330] = NAN  # buying pressure is the change of the close: both signs
    cycling_closes(c, 250, 330)
    c[[767, 1272, 1278, 1765]] = NAN  # the oldest bar of a block's first window, for some periods
    l[1000:1100] = h[1000:1100] = c[1000:1100] = 88.0  # flat
    l[1500:1530] = NAN
    cycling_closes(c, 1503, 1530)
    expected = uo_ref(list(h), list(l), list(c), *periods)
    got = hexlorin.uo(h, l, c, config)
    identical(got, expected)
    if periods == (3, 6, 9):
        assert (got[260:330] == 0).all() and (got[1515:1530] == 0).all() and (got[1020:1100] == 0).all()


@pytest.mark.parametrize("periods", [(7, 14, 28), (1, 2, 3), (3, 300, 5)])
def test_uo_positive_blocks_between_special_ones(periods):
    # With six decimals every bar has some buying pressure and some range: such blocks of bars
    # take their running sums as they stand, in one loop with the divisions. A bar without
    # pressure, an infinite range, a high below its low and a NaN close each send the blocks
    # their windows reach the other ways, and the blocks after them come back.
    _, h, l, c = bars(3000, 31, decimals=6)
    c[700], l[700] = l[700], c[699] + 1.0  # the close at the true low: no buying pressure
    h[1300] = INF
    h[1800], l[1800] = l[1800] - 1.0, h[1800]
    c[2300] = NAN
    identical(hexlorin.uo(h, l, c, list(periods)), uo_ref(h.tolist(), l.tolist(), c.tolist(), *periods))


def test_uo_flat_series_and_warm_up():
    flat = [3.0] * 40
    got = hexlorin.uo(flat, flat, flat)
    assert np.isnan(got[:27]).all() and (got[27:] == 0.0).all()
    _, h, l, c = bars(27, 3)
    assert np.isnan(hexlorin.uo(h, l, c)).all()


def test_uo_huge_values_keep_the_running_result():
    # The first true range is -1e308 (high below low), the next two 1.5e308: the first full
    # window holds both signs and its exact sum passes the largest double, so it is unknown
    # and the running sum (an infinity from then on) stands.
    h = [0.0, 1.5e308, 1.5e308, 1.0, 1.0, 1.0]
    l = [1e308, 0.0, 0.0, 0.5, 0.5, 0.5]
    c = [0.5, 1.0, 1.0, 0.7, 0.7, 0.7]
    with pytest.raises(OverflowError):
        math.fsum(true_range(h, l, c)[:3])
    identical(hexlorin.uo(h, l, c, [3, 3, 3]), uo_ref(h, l, c, 3, 3, 3))


@pytest.mark.parametrize("fn", ["ultimate_oscillator", "uo"])
@pytest.mark.parametrize("config, text", [
    ({"period1": 0}, "period1 must be greater than zero"),
    ({"period2": 0}, "period2 must be greater than zero"),
    ({"period3": 0, "period2": 0}, "period2 must be greater than zero"),
    ({"period_3": 0}, "period3 must be greater than zero"),
    ({"period4": 1}, "invalid config: unknown field `period4`, expected one of `period1`, `period2`, `period3`"),
    ([1, 2], "invalid config: invalid length 2, expected struct UltimateOscillatorConfig with 3 elements"),
    ({"period1": 2**32}, "invalid config: invalid value: integer `4294967296`, expected u32"),
])
def test_uo_failures(fn, config, text):
    _, h, l, c = bars(30, 1)
    raises(ValueError, text, getattr(hexlorin, fn), h, l, c, config)


def test_uo_alias():
    _, h, l, c = bars(60, 5)
    identical(hexlorin.uo(h, l, c), hexlorin.ultimate_oscillator(highs=h, lows=l, closings=c, config=None))
    raises(TypeError, "uo() missing 1 required positional argument: 'closings'", hexlorin.uo, h, l)
    raises(TypeError, "ultimate_oscillator() missing 1 required positional argument: 'closings'",
           hexlorin.ultimate_oscillator, h, l)
