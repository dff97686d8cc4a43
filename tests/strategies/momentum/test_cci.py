"""The CCI strategy (contrarian: entering an extreme zone), with and without highs and lows.

The tables across the momentum strategies (failures, records, defaults, registry) are in
test_momentum.py."""
import pytest

from momentum_strategies import bars, cci_line, entering, hlc, run


@pytest.mark.parametrize("config", [
    {"period": 20, "oversold": -100.0, "overbought": 100.0},
    {"period": 5, "oversold": -50.0, "overbought": 50.0},
    {"period": 2, "oversold": -30.0, "overbought": 60.0},
])
@pytest.mark.parametrize("seed", [1, 2])
def test_cci_enters_an_extreme_zone(config, seed):
    d = hlc(300, seed)
    expected = entering(cci_line(d, config), config["oversold"], config["overbought"])
    assert any(expected) and run("cci", d, config) == expected
    if config["period"] == 20:
        assert run("cci", d) == expected == run("cci", d, {})


def test_cci_without_highs_and_lows_reads_the_closes():
    _, _, c = bars(150, 4)
    config = {"period": 5, "oversold": -60.0, "overbought": 60.0}
    assert run("cci", {"closes": c}, config) == entering(cci_line({"highs": c, "lows": c, "closes": c}, config),
                                                          -60.0, 60.0)
