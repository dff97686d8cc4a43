"""The moving-average crossover strategy on equal averages.

The rule table, lengths, configuration records, defaults and registry rows of the moving-average
strategies are in test_moving_averages.py."""
from moving_average_strategies import closes_only, run


def test_ma_crossover_on_equal_averages():
    # fast 2 and slow 3: equal averages at bar 3, fast above at bar 4 -> buy at 4 only
    closes = [5.0, 5.0, 5.0, 5.0, 8.0, 8.0]
    assert run("ma_crossover", closes_only(closes), {"fastPeriod": 2, "slowPeriod": 3}) == [0, 0, 0, 0, 1, 0]
