"""The typical price strategy on single bars worked by hand.

The rule table, lengths, configuration records, defaults and registry rows of the moving-average
strategies are in test_moving_averages.py."""
import pytest

from moving_average_strategies import closes_only, run


@pytest.mark.parametrize("close, signal", [(1.0, 0), (0.3, 0), (0.1, -1)])
def test_typical_price_of_closes_alone(close, signal):
    # (c + c + c) / 3 in floating point: 0.1 sums to 0.30000000000000004
    assert run("typical_price", closes_only([close])) == [signal]


@pytest.mark.parametrize("close, signal", [(11, 1), (9, -1), (10, 0)])
def test_typical_price_against_highs_and_lows(close, signal):
    assert run("typical_price", {"highs": [12.0], "lows": [8.0], "closes": [close]}) == [signal]
