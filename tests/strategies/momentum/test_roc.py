"""The rate-of-change strategy: its warm-up and zero closes.

The tables across the momentum strategies (failures, records, defaults, registry) are in
test_momentum.py."""
import math

from momentum_strategies import leaving, roc_line, run


def test_roc_does_not_cross_against_its_warm_up():
    # the first real rate of change (1 %) is above oversold 0, but bar 13 has no rate yet
    closes = [100.0] * 14 + [101.0]
    assert run("roc", {"closes": closes}, {"oversold": 0, "overbought": 10}) == [0] * 15
    # from the first real value on the crossings count as usual: 0 at bar 14, 1 % at bar 15
    closes = [100.0] * 15 + [101.0]
    assert run("roc", {"closes": closes}, {"oversold": 0, "overbought": 10}) == [0] * 15 + [1]
    closes = [100.0] * 15 + [99.0]
    assert run("roc", {"closes": closes}, {"oversold": -10, "overbought": 0}) == [0] * 15 + [-1]


def test_roc_zero_close_gives_infinite_rates():
    closes = [0.0, 1.0, 0.0, 0.0, 0.0, 2.0, 1.0]
    config = {"period": 2, "oversold": -50.0, "overbought": 50.0}
    rates = roc_line({"closes": closes}, config)
    assert math.isnan(rates[2]) and math.isinf(rates[5])
    assert run("roc", {"closes": closes}, config) == leaving(rates, -50.0, 50.0)
