"""Trend strategies: linear regression channel and slope, SMA-VWAP crossover, Larsson, KDJ, Chande
forecast oscillator, pivot points and Fibonacci retracement, run through run_strategy. Signals
are checked against plain loops written from each strategy's rules."""
import math
from fractions import Fraction

import numpy as np
import pytest

import hexlorin
from reference import sma as ref_sma

NAN = float("nan")


def run(id_, input_, config=None):
    return hexlorin.run_strategy(id_, input_, config)


def error(id_, input_, config=None):
    with pytest.raises(ValueError) as info:
        run(id_, input_, config)
    return str(info.value)


def bars(n, seed=0, step=1.0):
    """Random walk rounded to one decimal (ties and flat stretches), highs above and lows below."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, step, n)), 1)
    closes[n // 3: n // 3 + 6] = closes[n // 3]  # a flat stretch
    highs = closes + np.round(rng.uniform(0, 2, n), 1)
    lows = closes - np.round(rng.uniform(0, 2, n), 1)
    volumes = np.round(rng.uniform(1, 1000, n))
    return {"closes": closes, "highs": highs, "lows": lows, "volumes": volumes}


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


def test_lin_reg_slope_passes_on_the_adx_length_error():
    data = bars(60)
    assert error("lin_reg_slope", {"closes": data["closes"], "lows": data["lows"][:-1]}) == (
        "Arrays must have equal length: Array at index 1 has length 59, expected 60")
    assert error("lin_reg_slope", {**data, "highs": data["highs"][:-2]}) == (
        "Arrays must have equal length: Array at index 1 has length 60, expected 58")


# ---------------------------------------------------------------- linear regression channel

def exact_linreg(closes, p, offset):
    """Least-squares line of each window in exact rational arithmetic (x = bars back from the
    newest), evaluated at x = p - 1 - offset and rounded once."""
    out = [NAN] * len(closes)
    xs = [Fraction(p - 1 - k) for k in range(p)]
    sx, sxx = sum(xs), sum(x * x for x in xs)
    den = p * sxx - sx * sx
    for i in range(p - 1, len(closes)):
        ys = [Fraction(float(c)) for c in closes[i - p + 1: i + 1]]
        sy, sxy = sum(ys), sum(x * y for x, y in zip(xs, ys))
        b = (p * sxy - sx * sy) / den
        a = (sy - b * sx) / p
        out[i] = float(a + b * (p - 1 - offset))
    return out


def crossing_signals(a, b, first):
    """1 where a crosses above b, -1 where it crosses below, from bar `first` on."""
    out = [0] * len(a)
    for i in range(max(first, 1), len(a)):
        if a[i - 1] <= b[i - 1] and a[i] > b[i]:
            out[i] = 1
        elif a[i - 1] >= b[i - 1] and a[i] < b[i]:
            out[i] = -1
    return out


def channel_reference(closes, p=20, offset=0):
    return crossing_signals(list(closes), exact_linreg(closes, p, offset), p - 1)


@pytest.mark.parametrize("seed, p, offset", [(0, 20, 0), (1, 2, 0), (2, 7, 3), (3, 50, 49), (4, 5, 12)])
def test_lin_reg_channel_against_exact_regression(seed, p, offset):
    closes = bars(400, seed=seed, step=0.5)["closes"]
    signals = run("lin_reg_channel", {"closes": closes}, {"period": p, "offset": float(offset)}).tolist()
    assert signals == channel_reference(closes, p, offset)
    assert any(signals)


@pytest.mark.parametrize(
    "closes, bar, expected",
    [
        ([0.55] * 20 + [1.1] * 20, 20, 1),  # the flat line is the close, so the jump crosses it
        ([0.0] * 20 + [0.1] * 20, 39, 0),  # a flat window ending on the close is no crossing
        ([1.1] * 20 + [0.55] * 20, 20, -1),
    ],
)
def test_lin_reg_channel_flat_windows(closes, bar, expected):
    signals = run("lin_reg_channel", {"closes": closes}).tolist()
    assert signals[bar] == expected
    assert signals == channel_reference(closes)


def test_lin_reg_channel_first_signal_bar():
    closes = [5.0] * 20 + [6.0]
    assert run("lin_reg_channel", {"closes": closes[:20]}).tolist() == [0] * 20
    assert run("lin_reg_channel", {"closes": closes}).tolist() == [0] * 20 + [1]
    # period 2 (the line is the previous close): bar 1's previous line value is still warming
    # up, so bar 2 is the first that can carry a signal
    assert run("lin_reg_channel", {"closes": [1.0, 2.0, 1.0, 3.0]}, {"period": 2}).tolist() == [0, 0, -1, 1]
    assert run("lin_reg_channel", {"closes": [2.0, 1.0, 3.0]}, {"period": 2}).tolist() == [0, 0, 1]


def test_lin_reg_channel_offset_becomes_whole_bars():
    closes = bars(300, seed=5)["closes"]
    signals = {o: run("lin_reg_channel", {"closes": closes}, {"offset": o}).tolist()
               for o in (-1e300, -1.5, 0.0, 0.7, 1.0, 1.9, 2.5, 5e9, 1e300, 4294967295.0)}
    assert signals[-1e300] == signals[-1.5] == signals[0.0] == signals[0.7] == channel_reference(closes, 20, 0)
    assert signals[1.0] == signals[1.9] == channel_reference(closes, 20, 1)
    assert signals[2.5] == channel_reference(closes, 20, 2)
    assert signals[5e9] == signals[1e300] == signals[4294967295.0]


# ---------------------------------------------------------------- linear regression slope

def slope_reference(data, p=20, m=10, a=14, t=25.0):
    closes = data["closes"]
    highs, lows = data.get("highs", closes), data.get("lows", closes)
    line = hexlorin.linreg(closes, {"period": p, "offset": 0})
    strength = hexlorin.adx(highs, lows, closes, {"period": a})["adx"]
    w = max(m + p, 3 * a)
    out = [0] * len(closes)
    for i in range(w, len(closes)):
        s = line[i] - line[i - m] if i >= m else 0.0
        if s > 0 and strength[i] > t:
            out[i] = 1
        elif s < 0 and strength[i] > t:
            out[i] = -1
    return out


@pytest.mark.parametrize(
    "config, kwargs",
    [
        (None, {}),
        ({"periodAdx": 5, "adxThreshold": 20.0}, {"a": 5, "t": 20.0}),
        ({"period": 2, "slopePeriod": 1, "periodAdx": 2}, {"p": 2, "m": 1, "a": 2}),
        ({"adxThreshold": -1.0}, {"t": -1.0}),
    ],
)
@pytest.mark.parametrize("drop", [(), ("highs", "lows")])
def test_lin_reg_slope_against_reference(config, kwargs, drop):
    data = {k: v for k, v in bars(400, seed=7, step=2.0).items() if k not in drop}
    signals = run("lin_reg_slope", data, config).tolist()
    assert signals == slope_reference(data, **kwargs)
    assert 1 in signals and -1 in signals
    if kwargs.get("t") == -1.0:  # no threshold: the slope's sign on every bar from the warm-up on
        assert signals.count(0) < 60


def test_lin_reg_slope_level_rule_and_threshold():
    closes = np.arange(1.0, 61.0)  # a straight rise: the ADX of closes alone is 100
    signals = run("lin_reg_slope", {"closes": closes}).tolist()
    assert signals == [0] * 42 + [1] * 18
    assert run("lin_reg_slope", {"closes": closes[::-1].copy()}).tolist() == [0] * 42 + [-1] * 18
    # an ADX equal to the threshold carries no signal
    strength = hexlorin.adx(closes, closes, closes, {"period": 14})["adx"]
    assert strength[50] > strength[49]
    at = run("lin_reg_slope", {"closes": closes}, {"adxThreshold": float(strength[50])}).tolist()
    assert at[50] == 0 and at[51:] == [1 if a > strength[50] else 0 for a in strength[51:]]
    assert run("lin_reg_slope", {"closes": closes[:42]}).tolist() == [0] * 42


# ---------------------------------------------------------------- SMA-VWAP crossover

def sma_vwap_reference(data, s=3, v=14, source="hlc3", anchored=True, session=1440):
    closes = list(data["closes"])
    highs, lows = data.get("highs", closes), data.get("lows", closes)
    volumes = data.get("volumes", closes)
    a = ref_sma(closes, s)
    b = hexlorin.vwap(highs, lows, closes, volumes,
                      {"period": v, "price_source": source, "anchored": anchored, "session_length": session})
    return crossing_signals(a, list(b), max(s, v))


@pytest.mark.parametrize(
    "config, kwargs",
    [
        (None, {}),
        ({"sessionLength": 50}, {"session": 50}),
        ({"sessionLength": 0, "smaPeriod": 5}, {"session": 0, "s": 5}),
        ({"anchored": False, "vwapPeriod": 10, "sessionLength": 7}, {"anchored": False, "v": 10}),
        ({"priceSource": "HLC3", "anchored": None}, {"source": "HLC3"}),
        ({"price_source": "close", "anchored": False, "smaPeriod": 20}, {"source": "close", "anchored": False, "s": 20}),
    ],
)
@pytest.mark.parametrize("drop", [(), ("volumes",), ("highs", "lows", "volumes")])
def test_sma_vwap_crossover_against_reference(config, kwargs, drop):
    data = {k: v for k, v in bars(300, seed=11).items() if k not in drop}
    signals = run("sma_vwap_crossover", data, config).tolist()
    assert signals == sma_vwap_reference(data, **kwargs)
    assert 1 in signals and -1 in signals
    if kwargs.get("source") == "HLC3" and "highs" in data:  # only the exact lower-case text selects hlc3
        assert signals == run("sma_vwap_crossover", data, {"priceSource": "close"}).tolist()


def test_sma_vwap_crossover_price_source():
    data = bars(300, seed=11)
    typical = run("sma_vwap_crossover", data, {"anchored": False}).tolist()
    close = run("sma_vwap_crossover", data, {"anchored": False, "priceSource": "close"}).tolist()
    assert typical != close
    assert typical == sma_vwap_reference(data, anchored=False)
    assert close == sma_vwap_reference(data, anchored=False, source="close")
    for other in ("Hlc3", "hlc3 ", "", "typical"):
        assert run("sma_vwap_crossover", data, {"anchored": False, "priceSource": other}).tolist() == close


def test_sma_vwap_crossover_restarts_with_each_session():
    n = 3000
    data = bars(n, seed=12, step=0.3)
    assert run("sma_vwap_crossover", data).tolist() == sma_vwap_reference(data)
    # a session restart resets the VWAP to the bar's own price: the lagging SMA falls below it
    closes = [10.0] * 1440 + [20.0] * 20
    assert run("sma_vwap_crossover", {"closes": closes}, {"smaPeriod": 2}).tolist() == [0] * 1440 + [-1] + [0] * 19
    # one session: the VWAP barely moves and the SMA rises through it
    assert run("sma_vwap_crossover", {"closes": closes}, {"smaPeriod": 2, "sessionLength": 0}).tolist() == (
        [0] * 1440 + [1] + [0] * 19)


def test_sma_vwap_crossover_first_signal_bar():
    closes = [10.0] * 14 + [5.0]
    volumes = [1.0] * 15
    assert run("sma_vwap_crossover", {"closes": closes, "volumes": volumes},
               {"anchored": False, "vwapPeriod": 14}).tolist() == [0] * 14 + [-1]
    closes = [10.0] * 13 + [12.0, 30.0]
    signals = run("sma_vwap_crossover", {"closes": closes, "volumes": [1.0] * 14 + [1e6]},
                  {"anchored": False}).tolist()
    assert signals == [0] * 14 + [-1]  # the VWAP jumps to the heavy bar's price, above the SMA


# ---------------------------------------------------------------- Larsson

def consolidating(highs, lows, closes, i, lookback, threshold):
    if lookback < 0 or i < lookback:
        return False
    hi, lo = -math.inf, math.inf
    for j in range(i, i - lookback, -1):
        if highs[j] > hi:
            hi = highs[j]
        if lows[j] < lo:
            lo = lows[j]
    ratio = (hi - lo) / closes[i] if closes[i] != 0 else (math.copysign(math.inf, hi - lo) if hi != lo else NAN)
    return threshold >= ratio


def larsson_reference(data, use=1, lookback=10, threshold=0.02, offset=0):
    closes = list(data["closes"])
    highs, lows = list(data.get("highs", closes)), list(data.get("lows", closes))
    states = hexlorin.larsson(highs, lows)["signal"]
    value = {"P1": 0, "P2": 1, "P3": -1}
    n = len(closes)
    out = [0] * n
    for i in range(30, n):
        if use > 0 and consolidating(highs, lows, closes, i, lookback, threshold):
            continue
        out[i] = value[str(states[min(max(i + offset, 0), n - 1)])]
    return out


@pytest.mark.parametrize(
    "config, kwargs, filtered",
    [
        (None, {}, False),
        ({"consolidatingThresholdPct": 0.045}, {"threshold": 0.045}, True),
        ({"consolidatingThresholdPct": 0.045, "useConsolidatingFilter": 0}, {"threshold": 0.045, "use": 0}, False),
        ({"consolidatingThresholdPct": 0.045, "useConsolidatingFilter": -1}, {"threshold": 0.045, "use": -1}, False),
        ({"useConsolidatingFilter": 2, "consolidatingLookback": 3, "consolidatingThresholdPct": 0.03},
         {"lookback": 3, "threshold": 0.03}, True),
        ({"consolidatingLookback": 40, "consolidatingThresholdPct": 0.06}, {"lookback": 40, "threshold": 0.06}, True),
        ({"consolidatingLookback": -5, "consolidatingThresholdPct": 1.0}, {"lookback": -5, "threshold": 1.0}, False),
        ({"signalOffset": 2}, {"offset": 2}, False),
        ({"signalOffset": -3, "consolidatingThresholdPct": 0.045}, {"offset": -3, "threshold": 0.045}, True),
        ({"signalOffset": 2**31 - 1}, {"offset": 2**31 - 1}, False),
        ({"signalOffset": -2**31}, {"offset": -2**31}, False),
        ([0, 10, 0.045, 1], {"use": 0, "threshold": 0.045, "offset": 1}, False),
    ],
)
def test_larsson_against_reference(config, kwargs, filtered):
    data = bars(300, seed=21, step=0.5)
    signals = run("larsson", data, config).tolist()
    assert signals == larsson_reference(data, **kwargs)
    unfiltered = larsson_reference(data, **{**kwargs, "use": 0})
    assert (signals != unfiltered) == filtered
    if abs(kwargs.get("offset", 0)) < 100:
        assert 1 in unfiltered and -1 in unfiltered


def test_larsson_edges():
    data = bars(31, seed=4, step=3.0)
    signals = run("larsson", data, {"useConsolidatingFilter": 0}).tolist()
    assert signals[:30] == [0] * 30 and signals == larsson_reference(data, use=0)
    assert run("larsson", {k: v[:30] for k, v in data.items()}).tolist() == [0] * 30
    # bar 30 reading bar 27, before the slowest smoothing starts, yields 0
    assert run("larsson", data, {"useConsolidatingFilter": 0, "signalOffset": -3}).tolist() == [0] * 31
    # lookback 0: every bar with a positive close is consolidating
    assert run("larsson", bars(200, seed=4, step=3.0), {"consolidatingLookback": 0}).tolist() == [0] * 200


def test_larsson_threshold_equal_to_ratio_is_consolidating():
    rng = np.random.default_rng(8)
    closes = np.round(100 + np.cumsum(rng.normal(0, 2, 120)))
    highs, lows = closes + 2.0, closes - 2.0  # integers: every ratio is exact
    data = {"closes": closes, "highs": highs, "lows": lows}
    free = run("larsson", data, {"useConsolidatingFilter": 0}).tolist()
    i = next(i for i in range(40, 120) if free[i] != 0)
    window = slice(i - 9, i + 1)
    ratio = (highs[window].max() - lows[window].min()) / closes[i]
    assert run("larsson", data, {"consolidatingThresholdPct": float(ratio)}).tolist()[i] == 0
    assert run("larsson", data, {"consolidatingThresholdPct": float(np.nextafter(ratio, 0))}).tolist()[i] == free[i]


# ---------------------------------------------------------------- KDJ

def kdj_reference(data, p=14, p1=3, overbought=80.0, oversold=20.0):
    closes = data["closes"]
    highs, lows = data.get("highs", closes), data.get("lows", closes)
    kd = hexlorin.stochastic_oscillator(highs, lows, closes, {"k_period": p, "d_period": p1})
    j = [k * 3 - (d + d) for k, d in zip(kd["k"], kd["d"])]
    out = [0] * len(closes)
    for i in range(p + p1, len(closes)):
        if j[i - 1] <= oversold and j[i] > oversold:
            out[i] = 1
        elif j[i - 1] >= overbought and j[i] < overbought:
            out[i] = -1
    return out


@pytest.mark.parametrize(
    "config, kwargs",
    [
        (None, {}),
        ({"period": 5, "period1": 2, "period2": 20}, {"p": 5, "p1": 2}),
        ({"oversold": 0.0, "overbought": 100.0}, {"oversold": 0.0, "overbought": 100.0}),
        ([30, 10, None, 60.0, 40.0], {"p": 30, "p1": 10, "overbought": 60.0, "oversold": 40.0}),
    ],
)
@pytest.mark.parametrize("drop", [(), ("highs", "lows")])
def test_kdj_against_reference(config, kwargs, drop):
    data = {k: v for k, v in bars(400, seed=31, step=2.0).items() if k not in drop}
    signals = run("kdj", data, config).tolist()
    assert signals == kdj_reference(data, **kwargs)
    assert 1 in signals and -1 in signals


def test_kdj_edges():
    data = bars(18, seed=5)
    assert run("kdj", {k: v[:17] for k, v in data.items()}).tolist() == [0] * 17
    # J rising from exactly the oversold level buys; a flat range (no %K) yields 0
    closes = [10.0] * 14 + [11.0] * 3
    flat = {"closes": closes, "highs": [12.0] * 17, "lows": [10.0] * 17}
    assert run("kdj", flat).tolist() == [0] * 17
    closes = [float(x) for x in [5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 2, 9, 9, 9, 9]]
    data = {"closes": closes}
    assert run("kdj", data, {"period": 5, "period1": 2}).tolist() == kdj_reference(data, p=5, p1=2)


def test_kdj_previous_value_at_the_level():
    # %K 0, 0, 100 with d = 2: J at bar 6 is 0 * 3 - 0 = 0 (the oversold level 0), then rises
    closes = [5.0, 6.0, 7.0, 8.0, 9.0, 1.0, 1.0, 1.0, 9.5]
    highs = [10.0] * 9
    lows = [1.0] * 9
    data = {"closes": closes, "highs": highs, "lows": lows}
    kd = hexlorin.stochastic_oscillator(highs, lows, closes, {"k_period": 5, "d_period": 2})
    j = [k * 3 - (d + d) for k, d in zip(kd["k"], kd["d"])]
    assert j[7] == 0.0 and j[8] > 0.0
    assert run("kdj", data, {"period": 5, "period1": 2, "oversold": 0.0}).tolist() == [0] * 8 + [1]


# ---------------------------------------------------------------- Chande forecast oscillator

def cfo_reference(closes, p):
    """The forecast refitted from scratch for every bar (exact arithmetic), then the oscillator."""
    out = []
    for i, c in enumerate(closes):
        pts = [(Fraction(x), Fraction(float(closes[x]))) for x in range(max(0, i - p), i + 1)]
        m = len(pts)
        sx = sum(x for x, _ in pts)
        sy = sum(y for _, y in pts)
        sxx = sum(x * x for x, _ in pts)
        sxy = sum(x * y for x, y in pts)
        den = m * sxx - sx * sx
        if m < 2 or den == 0:
            f = Fraction(float(c))
        else:
            slope = (m * sxy - sx * sy) / den
            f = (sy - slope * sx) / m + slope * i
        out.append(0.0 if c == 0 else float((Fraction(float(c)) - f) / Fraction(float(c)) * 100))
    return out


def level_signals(series, first, buy, sell):
    out = [0] * len(series)
    for i in range(max(first, 1), len(series)):
        if buy(series[i - 1], series[i]):
            out[i] = 1
        elif sell(series[i - 1], series[i]):
            out[i] = -1
    return out


def cfo_signals(closes, p=14, overbought=70.0, oversold=30.0):
    cfo = cfo_reference(closes, p)
    return level_signals(cfo, p, lambda a, b: a >= oversold and b < oversold,
                         lambda a, b: a <= overbought and b > overbought)


@pytest.mark.parametrize(
    "config, kwargs",
    [
        (None, {}),
        ({"overbought": 2.0, "oversold": -2.0}, {"overbought": 2.0, "oversold": -2.0}),
        ({"period": 2, "overbought": 0.5, "oversold": 0.2}, {"p": 2, "overbought": 0.5, "oversold": 0.2}),
        ({"period": 5, "overbought": -1.0, "oversold": 1.0}, {"p": 5, "overbought": -1.0, "oversold": 1.0}),
    ],
)
def test_chande_forecast_oscillator_against_reference(config, kwargs):
    closes = bars(300, seed=41, step=2.0)["closes"]
    signals = run("chande_forecast_oscillator", {"closes": closes}, config).tolist()
    assert signals == cfo_signals(closes, **kwargs)
    assert config is None or (1 in signals and -1 in signals)


def test_chande_forecast_oscillator_edges():
    # a straight line is its own forecast: the oscillator stays at 0 (within rounding)
    line = [3.0 + 2.0 * i for i in range(60)]
    assert run("chande_forecast_oscillator", {"closes": line}, {"overbought": 1e-9, "oversold": -1e-9}).tolist() == [0] * 60
    assert run("chande_forecast_oscillator", {"closes": line[:14]}).tolist() == [0] * 14
    # a close of 0 gives an oscillator of 0: the fall from 50 to 0 crosses below 30 and buys
    closes = [100.0] * 20 + [0.0, 100.0]
    cfo = cfo_reference(closes, 14)
    assert cfo[20] == 0.0
    assert run("chande_forecast_oscillator", {"closes": closes}, {"oversold": 1.0}).tolist() == cfo_signals(
        closes, oversold=1.0)


# ---------------------------------------------------------------- pivot points and Fibonacci retracement

def pivot_reference(data, p=20):
    closes = data["closes"]
    highs, lows = data.get("highs", closes), data.get("lows", closes)
    out = [0] * len(closes)
    for i in range(p - 1, len(closes)):
        pivot = (highs[i] + lows[i] + closes[i]) / 3
        out[i] = 1 if closes[i] > pivot else -1 if closes[i] < pivot else 0
    return out


@pytest.mark.parametrize("config, p", [(None, 20), ({"period": 2}, 2), ({"period": 100, "periodHigh": 3}, 100)])
def test_pivot_points_against_reference(config, p):
    data = bars(300, seed=51)
    signals = run("pivot_points", data, config).tolist()
    assert signals == pivot_reference(data, p)
    assert signals[:p - 1] == [0] * (p - 1) and 1 in signals and -1 in signals


def test_pivot_points_edges():
    # without highs and lows the pivot is (C + C + C) / 3: exact or moved by rounding
    assert run("pivot_points", {"closes": [3.3] * 20}).tolist() == [0] * 19 + [1]
    assert run("pivot_points", {"closes": [0.1] * 20}).tolist() == [0] * 19 + [-1]
    assert run("pivot_points", {"closes": [2.0] * 20}).tolist() == [0] * 20
    # a close in the upper half of its range buys on every evaluated bar; at the pivot 0
    data = {"closes": [9.0] * 25, "highs": [10.0] * 25, "lows": [2.0] * 25}
    assert run("pivot_points", data).tolist() == [0] * 19 + [1] * 6
    data = {"closes": [7.0] * 25, "highs": [10.0] * 25, "lows": [4.0] * 25}
    assert run("pivot_points", data).tolist() == [0] * 25


def fibonacci_reference(closes, p=50, level=0.618):
    out = [0] * len(closes)
    for i in range(p, len(closes)):
        hi, lo = max(closes[i - p:i]), min(closes[i - p:i])
        lv = hi - level * (hi - lo)
        out[i] = 1 if closes[i] > lv else -1 if closes[i] < lv else 0
    return out


@pytest.mark.parametrize(
    "config, kwargs",
    [(None, {}), ({"period": 10, "fibLevel": 0.236}, {"p": 10, "level": 0.236}),
     ({"fibLevel": 0}, {"level": 0.0}), ({"fibLevel": 1, "period": 200}, {"level": 1.0, "p": 200})],
)
def test_fibonacci_retracement_against_reference(config, kwargs):
    closes = list(bars(500, seed=61)["closes"])
    signals = run("fibonacci_retracement", {"closes": closes}, config).tolist()
    assert signals == fibonacci_reference(closes, **kwargs)
    assert 1 in signals and -1 in signals


def test_fibonacci_retracement_compares_with_a_price_level():
    # prices far above 1: the level is a price between the recent extremes, not the bare ratio
    closes = [100.0 + (i % 20) for i in range(50)] + [105.0, 115.0, 111.0, 111.742]
    # the 50 bars before each of bars 50 to 53 range from 100 to 119: level 119 - 0.618 * 19 = 107.258
    signals = run("fibonacci_retracement", {"closes": closes}).tolist()
    assert signals[:50] == [0] * 50
    assert signals[50:] == [-1, 1, 1, 1] == fibonacci_reference(closes)[50:]
    assert run("fibonacci_retracement", {"closes": closes[:50]}).tolist() == [0] * 50
    # a close exactly at the level yields 0
    closes = [0.0, 10.0] * 10 + [6.0]
    assert run("fibonacci_retracement", {"closes": closes}, {"period": 20, "fibLevel": 0.4}).tolist() == [0] * 21
