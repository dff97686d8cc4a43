"""The single-oscillator momentum strategies run through run_strategy: the level rules across the
oscillators, the checks and their order, configuration records, defaults and registry rows; and the
momentum strategy's own cases.

Each oscillator comes from the module's own indicator function (tested in its own file); the signal
rules are written as plain loops from their definitions (momentum_strategies.py) and share no code
with the strategies."""
import numpy as np
import pytest

import hexlorin
from momentum_strategies import bars, cci_line, closes, entering, fails, hlc, leaving, roc_line, run, series


# ---------------------------------------------------------------- level-cross strategies

def rsi_line(d, c):
    return hexlorin.rsi(d["closes"], {"period": c["period"]})


def stoch_line(d, c):
    return hexlorin.stochastic_oscillator(d["highs"], d["lows"], d["closes"],
                                          {"kPeriod": c["kPeriod"], "dPeriod": c["dPeriod"]})["k"]


def uo_line(d, c):
    return hexlorin.ultimate_oscillator(d["highs"], d["lows"], d["closes"],
                                        {k: c[k] for k in ("period1", "period2", "period3")})


def wr_line(d, c):
    return hexlorin.williams_r(d["highs"], d["lows"], d["closes"], {"period": c["period"]})


LEAVING = [
    ("rsi", rsi_line, {"period": 14, "oversold": 30.0, "overbought": 70.0}),
    ("rsi", rsi_line, {"period": 3, "oversold": 35.0, "overbought": 65.0}),
    ("rsi", rsi_line, {"period": 4, "oversold": 80.0, "overbought": 20.0}),
    ("rsi2", rsi_line, {"period": 2, "oversold": 40.0, "overbought": 60.0}),
    ("roc", roc_line, {"period": 3, "oversold": -1.0, "overbought": 1.0}),
    ("roc", roc_line, {"period": 2, "oversold": 0.0, "overbought": 0.5}),
    ("stochastic", stoch_line, {"kPeriod": 5, "dPeriod": 3, "oversold": 20.0, "overbought": 80.0}),
    ("stochastic", stoch_line, {"kPeriod": 3, "dPeriod": 2, "oversold": 70.0, "overbought": 30.0}),
    ("ultimate_oscillator", uo_line, {"period1": 2, "period2": 4, "period3": 8, "oversold": 40.0, "overbought": 60.0}),
    ("williams_r", wr_line, {"period": 5, "oversold": -80.0, "overbought": -20.0}),
    ("williams_r", wr_line, {"period": 2, "oversold": -60.0, "overbought": -40.0}),
]


@pytest.mark.parametrize("id_, line, config", LEAVING)
@pytest.mark.parametrize("seed", [1, 2])
def test_leaving_an_extreme_zone(id_, line, config, seed):
    d = hlc(300, seed)
    expected = leaving(line(d, config), config["oversold"], config["overbought"])
    assert any(expected) and run(id_, d, config) == expected


@pytest.mark.parametrize("id_, config", [
    ("rsi", {"period": 14, "oversold": 30.0, "overbought": 70.0}),
    ("rsi2", {"period": 14, "oversold": 30.0, "overbought": 70.0}),
    ("roc", {"period": 14, "oversold": -10.0, "overbought": 10.0}),
    ("stochastic", {"kPeriod": 14, "dPeriod": 3, "oversold": 20.0, "overbought": 80.0}),
    ("ultimate_oscillator", {"period1": 7, "period2": 14, "period3": 28, "oversold": 30.0, "overbought": 70.0}),
    ("williams_r", {"period": 14, "oversold": -80.0, "overbought": -20.0}),
])
def test_defaults_in_force_without_configuration(id_, config):
    d = hlc(400, 7)
    line = dict((i, l) for i, l, _ in LEAVING)[id_]
    expected = leaving(line(d, config), config["oversold"], config["overbought"])
    assert run(id_, d) == expected == run(id_, d, {}) == run(id_, d, {k: None for k in config})


