"""Trend strategies: linear regression channel and slope, SMA-VWAP crossover, Larsson, KDJ, Chande
forecast oscillator, pivot points and Fibonacci retracement, run through run_strategy: defaults,
registry rows, the order of the configuration, range, length and minimum-length checks. Each
strategy's signals are tested in its own file."""
import numpy as np
import pytest

import hexlorin
from regression_and_level_strategies import bars, error, run


def same(a, b):
    """Equal values of equal JSON types (an int is not a float, key order included)."""
    if isinstance(a, dict):
        return isinstance(b, dict) and list(a) == list(b) and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return type(a) is type(b) and a == b


def bounds(*rows):
    return [{"max": mx, "min": mn, "param_name": name, "step": st} for name, mn, mx, st in rows]


# ---------------------------------------------------------------- defaults and configuration

DEFAULTS = {
    "lin_reg_channel": {
        "optimization_bounds": bounds(("period", 5.0, 50.0, 1.0), ("offset", -2.0, 2.0, 0.1)),
        "params": {"offset": 0.0, "period": 20}},
    "lin_reg_slope": {
        "optimization_bounds": bounds(("period", 10.0, 50.0, 1.0), ("slopePeriod", 5.0, 20.0, 1.0),
                                      ("periodAdx", 5.0, 30.0, 1.0), ("adxThreshold", 15.0, 35.0, 1.0)),
        "params": {"adxThreshold": 25.0, "period": 20, "periodAdx": 14, "slopePeriod": 10}},
    "sma_vwap_crossover": {
        "optimization_bounds": bounds(("smaPeriod", 2.0, 10.0, 1.0), ("vwapPeriod", 5.0, 50.0, 1.0),
                                      ("anchored", 0.0, 1.0, 1.0), ("sessionLength", 60.0, 1440.0, 60.0)),
        "params": {"anchored": True, "priceSource": "hlc3", "sessionLength": 1440, "smaPeriod": 3, "vwapPeriod": 14}},
    "larsson": {
        "optimization_bounds": bounds(("useConsolidatingFilter", 0.0, 1.0, 1.0), ("consolidatingLookback", 5.0, 20.0, 1.0),
                                      ("consolidatingThresholdPct", 0.01, 0.05, 0.005), ("signalOffset", -2.0, 2.0, 1.0)),
        "params": {"consolidatingLookback": 10, "consolidatingThresholdPct": 0.02, "signalOffset": 0,
                   "useConsolidatingFilter": 1}},
    "kdj": {
        "optimization_bounds": bounds(("period", 5.0, 30.0, 1.0), ("period1", 2.0, 10.0, 1.0), ("period2", 2.0, 10.0, 1.0),
                                      ("overbought", 70.0, 90.0, 1.0), ("oversold", 10.0, 30.0, 1.0)),
        "params": {"overbought": 80.0, "oversold": 20.0, "period": 14, "period1": 3, "period2": 3}},
    "chande_forecast_oscillator": {
        "optimization_bounds": bounds(("period", 5.0, 30.0, 1.0), ("overbought", 60.0, 90.0, 5.0),
                                      ("oversold", 10.0, 40.0, 5.0)),
        "params": {"overbought": 70.0, "oversold": 30.0, "period": 14}},
    "pivot_points": {
        "optimization_bounds": bounds(("period", 5.0, 50.0, 1.0)),
        "params": {"period": 20, "periodHigh": 20, "periodLow": 20}},
    "fibonacci_retracement": {
        "optimization_bounds": bounds(("period", 20.0, 100.0, 5.0), ("fibLevel", 0.236, 0.786, 0.05)),
        "params": {"fibLevel": 0.618, "period": 50}},
}

