"""The ADX + RSI strategy. The ADX and RSI come from the module's own indicator functions (tested in
their own files); the signal rule is a plain loop written here from its definition.

Failures, configuration records, defaults and registry rows of the three are in
test_rsi_confirmed.py."""
import pytest

import hexlorin
from rsi_confirmed_strategies import bars, run


ADX_RSI_DEFAULTS = {"adxPeriod": 14, "trendThreshold": 25.0, "rsiPeriod": 14, "oversold": 30.0, "overbought": 70.0}


def adx_rsi_reference(h, l, c, cfg):
    adx = hexlorin.adx(h, l, c, {"period": cfg["adxPeriod"]})["adx"]
    rsi = hexlorin.rsi(c, {"period": cfg["rsiPeriod"]})
    out = [0] * len(c)
    for i in range(2 * cfg["adxPeriod"], len(c)):
        strong = adx[i] > cfg["trendThreshold"]
        out[i] = 1 if strong and rsi[i] < cfg["oversold"] else -1 if strong and rsi[i] > cfg["overbought"] else 0
    return out


@pytest.mark.parametrize("config", [
    ADX_RSI_DEFAULTS,
    {"adxPeriod": 5, "trendThreshold": 20.0, "rsiPeriod": 5, "oversold": 45.0, "overbought": 55.0},
    {"adxPeriod": 3, "trendThreshold": 15.0, "rsiPeriod": 20, "oversold": 50.0, "overbought": 50.0},
    {"adxPeriod": 7, "trendThreshold": 20.0, "rsiPeriod": 4, "oversold": 80.0, "overbought": 20.0},
])
@pytest.mark.parametrize("seed, drift", [(1, 0.3), (2, -0.3), (3, 0.0)])
def test_adx_rsi(config, seed, drift):
    h, l, c = bars(400, seed, drift)
    expected = adx_rsi_reference(h, l, c, config)
    assert any(expected) and run("adx_rsi_trend_momentum", {"highs": h, "lows": l, "closes": c}, config) == expected
    if config is ADX_RSI_DEFAULTS:
        assert run("adx_rsi_trend_momentum", {"highs": h, "lows": l, "closes": c}) == expected


def test_adx_rsi_reversed_levels_buy_first():
    # with oversold above overbought an RSI between them meets both tests: the buy wins
    h, l, c = bars(300, 4, 0.4)
    config = {"adxPeriod": 7, "trendThreshold": 15.0, "rsiPeriod": 7, "oversold": 101.0, "overbought": -1.0}
    signals = run("adx_rsi_trend_momentum", {"highs": h, "lows": l, "closes": c}, config)
    adx = hexlorin.adx(h, l, c, {"period": 7})["adx"]
    assert signals == [1 if i >= 14 and adx[i] > 15.0 else 0 for i in range(300)] and 1 in signals


def test_adx_rsi_reads_the_rsi_of_a_flat_start():
    # rising highs and lows make a strong trend (upward movement only) while the closes stay flat,
    # then rise: with no loss at all the RSI is 100 - 100 / 101 = 99.0099 on every bar from its
    # first value, above overbought, so every bar after the ADX warm-up (bar 10 on) sells
    n = 60
    h = [101.0 + i for i in range(n)]
    l = [99.0 + i for i in range(n)]
    c = [100.0] * 40 + [100.0 + i for i in range(1, n - 39)]
    config = {"adxPeriod": 5, "trendThreshold": 20.0, "rsiPeriod": 5, "oversold": 30.0, "overbought": 70.0}
    adx = hexlorin.adx(h, l, c, {"period": 5})["adx"]
    assert all(a > 20.0 for a in adx[10:])
    assert hexlorin.rsi(c, {"period": 5})[10:].tolist() == pytest.approx([100.0 / 1.01] * (n - 10))
    signals = run("adx_rsi_trend_momentum", {"highs": h, "lows": l, "closes": c}, config)
    assert signals == [0] * 10 + [-1] * (n - 10) == adx_rsi_reference(h, l, c, config)


def test_adx_rsi_series_and_warm_up():
    h, l, c = bars(60, 5)
    assert run("adx_rsi_trend_momentum", {"closes": c[:28]}) == [0] * 28
    # absent highs or lows: the closes stand in
    assert run("adx_rsi_trend_momentum", {"lows": l, "closes": c}, ADX_RSI_DEFAULTS) == adx_rsi_reference(
        c, l, c, ADX_RSI_DEFAULTS)