@pytest.mark.parametrize("id_, config", [
    ("stochastic", {"kPeriod": 3, "dPeriod": 2}),
    ("ultimate_oscillator", {"period1": 2, "period2": 3, "period3": 5, "oversold": 30.0, "overbought": 70.0}),
    ("williams_r", {"period": 3}),
])
def test_highs_and_lows_default_to_the_closes(id_, config):
    _, _, c = bars(120, 3)
    assert run(id_, {"closes": c}, config) == run(id_, {"closes": c, "highs": c, "lows": c}, config)
    # one series given: only the other stands in
    h, _, _ = bars(120, 4)
    assert run(id_, {"closes": c, "highs": np.maximum(h, c)}, config) == run(
        id_, {"closes": c, "highs": np.maximum(h, c), "lows": c}, config)


# A flat window, then a move: the oscillator's value over the flat window is a reading like any
# other, and the move crosses a level against it. Expected signals worked out by hand:
# - rsi, rsi2 (period 5): no loss yet gives 99.0099 >= 70; the first fall gives 0 (a sell), the
#   second fall stays at 0, the rise gives 100 - 100 / (1 + 0.2 / 0.288) = 40.98 > 30 (a buy).
# - williams_r (period 3): 0 over the flat window (>= -20); the fall to 99 gives
#   (100 - 99) / (100 - 99) * -100 = -100 (a sell), the fall to 98 stays at -100.
# - ultimate_oscillator (2, 3, 5): 0 over the flat window (<= 30); the rise gives a buying pressure
#   equal to the true range in every window, so 100 (a buy), and the next rise stays at 100.
# - cci (period 20, contrarian): 0 over the flat window (<= 100); the jump to 110 gives
#   (110 - 100.5) / (0.015 * 0.95) = 666.7 (rising through overbought: a sell), then 333.3.
@pytest.mark.parametrize("id_, config, flat_value, moves, tail", [
    ("rsi", {"period": 5}, 100.0 / 1.01, [99.0, 98.0, 99.0], [-1, 0, 1]),
    ("rsi2", {"period": 5}, 100.0 / 1.01, [99.0, 98.0, 99.0], [-1, 0, 1]),
    ("williams_r", {"period": 3}, 0.0, [99.0, 98.0], [-1, 0]),
    ("ultimate_oscillator", {"period1": 2, "period2": 3, "period3": 5}, 0.0, [101.0, 102.0], [1, 0]),
    ("cci", {"period": 20}, 0.0, [110.0, 110.0], [-1, 0]),
])
def test_a_flat_window_is_a_reading(id_, config, flat_value, moves, tail):
    c = [100.0] * 20 + moves
    line = {"rsi": rsi_line, "rsi2": rsi_line, "williams_r": wr_line, "ultimate_oscillator": uo_line,
            "cci": cci_line}[id_]({"highs": c, "lows": c, "closes": c}, config)
    assert line[19] == pytest.approx(flat_value, abs=1e-9)
    levels = DEFAULTS[id_][0]["oversold"], DEFAULTS[id_][0]["overbought"]
    rule = entering if id_ == "cci" else leaving
    assert run(id_, {"closes": c}, config) == [0] * 20 + tail == rule(line, *levels)


@pytest.mark.parametrize("config", [
    {"period": 14, "oversold": -2.0, "overbought": 2.0},
    {"period": 3, "oversold": -0.5, "overbought": 0.5},
    {"period": 5, "oversold": 1.0, "overbought": -1.0},  # reversed levels are accepted
    {"period": 4, "oversold": 0.0, "overbought": 0.0},
])
@pytest.mark.parametrize("seed", [1, 3])
def test_momentum_enters_an_extreme_zone(config, seed):
    _, _, c = bars(300, seed)
    p = config["period"]
    line = hexlorin.momentum_index(c, {"period": p})
    expected = entering(line, config["oversold"], config["overbought"], first=p)
    assert any(expected) and run("momentum", {"closes": c, "highs": [1.0]}, config) == expected


def test_momentum_bars_before_the_period_are_zero():
    # the index is first defined at bar period - 1; it cannot signal before bar period
    assert run("momentum", {"closes": closes(14)}) == [0] * 14
    c = [0.0, 100.0, 0.0, 100.0, 0.0, 100.0]
    assert run("momentum", {"closes": c}, {"period": 2, "oversold": -50, "overbought": 50}) == [0, 0, 1, -1, 1, -1]
    assert run("momentum", {"closes": c}, {"period": 3, "oversold": -50, "overbought": 50}) == [0] * 6


V = "Validation error: "
I = "Insufficient data: "
SAME = V + "All price arrays must have the same length"


