"""Trend strategies on moving averages and price lines: typical price, balance of power, the
oscillator and moving-average crossovers, the ALMA strategies and the weighted moving-average
strategies, run through run_strategy and get_strategy_defaults: their rules on random bars, minimum
lengths, range checks, configuration records, defaults and registry rows.

Signals are compared with the loops in moving_average_strategies.py, written from each strategy's
rule over averages computed from their definitions; they share no code with the module."""
import math

import numpy as np
import pytest

import hexlorin
from moving_average_strategies import bars, closes_only, expected_signals, run


def fails(id_, input_, config, text):
    with pytest.raises(ValueError) as info:
        hexlorin.run_strategy(id_, input_, config)
    assert str(info.value) == text


# ---------------------------------------------------------------- signals

SIGNAL_CASES = [
    ("typical_price", {}),
    ("balance_of_power", {}),
    ("balance_of_power", {"period": 3}),
    ("absolute_price_oscillator", {}),
    ("absolute_price_oscillator", {"fastPeriod": 3, "slowPeriod": 7}),
    ("absolute_price_oscillator", {"fastPeriod": 30, "slowPeriod": 4}),
    ("ma_crossover", {}),
    ("ma_crossover", {"fastPeriod": 2, "slowPeriod": 3}),
    ("ma_crossover", {"fastPeriod": 12, "slowPeriod": 4}),
    ("macd", {}),
    ("macd", {"fastPeriod": 3, "slowPeriod": 8, "signalPeriod": 2}),
    ("macd_crossover", {"fastPeriod": 20, "slowPeriod": 5, "signalPeriod": 4}),
    ("alma_crossover", {}),
    ("alma_crossover", {"fastPeriod": 4, "slowPeriod": 11, "offset": 0.3}),
    ("alma_crossover", {"fastPeriod": 5, "slowPeriod": 8, "offset": -1.0}),
    ("alma_hma_divergence", {}),
    ("alma_hma_divergence", {"fastPeriod": 3, "slowPeriod": 9, "offset": 0.0, "divergenceThreshold": 0.5}),
    ("alma_hma_divergence", {"fastPeriod": 50, "slowPeriod": 4, "offset": 1.0, "divergenceThreshold": 2.0}),
    ("hma_trend", {}),
    ("hma_trend", {"period": 2}),
    ("hma_trend", {"period": 10}),
    ("wma_momentum", {}),
    ("wma_momentum", {"period": 3}),
    ("wma_confirmation", {}),
    ("wma_confirmation", {"period": 5, "threshold": 0.3}),
    ("vwma", {}),
    ("vwma", {"period": 3}),
]


@pytest.mark.parametrize("id_, cfg", SIGNAL_CASES)
@pytest.mark.parametrize("seed", [1, 2])
def test_signals_follow_the_rule(id_, cfg, seed):
    data = bars(160, seed)
    got = run(id_, data, cfg)
    assert got == expected_signals(id_, data, cfg)
    assert any(got), "the random bars should produce signals"


@pytest.mark.parametrize("id_", ["typical_price", "balance_of_power", "absolute_price_oscillator", "ma_crossover",
                                 "macd", "macd_crossover", "alma_crossover", "alma_hma_divergence", "hma_trend",
                                 "wma_momentum", "vwma"])
def test_no_configuration_and_empty_object_agree(id_):
    data = bars(120, 3)
    assert run(id_, data) == run(id_, data, {}) == expected_signals(id_, data, {})


# ---------------------------------------------------------------- lengths

# (id, config, fewest closes that run, first tested bar)
LENGTHS = [
    ("absolute_price_oscillator", None, 20, "Absolute Price Oscillator"),
    ("absolute_price_oscillator", {"slowPeriod": 5}, 5, "Absolute Price Oscillator"),
    ("ma_crossover", None, 20, "MA Crossover"),
    ("macd", None, 35, "MACD"),
    ("macd_crossover", None, 35, "MACD Crossover"),
    ("macd", {"slowPeriod": 200, "signalPeriod": 50}, 250, "MACD"),
    ("alma_crossover", None, 21, "ALMA Crossover"),
    ("alma_crossover", {"fastPeriod": 30, "slowPeriod": 6}, 6, "ALMA Crossover"),
    ("alma_hma_divergence", None, 21, "ALMA HMA Divergence"),
    ("alma_hma_divergence", {"fastPeriod": 50, "slowPeriod": 4}, 4, "ALMA HMA Divergence"),
    ("hma_trend", None, 22, "HMA Trend"),
    ("wma_momentum", None, 15, "WMA Momentum"),
    ("wma_confirmation", None, 15, "WMA Confirmation"),
    ("wma_confirmation", {}, 21, "WMA Confirmation"),
    ("vwma", None, 20, "VWMA"),
    ("vwma", {"period": 2}, 2, "VWMA"),
]