REGISTRY = {
    "chande_forecast_oscillator": ("Chande Forecast Oscillator Trend", ["1h", "4h", "1d"],
                                   "Generates buy signals when CFO crosses under oversold level and sell signals when "
                                   "CFO crosses over overbought level"),
    "fibonacci_retracement": ("Fibonacci Retracement Trend", ["15m", "1h", "4h"],
                              "Generates buy signals when price is above Fibonacci level and sell signals when price "
                              "is below Fibonacci level"),
    "kdj": ("KDJ Trend", ["15m", "1h", "4h"],
            "Generates buy signals when J crosses above oversold level and sell signals when J crosses below "
            "overbought level"),
    "larsson": ("Larsson Trend", ["4h", "1d"],
                "Generates buy signals for impulse waves and sell signals for corrective waves using Larsson "
                "indicator with consolidating filter"),
    "lin_reg_channel": ("Linear Regression Channel", ["1h", "4h", "1d"],
                        "Generates buy signals when price crosses above the linear regression line and sell signals "
                        "when price crosses below"),
    "lin_reg_slope": ("Linear Regression Slope Trend", ["1h", "4h", "1d"],
                      "Generates signals based on slope direction with ADX confirmation for trending markets"),
    "pivot_points": ("Pivot Points Trend", ["1h", "4h", "1d"],
                     "Generates signals based on price position relative to pivot levels"),
    "sma_vwap_crossover": ("Sma Vwap Crossover", ["15m", "1h", "4h"],
                           "Generates buy signals when SMA crosses above VWAP and sell signals when SMA crosses below "
                           "VWAP"),
}


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_records(id_):
    first, second = hexlorin.get_strategy_defaults()[id_], hexlorin.get_strategy_defaults()[id_]
    assert same(first, DEFAULTS[id_]) and same(second, DEFAULTS[id_])


@pytest.mark.parametrize("id_", sorted(REGISTRY))
def test_registry_rows(id_):
    row = hexlorin.get_strategy_registry()["strategies"][id_]
    name, timeframes, description = REGISTRY[id_]
    assert (row["id"], row["name"], row["category"], list(row["default_timeframes"]), row["description"]) == (
        id_, name, "trend", timeframes, description)


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_no_configuration_and_empty_object_agree(id_):
    input_ = bars(200, seed=3)
    assert run(id_, input_).tolist() == run(id_, input_, {}).tolist() == run(id_, input_, DEFAULTS[id_]["params"]).tolist()


@pytest.mark.parametrize(
    "id_, config, message",
    [
        ("lin_reg_channel", [], "LinRegChannelConfig: invalid length 0, expected struct LinRegChannelConfig with 2 elements"),
        ("lin_reg_channel", {"offset": "1"}, 'LinRegChannelConfig: invalid type: string "1", expected f64'),
        ("lin_reg_slope", {"period": 14.0}, "LinregSlopeConfig: invalid type: floating point `14.0`, expected u32"),
        ("lin_reg_slope", {"x": 1}, "LinregSlopeConfig: unknown field `x`, expected one of `period`, `slopePeriod`, "
                                    "`periodAdx`, `adxThreshold`"),
        ("sma_vwap_crossover", {"anchored": 1}, "SmaVwapCrossoverConfig: invalid type: integer `1`, expected a boolean"),
        ("sma_vwap_crossover", {"price_source": 3}, "SmaVwapCrossoverConfig: invalid type: integer `3`, expected a string"),
        ("sma_vwap_crossover", [3, 14, "hlc3", True, 1440, 1],
         "SmaVwapCrossoverConfig: invalid length 6, expected fewer elements in array"),
        ("larsson", [1, 10, 0.02], "LarssonConfig: invalid length 3, expected struct LarssonConfig with 4 elements"),
        ("larsson", [1, 10, 0.02, 0, 0], "LarssonConfig: invalid length 5, expected fewer elements in array"),
        ("larsson", {"signal_offset": 2**31}, "LarssonConfig: invalid value: integer `2147483648`, expected i32"),
        ("larsson", {"consolidatingLookback": 10.0}, "LarssonConfig: invalid type: floating point `10.0`, expected i32"),
        ("kdj", {"zzz": 1, "period": 1}, "KdjConfig: unknown field `zzz`, expected one of `period`, `period1`, "
                                        "`period2`, `overbought`, `oversold`"),
        ("kdj", {"period": -1}, "KdjConfig: invalid value: integer `-1`, expected u32"),
        ("chande_forecast_oscillator", 5, "ChandeForecastOscillatorConfig: invalid type: integer `5`, expected struct "
                                          "ChandeForecastOscillatorConfig"),
        ("pivot_points", {"Period": 5}, "PivotPointsConfig: unknown field `Period`, expected one of `period`, "
                                        "`periodHigh`, `periodLow`"),
        ("fibonacci_retracement", {"fibLevel": True}, "FibonacciRetracementConfig: invalid type: boolean `true`, "
                                                      "expected f64"),
        ("fibonacci_retracement", {"x": None}, "FibonacciRetracementConfig: unknown field `x`, expected `period` or "
                                               "`fibLevel`"),
    ],
)
def test_configuration_errors_win_over_everything_else(id_, config, message):
    # one bar: too short for every strategy, and the lengths differ
    assert error(id_, {"closes": [1.0], "highs": [1.0, 2.0]}, config) == "Config error: Invalid config for " + message