@pytest.mark.parametrize("id_, input_, config, text", [
    # rsi: range checks always, in order
    ("rsi", series(30), {"period": 1}, V + "RSI period must be at least 2"),
    ("rsi", series(300), {"period": 101}, V + "RSI period must be at most 100"),
    ("rsi", series(30), {"oversold": -5}, V + "RSI oversold threshold must be at least 0"),
    ("rsi", series(30), {"oversold": 100.5, "overbought": -1}, V + "RSI oversold threshold must be at most 100"),
    ("rsi", series(30), {"overbought": -0.1}, V + "RSI overbought threshold must be at least 0"),
    ("rsi", series(30), {"overbought": 101}, V + "RSI overbought threshold must be at most 100"),
    ("rsi", series(2), {"period": 1}, V + "RSI period must be at least 2"),
    ("rsi", series(14), None, I + "Insufficient data for RSI strategy"),
    ("rsi", series(0), None, I + "Insufficient data for RSI strategy"),
    ("rsi", series(100), {"period": 100}, I + "Insufficient data for RSI strategy"),
    # rsi2
    ("rsi2", series(30), {"period": 1}, V + "RSI2 period must be between 2 and 100"),
    ("rsi2", series(30), {"period": 101}, V + "RSI2 period must be between 2 and 100"),
    ("rsi2", series(30), {"oversold": -1}, V + "RSI2 thresholds must be between 0 and 100"),
    ("rsi2", series(30), {"overbought": 100.01}, V + "RSI2 thresholds must be between 0 and 100"),
    ("rsi2", series(30), [14, 30, 70], V + "RSI2 oversold must be less than overbought"),
    ("rsi2", series(30), {"oversold": 50, "overbought": 50}, V + "RSI2 oversold must be less than overbought"),
    ("rsi2", series(14), None, I + "Insufficient data for RSI2 strategy"),
    # roc: levels have no range
    ("roc", series(30), {"period": 1}, V + "ROC period must be between 2 and 100"),
    ("roc", series(30), {"oversold": 10}, V + "ROC oversold must be less than overbought"),
    ("roc", series(14), None, I + "Insufficient data for ROC strategy"),
    ("roc", series(5), {"period": 5}, I + "Insufficient data for ROC strategy"),
    # stochastic
    ("stochastic", series(30), {"kPeriod": 1}, V + "Stochastic K period must be between 2 and 100"),
    ("stochastic", series(30), {"kPeriod": 101, "dPeriod": 0}, V + "Stochastic K period must be between 2 and 100"),
    ("stochastic", series(30), {"dPeriod": 51}, V + "Stochastic D period must be between 2 and 50"),
    ("stochastic", series(30), {"oversold": 101}, V + "Stochastic thresholds must be between 0 and 100"),
    ("stochastic", series(30), {"overbought": -1}, V + "Stochastic thresholds must be between 0 and 100"),
    ("stochastic", series(17), None, I + "Insufficient data for Stochastic strategy"),
    ("stochastic", series(40, 17), None, I + "Insufficient data for Stochastic strategy"),
    ("stochastic", series(40, 40, 17), None, I + "Insufficient data for Stochastic strategy"),
    ("stochastic", series(17, 40, 40), None, I + "Insufficient data for Stochastic strategy"),
    ("stochastic", series(40, 41), None, SAME),
    ("stochastic", series(40, None, 39), None, SAME),
    ("stochastic", series(40, 50, 50), None, SAME),
    # ultimate oscillator
    ("ultimate_oscillator", series(40), {"period1": 1}, V + "Ultimate Oscillator periods must be between 2 and 100"),
    ("ultimate_oscillator", series(40), {"period3": 101}, V + "Ultimate Oscillator periods must be between 2 and 100"),
    ("ultimate_oscillator", series(40), {"period1": 14}, V + "Ultimate Oscillator periods must be in ascending order"),
    ("ultimate_oscillator", series(40), {"period2": 28}, V + "Ultimate Oscillator periods must be in ascending order"),
    ("ultimate_oscillator", series(40), {"oversold": -1}, V + "Ultimate Oscillator thresholds must be between 0 and 100"),
    ("ultimate_oscillator", series(40), {"overbought": 101},
     V + "Ultimate Oscillator thresholds must be between 0 and 100"),
    ("ultimate_oscillator", series(40), {"oversold": 70}, V + "Ultimate Oscillator oversold must be less than overbought"),
    ("ultimate_oscillator", series(28), None, I + "Insufficient data for Ultimate Oscillator strategy"),
    ("ultimate_oscillator", series(40, 28), None, I + "Insufficient data for Ultimate Oscillator strategy"),
    ("ultimate_oscillator", series(40, 39), None, SAME),
    ("ultimate_oscillator", series(40, None, 41), None, SAME),
    # williams %R
    ("williams_r", series(30), {"period": 1}, V + "Williams %R period must be between 2 and 100"),
    ("williams_r", series(30), {"oversold": -101}, V + "Williams %R thresholds must be between -100 and 0"),
    ("williams_r", series(30), {"overbought": 1}, V + "Williams %R thresholds must be between -100 and 0"),
    ("williams_r", series(30), {"oversold": -20}, V + "Williams %R oversold must be less than overbought"),
    ("williams_r", series(14), None, I + "Insufficient data for Williams %R strategy"),
    ("williams_r", series(100, 14), None, I + "Insufficient data for Williams %R strategy"),
    ("williams_r", series(30, 20), None, SAME),
    # cci: the too-short test reads the highs, before the lengths are compared
    ("cci", series(30), {"period": 1}, V + "CCI period must be between 2 and 100"),
    ("cci", series(300), {"period": 101}, V + "CCI period must be between 2 and 100"),
    ("cci", series(30), {"oversold": 100, "overbought": 100}, V + "CCI oversold must be less than overbought"),
    ("cci", series(20), None, I + "Insufficient data for CCI strategy"),
    ("cci", series(100, 15), None, I + "Insufficient data for CCI strategy"),
    ("cci", series(99, 100), None, SAME),
    ("cci", series(100, None, 99), None, SAME),
    # momentum
    ("momentum", series(30), {"period": 1}, V + "Momentum period must be between 2 and 100"),
    ("momentum", series(300), {"period": 101}, V + "Momentum period must be between 2 and 100"),
    ("momentum", series(13), None, I + "Insufficient data for Momentum strategy"),
    ("momentum", series(13), {"period": 14}, I + "Insufficient data for Momentum strategy"),
    # awesome oscillator: highs and lows are compared, then with the closes
    ("awesome_oscillator", series(40), {"fastPeriod": 1}, V + "Awesome Oscillator fast period must be between 2 and 100"),
    ("awesome_oscillator", series(40), {"fastPeriod": 101, "slowPeriod": 4},
     V + "Awesome Oscillator fast period must be between 2 and 100"),
    ("awesome_oscillator", series(40), {"slowPeriod": 4}, V + "Awesome Oscillator slow period must be between 5 and 200"),
    ("awesome_oscillator", series(40), {"slowPeriod": 201},
     V + "Awesome Oscillator slow period must be between 5 and 200"),
    ("awesome_oscillator", series(40), {"fastPeriod": 34},
     V + "Awesome Oscillator fast period must be less than slow period"),
    ("awesome_oscillator", series(40), {"fastPeriod": 40},
     V + "Awesome Oscillator fast period must be less than slow period"),
    ("awesome_oscillator", series(34), None, I + "Insufficient data for Awesome Oscillator strategy"),
    ("awesome_oscillator", series(100, 34, 34), None, I + "Insufficient data for Awesome Oscillator strategy"),
    ("awesome_oscillator", series(40, None, 41), None, V + "Highs and lows arrays must have the same length"),
    ("awesome_oscillator", series(40, 41, 40), None, V + "Highs and lows arrays must have the same length"),
    ("awesome_oscillator", series(80, 100, 100), None, SAME),
    ("awesome_oscillator", series(100, 80, 80), None, SAME),
    # kst: the ranges are checked on every run
    ("kst", series(60), {"roc1Period": 1}, V + "KST periods must be between 2 and 100"),
    ("kst", series(60), {"roc4Period": 101}, V + "KST periods must be between 2 and 100"),
    ("kst", series(60), {"signalPeriod": 1}, V + "KST periods must be between 2 and 100"),
    ("kst", series(38), None, I + "Insufficient data for KST strategy"),
    ("kst", series(60), {"sma1Period": 10}, "Config error: Invalid config for KSTConfig: unknown field `sma1Period`, "
     "expected one of `roc1Period`, `roc2Period`, `roc3Period`, `roc4Period`, `signalPeriod`"),
    # ichimoku: lengths first, then the too-short test, which is a validation failure
    ("ichimoku", series(10, 11), None, V + "All input arrays must have equal length"),
    ("ichimoku", series(10, None, 9), None, V + "All input arrays must have equal length"),
    ("ichimoku", series(52), None, V + "Insufficient data for Ichimoku strategy: requires at least 53 points, got 52"),
    ("ichimoku", series(100), {"close": 100},
     V + "Insufficient data for Ichimoku strategy: requires at least 101 points, got 100"),
    ("ichimoku", series(0), {"short": 0, "medium": 0, "long": 0, "close": 0},
     V + "Insufficient data for Ichimoku strategy: requires at least 1 points, got 0"),
    ("ichimoku", series(3), {"long": 4294967295},
     V + "Insufficient data for Ichimoku strategy: requires at least 4294967296 points, got 3"),
])
def test_failures(id_, input_, config, text):
    fails(id_, input_, config, text)


