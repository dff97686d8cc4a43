"""Checks shared by the market-breadth indicators: their failures and argument handling."""
import math

import pytest

import hexlorin

NAN = float("nan")
INF = float("inf")


@pytest.mark.parametrize("fn, adv, dec, message", [
    (hexlorin.mcclellan_oscillator, [1.0] * 38, [1.0] * 38,
     "Advances and declines arrays must have at least 39 data points"),
    # The length test comes before the finiteness test.
    (hexlorin.mcclellan_oscillator, [NAN] * 38, [1.0] * 38,
     "Advances and declines arrays must have at least 39 data points"),
    (hexlorin.mcclellan_oscillator, [1.0] * 39, [1.0] * 38 + [INF],
     "Input contains a non-finite value (NaN or Infinity)"),
    (hexlorin.mcclellan_oscillator, [1.0] * 20 + [NAN] + [1.0] * 20, [1.0] * 41,
     "Input contains a non-finite value (NaN or Infinity)"),
    (hexlorin.advance_decline_line, [], [1.0], "advances must not be empty"),
    (hexlorin.mcclellan_oscillator, [], [], "advances must not be empty"),
    (hexlorin.advance_decline_line, [1.0], [], "declines must not be empty"),
    (hexlorin.mcclellan_oscillator, [1.0] * 40, [1.0] * 39, "declines has length 39, expected 40"),
    (hexlorin.advance_decline_line, [1.0, 2.0], [1.0], "declines has length 1, expected 2"),
])
def test_breadth_failures(fn, adv, dec, message):
    with pytest.raises(ValueError) as e:
        fn(adv, dec)
    assert str(e.value) == message


def test_breadth_arguments():
    with pytest.raises(TypeError):
        hexlorin.advance_decline_line([1.0])
    with pytest.raises(TypeError):
        hexlorin.mcclellan_oscillator([1.0] * 39, [1.0] * 39, None)
    assert math.isnan(hexlorin.mcclellan_oscillator(advances=[1.0] * 39, declines=[0.0] * 39)[0])
