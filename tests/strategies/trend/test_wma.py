"""The weighted moving-average strategies (wma_momentum, wma_confirmation) on worked series.

The rule table, lengths, configuration records, defaults and registry rows of the moving-average
strategies are in test_moving_averages.py."""
import pytest

from moving_average_strategies import closes_only, run


def test_wma_momentum_repeats_on_every_rising_bar():
    assert run("wma_momentum", closes_only(range(30))) == [0] * 14 + [1] * 16
    assert run("wma_momentum", closes_only(range(30, 0, -1)), {"period": 5}) == [0] * 5 + [-1] * 25


@pytest.mark.parametrize("threshold, signal", [(105.0, 0), (104.5, 1)])
def test_wma_confirmation_slope_at_the_threshold(threshold, signal):
    # closes 105 * t: every weighted average is a whole number and the slope is exactly 105
    closes = [105.0 * t for t in range(20)]
    cfg = {"period": 14, "threshold": threshold}
    assert run("wma_confirmation", closes_only(closes), cfg) == [0] * 14 + [signal] * 6
    assert run("wma_confirmation", closes_only(closes[::-1]), cfg) == [0] * 14 + [-signal] * 6


def test_wma_confirmation_has_two_default_sets():
    # slope 0.01 per bar on a line: above 0.001, below 0.02
    closes = closes_only([100 + 0.01 * t for t in range(40)])
    assert run("wma_confirmation", closes) == [0] * 40  # period 14, threshold 0.02
    assert run("wma_confirmation", closes, {}) == [0] * 20 + [1] * 20  # period 20, threshold 0.001
    assert run("wma_confirmation", closes, {"threshold": 0.005}) == [0] * 20 + [1] * 20
    assert run("wma_confirmation", closes, {"period": 14}) == [0] * 14 + [1] * 26
    assert run("wma_confirmation", closes, {"threshold": 0.02}) == [0] * 40
