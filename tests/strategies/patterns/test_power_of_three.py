"""The power of three strategy against its detector, and its edges.

Registry rows, defaults, configuration and the checks every detector strategy shares are in
test_frame.py."""
import pytest

import hexlorin
from pattern_strategies import bars, error, mismatch, run, to_signal


P3_SCAN = {"accumulationThreshold": 0.05, "manipulationThreshold": 0.0, "accumulationPeriod": 10,
           "manipulationBars": 3}


@pytest.mark.parametrize("config", [None, P3_SCAN, {**P3_SCAN, "manipulationBars": 1},
                                    {**P3_SCAN, "accumulationPeriod": 0}, {**P3_SCAN, "manipulationBars": 0}])
def test_power_of_three_against_detector(config):
    p = {"accumulationPeriod": 20, "accumulationThreshold": 0.015, "manipulationThreshold": 0.005,
         "manipulationBars": 5, **(config or {})}
    seen = set()
    for seed, vol in [(0, 1.0), (1, 1.0), (2, 3.0), (3, 1.0)]:
        data = bars(600, seed, vol)
        expected = [to_signal(d) for d in hexlorin.power_of_three(
            data["highs"], data["lows"], data["closes"], p["accumulationPeriod"], p["accumulationThreshold"],
            p["manipulationThreshold"], p["manipulationBars"])]
        got = run("power_of_three", data, config)
        assert got == expected
        seen.update(got)
    if config is P3_SCAN:
        assert seen == {-1, 0, 1}


def test_power_of_three_edges():
    data = bars(25, 1)
    assert run("power_of_three", data) == [0] * 25
    # an accumulation period of 0 leaves no range: nothing is marked, whatever the data
    for seed in range(5):
        assert set(run("power_of_three", bars(300, seed, 1.0), {**P3_SCAN, "accumulationPeriod": 0})) == {0}
    assert set(run("power_of_three", bars(300, 0), {**P3_SCAN, "accumulationThreshold": 0.0})) == {0}
    assert run("power_of_three", {"closes": []}) == []
    assert run("power_of_three", {"closes": [1.0, 2.0, 3.0]}) == [0, 0, 0]
    assert error("power_of_three", {"closes": [1.0] * 5, "lows": [1.0] * 6}) == mismatch(1, 6, 5)
