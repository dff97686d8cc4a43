"""Awesome oscillator, Chaikin oscillator, accumulation/distribution line and Chaikin money flow.

Results are compared bit for bit with plain loops written here from the definitions (the
money-flow multiplier, a running total, every money-flow window summed afresh, simple and
exponential averages from tests/reference.py); they share no code with the module.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, decimals=1):
    """Random highs, lows, closes, volumes as lists. Rounding makes ties and flat bars (high equal
    to low) common; some closes lie outside their bar and some volumes are zero."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals) * (rng.random(n) > 0.15)
    highs = np.round(closes + rng.uniform(-0.2, 1.1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    volumes = np.round(rng.uniform(0, 500, n), decimals) * (rng.random(n) > 0.1)
    return [list(map(float, a)) for a in (highs, lows, closes, volumes)]


def multiplier(h, l, c):
    r = h - l
    return ((c - l) - (h - c)) / r if abs(r) > 1e-10 else 0.0  # a NaN range fails the comparison


def ad_ref(h, l, c, v):
    out, total = [], 0.0
    for i in range(len(h)):
        total = total + multiplier(h[i], l[i], c[i]) * v[i]
        out.append(total)
    return out


def cmf_ref(h, l, c, v, p):
    out = []
    for i in range(len(h)):
        window = range(max(0, i - p + 1), i + 1)
        flow = reference.add_in_order(multiplier(h[j], l[j], c[j]) * v[j] for j in window)
        volume = reference.add_in_order(v[j] for j in window)
        out.append(0.0 if volume == 0 else flow / volume)
    return out


def ao_ref(h, l, f=5, s=34):
    median = [(a + b) * 0.5 for a, b in zip(h, l)]
    return [a - b for a, b in zip(reference.sma(median, f), reference.sma(median, s))]


def chaikin_ref(h, l, c, v, f=3, s=10):
    line = ad_ref(h, l, c, v)
    return line, [a - b for a, b in zip(reference.ema(line, f), reference.ema(line, s))]


# ---------------------------------------------------------------- awesome oscillator

@pytest.mark.parametrize("config, f, s", [
    (None, 5, 34),
    ({}, 5, 34),
    ({"fast_period": 2, "slow_period": 3}, 2, 3),
    ([7, 3], 7, 3),  # the fast period may be the longer one
    ([None, 1], 5, 1),
    ({"fastPeriod": 1, "slowPeriod": None}, 1, 34),
    ({"slowPeriod": 200}, 5, 200),  # longer than the series: NaN throughout
])
def test_awesome_matches_simple_averages_of_the_median(config, f, s):
    h, l, _, _ = bars(120, 1)
    h[40] = NAN  # only the windows holding it are NaN
    l[90] = INF
    expected = ao_ref(h, l, f, s)
    got = hexlorin.awesome_oscillator(h, l, config)
    assert got.shape == (120,)
    identical(got, expected)
    if s < 120:
        assert not math.isnan(got[40 + max(f, s)])


def test_awesome_worked_example_and_default_warm_up():
    identical(hexlorin.awesome_oscillator([2, 4, 6, 8, 10], [0, 2, 4, 6, 8], {"fastPeriod": 2, "slowPeriod": 3}),
              [NAN, NAN, 1.0, 1.0, 1.0])
    h, l, _, _ = bars(34, 2)
    assert np.isnan(hexlorin.awesome_oscillator(h[:33], l[:33])).all()
    got = hexlorin.awesome_oscillator(h, l)
    assert np.isnan(got[:33]).all() and not math.isnan(got[33])
    identical(hexlorin.awesome_oscillator([3.0], [1.0], [1, 1]), [0.0])


@pytest.mark.parametrize("lows, config, text", [
    ([1.0] * 5, {"slowPeriod": 0}, PERIOD_ZERO),
    ([1.0] * 5, {"fast_period": 0}, PERIOD_ZERO),
    ([1.0] * 5, [0, 34], PERIOD_ZERO),
    ([1.0] * 4, {"slowPeriod": 0}, "lows has length 4, expected 5"),
    ([], None, "lows must not be empty"),
    ([1.0] * 5, {"fast": 1}, "invalid config: unknown field `fast`, expected `fastPeriod` or `slowPeriod`"),
    ([1.0] * 5, {"fastPeriod": 0, "bogus": 1},  # no zero check before reading
     "invalid config: unknown field `bogus`, expected `fastPeriod` or `slowPeriod`"),
    ([1.0] * 5, [5], "invalid config: invalid length 1, expected struct AwesomeOscillatorConfig with 2 elements"),
    ([1.0] * 5, [5, 34, 1], "invalid config: invalid length 3, expected fewer elements in array"),
    ([1.0] * 5, {"fastPeriod": 5.0}, "invalid config: invalid type: floating point `5.0`, expected u32"),
    ([1.0] * 5, {"slowPeriod": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
])
def test_awesome_failures(lows, config, text):
    raises(ValueError, text, hexlorin.awesome_oscillator, [2.0] * 5, lows, config)
    raises(ValueError, "highs must not be empty", hexlorin.awesome_oscillator, [], lows, config)


# ---------------------------------------------------------------- Chaikin oscillator

WORKED = ([10, 12, 11, 13, 14], [8, 9, 9, 10, 12], [9, 11, 10, 12.5, 13], [100, 200, 150, 300, 250])


@pytest.mark.parametrize("fn", ["chaikin_oscillator", "cmo"])
def test_chaikin_worked_example(fn):
    got = getattr(hexlorin, fn)(*WORKED, {"fastPeriod": 2, "slowPeriod": 3})
    assert list(got) == ["ad_result", "cmo_result"]
    identical(got["ad_result"], [0.0, 66.66666666666666, 66.66666666666666, 266.66666666666663, 266.66666666666663])
    identical(got["cmo_result"], [NAN, NAN, 11.111111111111107, 40.740740740740705, 32.09876543209873])


@pytest.mark.parametrize("config, f, s", [
    (None, 3, 10),
    ({"fast_period": 2, "slow_period": 3}, 2, 3),
    ([12, 4], 12, 4),
    ({"slowPeriod": 1}, 3, 1),
    ([1, 1], 1, 1),
    ({"fastPeriod": 150}, 150, 10),  # longer than the series
])
def test_chaikin_matches_averages_of_the_line(config, f, s):
    h, l, c, v = bars(140, 3)
    h[20] = NAN  # a NaN high only makes its multiplier 0
    line, osc = chaikin_ref(h, l, c, v, f, s)
    got = hexlorin.chaikin_oscillator(h, l, c, v, config)
    identical(got["ad_result"], line)
    identical(got["cmo_result"], osc)
    assert not np.isnan(got["ad_result"]).any()
    if max(f, s) <= 140:
        assert np.isnan(got["cmo_result"][:max(f, s) - 1]).all()
        assert not np.isnan(got["cmo_result"][max(f, s) - 1:]).any()


@pytest.mark.parametrize("bar", [0, 2, 9, 30])
def test_chaikin_nan_stays_from_its_bar_on(bar):
    h, l, c, v = bars(40, 4)
    h[bar], l[bar], c[bar] = 11.0, 10.0, NAN  # a NaN close on a bar with a range
    got = hexlorin.cmo(h, l, c, v)
    line, osc = chaikin_ref(h, l, c, v)
    identical(got["ad_result"], line)
    identical(got["cmo_result"], osc)
    assert np.isnan(got["ad_result"][bar:]).all() and not np.isnan(got["ad_result"][:bar]).any()
    assert np.isnan(got["cmo_result"][max(bar, 9):]).all()  # everywhere when bar < 10


def test_chaikin_flat_bar_repeats_the_line_and_infinities_come_back_as_nan():
    bars4 = [3, 5, 5, 6], [1, 5, 4, 2], [3, 1, 4.5, 4], [10, 99, 20, 8]
    got = hexlorin.chaikin_oscillator(*bars4, [1, 2])
    identical(got["ad_result"], [10.0, 10.0, 10.0, 10.0])  # a flat bar adds nothing wherever it closes
    identical(got["cmo_result"], chaikin_ref(*bars4, 1, 2)[1])
    got = hexlorin.chaikin_oscillator([2, 2], [0, 0], [2, 2], [1e308, 1e308], [1, 1])  # the total overflows
    identical(got["ad_result"], [1e308, NAN])


def test_chaikin_alias_and_defaults_agree():
    h, l, c, v = bars(60, 5)
    default = hexlorin.chaikin_oscillator(h, l, c, v)
    for got in (hexlorin.cmo(h, l, c, v), hexlorin.cmo(h, l, c, v, {"fastPeriod": 3, "slowPeriod": 10}),
                hexlorin.chaikin_oscillator(volumes=v, closings=c, lows=l, highs=h, config=[None, None])):
        assert list(got) == list(default)
        for key in default:
            identical(got[key], default[key])


@pytest.mark.parametrize("config, text", [
    ({"fast_period": 0}, "fast_period must be greater than zero"),
    ({"fastPeriod": 0}, "fast_period must be greater than zero"),
    ({"slow_period": 0, "fast_period": 0}, "fast_period must be greater than zero"),
    ({"slowPeriod": 0, "bogus": 1}, "slow_period must be greater than zero"),  # checked before reading
    ({"fast_period": 0, "fastPeriod": 3}, "fast_period must be greater than zero"),  # snake_case sorts later
    ([0, 10], "fast_period must be greater than zero"),  # by position: refused after reading
    ([3, 0], "slow_period must be greater than zero"),
    ([0, 0], "fast_period must be greater than zero"),
    ({"fastPeriod": 0.0}, "invalid config: invalid type: floating point `0.0`, expected u32"),
    ({"fast": 3}, "invalid config: unknown field `fast`, expected `fastPeriod` or `slowPeriod`"),
    ([3], "invalid config: invalid length 1, expected struct ChaikinOscillatorConfig with 2 elements"),
    ([3, 10, 1], "invalid config: invalid length 3, expected fewer elements in array"),
    ("3", 'invalid config: invalid type: string "3", expected struct ChaikinOscillatorConfig'),
    ({"slowPeriod": 4294967296}, "invalid config: invalid value: integer `4294967296`, expected u32"),
])
@pytest.mark.parametrize("fn", ["chaikin_oscillator", "cmo"])
def test_chaikin_failures(fn, config, text):
    raises(ValueError, text, getattr(hexlorin, fn), *WORKED, config)


# ---------------------------------------------------------------- accumulation/distribution line

@pytest.mark.parametrize("fn", ["accumulation_distribution", "ad"])
def test_ad_matches_the_running_total(fn):
    h, l, c, v = bars(300, 6)
    h[7], l[50], v[80] = NAN, NAN, 0.0
    got = getattr(hexlorin, fn)(h, l, c, v)
    assert got.shape == (300,)
    identical(got, ad_ref(h, l, c, v))
    assert not np.isnan(got).any()


@pytest.mark.parametrize("high, low, close, volume, contribution", [
    (12.0, 8.0, 12.0, 50.0, 50.0),   # close at the high: + volume
    (12.0, 8.0, 8.0, 50.0, -50.0),   # at the low: - volume
    (12.0, 8.0, 10.0, 50.0, 0.0),    # in the middle: nothing
    (12.0, 8.0, 14.0, 50.0, 100.0),  # outside the bar: not clamped
    (5.0, 5.0, 9.0, 50.0, 0.0),      # flat bar
    (1.0 + 1e-11, 1.0, 0.0, 50.0, 0.0),  # a range of at most 1e-10 counts as flat
    (NAN, 8.0, 10.5, 50.0, 0.0),     # a NaN high or low gives multiplier 0
    (12.0, NAN, 10.5, 50.0, 0.0),
])
def test_ad_contribution_of_one_bar(high, low, close, volume, contribution):
    identical(hexlorin.ad([2.0, high, 2.0], [1.0, low, 1.0], [2.0, close, 1.5], [3.0, volume, 0.0]),
              [3.0, 3.0 + contribution, 3.0 + contribution])


@pytest.mark.parametrize("bar", [
    [5.0, 5.0, 5.0, NAN],  # NaN volume on a flat bar: 0 * NaN
    [6.0, 5.0, NAN, 1.0],  # NaN close on a bar with a range
    [5.0, 5.0, 5.0, INF],  # infinite volume on a flat bar: 0 * inf
])
def test_ad_nan_from_its_bar_to_the_end(bar):
    h, l, c, v = bars(6, 7)
    for series, value in zip((h, l, c, v), bar):
        series[2] = value
    got = hexlorin.accumulation_distribution(h, l, c, v)
    assert not np.isnan(got[:2]).any() and np.isnan(got[2:]).all()


def test_ad_one_bar_converted_series_and_infinity_kept():
    identical(hexlorin.ad([4.0], [1.0], [3.0], [9.0]), [3.0])
    # None is NaN, integers and other float types are cast.
    identical(hexlorin.ad(np.array([2, 2], dtype=np.int64), np.float32([1, 1]), (2, None), [1, 1]), [1.0, NAN])
    identical(hexlorin.ad([4.0, 4.0], [1.0, 1.0], [4.0, 1.0], [INF, 1.0]), [INF, INF])  # a series keeps infinity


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


# ---------------------------------------------------------------- shared by the four-series functions

@pytest.mark.parametrize("fn, extra", [
    ("chaikin_oscillator", [{"bogus": 1}]), ("cmo", [{"fast_period": 0}]),
    ("accumulation_distribution", []), ("ad", []),
    ("chaikin_money_flow", [0]), ("cmf", [0]),
])
def test_four_series_validation_order(fn, extra):
    fn = getattr(hexlorin, fn)
    good = [1.0] * 5
    raises(ValueError, "highs must not be empty", fn, [], [], [], [], *extra)
    raises(ValueError, "lows has length 6, expected 5", fn, good, good + [1.0], [], [], *extra)
    raises(ValueError, "closings must not be empty", fn, good, good, [], [], *extra)
    raises(ValueError, "volumes has length 3, expected 5", fn, good, good, good, good[:3], *extra)
    e = raises(ValueError, "could not convert string to float: 'x'", fn, good, good, good, ["x"], *extra)
    assert e.__notes__ == ["while processing 'volumes'"]