@pytest.mark.parametrize(
    "id_, config, message",
    [
        ("lin_reg_channel", {"period": 1}, "Linear Regression Channel period must be between 2 and 200"),
        ("lin_reg_channel", {"period": 201}, "Linear Regression Channel period must be between 2 and 200"),
        ("lin_reg_slope", {"period": 1, "slopePeriod": 0}, "LinReg period must be between 2 and 100"),
        ("lin_reg_slope", {"period": 101}, "LinReg period must be between 2 and 100"),
        ("lin_reg_slope", {"slopePeriod": 0, "periodAdx": 1}, "Slope period must be between 1 and 50"),
        ("lin_reg_slope", {"slopePeriod": 51}, "Slope period must be between 1 and 50"),
        ("lin_reg_slope", {"periodAdx": 1}, "ADX period must be between 2 and 100"),
        ("lin_reg_slope", {"periodAdx": 101}, "ADX period must be between 2 and 100"),
        ("sma_vwap_crossover", {"smaPeriod": 1, "vwapPeriod": 1}, "SMA period must be between 2 and 100"),
        ("sma_vwap_crossover", {"smaPeriod": 101}, "SMA period must be between 2 and 100"),
        ("sma_vwap_crossover", {"vwapPeriod": 1}, "VWAP period must be between 2 and 200"),
        ("sma_vwap_crossover", {"vwapPeriod": 201}, "VWAP period must be between 2 and 200"),
        ("kdj", {"period": 4, "period1": 1}, "KDJ period must be between 5 and 100"),
        ("kdj", {"period": 101}, "KDJ period must be between 5 and 100"),
        ("kdj", {"period1": 1, "period2": 1}, "KDJ period1 must be between 2 and 20"),
        ("kdj", {"period1": 21}, "KDJ period1 must be between 2 and 20"),
        ("kdj", {"period2": 50, "oversold": 90.0}, "KDJ period2 must be between 2 and 20"),
        ("kdj", {"period2": 1}, "KDJ period2 must be between 2 and 20"),
        ("kdj", {"oversold": 50.0, "overbought": 50.0}, "KDJ oversold must be less than overbought"),
        ("kdj", {"oversold": 85.0}, "KDJ oversold must be less than overbought"),
        ("chande_forecast_oscillator", {"period": 1}, "CFO period must be between 2 and 100"),
        ("chande_forecast_oscillator", {"period": 101}, "CFO period must be between 2 and 100"),
        ("pivot_points", {"period": 1}, "Pivot Points period must be between 2 and 100"),
        ("pivot_points", {"period": 101}, "Pivot Points period must be between 2 and 100"),
        ("fibonacci_retracement", {"period": 9, "fibLevel": 2.0}, "Fibonacci period must be between 10 and 200"),
        ("fibonacci_retracement", {"period": 201}, "Fibonacci period must be between 10 and 200"),
        ("fibonacci_retracement", {"fibLevel": -0.1}, "Fibonacci level must be between 0 and 1"),
        ("fibonacci_retracement", {"fibLevel": 1.5}, "Fibonacci level must be between 0 and 1"),
    ],
)
def test_range_checks_win_over_input_checks(id_, config, message):
    assert error(id_, {"closes": [1.0], "highs": [1.0, 2.0]}, config) == "Validation error: " + message


