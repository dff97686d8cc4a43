"""The Bollinger bands + RSI strategy. The bands and RSI come from the module's own indicator
functions (tested in their own files); the signal rule is a plain loop written here from its
definition.

Failures, configuration records, defaults and registry rows of the three are in
test_rsi_confirmed.py."""
import pytest

import hexlorin
from rsi_confirmed_strategies import bars, closes, crosses_above, crosses_below, run


def bb_rsi_reference(c, cfg):
    bands = hexlorin.bb(c, {"period": cfg["bbPeriod"], "stdDev": cfg["bbStdDev"]})
    rsi = hexlorin.rsi(c, {"period": cfg["rsiPeriod"]})
    out = [0] * len(c)
    for i in range(max(cfg["bbPeriod"], cfg["rsiPeriod"]) + 1, len(c)):
        if crosses_above(c, bands["lower"], i) and rsi[i] <= cfg["rsiOversold"]:
            out[i] = 1
        elif crosses_below(c, bands["upper"], i) and rsi[i] >= cfg["rsiOverbought"]:
            out[i] = -1
    return out


@pytest.mark.parametrize("config", [
    {"bbPeriod": 20, "bbStdDev": 2.0, "rsiPeriod": 14, "rsiOversold": 30.0, "rsiOverbought": 70.0},
    {"bbPeriod": 10, "bbStdDev": 1.0, "rsiPeriod": 5, "rsiOversold": 45.0, "rsiOverbought": 55.0},
    {"bbPeriod": 4, "bbStdDev": 0.5, "rsiPeriod": 30, "rsiOversold": 60.0, "rsiOverbought": 40.0},
])
@pytest.mark.parametrize("seed", [1, 2, 3])
def test_bb_rsi(config, seed):
    _, _, c = bars(600, seed)
    expected = bb_rsi_reference(c, config)
    assert run("bb_rsi_breakout", {"closes": c, "highs": [1.0]}, config) == expected
    if config["bbPeriod"] != 20:
        assert any(expected)


def test_bb_rsi_touching_the_band_is_no_crossing():
    # a flat stretch has zero width: the close sits on both bands and never crosses them
    c = [100.0] * 30
    assert run("bb_rsi_breakout", {"closes": c}, {"rsiOversold": 100, "rsiOverbought": 0}) == [0] * 30
    assert run("bb_rsi_breakout", {"closes": closes(21)}) == [0] * 21
