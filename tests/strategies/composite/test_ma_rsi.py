"""The moving average + RSI strategy. The average and RSI come from the module's own indicator
functions (tested in their own files); the signal rule is a plain loop written here from its
definition.

Failures, configuration records, defaults and registry rows of the three are in
test_rsi_confirmed.py."""
import pytest

import hexlorin
from rsi_confirmed_strategies import bars, closes, crosses_above, crosses_below, run


def ma_rsi_reference(c, cfg):
    average = hexlorin.sma(c, cfg["maPeriod"])
    rsi = hexlorin.rsi(c, {"period": cfg["rsiPeriod"]})
    out = [0] * len(c)
    for i in range(max(cfg["maPeriod"], cfg["rsiPeriod"], 1), len(c)):
        if crosses_above(c, average, i) and rsi[i] <= cfg["oversold"]:
            out[i] = 1
        elif crosses_below(c, average, i) and rsi[i] >= cfg["overbought"]:
            out[i] = -1
    return out


@pytest.mark.parametrize("config", [
    {"maPeriod": 20, "rsiPeriod": 14, "oversold": 30.0, "overbought": 70.0},
    {"maPeriod": 5, "rsiPeriod": 5, "oversold": 55.0, "overbought": 45.0},
    {"maPeriod": 3, "rsiPeriod": 9, "oversold": 50.0, "overbought": 50.0},
    {"maPeriod": 1, "rsiPeriod": 1, "oversold": 50.0, "overbought": 50.0},  # an RSI of NaN throughout
])
@pytest.mark.parametrize("seed", [1, 2])
def test_ma_rsi(config, seed):
    _, _, c = bars(500, seed)
    expected = ma_rsi_reference(c, config)
    assert run("ma_rsi_trend_following", {"closes": c}, config) == expected
    if config["maPeriod"] in (5, 3):
        assert any(expected)


def test_ma_rsi_warm_up():
    assert run("ma_rsi_trend_following", {"closes": closes(20)}) == [0] * 20
    # the RSI needs more closes than its period: 30 closes with period 30 give no RSI at all
    c = [100.0 + (-1) ** i * i for i in range(30)]
    assert run("ma_rsi_trend_following", {"closes": c}, {"rsiPeriod": 30, "oversold": 100, "overbought": 0}) == [0] * 30


def test_array_configuration_and_null_fields():
    _, _, c = bars(300, 6)
    cfg = {"maPeriod": 5, "rsiPeriod": 5, "oversold": 55.0, "overbought": 45.0}
    assert run("ma_rsi_trend_following", {"closes": c}, [5, 5, 55, 45]) == ma_rsi_reference(c, cfg)
    assert run("ma_rsi_trend_following", {"closes": c}, {"maPeriod": None}) == run("ma_rsi_trend_following",
                                                                                   {"closes": c})