@pytest.mark.parametrize("id_, cfg, fewest, label", LENGTHS)
def test_minimum_length(id_, cfg, fewest, label):
    data = bars(fewest, 11)
    signals = run(id_, data, cfg)
    assert len(signals) == fewest
    fails(id_, {k: v[:-1] for k, v in data.items()}, cfg, f"Insufficient data: Insufficient data for {label} strategy")


@pytest.mark.parametrize("id_, n", [("absolute_price_oscillator", 20), ("macd", 35), ("macd_crossover", 35),
                                    ("alma_crossover", 21), ("vwma", 20), ("ma_crossover", 20)])
def test_at_the_minimum_no_bar_is_tested(id_, n):
    assert run(id_, bars(n, 12)) == [0] * n


@pytest.mark.parametrize("id_, data", [
    ("typical_price", {"closes": []}),
    ("typical_price", {"closes": [], "highs": [1.0], "lows": [1.0, 2.0]}),
    ("balance_of_power", {"closes": []}),
    ("balance_of_power", {"closes": [1.0, 2.0], "opens": []}),
])
def test_empty_input(id_, data):
    fails(id_, data, None, "Validation error: Input arrays cannot be empty")


@pytest.mark.parametrize("id_, data, text", [
    ("typical_price", {"closes": [1.0] * 5, "lows": [1.0] * 4}, "Array at index 1 has length 4, expected 5"),
    ("typical_price", {"closes": [1.0] * 3, "highs": [1.0] * 5, "lows": [1.0] * 5},
     "Array at index 2 has length 3, expected 5"),
    ("balance_of_power", {"closes": [1.0] * 4, "opens": [1.0] * 5}, "Array at index 1 has length 4, expected 5"),
    ("balance_of_power", {"closes": [1.0] * 5, "opens": [1.0] * 5, "highs": [1.0] * 5, "lows": [1.0] * 6},
     "Array at index 2 has length 6, expected 5"),
    ("balance_of_power", {"closes": [1.0] * 4, "opens": [1.0] * 5, "highs": [1.0] * 5, "lows": [1.0] * 5},
     "Array at index 3 has length 4, expected 5"),
    ("vwma", {"closes": [1.0] * 25, "volumes": [1.0] * 24}, "Array at index 1 has length 24, expected 25"),
    ("vwma", {"closes": [1.0] * 25, "volumes": [1.0] * 26}, "Array at index 1 has length 26, expected 25"),
])
def test_unequal_lengths(id_, data, text):
    fails(id_, data, None, "Arrays must have equal length: " + text)


# ---------------------------------------------------------------- configuration

