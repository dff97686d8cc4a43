"""RSI, against a plain loop of Wilder-style gain and loss averages (tests/reference.py)."""
import numpy as np
import pytest

import hexlorin
from checks import identical, raises
from reference import rsi_ref
from samples import hlc_bars as bars

NAN = float("nan")
INF = float("inf")
ZERO_LOSS = 100 - 100 / 101


# ---------------------------------------------------------------- RSI

@pytest.mark.parametrize("values, period, expected", [
    ([1, 2, 1], 2, [NAN, 75.0, 37.5]),
    ([1, 2, 1, 3], 2, [NAN, 75.0, 37.5, 79.16666666666666]),
    ([1, 2, 3], 2, [NAN, 99.00990099009901, 99.00990099009901]),
    ([5.0] * 6, 3, [NAN, NAN] + [99.00990099009901] * 4),
    ([9, 8, 7, 6, 5, 4], 3, [NAN, NAN, 0.0, 0.0, 0.0, 0.0]),
    ([1, 2, 3], 3, [NAN] * 3),
    ([1, 2], 5, [NAN] * 2),
    ([1, 2, 3, 4], 1, [NAN] * 4),
    ([1, 2, 3, 4], 0, [NAN] * 4),
])
def test_rsi_worked_numbers(values, period, expected):
    identical(hexlorin.rsi(values, [period]), expected)
    identical(rsi_ref(values, period), expected)
    assert 99.00990099009901 == ZERO_LOSS


@pytest.mark.parametrize("config, period", [
    (None, 14), ({}, 14), ({"period": None}, 14), ({"period": 2}, 2), ([30], 30), ({"period": 250}, 250),
])
def test_rsi_matches_reference_loop(config, period):
    closes = bars(300, 9)[2]
    identical(hexlorin.rsi(closes, config), rsi_ref(closes, period))


@pytest.mark.parametrize("where", [1, 5, 13, 14, 40])
def test_rsi_a_nan_counts_as_no_move(where):
    closes = list(bars(60, 4)[2])
    closes[where] = NAN
    got = hexlorin.rsi(closes, {"period": 14})
    identical(got, rsi_ref(closes, 14))
    assert not np.isnan(got[13:]).any()
    closes[where] = INF  # infinite averages may give NaN
    identical(hexlorin.rsi(closes, {"period": 14}), rsi_ref(closes, 14))


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, "period must be greater than zero"),
    ({"period": 0, "x": 1}, "period must be greater than zero"),  # zero check before reading
    ({"length": 3}, "invalid config: unknown field `length`, expected `period`"),
    ([14, 2], "invalid config: invalid length 2, expected fewer elements in array"),
    ([], "invalid config: invalid length 0, expected struct RSIConfig with 1 element"),
    ({"period": 2.0}, "invalid config: invalid type: floating point `2.0`, expected u32"),
    ({"period": 0.0}, "invalid config: invalid type: floating point `0.0`, expected u32"),
    ({"period": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
    ("14", 'invalid config: invalid type: string "14", expected struct RSIConfig'),
])
def test_rsi_config_failures(config, text):
    raises(ValueError, text, hexlorin.rsi, [1.0, 2.0, 3.0], config)


def test_rsi_arguments():
    raises(ValueError, "closings must not be empty", hexlorin.rsi, [], {"period": 0})
    for zero_by_position in ([0], [1]):
        identical(hexlorin.rsi([1.0, 2.0, 3.0], zero_by_position), [NAN] * 3)
    e = raises(TypeError, "rsi() missing 1 required positional argument: 'closings'", hexlorin.rsi)
    assert not getattr(e, "__notes__", None)
    closes = bars(40, 3)[2]
    identical(hexlorin.rsi(closings=closes, config={"period": 5}), rsi_ref(closes, 5))
