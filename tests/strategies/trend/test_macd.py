"""The MACD strategies (macd, macd_crossover): positional configurations, and the two give the same
signals.

The rule table, lengths, configuration records, defaults and registry rows of the moving-average
strategies are in test_moving_averages.py."""
import pytest

from moving_average_strategies import bars, run


@pytest.mark.parametrize("id_", ["macd", "macd_crossover"])
def test_macd_positional_configuration(id_):
    data = bars(100, 4)
    assert run(id_, data, [3, 8, 2]) == run(id_, data, {"fast_period": 3, "slowPeriod": 8, "signal_period": 2})
    assert run(id_, data, [None, None, None]) == run(id_, data)


def test_macd_twins_agree():
    data = bars(150, 5)
    for cfg in (None, {"fastPeriod": 4, "slowPeriod": 9, "signalPeriod": 3}):
        assert run("macd", data, cfg) == run("macd_crossover", data, cfg)