RANGE_CASES = [
    ("absolute_price_oscillator", {"fastPeriod": 1}, "APO fast period must be between 2 and 100"),
    ("absolute_price_oscillator", {"fastPeriod": 101, "slowPeriod": 201}, "APO fast period must be between 2 and 100"),
    ("absolute_price_oscillator", {"slowPeriod": 201}, "APO slow period must be between 2 and 200"),
    ("absolute_price_oscillator", {"slowPeriod": 1}, "APO slow period must be between 2 and 200"),
    ("ma_crossover", {"fastPeriod": 0}, "Fast MA period must be between 2 and 100"),
    ("ma_crossover", {"slowPeriod": 4294967295}, "Slow MA period must be between 2 and 200"),
    ("macd", {"fastPeriod": 101}, "MACD fast period must be between 2 and 100"),
    ("macd_crossover", {"slowPeriod": 1}, "MACD slow period must be between 2 and 200"),
    ("macd", {"signalPeriod": 51}, "MACD signal period must be between 2 and 50"),
    ("macd_crossover", {"signalPeriod": 1, "slowPeriod": 0}, "MACD slow period must be between 2 and 200"),
    ("alma_crossover", {"fastPeriod": 1}, "ALMA fast period must be between 2 and 100"),
    ("alma_crossover", {"fastPeriod": 101, "slowPeriod": 201}, "ALMA fast period must be between 2 and 100"),
    ("alma_crossover", {"slowPeriod": 201}, "ALMA slow period must be between 2 and 200"),
    ("alma_hma_divergence", {"fastPeriod": 51}, "ALMA fast period must be between 2 and 50"),
    ("alma_hma_divergence", {"slowPeriod": 101}, "HMA slow period must be between 2 and 100"),
    ("alma_hma_divergence", {"offset": 5.0}, "ALMA offset must be between 0 and 1"),
    ("alma_hma_divergence", {"offset": -1.0}, "ALMA offset must be between 0 and 1"),
    ("alma_hma_divergence", {"offset": 1.0000000000000002}, "ALMA offset must be between 0 and 1"),
    ("alma_hma_divergence", {"divergenceThreshold": 0}, "Divergence threshold must be positive"),
    ("alma_hma_divergence", {"divergenceThreshold": -0.5, "offset": 2.0}, "ALMA offset must be between 0 and 1"),
    ("hma_trend", {"period": 1}, "HMA period must be between 2 and 200"),
    ("hma_trend", {"period": 201}, "HMA period must be between 2 and 200"),
    ("wma_momentum", {"period": 101}, "WMA period must be between 2 and 100"),
    ("wma_confirmation", {"period": 1}, "WMA period must be between 2 and 100"),
    ("wma_confirmation", {"period": 1, "threshold": 0}, "WMA period must be between 2 and 100"),
    ("wma_confirmation", {"threshold": 0}, "WMA threshold must be positive"),
    ("wma_confirmation", {"threshold": -0.01}, "WMA threshold must be positive"),
    ("vwma", {"period": 1}, "VWMA period must be between 2 and 200"),
    ("vwma", {"period": 201}, "VWMA period must be between 2 and 200"),
]


@pytest.mark.parametrize("id_, cfg, text", RANGE_CASES)
def test_range_checks(id_, cfg, text):
    # a range error wins over a short input
    fails(id_, closes_only([1.0, 2.0]), cfg, "Validation error: " + text)


@pytest.mark.parametrize("id_, cfg", [
    ("absolute_price_oscillator", {"fastPeriod": 100, "slowPeriod": 2}),
    ("ma_crossover", {"fastPeriod": 100, "slowPeriod": 200}),
    ("macd", {"fastPeriod": 2, "slowPeriod": 2, "signalPeriod": 50}),
    ("alma_crossover", {"fastPeriod": 2, "slowPeriod": 2, "offset": 1e300}),
    ("alma_hma_divergence", {"fastPeriod": 2, "slowPeriod": 2, "offset": 0.0, "divergenceThreshold": 1e-300}),
    ("alma_hma_divergence", {"fastPeriod": 50, "slowPeriod": 100, "offset": 1.0}),
    ("hma_trend", {"period": 200}),
    ("wma_momentum", {"period": 2}),
    ("wma_confirmation", {"period": 100, "threshold": 5e-324}),
    ("vwma", {"period": 200}),
    ("balance_of_power", {"period": 0}),
    ("balance_of_power", {"period": 4294967295}),
])
def test_bounds_of_the_range_checks_are_allowed(id_, cfg):
    data = bars(260, 13)
    assert len(run(id_, data, cfg)) == 260


RECORDS = {
    "typical_price": ("TypicalPriceConfig", []),
    "balance_of_power": ("BalanceOfPowerConfig", ["period"]),
    "absolute_price_oscillator": ("AbsolutePriceOscillatorConfig", ["fastPeriod", "slowPeriod"]),
    "ma_crossover": ("MaCrossoverConfig", ["fastPeriod", "slowPeriod"]),
    "macd": ("MACDConfig", ["fastPeriod", "slowPeriod", "signalPeriod"]),
    "macd_crossover": ("MacdCrossoverConfig", ["fastPeriod", "slowPeriod", "signalPeriod"]),
    "alma_crossover": ("AlmacrossoverConfig", ["fastPeriod", "slowPeriod", "offset"]),
    "alma_hma_divergence": ("AlmahmaDivergenceConfig", ["fastPeriod", "slowPeriod", "offset", "divergenceThreshold"]),
    "hma_trend": ("HmaTrendConfig", ["period"]),
    "wma_momentum": ("WmaMomentumConfig", ["period"]),
    "wma_confirmation": ("WmaConfirmationConfig", ["period", "threshold"]),
    "vwma": ("VwmaConfig", ["period"]),
}


def key_list(keys):
    quoted = [f"`{k}`" for k in keys]
    if not quoted:
        return "there are no fields"
    if len(quoted) == 1:
        return "expected " + quoted[0]
    if len(quoted) == 2:
        return "expected " + " or ".join(quoted)
    return "expected one of " + ", ".join(quoted)