def test_checks_on_a_supplied_configuration_only():
    # the defaults of these strategies pass every check; an empty record is still checked
    assert run("rsi2", series(15)) == run("rsi2", series(15), {})
    assert run("stochastic", series(18, 18, 18), {"oversold": 90, "overbought": 10}) == [0] * 18
    assert run("rsi", series(30), {"oversold": 80, "overbought": 20}) == leaving(
        hexlorin.rsi(closes(30), {"period": 14}), 80, 20)


# ---------------------------------------------------------------- configuration reading

@pytest.mark.parametrize("id_, record, count", [
    ("rsi", "RSIConfig", 3), ("rsi2", "Rsi2Config", 3), ("roc", "RocConfig", 3),
    ("stochastic", "StochasticConfig", 4), ("ultimate_oscillator", "UltimateOscillatorConfig", 5),
    ("williams_r", "WilliamsRConfig", 3), ("cci", "CciConfig", 3), ("momentum", "MomentumConfig", 3),
    ("awesome_oscillator", "AwesomeOscillatorConfig", 2), ("kst", "KSTConfig", 5),
    ("ichimoku", "IchimokuCloudConfig", 4),
])
def test_configuration_records(id_, record, count):
    prefix = "Config error: Invalid config for " + record + ": "
    fails(id_, series(10), [], prefix + f"invalid length 0, expected struct {record} with {count} elements")
    fails(id_, series(10), [None] * (count + 1), prefix + "invalid length %d, expected fewer elements in array" % (count + 1))
    fails(id_, series(10), 5, prefix + f"invalid type: integer `5`, expected struct {record}")


