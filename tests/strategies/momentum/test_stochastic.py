"""The stochastic strategy on equal series and flat stretches.

The tables across the momentum strategies (failures, records, defaults, registry) are in
test_momentum.py."""
from momentum_strategies import hlc, run


def test_stochastic_takes_one_signal_per_close_of_equal_series():
    d = hlc(60, 5)
    config = {"kPeriod": 5, "dPeriod": 3}
    assert len(run("stochastic", d, config)) == 60
    # flat stretches leave %K undefined: no signal there
    flat = [10.0] * 30
    assert run("stochastic", {"closes": flat}, config) == [0] * 30
