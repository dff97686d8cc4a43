"""Chaikin oscillator: the difference of two exponential averages of the accumulation/
distribution line, against a running total of the money-flow multiplier and the averages of
tests/reference.py, bit for bit."""
import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from reference import ad_ref
from samples import hlcv_lists as bars

NAN = float("nan")


def chaikin_ref(h, l, c, v, f=3, s=10):
    line = ad_ref(h, l, c, v)
    return line, [a - b for a, b in zip(reference.ema(line, f), reference.ema(line, s))]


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
