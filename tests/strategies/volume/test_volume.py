"""Volume strategies: registry rows, defaults records and configuration messages of all twelve, and
the range and length checks they share. Each strategy's rule is tested in its own file."""
import numpy as np
import pytest

import hexlorin
from volume_strategies import bars, error_text, run


TIMEFRAMES = ["15m", "1h", "4h"]

ROWS = {
    "accumulation_distribution": ("Accumulation/Distribution Line", "Generates buy signals when AD line and price are both increasing, sell signals on divergence between AD and price"),
    "chaikin_money_flow": ("Chaikin Money Flow", "Generates buy signals when CMF crosses above zero, sell signals when CMF crosses below zero"),
    "ease_of_movement": ("Ease of Movement", "Generates buy signals when EOM crosses above zero, sell signals when EOM crosses below zero"),
    "force_index": ("Force Index", "Generates buy signals when Force Index crosses above oversold threshold, sell signals when Force Index crosses below overbought threshold"),
    "money_flow_index": ("Money Flow Index", "Generates buy signals when MFI crosses below oversold level, sell signals when MFI crosses above overbought level"),
    "negative_volume_index": ("Negative Volume Index", "Generates buy signals when NVI crosses above start level, sell signals when NVI crosses below start level"),
    "obv": ("OBV Divergence", "Generates buy signals on bullish divergence (price lower low, OBV higher low) and sell signals on bearish divergence (price higher high, OBV lower high)"),
    "obv_confirmation": ("OBV Confirmation", "Generates buy signals when OBV crosses above its SMA, sell signals when OBV crosses below its SMA"),
    "volume_price_trend": ("Volume Price Trend", "Generates buy signals when VPT crosses above positive threshold with volume confirmation, sell signals when VPT crosses below negative threshold with volume confirmation"),
    "volume_weighted_average_price": ("Volume Weighted Average Price Trend", "Generates buy signals when price crosses above VWAP and sell signals when price crosses below VWAP"),
    "vwap_breakout": ("VWAP Breakout", "Generates buy signals when price crosses above VWAP + breakout threshold, sell signals when price crosses below VWAP"),
    "vwap_reversion": ("VWAP Reversion", "Generates buy signals when price crosses below VWAP - deviation threshold, sell signals when price crosses above VWAP + deviation threshold"),
}


def bound(name, lo, hi, step):
    return {"max": hi, "min": lo, "param_name": name, "step": step}


PERIOD_5_50 = bound("period", 5.0, 50.0, 1.0)

DEFAULTS = {
    "accumulation_distribution": ([PERIOD_5_50], {"period": 20}),
    "chaikin_money_flow": ([PERIOD_5_50], {"period": 20}),
    "ease_of_movement": ([PERIOD_5_50], {"period": 14}),
    "force_index": ([PERIOD_5_50, bound("oversold", -0.5, -0.01, 0.01), bound("overbought", 0.01, 0.5, 0.01)],
                    {"overbought": 0.1, "oversold": -0.1, "period": 13}),
    "money_flow_index": ([PERIOD_5_50, bound("oversold", 10.0, 40.0, 1.0), bound("overbought", 60.0, 90.0, 1.0)],
                         {"overbought": 80.0, "oversold": 20.0, "period": 14}),
    "negative_volume_index": ([PERIOD_5_50, bound("start", 100.0, 10000.0, 100.0)], {"period": 14, "start": 1000.0}),
    "obv": ([bound("lookbackPeriod", 10.0, 50.0, 1.0)], {"lookbackPeriod": 20}),
    "obv_confirmation": ([bound("obvPeriod", 5.0, 50.0, 1.0), bound("pricePeriod", 5.0, 50.0, 1.0)],
                         {"obvPeriod": 10, "pricePeriod": 10}),
    "volume_price_trend": ([bound("vptThreshold", 0.01, 0.5, 0.01)], {"minCriteriaMet": 1, "vptThreshold": 0.1}),
    "volume_weighted_average_price": ([PERIOD_5_50], {"period": 14}),
    "vwap_breakout": ([PERIOD_5_50, bound("breakoutThreshold", 0.005, 0.1, 0.005)],
                      {"breakoutThreshold": 0.01, "period": 14}),
    "vwap_reversion": ([PERIOD_5_50, bound("deviationThreshold", 0.01, 0.1, 0.005)],
                       {"deviationThreshold": 0.02, "period": 14}),
}

# Record name and declared keys (the first takes an unsigned integer).
RECORDS = {
    "accumulation_distribution": ("AccumulationDistributionConfig", ["period"]),
    "chaikin_money_flow": ("ChaikinMoneyFlowConfig", ["period"]),
    "ease_of_movement": ("EaseOfMovementConfig", ["period"]),
    "force_index": ("ForceIndexConfig", ["period", "oversold", "overbought"]),
    "money_flow_index": ("MoneyFlowIndexConfig", ["period", "oversold", "overbought"]),
    "negative_volume_index": ("NegativeVolumeIndexConfig", ["period", "start"]),
    "obv": ("OBVConfig", ["lookbackPeriod"]),
    "obv_confirmation": ("ObvConfirmationConfig", ["obvPeriod", "pricePeriod"]),
    "volume_price_trend": ("VolumePriceTrendConfig", ["minCriteriaMet", "vptThreshold"]),
    "volume_weighted_average_price": ("VolumeWeightedAveragePriceConfig", ["period"]),
    "vwap_breakout": ("VwapBreakoutConfig", ["period", "breakoutThreshold"]),
    "vwap_reversion": ("VwapReversionConfig", ["period", "deviationThreshold"]),
}


