"""The balance of power strategy: crossing zero, and missing series.

The rule table, lengths, configuration records, defaults and registry rows of the moving-average
strategies are in test_moving_averages.py."""
import pytest

from moving_average_strategies import bars, run


@pytest.mark.parametrize("values, signals", [([-0.2, 0.0, 0.3], [0, 0, 1]), ([0.3, 0.0, -0.2], [0, 0, -1]),
                                             ([0.3, 0.5, -0.1, -0.1, 0.2], [0, 0, -1, 0, 1])])
def test_balance_of_power_crossing_zero(values, signals):
    # open 0, high 1, low 0: the balance of power is the close itself
    n = len(values)
    data = {"opens": [0.0] * n, "highs": [1.0] * n, "lows": [0.0] * n, "closes": values}
    assert run("balance_of_power", data) == signals


def test_balance_of_power_with_missing_series_never_signals():
    data = bars(50, 6)
    assert run("balance_of_power", {"closes": data["closes"], "highs": data["highs"], "lows": data["lows"]}) == [0] * 50
    assert run("balance_of_power", {"closes": data["closes"], "opens": data["opens"]}) == [0] * 50