# ---------------------------------------------------------------- defaults records

def bounds(*rows):
    return [{"max": hi, "min": lo, "param_name": name, "step": step} for name, lo, hi, step in rows]


DEFAULTS = {
    "rsi": ({"overbought": 70.0, "oversold": 30.0, "period": 14},
            bounds(("period", 5.0, 30.0, 1.0), ("oversold", 10.0, 40.0, 5.0), ("overbought", 60.0, 90.0, 5.0))),
    "rsi2": ({"overbought": 70.0, "oversold": 30.0, "period": 14},
             bounds(("period", 5.0, 30.0, 1.0), ("oversold", 10.0, 40.0, 5.0), ("overbought", 60.0, 90.0, 5.0))),
    "roc": ({"overbought": 10.0, "oversold": -10.0, "period": 14},
            bounds(("period", 5.0, 50.0, 1.0), ("oversold", -50.0, -5.0, 5.0), ("overbought", 5.0, 50.0, 5.0))),
    "stochastic": ({"dPeriod": 3, "kPeriod": 14, "overbought": 80.0, "oversold": 20.0},
                   bounds(("kPeriod", 5.0, 20.0, 1.0), ("dPeriod", 2.0, 10.0, 1.0), ("oversold", 10.0, 30.0, 1.0),
                          ("overbought", 70.0, 90.0, 1.0))),
    "ultimate_oscillator": ({"overbought": 70.0, "oversold": 30.0, "period1": 7, "period2": 14, "period3": 28},
                            bounds(("period1", 5.0, 10.0, 1.0), ("period2", 10.0, 20.0, 1.0),
                                   ("period3", 20.0, 40.0, 1.0), ("oversold", 10.0, 40.0, 5.0),
                                   ("overbought", 60.0, 90.0, 5.0))),
    "williams_r": ({"overbought": -20.0, "oversold": -80.0, "period": 14},
                   bounds(("period", 5.0, 20.0, 1.0), ("oversold", -90.0, -70.0, 1.0),
                          ("overbought", -30.0, -10.0, 1.0))),
    "cci": ({"overbought": 100.0, "oversold": -100.0, "period": 20},
            bounds(("period", 10.0, 30.0, 1.0), ("oversold", -150.0, -80.0, 10.0), ("overbought", 80.0, 150.0, 10.0))),
    "momentum": ({"overbought": 70.0, "oversold": 30.0, "period": 14},
                 bounds(("period", 5.0, 30.0, 1.0), ("overbought", 60.0, 90.0, 5.0), ("oversold", 10.0, 40.0, 5.0))),
    "awesome_oscillator": ({"fastPeriod": 5, "slowPeriod": 34},
                           bounds(("fastPeriod", 3.0, 10.0, 1.0), ("slowPeriod", 20.0, 50.0, 1.0))),
    "kst": ({"roc1Period": 10, "roc2Period": 15, "roc3Period": 20, "roc4Period": 30, "signalPeriod": 9},
            bounds(("roc1Period", 5.0, 15.0, 1.0), ("roc2Period", 10.0, 20.0, 1.0), ("roc3Period", 15.0, 25.0, 1.0),
                   ("roc4Period", 20.0, 40.0, 1.0), ("signalPeriod", 5.0, 15.0, 1.0))),
    "ichimoku": ({"close": 26, "long": 52, "medium": 26, "short": 9},
                 bounds(("short", 5.0, 15.0, 1.0), ("medium", 20.0, 35.0, 1.0), ("long", 40.0, 70.0, 2.0),
                        ("close", 20.0, 35.0, 1.0))),
}


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_records(id_):
    record = hexlorin.get_strategy_defaults()[id_]
    params, expected_bounds = DEFAULTS[id_]
    assert list(record) == ["optimization_bounds", "params"]
    assert record["params"] == params and record["optimization_bounds"] == expected_bounds
    # integers stay integers, whole floats stay floats
    for key, value in record["params"].items():
        assert type(value) is type(params[key])
    for entry in record["optimization_bounds"]:
        assert list(entry) == ["max", "min", "param_name", "step"]
        assert all(type(entry[k]) is float for k in ("max", "min", "step"))


