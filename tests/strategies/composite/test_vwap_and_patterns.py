"""Composite strategies of VWAP confluence (vwap_ema_rsi_trend, vwap_macd_momentum,
vwap_rsi_breakout, vwap_stochastic_confirmation) and pattern and profile confluence
(double_top_stochastic_reversal, flag_pennant_macd_continuation, triangle_rsi_breakout,
volume_profile_rsi): get_strategy_defaults, get_strategy_registry and the configuration reader's
messages. Each strategy's signals are tested in its own file."""
import pytest

import hexlorin
from composite_strategies import bars, fails, run
from vwap_and_pattern_strategies import DEFAULTS


RECORDS = {
    "vwap_ema_rsi_trend": ("VwapEmaRsiConfig", ["emaFastPeriod", "emaSlowPeriod", "rsiPeriod", "rsiOversold",
                                                "rsiOverbought"]),
    "vwap_macd_momentum": ("VwapMacdConfig", ["macdFastPeriod", "macdSlowPeriod", "macdSignalPeriod"]),
    "vwap_rsi_breakout": ("VwapRsiConfig", ["vwapPeriod", "rsiPeriod", "oversold", "overbought"]),
    "vwap_stochastic_confirmation": ("VwapStochasticConfig", ["vwapPeriod", "kPeriod", "dPeriod", "oversold",
                                                              "overbought"]),
    "double_top_stochastic_reversal": ("DoubleTopStochasticConfig", ["minDistance", "tolerance", "kPeriod", "dPeriod",
                                                                     "oversold", "overbought"]),
    "flag_pennant_macd_continuation": ("FlagsPennantsMacdConfig", ["poleLength", "consolidationBars",
                                                                   "breakoutThreshold", "additionalBuffer",
                                                                   "macdFastPeriod", "macdSlowPeriod",
                                                                   "macdSignalPeriod"]),
    "triangle_rsi_breakout": ("TriangleRsiConfig", ["minPoints", "slopeTolerance", "rsiPeriod", "oversold",
                                                    "overbought"]),
    "volume_profile_rsi": ("VolumeProfileRsiConfig", ["rsiPeriod", "rsiOversold", "rsiOverbought",
                                                      "volumeProfileBins"]),
}

IDENTITY = {
    "vwap_ema_rsi_trend": ("VWAP + EMA + RSI Trend", "VWAP + EMA crossover + RSI (triple confluence)"),
    "vwap_macd_momentum": ("VWAP + MACD Momentum", "VWAP + MACD momentum"),
    "vwap_rsi_breakout": ("VWAP + RSI Breakout", "Combine VWAP + RSI breakout"),
    "vwap_stochastic_confirmation": ("VWAP + Stochastic Confirmation", "VWAP + Stochastic confirmation"),
    "double_top_stochastic_reversal": ("Double Top/Bottom + Stochastic Reversal",
                                       "Double Top/Bottom pattern + Stochastic confirmation"),
    "flag_pennant_macd_continuation": ("Flag/Pennant + MACD Continuation", "Flag/Pennant + MACD continuation"),
    "triangle_rsi_breakout": ("Triangle + RSI Breakout", "Triangle pattern + RSI breakout"),
    "volume_profile_rsi": ("Volume Profile + RSI", "Volume Profile + RSI"),
}


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_record(id_):
    record = hexlorin.get_strategy_defaults()[id_]
    assert list(record) == ["optimization_bounds", "params"]
    assert record == DEFAULTS[id_]
    for key, value in DEFAULTS[id_]["params"].items():
        assert type(record["params"][key]) is type(value), key
    for got, want in zip(record["optimization_bounds"], DEFAULTS[id_]["optimization_bounds"]):
        assert all(type(got[k]) is type(want[k]) for k in want)


@pytest.mark.parametrize("id_", sorted(IDENTITY))
def test_registry_identity(id_):
    name, description = IDENTITY[id_]
    assert hexlorin.get_strategy_registry()["strategies"][id_] == {
        "id": id_, "name": name, "category": "composite", "default_timeframes": ["15m", "1h", "4h"],
        "description": description}


@pytest.mark.parametrize("id_", sorted(RECORDS))
def test_config_reader_messages(id_):
    record, keys = RECORDS[id_]
    data = bars(150, 1)
    prefix = f"Config error: Invalid config for {record}: "
    listed = ", ".join(f"`{k}`" for k in keys)
    fails(id_, data, {"Zzz": 1}, prefix + f"unknown field `Zzz`, expected one of {listed}")
    fails(id_, data, [], prefix + f"invalid length 0, expected struct {record} with {len(keys)} elements")
    fails(id_, data, [None] * (len(keys) + 1), prefix + f"invalid length {len(keys) + 1}, expected fewer elements in array")
    fails(id_, data, "x", prefix + f'invalid type: string "x", expected struct {record}')
    fails(id_, data, {keys[0]: True}, prefix + "invalid type: boolean `true`, expected "
          + ("u32" if "eriod" in keys[0] or keys[0] in ("minDistance", "poleLength", "minPoints") else "f64"))
    # an unknown key that sorts before a known key with a wrong value decides the message
    fails(id_, data, {"AAA": 1, keys[0]: "x"}, prefix + f"unknown field `AAA`, expected one of {listed}")
    assert run(id_, data) == run(id_, data, {}) == run(id_, data, {k: None for k in keys})
