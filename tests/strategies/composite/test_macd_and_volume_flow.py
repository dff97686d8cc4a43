"""Composite strategies of MACD confluence (macd_rsi_momentum, rsi_macd_confirmation,
macd_stochastic_confirmation) and volume-flow confluence (obv_rsi_volume_confirmation,
mfi_obv_volume_flow, roc_obv_rsi_momentum): get_strategy_defaults, get_strategy_registry and the
configuration reader's messages. Each strategy's signals are tested in its own file."""
import pytest

import hexlorin
from composite_strategies import DEFAULTS, bars, fails, run


# id -> (record, keys in declared order)
RECORDS = {
    "macd_rsi_momentum": ("RsiMacdConfig", ["rsiPeriod", "rsiOversold", "rsiOverbought", "macdFastPeriod",
                                            "macdSlowPeriod", "macdSignalPeriod"]),
    "rsi_macd_confirmation": ("RsiMacdConfig", ["rsiPeriod", "rsiOversold", "rsiOverbought", "macdFastPeriod",
                                                "macdSlowPeriod", "macdSignalPeriod"]),
    "macd_stochastic_confirmation": ("MacdStochasticConfig", ["fastPeriod", "slowPeriod", "signalPeriod", "kPeriod",
                                                              "dPeriod", "oversold", "overbought"]),
    "obv_rsi_volume_confirmation": ("RSIConfig", ["period", "oversold", "overbought"]),
    "mfi_obv_volume_flow": ("MfiObvConfig", ["mfiPeriod", "overbought", "oversold"]),
    "roc_obv_rsi_momentum": ("RocObvRsiConfig", ["obvRocPeriod", "rsiPeriod", "rsiOverbought", "rsiOversold"]),
}

IDENTITY = {
    "macd_rsi_momentum": ("MACD + RSI Momentum", "MACD + RSI momentum confirmation"),
    "rsi_macd_confirmation": ("RSI + MACD Confirmation", "RSI + MACD confirmation"),
    "macd_stochastic_confirmation": ("MACD + Stochastic Confirmation", "MACD + Stochastic confirmation"),
    "obv_rsi_volume_confirmation": ("OBV + RSI Volume Confirmation", "Combine OBV + RSI confirmation"),
    "mfi_obv_volume_flow": ("MFI + OBV Volume Flow", "Combines MFI (Money Flow Index) + OBV volume confirmation"),
    "roc_obv_rsi_momentum": ("ROC OBV + RSI Momentum", "Complex: ROC of OBV + RSI"),
}


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_record(id_):
    record = hexlorin.get_strategy_defaults()[id_]
    assert list(record) == ["optimization_bounds", "params"]
    assert record == DEFAULTS[id_]
    # integers stay integers, whole floats stay floats
    for key, value in DEFAULTS[id_]["params"].items():
        assert type(record["params"][key]) is type(value), key
    for got, want in zip(record["optimization_bounds"], DEFAULTS[id_]["optimization_bounds"]):
        assert list(got) == ["max", "min", "param_name", "step"]
        assert all(type(got[k]) is type(want[k]) for k in want)


@pytest.mark.parametrize("id_", sorted(IDENTITY))
def test_registry_identity(id_):
    entry = hexlorin.get_strategy_registry()["strategies"][id_]
    name, description = IDENTITY[id_]
    assert entry == {"id": id_, "name": name, "category": "composite", "default_timeframes": ["15m", "1h", "4h"],
                     "description": description}


@pytest.mark.parametrize("id_", sorted(RECORDS))
def test_config_reader_messages(id_):
    record, keys = RECORDS[id_]
    data = bars(60, 1)
    prefix = f"Config error: Invalid config for {record}: "
    listed = ", ".join(f"`{k}`" for k in keys)
    fails(id_, data, {"Zzz": 1}, prefix + f"unknown field `Zzz`, expected one of {listed}")
    fails(id_, data, [], prefix + f"invalid length 0, expected struct {record} with {len(keys)} elements")
    fails(id_, data, [None] * (len(keys) + 1), prefix + f"invalid length {len(keys) + 1}, expected fewer elements in array")
    fails(id_, data, 5, prefix + f"invalid type: integer `5`, expected struct {record}")
    period = next(k for k in keys if "eriod" in k)
    fails(id_, data, {period: -1}, prefix + "invalid value: integer `-1`, expected u32")
    fails(id_, data, {period: 14.0}, prefix + "invalid type: floating point `14.0`, expected u32")
    # no configuration, {} and nulls are the defaults
    assert run(id_, data) == run(id_, data, {}) == run(id_, data, {k: None for k in keys}) \
        == run(id_, data, [None] * len(keys))