@pytest.mark.parametrize("id_", sorted(RECORDS))
def test_configuration_reader_messages(id_):
    record, keys = RECORDS[id_]
    prefix = f"Config error: Invalid config for {record}: "
    # the configuration is read before the (empty) input is looked at
    empty = {"closes": []}
    fails(id_, empty, {"aaa": 1}, prefix + "unknown field `aaa`, " + key_list(keys))
    fails(id_, empty, {"Period": 1}, prefix + "unknown field `Period`, " + key_list(keys))
    fails(id_, empty, 5, prefix + f"invalid type: integer `5`, expected struct {record}")
    fails(id_, empty, math.nan, prefix + f"invalid type: null, expected struct {record}")
    fails(id_, empty, [None] * (len(keys) + 1),
          prefix + f"invalid length {len(keys) + 1}, expected fewer elements in array")
    if keys:
        noun = "element" if len(keys) == 1 else "elements"
        fails(id_, empty, [None] * (len(keys) - 1),
              prefix + f"invalid length {len(keys) - 1}, expected struct {record} with {len(keys)} {noun}")


@pytest.mark.parametrize("id_, cfg, message", [
    ("absolute_price_oscillator", {"fastPeriod": 14.0}, "invalid type: floating point `14.0`, expected u32"),
    ("absolute_price_oscillator", {"fastPeriod": -1}, "invalid value: integer `-1`, expected u32"),
    ("ma_crossover", {"slowPeriod": 4294967296}, "invalid value: integer `4294967296`, expected u32"),
    ("macd", {"signalPeriod": True}, "invalid type: boolean `true`, expected u32"),
    ("balance_of_power", {"period": -1}, "invalid value: integer `-1`, expected u32"),
    ("alma_crossover", {"offset": "0.5"}, 'invalid type: string "0.5", expected f64'),
    ("alma_hma_divergence", {"aaa": 1, "fastPeriod": 1.5}, "unknown field `aaa`, expected one of `fastPeriod`, "
     "`slowPeriod`, `offset`, `divergenceThreshold`"),
    ("alma_hma_divergence", {"fastPeriod": 1.5, "zzz": 1}, "invalid type: floating point `1.5`, expected u32"),
    ("wma_confirmation", {"threshold": [1]}, "invalid type: sequence, expected f64"),
    ("vwma", {"period": {"a": 1}}, "invalid type: map, expected u32"),
])
def test_configuration_value_errors(id_, cfg, message):
    record = RECORDS[id_][0]
    fails(id_, bars(300, 14), cfg, f"Config error: Invalid config for {record}: " + message)


# ---------------------------------------------------------------- defaults and registry

def bound(name, lo, hi, step):
    return {"max": hi, "min": lo, "param_name": name, "step": step}


DEFAULTS = {
    "typical_price": ([], {}),
    "balance_of_power": ([], {"period": 14}),
    "absolute_price_oscillator": ([bound("fastPeriod", 5.0, 20.0, 1.0), bound("slowPeriod", 15.0, 50.0, 1.0)],
                                  {"fastPeriod": 10, "slowPeriod": 20}),
    "ma_crossover": ([bound("fastPeriod", 3.0, 10.0, 1.0), bound("slowPeriod", 10.0, 50.0, 1.0)],
                     {"fastPeriod": 5, "slowPeriod": 20}),
    "macd": ([bound("fastPeriod", 5.0, 20.0, 1.0), bound("slowPeriod", 20.0, 50.0, 1.0),
              bound("signalPeriod", 5.0, 20.0, 1.0)], {"fastPeriod": 12, "signalPeriod": 9, "slowPeriod": 26}),
    "macd_crossover": ([bound("fastPeriod", 5.0, 20.0, 1.0), bound("slowPeriod", 15.0, 50.0, 1.0),
                        bound("signalPeriod", 5.0, 20.0, 1.0)],
                       {"fastPeriod": 12, "signalPeriod": 9, "slowPeriod": 26}),
    "alma_crossover": ([bound("fastPeriod", 5.0, 20.0, 1.0), bound("slowPeriod", 15.0, 50.0, 1.0),
                        bound("offset", 0.5, 1.0, 0.05)], {"fastPeriod": 9, "offset": 0.85, "slowPeriod": 21}),
    "alma_hma_divergence": ([bound("fastPeriod", 5.0, 20.0, 1.0), bound("slowPeriod", 10.0, 50.0, 1.0),
                             bound("offset", 0.5, 1.0, 0.05), bound("divergenceThreshold", 0.001, 0.1, 0.001)],
                            {"divergenceThreshold": 0.01, "fastPeriod": 9, "offset": 0.85, "slowPeriod": 21}),
    "hma_trend": ([bound("period", 10.0, 50.0, 1.0)], {"period": 21}),
    "wma_momentum": ([bound("period", 5.0, 50.0, 1.0)], {"period": 14}),
    "wma_confirmation": ([bound("period", 5.0, 50.0, 1.0), bound("threshold", 0.0001, 0.01, 0.0001)],
                         {"period": 14, "threshold": 0.02}),
    "vwma": ([bound("period", 10.0, 50.0, 1.0)], {"period": 20}),
}


