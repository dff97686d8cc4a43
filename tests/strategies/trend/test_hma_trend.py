"""The HMA trend strategy on a rising line.

The rule table, lengths, configuration records, defaults and registry rows of the moving-average
strategies are in test_moving_averages.py."""
from moving_average_strategies import closes_only, run


def test_hma_trend_on_a_rising_line():
    # the Hull average starts at bar 21 + 4 - 2 = 23, so bar 24 is the first to compare two values
    assert run("hma_trend", closes_only(range(40))) == [0] * 24 + [1] * 16