@pytest.mark.parametrize(
    "id_, config",
    [
        ("lin_reg_channel", {"period": 2}), ("lin_reg_channel", {"period": 200, "offset": -1e300}),
        ("lin_reg_slope", {"period": 2, "slopePeriod": 1, "periodAdx": 2, "adxThreshold": -1e9}),
        ("lin_reg_slope", {"period": 100, "slopePeriod": 50, "periodAdx": 100}),
        ("sma_vwap_crossover", {"smaPeriod": 2, "vwapPeriod": 200, "sessionLength": 0}),
        ("sma_vwap_crossover", {"smaPeriod": 100, "vwapPeriod": 2, "priceSource": "HLC3", "anchored": False}),
        ("larsson", {"useConsolidatingFilter": -2**31, "consolidatingLookback": 2**31 - 1,
                     "consolidatingThresholdPct": -1e308, "signalOffset": -2**31}),
        ("larsson", [2**31 - 1, -2**31, 1e308, 2**31 - 1]),
        ("kdj", {"period": 5, "period1": 2, "period2": 2}), ("kdj", {"period": 100, "period1": 20, "period2": 20}),
        ("kdj", [None, None, None, None, None]),
        ("chande_forecast_oscillator", {"period": 2, "oversold": 90.0, "overbought": -90.0}),
        ("chande_forecast_oscillator", {"period": 100}),
        ("pivot_points", {"period": 2, "periodHigh": 0, "periodLow": 500}), ("pivot_points", {"period": 100}),
        ("fibonacci_retracement", {"period": 10, "fibLevel": 0}), ("fibonacci_retracement", {"period": 200, "fibLevel": 1}),
    ],
)
def test_range_limits_are_accepted(id_, config):
    assert len(run(id_, bars(300, seed=1), config)) == 300


@pytest.mark.parametrize(
    "id_, config, minimum, text",
    [
        ("lin_reg_channel", None, 20, "Linear Regression Channel"),
        ("lin_reg_channel", {"period": 2}, 2, "Linear Regression Channel"),
        ("lin_reg_slope", None, 42, "Linear Regression Slope"),
        ("lin_reg_slope", {"periodAdx": 5}, 30, "Linear Regression Slope"),
        ("lin_reg_slope", {"period": 100, "slopePeriod": 50}, 150, "Linear Regression Slope"),
        ("sma_vwap_crossover", None, 14, "SMA-VWAP crossover"),
        ("sma_vwap_crossover", {"smaPeriod": 20}, 20, "SMA-VWAP crossover"),
        ("larsson", None, 30, "Larsson"),
        ("larsson", {"consolidatingLookback": 0, "useConsolidatingFilter": 0}, 30, "Larsson"),
        ("kdj", None, 17, "KDJ"),
        ("kdj", {"period": 100, "period1": 20}, 120, "KDJ"),
        ("chande_forecast_oscillator", None, 14, "Chande Forecast Oscillator"),
        ("pivot_points", None, 20, "Pivot Points"),
        ("pivot_points", {"period": 2}, 2, "Pivot Points"),
        ("fibonacci_retracement", None, 50, "Fibonacci Retracement"),
    ],
)
def test_minimum_length(id_, config, minimum, text):
    message = "Insufficient data: Insufficient data for " + text + " strategy"
    if id_ == "larsson":
        message += " (need at least 30 bars)"
    data = bars(minimum, seed=2)
    short = {k: v[:-1] for k, v in data.items()}
    assert error(id_, short, config) == message
    assert error(id_, {"closes": []}, config) == message
    assert len(run(id_, data, config)) == minimum


@pytest.mark.parametrize("id_", ["sma_vwap_crossover", "larsson", "kdj", "pivot_points"])
@pytest.mark.parametrize("key", ["highs", "lows", "volumes"])
def test_unequal_lengths_are_refused(id_, key):
    data = bars(60)
    if key == "volumes" and id_ != "sma_vwap_crossover":
        data[key] = data[key][:10]  # not read: no effect
        assert len(run(id_, data)) == 60
        return
    for cut in (data[key][:-1], np.append(data[key], 1.0), data[key][:3]):
        assert error(id_, {**data, key: cut}) == "Validation error: All input arrays must have equal length"
    # the check comes after the range checks and before the minimum length
    assert error(id_, {"closes": [1.0, 2.0], key: [1.0]}) == "Validation error: All input arrays must have equal length"