def exact(value):
    """The value with every number tagged by its type, so 14 and 14.0 differ."""
    if isinstance(value, dict):
        return {k: exact(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [exact(v) for v in value]
    return (type(value).__name__, value)


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_records(id_):
    record = hexlorin.get_strategy_defaults()[id_]
    bounds, params = DEFAULTS[id_]
    assert list(record) == ["optimization_bounds", "params"]
    assert list(record["params"]) == sorted(params)
    assert exact(record["params"]) == exact(params)
    if bounds:
        assert exact(record["optimization_bounds"]) == exact(bounds)
        assert all(list(b) == ["max", "min", "param_name", "step"] for b in record["optimization_bounds"])
    else:
        assert isinstance(record["optimization_bounds"], np.ndarray) and record["optimization_bounds"].size == 0


MIN_TIMEFRAMES = ["15m", "1h", "4h"]
HOUR_TIMEFRAMES = ["1h", "4h", "1d"]

DESCRIPTORS = {
    "typical_price": ("Typical Price Trend", MIN_TIMEFRAMES,
                      "Generates buy signals when close is above typical price and sell signals when close is below "
                      "typical price"),
    "balance_of_power": ("Balance of Power Trend", MIN_TIMEFRAMES,
                         "Generates buy signals when Balance of Power crosses over zero and sell signals when Balance "
                         "of Power crosses under zero"),
    "absolute_price_oscillator": ("Absolute Price Oscillator Trend", MIN_TIMEFRAMES,
                                  "Generates buy signals when APO crosses above zero and sell signals when APO "
                                  "crosses below zero"),
    "ma_crossover": ("Moving Average Crossover Information", HOUR_TIMEFRAMES,
                     "Generates buy signals when fast MA crosses above slow MA and sell signals when fast MA crosses "
                     "below slow MA"),
    "macd": ("MACD Trend", MIN_TIMEFRAMES,
             "Generates buy signals when MACD line crosses above signal line and sell signals when MACD line crosses "
             "below signal line"),
    "macd_crossover": ("MACD Crossover Trend", MIN_TIMEFRAMES,
                       "Generates buy signals when MACD line crosses above signal line and sell signals when MACD "
                       "line crosses below signal line"),
    "alma_crossover": ("ALMA Crossover Trend", MIN_TIMEFRAMES,
                       "Generates buy signals when fast ALMA crosses above slow ALMA and sell signals when fast ALMA "
                       "crosses below slow ALMA"),
    "alma_hma_divergence": ("ALMA HMA Divergence Trend", MIN_TIMEFRAMES,
                            "Generates buy signals when ALMA diverges above HMA by threshold and sell signals when "
                            "ALMA diverges below HMA by threshold"),
    "hma_trend": ("HMA Trend", MIN_TIMEFRAMES,
                  "Generates buy signals when HMA is rising and sell signals when HMA is falling"),
    "wma_momentum": ("WMA Momentum Trend", MIN_TIMEFRAMES,
                     "Generates buy signals when WMA is increasing and sell signals when WMA is decreasing"),
    "wma_confirmation": ("WMA Confirmation Trend", MIN_TIMEFRAMES,
                         "Generates buy signals when WMA slope is above threshold and sell signals when WMA slope is "
                         "below negative threshold"),
    "vwma": ("VWMA Trend", MIN_TIMEFRAMES,
             "Generates buy signals when price crosses above VWMA and sell signals when price crosses below VWMA"),
}


@pytest.mark.parametrize("id_", sorted(DESCRIPTORS))
def test_registry_entries(id_):
    name, timeframes, description = DESCRIPTORS[id_]
    assert hexlorin.get_strategy_registry()["strategies"][id_] == {
        "category": "trend", "default_timeframes": timeframes, "description": description, "id": id_, "name": name}