def crossing_text(line, up, down):
    return (f"Generates buy signals when {line} crosses {up} oversold level and sell signals when {line} crosses "
            f"{down} overbought level")


REGISTRY = {
    "rsi": ("RSI Momentum Strategy", crossing_text("RSI", "above", "below")),
    "rsi2": ("RSI2 Momentum Strategy", crossing_text("RSI", "above", "below")),
    "roc": ("ROC Momentum Strategy", crossing_text("ROC", "above", "below")),
    "stochastic": ("Stochastic Oscillator Momentum", crossing_text("%K", "above", "below")),
    "ultimate_oscillator": ("Ultimate Oscillator Momentum Strategy", crossing_text("UO", "above", "below")),
    "williams_r": ("Williams %R Momentum Strategy", crossing_text("Williams %R", "above", "below")),
    "cci": ("CCI Momentum Strategy", crossing_text("CCI", "below", "above")),
    "momentum": ("Momentum Trend", crossing_text("momentum", "below", "above")),
    "awesome_oscillator": ("Awesome Oscillator Momentum Strategy",
                           "Generates buy signals when AO crosses above zero and sell signals when AO crosses below zero"),
    "kst": ("KST Trend", "Generates buy signals when KST crosses above signal line and sell signals when KST crosses "
                         "below signal line"),
    "ichimoku": ("Ichimoku Cloud Trend", "Generates buy signals when price crosses above cloud top and sell signals "
                                         "when price crosses below cloud bottom"),
}


@pytest.mark.parametrize("id_", sorted(REGISTRY))
def test_registry_entries(id_):
    entry = hexlorin.get_strategy_registry()["strategies"][id_]
    assert (entry["id"], entry["name"], entry["description"], entry["category"]) == (id_, *REGISTRY[id_], "momentum")
    assert entry["default_timeframes"] == (["1h", "4h", "1d"] if id_ in ("kst", "ichimoku") else ["15m", "1h", "4h"])
