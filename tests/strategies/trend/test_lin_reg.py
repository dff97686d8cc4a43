"""The linear regression strategies (lin_reg_channel, lin_reg_slope), checked against plain loops
written from their rules (the channel against an exact rational regression).

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_regression_and_levels.py."""
from fractions import Fraction

import numpy as np
import pytest

import hexlorin
from regression_and_level_strategies import NAN, bars, crossing_signals, error, run


def test_lin_reg_slope_passes_on_the_adx_length_error():
    data = bars(60)
    assert error("lin_reg_slope", {"closes": data["closes"], "lows": data["lows"][:-1]}) == (
        "Arrays must have equal length: Array at index 1 has length 59, expected 60")
    assert error("lin_reg_slope", {**data, "highs": data["highs"][:-2]}) == (
        "Arrays must have equal length: Array at index 1 has length 60, expected 58")


def exact_linreg(closes, p, offset):
    """Least-squares line of each window in exact rational arithmetic (x = bars back from the
    newest), evaluated at x = p - 1 - offset and rounded once."""
    out = [NAN] * len(closes)
    xs = [Fraction(p - 1 - k) for k in range(p)]
    sx, sxx = sum(xs), sum(x * x for x in xs)
    den = p * sxx - sx * sx
    for i in range(p - 1, len(closes)):
        ys = [Fraction(float(c)) for c in closes[i - p + 1: i + 1]]
        sy, sxy = sum(ys), sum(x * y for x, y in zip(xs, ys))
        b = (p * sxy - sx * sy) / den
        a = (sy - b * sx) / p
        out[i] = float(a + b * (p - 1 - offset))
    return out


def channel_reference(closes, p=20, offset=0):
    return crossing_signals(list(closes), exact_linreg(closes, p, offset), p - 1)


@pytest.mark.parametrize("seed, p, offset", [(0, 20, 0), (1, 2, 0), (2, 7, 3), (3, 50, 49), (4, 5, 12)])
def test_lin_reg_channel_against_exact_regression(seed, p, offset):
    closes = bars(400, seed=seed, step=0.5)["closes"]
    signals = run("lin_reg_channel", {"closes": closes}, {"period": p, "offset": float(offset)}).tolist()
    assert signals == channel_reference(closes, p, offset)
    assert any(signals)


@pytest.mark.parametrize(
    "closes, bar, expected",
    [
        ([0.55] * 20 + [1.1] * 20, 20, 1),  # the flat line is the close, so the jump crosses it
        ([0.0] * 20 + [0.1] * 20, 39, 0),  # a flat window ending on the close is no crossing
        ([1.1] * 20 + [0.55] * 20, 20, -1),
    ],
)
def test_lin_reg_channel_flat_windows(closes, bar, expected):
    signals = run("lin_reg_channel", {"closes": closes}).tolist()
    assert signals[bar] == expected
    assert signals == channel_reference(closes)


def test_lin_reg_channel_first_signal_bar():
    closes = [5.0] * 20 + [6.0]
    assert run("lin_reg_channel", {"closes": closes[:20]}).tolist() == [0] * 20
    assert run("lin_reg_channel", {"closes": closes}).tolist() == [0] * 20 + [1]
    # period 2 (the line is the previous close): bar 1's previous line value is still warming
    # up, so bar 2 is the first that can carry a signal
    assert run("lin_reg_channel", {"closes": [1.0, 2.0, 1.0, 3.0]}, {"period": 2}).tolist() == [0, 0, -1, 1]
    assert run("lin_reg_channel", {"closes": [2.0, 1.0, 3.0]}, {"period": 2}).tolist() == [0, 0, 1]


def test_lin_reg_channel_offset_becomes_whole_bars():
    closes = bars(300, seed=5)["closes"]
    signals = {o: run("lin_reg_channel", {"closes": closes}, {"offset": o}).tolist()
               for o in (-1e300, -1.5, 0.0, 0.7, 1.0, 1.9, 2.5, 5e9, 1e300, 4294967295.0)}
    assert signals[-1e300] == signals[-1.5] == signals[0.0] == signals[0.7] == channel_reference(closes, 20, 0)
    assert signals[1.0] == signals[1.9] == channel_reference(closes, 20, 1)
    assert signals[2.5] == channel_reference(closes, 20, 2)
    assert signals[5e9] == signals[1e300] == signals[4294967295.0]


def slope_reference(data, p=20, m=10, a=14, t=25.0):
    closes = data["closes"]
    highs, lows = data.get("highs", closes), data.get("lows", closes)
    line = hexlorin.linreg(closes, {"period": p, "offset": 0})
    strength = hexlorin.adx(highs, lows, closes, {"period": a})["adx"]
    w = max(m + p, 3 * a)
    out = [0] * len(closes)
    for i in range(w, len(closes)):
        s = line[i] - line[i - m] if i >= m else 0.0
        if s > 0 and strength[i] > t:
            out[i] = 1
        elif s < 0 and strength[i] > t:
            out[i] = -1
    return out


@pytest.mark.parametrize(
    "config, kwargs",
    [
        (None, {}),
        ({"periodAdx": 5, "adxThreshold": 20.0}, {"a": 5, "t": 20.0}),
        ({"period": 2, "slopePeriod": 1, "periodAdx": 2}, {"p": 2, "m": 1, "a": 2}),
        ({"adxThreshold": -1.0}, {"t": -1.0}),
    ],
)
@pytest.mark.parametrize("drop", [(), ("highs", "lows")])
def test_lin_reg_slope_against_reference(config, kwargs, drop):
    data = {k: v for k, v in bars(400, seed=7, step=2.0).items() if k not in drop}
    signals = run("lin_reg_slope", data, config).tolist()
    assert signals == slope_reference(data, **kwargs)
    assert 1 in signals and -1 in signals
    if kwargs.get("t") == -1.0:  # no threshold: the slope's sign on every bar from the warm-up on
        assert signals.count(0) < 60


def test_lin_reg_slope_level_rule_and_threshold():
    closes = np.arange(1.0, 61.0)  # a straight rise: the ADX of closes alone is 100
    signals = run("lin_reg_slope", {"closes": closes}).tolist()
    assert signals == [0] * 42 + [1] * 18
    assert run("lin_reg_slope", {"closes": closes[::-1].copy()}).tolist() == [0] * 42 + [-1] * 18
    # an ADX equal to the threshold carries no signal
    strength = hexlorin.adx(closes, closes, closes, {"period": 14})["adx"]
    assert strength[50] > strength[49]
    at = run("lin_reg_slope", {"closes": closes}, {"adxThreshold": float(strength[50])}).tolist()
    assert at[50] == 0 and at[51:] == [1 if a > strength[50] else 0 for a in strength[51:]]
    assert run("lin_reg_slope", {"closes": closes[:42]}).tolist() == [0] * 42