def key_list(keys):
    quoted = [f"`{k}`" for k in keys]
    if len(quoted) == 1:
        return quoted[0]
    if len(quoted) == 2:
        return f"{quoted[0]} or {quoted[1]}"
    return "one of " + ", ".join(quoted)


def test_registry_rows():
    registry = hexlorin.get_strategy_registry()["strategies"]
    for id_, (name, description) in ROWS.items():
        assert registry[id_] == {"category": "volume", "default_timeframes": TIMEFRAMES, "description": description,
                                 "id": id_, "name": name}


@pytest.mark.parametrize("id_", DEFAULTS)
def test_defaults_records(id_):
    record = hexlorin.get_strategy_defaults()[id_]
    bounds, params = DEFAULTS[id_]
    assert list(record) == ["optimization_bounds", "params"]
    assert record["optimization_bounds"] == bounds and record["params"] == params
    # Integers stay integers, floats floats (1000.0 and 80.0 included), bounds all floats.
    assert [type(v) for v in record["params"].values()] == [type(v) for v in params.values()]
    assert list(record["params"]) == sorted(params)
    assert all(type(b[k]) is float for b in record["optimization_bounds"] for k in ("min", "max", "step"))


@pytest.mark.parametrize("id_", RECORDS)
def test_configuration_messages(id_):
    record, keys = RECORDS[id_]
    prefix = f"Config error: Invalid config for {record}: "
    u32 = keys[0]
    data = {"closes": [1.0] * 3}
    count = len(keys)
    cases = [
        ({u32: 20.0}, "invalid type: floating point `20.0`, expected u32"),
        ({u32: -5}, "invalid value: integer `-5`, expected u32"),
        ({u32: 4294967296}, "invalid value: integer `4294967296`, expected u32"),
        ({u32: "5"}, 'invalid type: string "5", expected u32'),
        ({"aaa": 1, u32: 10}, f"unknown field `aaa`, expected {key_list(keys)}"),
        ({"look_back": 1}, f"unknown field `lookBack`, expected {key_list(keys)}"),
        ([], f"invalid length 0, expected struct {record} with {count} element{'s' if count > 1 else ''}"),
        ([None] * (count + 1), f"invalid length {count + 1}, expected fewer elements in array"),
        (20, f"invalid type: integer `20`, expected struct {record}"),
        (True, f"invalid type: boolean `true`, expected struct {record}"),
    ]
    for config, message in cases:
        # A bad configuration is reported before the series are looked at.
        assert error_text(id_, data, config) == prefix + message, config
    for key in keys[1:]:
        kind = "u32" if key == "pricePeriod" else "f64"
        assert error_text(id_, data, {key: "x"}) == prefix + f'invalid type: string "x", expected {kind}'


@pytest.mark.parametrize("id_", RECORDS)
def test_defaults_stand_in_for_missing_and_null_fields(id_):
    data = bars(120, 3)
    _, keys = RECORDS[id_]
    expected = run(id_, data).tolist()
    assert run(id_, data, {}).tolist() == expected
    assert run(id_, data, {keys[0]: None}).tolist() == expected
    assert run(id_, data, [None] * len(keys)).tolist() == expected
    out = run(id_, data)
    assert out.dtype == np.int8 and out.shape == (120,)


# ---- checks shared by the period strategies ----

FOUR_SERIES = ["accumulation_distribution", "chaikin_money_flow", "money_flow_index"]
INSUFFICIENT = {
    "accumulation_distribution": "Insufficient data for Accumulation/Distribution strategy",
    "chaikin_money_flow": "Insufficient data for Chaikin Money Flow strategy",
    "ease_of_movement": "Insufficient data for Ease of Movement strategy",
    "money_flow_index": "Insufficient data for Money Flow Index strategy",
    "force_index": "Insufficient data for Force Index strategy",
}


@pytest.mark.parametrize("id_", FOUR_SERIES + ["ease_of_movement"])
@pytest.mark.parametrize("series", ["highs", "lows", "volumes"])
def test_length_check_comes_before_range_and_length(id_, series):
    d = bars(30, 1)
    d[series] = d[series][:-1]
    assert error_text(id_, d, {"period": 100}) == "Validation error: All input arrays must have equal length"
    assert error_text(id_, d) == "Validation error: All input arrays must have equal length"


@pytest.mark.parametrize("id_", FOUR_SERIES + ["ease_of_movement", "force_index"])
def test_period_range_and_bar_count(id_):
    assert error_text(id_, bars(60, 1), {"period": 4}) == "Validation error: Period must be between 5 and 50"
    assert error_text(id_, bars(60, 1), {"period": 51}) == "Validation error: Period must be between 5 and 50"
    # The range check wins over too few bars, which needs more bars than the period.
    assert error_text(id_, {"closes": []}, {"period": 4}) == "Validation error: Period must be between 5 and 50"
    assert error_text(id_, {"closes": []}) == "Insufficient data: " + INSUFFICIENT[id_]
    assert error_text(id_, bars(50, 1), {"period": 50}) == "Insufficient data: " + INSUFFICIENT[id_]
    assert run(id_, bars(51, 1), {"period": 50}).tolist() == [0] * 50 + run(id_, bars(51, 1), {"period": 50}).tolist()[50:]
