"""The RSI-confirmed composite strategies (adx_rsi_trend_momentum, bb_rsi_breakout,
ma_rsi_trend_following) run through run_strategy: the checks and their order, configuration records,
defaults and registry rows. Each strategy's signals are tested in its own file."""
import pytest

import hexlorin
from checks import raises
from rsi_confirmed_strategies import closes


V = "Validation error: "
I = "Insufficient data: "
PERIOD_ZERO = "Period must be greater than 0, got 0"


def fails(id_, input_, config, text):
    raises(ValueError, text, hexlorin.run_strategy, id_, input_, config)


# ---------------------------------------------------------------- failures

def series(n_closes, n_highs=None, n_lows=None):
    d = {"closes": closes(n_closes)}
    if n_highs is not None:
        d["highs"] = [110.0] * n_highs
    if n_lows is not None:
        d["lows"] = [90.0] * n_lows
    return d


SAME = V + "Highs, lows, and closes arrays must have the same length"


@pytest.mark.parametrize("id_, input_, config, text", [
    ("adx_rsi_trend_momentum", series(40, 41), None, SAME),
    ("adx_rsi_trend_momentum", series(40, None, 39), None, SAME),
    ("adx_rsi_trend_momentum", series(3, 4), None, SAME),
    ("adx_rsi_trend_momentum", series(27), None, I + "ADX + RSI requires at least 28 data points, got 27"),
    ("adx_rsi_trend_momentum", series(40), {"rsiPeriod": 40}, I + "ADX + RSI requires at least 41 data points, got 40"),
    ("adx_rsi_trend_momentum", series(30), {"adxPeriod": 4294967295},
     I + "ADX + RSI requires at least 8589934590 data points, got 30"),
    ("adx_rsi_trend_momentum", series(30), {"adxPeriod": 1, "rsiPeriod": 4294967295},
     I + "ADX + RSI requires at least 4294967296 data points, got 30"),
    ("adx_rsi_trend_momentum", series(14), {"adxPeriod": 0}, I + "ADX + RSI requires at least 15 data points, got 14"),
    ("adx_rsi_trend_momentum", series(15), {"adxPeriod": 0}, PERIOD_ZERO),
    ("bb_rsi_breakout", series(20), None, I + "BB-RSI requires at least 21 data points, got 20"),
    ("bb_rsi_breakout", series(0), None, I + "BB-RSI requires at least 21 data points, got 0"),
    ("bb_rsi_breakout", series(30), {"bbPeriod": 4294967295},
     I + "BB-RSI requires at least 4294967296 data points, got 30"),
    ("bb_rsi_breakout", series(15), {"bbPeriod": 0}, PERIOD_ZERO),
    ("ma_rsi_trend_following", series(19), None, I + "MA + RSI requires at least 20 data points, got 19"),
    ("ma_rsi_trend_following", series(30), {"maPeriod": 4294967295},
     I + "MA + RSI requires at least 4294967295 data points, got 30"),
    ("ma_rsi_trend_following", series(14), {"maPeriod": 0}, PERIOD_ZERO),
    ("ma_rsi_trend_following", series(0), {"maPeriod": 0, "rsiPeriod": 0}, PERIOD_ZERO),
    ("ma_rsi_trend_following", series(13), {"maPeriod": 0}, I + "MA + RSI requires at least 14 data points, got 13"),
])
def test_failures(id_, input_, config, text):
    fails(id_, input_, config, text)


@pytest.mark.parametrize("id_, record, count", [
    ("adx_rsi_trend_momentum", "AdxRsiConfig", 5), ("bb_rsi_breakout", "BbRsiConfig", 5),
    ("ma_rsi_trend_following", "MaRsiConfig", 4),
])
def test_configuration_records(id_, record, count):
    prefix = "Config error: Invalid config for " + record + ": "
    fails(id_, series(10), [], prefix + f"invalid length 0, expected struct {record} with {count} elements")
    fails(id_, series(10), [None] * (count + 1), prefix + f"invalid length {count + 1}, expected fewer elements in array")
    fails(id_, series(10), "x", prefix + f'invalid type: string "x", expected struct {record}')
    fails(id_, series(10), {"period": 1}, prefix + "unknown field `period`, expected one of " + {
        "AdxRsiConfig": "`adxPeriod`, `trendThreshold`, `rsiPeriod`, `oversold`, `overbought`",
        "BbRsiConfig": "`bbPeriod`, `bbStdDev`, `rsiPeriod`, `rsiOversold`, `rsiOverbought`",
        "MaRsiConfig": "`maPeriod`, `rsiPeriod`, `oversold`, `overbought`"}[record])


# ---------------------------------------------------------------- defaults and registry

def bounds(*rows):
    return [{"max": hi, "min": lo, "param_name": name, "step": step} for name, lo, hi, step in rows]


DEFAULTS = {
    "adx_rsi_trend_momentum": (
        {"adxPeriod": 14, "overbought": 70.0, "oversold": 30.0, "rsiPeriod": 14, "trendThreshold": 25.0},
        bounds(("adxPeriod", 5.0, 30.0, 1.0), ("trendThreshold", 20.0, 40.0, 1.0), ("rsiPeriod", 5.0, 30.0, 1.0),
               ("oversold", 10.0, 40.0, 5.0), ("overbought", 60.0, 90.0, 5.0))),
    "bb_rsi_breakout": (
        {"bbPeriod": 20, "bbStdDev": 2.0, "rsiOverbought": 70.0, "rsiOversold": 30.0, "rsiPeriod": 14},
        bounds(("bbPeriod", 5.0, 50.0, 1.0), ("bbStdDev", 1.0, 3.0, 0.1), ("rsiPeriod", 5.0, 30.0, 1.0),
               ("rsiOversold", 10.0, 40.0, 5.0), ("rsiOverbought", 60.0, 90.0, 5.0))),
    "ma_rsi_trend_following": (
        {"maPeriod": 20, "overbought": 70.0, "oversold": 30.0, "rsiPeriod": 14},
        bounds(("maPeriod", 5.0, 50.0, 1.0), ("rsiPeriod", 5.0, 30.0, 1.0), ("oversold", 10.0, 40.0, 5.0),
               ("overbought", 60.0, 90.0, 5.0))),
}

REGISTRY = {
    "adx_rsi_trend_momentum": ("ADX + RSI Trend Momentum", "Combine ADX trend + RSI momentum"),
    "bb_rsi_breakout": ("Bollinger Bands + RSI Breakout", "Bollinger Bands + RSI breakout confirmation"),
    "ma_rsi_trend_following": ("MA + RSI Trend Following", "Combine MA trend + RSI momentum"),
}


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_and_registry(id_):
    record = hexlorin.get_strategy_defaults()[id_]
    params, expected_bounds = DEFAULTS[id_]
    assert list(record) == ["optimization_bounds", "params"]
    assert record["params"] == params and record["optimization_bounds"] == expected_bounds
    assert all(type(v) is type(params[k]) for k, v in record["params"].items())
    entry = hexlorin.get_strategy_registry()["strategies"][id_]
    assert (entry["name"], entry["description"]) == REGISTRY[id_]
    assert (entry["category"], entry["default_timeframes"]) == ("composite", ["15m", "1h", "4h"])
