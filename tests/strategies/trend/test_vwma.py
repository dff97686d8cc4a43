"""The VWMA strategy without volumes.

The rule table, lengths, configuration records, defaults and registry rows of the moving-average
strategies are in test_moving_averages.py."""
from moving_average_strategies import bars, run


def test_vwma_weighs_closes_by_themselves_without_volumes():
    data = bars(120, 7)
    without = {"closes": data["closes"]}
    assert run("vwma", without) == run("vwma", {**without, "volumes": data["closes"].copy()})
    assert any(run("vwma", without, {"period": 5}))


def test_vwma_without_volume_averages_zero():
    closes = [3.0, 1.0, 2.0, 4.0, 2.0, 5.0]
    # no volume at all: the average is 0 and every close stays above it
    assert run("vwma", {"closes": closes, "volumes": [0.0] * 6}, {"period": 2}) == [0] * 6
    # volume only on bar 2: from bar 4 on the window holds none and the average drops to 0
    volumes = [0.0, 0.0, 1.0, 0.0, 0.0, 0.0]
    assert run("vwma", {"closes": [1.0, 1.0, 3.0, 2.0, 1.0, 1.0], "volumes": volumes}, {"period": 2}) == (
        [0, 0, 0, -1, 1, 0])
