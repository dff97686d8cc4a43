"""Bollinger bands and their width.

Results are compared bit for bit with plain loops (Welford's update over each window, running-
sum averages, an exponential average of the width); window sums that must be exactly zero are
judged with exact rational arithmetic.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import as_record as nan_for_inf, identical, identical_dicts as identical_dict, raises
from reference import bands_ref
from samples import hlc_bars as bars

NAN = float("nan")
INF = math.inf
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"


def ema_from_first_number(v, p):
    """Exponential average that starts at the first non-NaN value (seeded with the mean of the
    p values from there); a NaN after the start stays NaN to the end."""
    out = [NAN] * len(v)
    start = next((i for i, x in enumerate(v) if not math.isnan(x)), len(v))
    if start + p > len(v):
        return out
    out[start + p - 1] = reference.add_in_order(v[start:start + p]) / p
    a = 2 / (p + 1)
    for i in range(start + p, len(v)):
        out[i] = out[i - 1] * (1 - a) + v[i] * a
    return out


def width_ref(upper, middle, lower, p=90):
    width = []
    for u, m, l in zip(upper, middle, lower):
        if math.isnan(u) or math.isnan(m) or math.isnan(l):
            width.append(NAN)
        else:
            width.append(0.0 if m == 0.0 else (u - l) / m)
    return {"width": width, "width_ema": ema_from_first_number(width, p)}


# ---------------------------------------------------------------- Bollinger bands

@pytest.mark.parametrize("fn", ["bollinger_bands", "bb"])
@pytest.mark.parametrize("config, settings", [
    (None, {}),
    ({}, {}),
    ({"period": 5, "std_dev": 1.5}, {"p": 5, "k": 1.5}),
    ([7, 3], {"p": 7, "k": 3.0}),  # integer multiplier
    ({"stdDev": 0}, {"k": 0.0}),  # bands on the middle line
    ({"stdDev": -1.0, "period": 3}, {"p": 3, "k": -1.0}),  # swapped bands
    ({"stdDev": NAN}, {}),  # NaN arrives as null: the default
    ({"period": 150}, {"p": 150}),  # the whole series
    ({"period": 151}, {"p": 151}),  # beyond it: NaN throughout
])
def test_bollinger_bands_match_the_definitions(fn, config, settings):
    _, _, c = bars(150, 4)
    identical_dict(getattr(hexlorin, fn)(c, config), bands_ref(c, **settings))


@pytest.mark.parametrize("windows", [1, 3, 4, 5, 7, 8, 9, 31, 32, 33, 41])
def test_bollinger_bands_for_every_window_count(windows):
    # Windows are taken side by side in groups; every count of them gives the plain loop's bits.
    _, _, c = bars(windows + 6, windows)
    identical_dict(hexlorin.bb(c, {"period": 7, "stdDev": 1.25}), bands_ref(c, 7, 1.25))


@pytest.mark.parametrize("n, period", [(5000, 1), (5000, 2), (5000, 20), (4200, 64), (2200, 2048), (2200, 2049)])
def test_bollinger_bands_across_chunks(n, period):
    # Long series are taken a few thousand positions at a time; windows and the running mean
    # reach across the seams, and a window may end in a later chunk than the one it starts in.
    _, _, c = bars(n, period)
    identical_dict(hexlorin.bb(c, {"period": period, "stdDev": 1.5}), bands_ref(c, period, 1.5))


def test_bollinger_bands_overflowing_deviation_comes_back_as_nan():
    # Squared deviations of +-1e300 pass the largest double: the deviation is infinite, so are
    # the bands, which reach Python as NaN; the middle line and the other windows stay exact.
    _, _, c = bars(3000, 8)
    c[[100, 2500]], c[[101, 2501]] = 1e300, -1e300
    expected = bands_ref(c, 5)
    assert math.isinf(expected["upper"][102])
    identical_dict(hexlorin.bb(c, {"period": 5}), {key: nan_for_inf(line) for key, line in expected.items()})


def test_bollinger_bands_shapes():
    _, _, c = bars(40, 9)
    got = hexlorin.bb(c, {"period": 6})
    for line in got.values():
        assert line.shape == (40,) and np.isnan(line[:5]).all() and not np.isnan(line[5:]).any()
    assert (got["lower"][5:] <= got["middle"][5:]).all() and (got["middle"][5:] <= got["upper"][5:]).all()
    one = hexlorin.bb(c, {"period": 1})  # one value: no deviation
    for line in one.values():
        identical(line, c)
    swapped = hexlorin.bb(c, {"period": 6, "stdDev": -2})
    identical(swapped["upper"], got["lower"])
    identical(swapped["lower"], got["upper"])
    flat = hexlorin.bb([3.3] * 8, {"period": 4})  # a flat window deviates by exactly 0
    identical(flat["upper"][3:], flat["middle"][3:])


@pytest.mark.parametrize("closes, period, position", [
    ([-0.1, 1.1, -1.1, -0.3], 2, 2),  # the running sum keeps -4.2e-17 where 1.1 and -1.1 cancel
    ([1e16, 1.0, -1e16, -1.0], 4, 3),  # cancels exactly, though no plain addition order says so
])
def test_a_window_adding_up_to_zero_has_the_middle_zero(closes, period, position):
    running = reference.sma(closes, period)[position]
    assert running != 0.0
    got = hexlorin.bb(closes, {"period": period})
    identical_dict(got, bands_ref(closes, period))
    assert got["middle"][position] == 0.0
    assert got["upper"][position] == -got["lower"][position] != 0.0
    assert hexlorin.bbw(got, 1)["width"][position] == 0.0  # not a quotient of the residue


def test_a_window_near_zero_keeps_its_running_mean():
    closes = [1e16, 1.0, -1e16, 2.0]  # adds up to 3; the running sum says 2
    identical(hexlorin.bb(closes, {"period": 4})["middle"], [NAN, NAN, NAN, 0.5])
    _, _, c = bars(400, 6)
    centred = np.round(c - c.mean(), 1)  # windows cross zero often
    identical_dict(hexlorin.bb(centred, {"period": 3}), bands_ref(centred, 3))


@pytest.mark.parametrize("closings, config, exc, text", [
    ([], {"nope": 1}, ValueError, "closings must not be empty"),
    ([1.0, NAN], {"period": 0}, ValueError, PERIOD_ZERO),  # the period before the values
    ([1.0, 2.0], [0, None], ValueError, PERIOD_ZERO),
    ([1.0, NAN, 2.0], None, ValueError, NON_FINITE),
    ([1.0, 2.0, -INF], {"period": 2}, ValueError, NON_FINITE),
    ([1.0, None], None, ValueError, NON_FINITE),
    ([1.0], {"period_length": 3}, ValueError,
     "invalid config: unknown field `periodLength`, expected `period` or `stdDev`"),
    ([1.0], {"period": 2.0}, ValueError, "invalid config: invalid type: floating point `2.0`, expected u32"),
    ([1.0], {"stdDev": "2"}, ValueError, 'invalid config: invalid type: string "2", expected f64'),
    ([1.0], [5], ValueError, "invalid config: invalid length 1, expected struct BBConfig with 2 elements"),
    ([1.0], [5, 2, 1], ValueError, "invalid config: invalid length 3, expected fewer elements in array"),
    ([1.0], 20, ValueError, "invalid config: invalid type: integer `20`, expected struct BBConfig"),
])
@pytest.mark.parametrize("fn", ["bollinger_bands", "bb"])
def test_bollinger_bands_failures(fn, closings, config, exc, text):
    raises(exc, text, getattr(hexlorin, fn), closings, config)


# ---------------------------------------------------------------- band width

@pytest.mark.parametrize("fn", ["bollinger_bands_width", "bbw"])
def test_width_of_the_bands_own_output(fn):
    _, _, c = bars(300, 2)
    bands = hexlorin.bb(c)
    got = getattr(hexlorin, fn)(bands)
    identical_dict(got, width_ref(bands["upper"], bands["middle"], bands["lower"]))
    # The width starts with the bands at bar 19, its average 90 widths later.
    assert np.isnan(got["width"][:19]).all() and not np.isnan(got["width"][19:]).any()
    assert np.isnan(got["width_ema"][:108]).all() and not np.isnan(got["width_ema"][108:]).any()


@pytest.mark.parametrize("shape", ["dict", "list", "lists with None", "extra keys"])
def test_width_reads_the_bands_in_every_form(shape):
    _, _, c = bars(60, 5)
    b = hexlorin.bb(c, {"period": 4})
    bands = {
        "dict": b,
        "list": [b["upper"], b["middle"], b["lower"]],
        "lists with None": [[None if math.isnan(x) else x for x in b[k]] for k in ("upper", "middle", "lower")],
        "extra keys": {**b, "note": "x", "width": 1},
    }[shape]
    identical_dict(hexlorin.bbw(bands, period=5), width_ref(b["upper"], b["middle"], b["lower"], 5))


def test_width_formula_and_average_edges():
    bands = {"upper": [3.0, 5.0, 1.0, 4.0], "middle": [2.0, 0.0, -0.0, 2.0], "lower": [1.0, -5.0, -1.0, 0.0]}
    got = hexlorin.bbw(bands, 4)  # a middle of exactly 0 gives the width 0
    identical(got["width"], [1.0, 0.0, 0.0, 2.0])
    identical(got["width_ema"], [NAN, NAN, NAN, 0.75])  # period n: the mean alone, at the end
    identical(hexlorin.bbw(bands, 5)["width_ema"], [NAN] * 4)
    identical(hexlorin.bbw(bands, 1)["width_ema"], [1.0, 0.0, 0.0, 2.0])
    # A NaN after the average has started stays to the end; one before the start is skipped.
    gaps = {"upper": [NAN, 3.0, 3.0, NAN, 3.0, 3.0], "middle": [1.0] * 6, "lower": [1.0] * 6}
    identical(hexlorin.bbw(gaps, 2)["width_ema"], [NAN, NAN, 2.0, NAN, NAN, NAN])
    inf = {"upper": [INF, 3.0], "middle": [1.0, 1.0], "lower": [1.0, 1.0]}  # an infinity arrives as null
    identical_dict(hexlorin.bbw(inf, 1), {"width": [NAN, 2.0], "width_ema": [NAN, 2.0]})


@pytest.mark.parametrize("fn", ["bollinger_bands_width", "bbw"])
@pytest.mark.parametrize("bands, period, exc, text", [
    ({"upper": [], "middle": [1.0], "lower": [1.0]}, 0, ValueError, "Bollinger bands result cannot be empty"),
    ({"upper": [1.0] * 5, "middle": [1.0] * 5, "lower": [1.0] * 4}, 0, ValueError,
     "Bollinger bands arrays must have the same length"),
    ({"upper": [1.0, 2.0], "middle": [1.0], "lower": [1.0, 2.0]}, None, ValueError,
     "Bollinger bands arrays must have the same length"),
    ({"upper": [1.0], "middle": [1.0], "lower": [1.0]}, 0, ValueError, PERIOD_ZERO),
    ({"upper": [1.0], "middle": [1.0]}, None, ValueError, "invalid bb: missing field `lower`"),
    ([[1.0], [1.0]], None, ValueError, "invalid bb: invalid length 2, expected struct BBResult with 3 elements"),
    ([[1.0]] * 4, None, ValueError, "invalid bb: invalid length 4, expected fewer elements in array"),
    ({"upper": ["1"], "middle": [1.0], "lower": [1.0]}, None, ValueError,
     'invalid bb: invalid type: string "1", expected f64'),
    (None, None, ValueError, "invalid bb: invalid type: null, expected struct BBResult"),
    ({"upper": [1.0], "middle": [1.0], "lower": 1.0}, 0, ValueError,
     "invalid bb: invalid type: floating point `1.0`, expected a sequence"),
])
def test_width_failures(fn, bands, period, exc, text):
    raises(exc, text, getattr(hexlorin, fn), bands, period)


def test_width_argument_conversion_notes():
    e = raises(ValueError, "dict keys must be strings", hexlorin.bbw, {1: [1.0]}, -1)  # bb converted first
    assert e.__notes__ == ["while processing 'bb'"]
    e = raises(ValueError, "unsupported Python object; expected a JSON-compatible value", hexlorin.bbw, object())
    assert e.__notes__ == ["while processing 'bb'"]
    e = raises(OverflowError, "out of range integral type conversion attempted", hexlorin.bbw, {}, -1)
    assert e.__notes__ == ["while processing 'period'"]
    with pytest.raises(TypeError) as info:
        hexlorin.bollinger_bands_width({}, 2.5)
    assert info.value.__notes__ == ["while processing 'period'"]
