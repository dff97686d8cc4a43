"""Trend strategies on ADX/DMI, Aroon, vortex, SuperTrend, parabolic SAR and KAMA, run through
run_strategy: minimum lengths, unequal lengths, range checks, configuration records, defaults and
registry rows. Each strategy's signals are tested in its own file."""
import math

import numpy as np
import pytest

import hexlorin
from directional_strategies import LENGTH, error, hlc, run


IDS = ["adx", "dmi", "aroon", "vortex", "super_trend", "parabolic_sar", "dual_kama_crossover", "kama_slope",
       "kama_trend"]


# ---------------------------------------------------------------- lengths

@pytest.mark.parametrize(
    "id_, config, minimum, all_zero",
    [
        ("adx", None, 42, True),
        ("adx", {"period": 2}, 6, True),
        ("dmi", None, 42, True),
        ("dmi", {"periodAdx": 3, "periodDi": 50}, 9, True),
        ("aroon", None, 14, True),
        ("aroon", {"period": 3}, 3, True),
        ("vortex", None, 14, True),
        ("vortex", {"period": 100}, 100, True),
        ("super_trend", None, 3, True),
        ("super_trend", {"period": 10}, 10, True),
        ("parabolic_sar", None, 2, False),
        ("dual_kama_crossover", None, 21, True),
        ("dual_kama_crossover", {"fastPeriod": 2, "slowPeriod": 3}, 4, True),
        ("kama_slope", None, 14, False),
        ("kama_slope", {"period": 2, "consecutiveBars": 1}, 4, False),
        ("kama_trend", None, 11, True),
        ("kama_trend", {"period": 2}, 3, True),
    ],
)
def test_minimum_length(id_, config, minimum, all_zero):
    names = {"adx": "ADX", "dmi": "DMI", "aroon": "Aroon", "vortex": "Vortex", "super_trend": "SuperTrend",
             "parabolic_sar": "Parabolic SAR", "dual_kama_crossover": "Dual KAMA Crossover",
             "kama_slope": "KAMA Slope", "kama_trend": "KAMA Trend"}
    data = hlc(minimum, 24)
    signals = run(id_, data, config)
    assert len(signals) == minimum
    if all_zero:
        assert signals == [0] * minimum
    short = {k: v[:-1] for k, v in data.items()}
    assert error(id_, short, config) == f"Insufficient data: Insufficient data for {names[id_]} strategy"


@pytest.mark.parametrize("id_", ["dmi", "vortex", "super_trend", "parabolic_sar"])
def test_unequal_lengths_reported_by_the_indicator(id_):
    d = hlc(60, 26)
    assert error(id_, {**d, "lows": d["lows"][:-1]}) == LENGTH.format(1, 59, 60)
    assert error(id_, {"closes": d["closes"], "lows": d["lows"][:-1]}) == LENGTH.format(1, 59, 60)
    if id_ == "vortex":  # counted on the closes
        assert error(id_, {**d, "highs": np.append(d["highs"], 1.0), "lows": np.append(d["lows"], 1.0)}) == (
            LENGTH.format(2, 60, 61))
    else:  # counted on the highs
        assert error(id_, {**d, "closes": d["closes"][:-1]}) == LENGTH.format(2, 59, 60)


# ---------------------------------------------------------------- configuration

RANGE_ERRORS = [
    ("adx", {"period": 1}, "ADX period must be between 2 and 100"),
    ("adx", {"period": 101}, "ADX period must be between 2 and 100"),
    ("adx", [0, None], "ADX period must be between 2 and 100"),
    ("dmi", {"periodDi": 1}, "DMI DI period must be between 2 and 100"),
    ("dmi", {"periodDi": 101}, "DMI DI period must be between 2 and 100"),
    ("dmi", {"periodAdx": 1}, "DMI ADX period must be between 2 and 100"),
    ("dmi", {"periodAdx": 101}, "DMI ADX period must be between 2 and 100"),
    ("dmi", {"periodDi": 0, "periodAdx": 0}, "DMI DI period must be between 2 and 100"),
    ("aroon", {"period": 1}, "Aroon period must be between 2 and 100"),
    ("aroon", {"period": 101}, "Aroon period must be between 2 and 100"),
    ("vortex", {"period": 1}, "Vortex period must be between 2 and 100"),
    ("vortex", {"period": 4294967295}, "Vortex period must be between 2 and 100"),
    ("super_trend", {"period": 1}, "SuperTrend period must be between 2 and 100"),
    ("super_trend", {"period": 101}, "SuperTrend period must be between 2 and 100"),
    ("dual_kama_crossover", {"fastPeriod": 1}, "KAMA periods must be between 2 and 200"),
    ("dual_kama_crossover", {"slowPeriod": 201}, "KAMA periods must be between 2 and 200"),
    ("dual_kama_crossover", {"fastPeriod": 1, "slowPeriod": 1}, "KAMA periods must be between 2 and 200"),
    ("dual_kama_crossover", {"fastPeriod": 5, "slowPeriod": 5}, "fast_period must be less than slow_period"),
    ("dual_kama_crossover", {"fastPeriod": 25}, "fast_period must be less than slow_period"),
    ("kama_slope", {"period": 1}, "KAMA period must be between 2 and 200"),
    ("kama_slope", {"period": 201, "consecutiveBars": 0}, "KAMA period must be between 2 and 200"),
    ("kama_slope", {"consecutiveBars": 0}, "consecutive_bars must be between 1 and 50"),
    ("kama_slope", {"consecutive_bars": 51}, "consecutive_bars must be between 1 and 50"),
    ("kama_trend", {"period": 1}, "KAMA period must be between 2 and 200"),
    ("kama_trend", {"period": 201}, "KAMA period must be between 2 and 200"),
    ("kama_trend", {"erThreshold": -0.1}, "ER threshold must be between 0 and 1"),
    ("kama_trend", {"er_threshold": 1.5}, "ER threshold must be between 0 and 1"),
]


@pytest.mark.parametrize("id_, config, message", RANGE_ERRORS)
def test_range_checks(id_, config, message):
    assert error(id_, hlc(300, 30), config) == "Validation error: " + message
    # a range error wins over a short input
    assert error(id_, {"closes": [1.0]}, config) == "Validation error: " + message


@pytest.mark.parametrize(
    "id_, config, n",
    [
        ("adx", {"period": 2}, 6), ("adx", {"period": 100}, 300),
        ("dmi", {"periodDi": 2, "periodAdx": 100}, 300), ("dmi", {"periodDi": 100, "periodAdx": 2}, 6),
        ("aroon", {"period": 2}, 2), ("aroon", {"period": 100, "overbought": 10.0, "oversold": 90.0}, 100),
        ("vortex", {"period": 2}, 2), ("super_trend", {"period": 100, "multiplier": -3.0}, 100),
        ("parabolic_sar", {"step": -1.0, "maxStep": -5.0}, 2), ("parabolic_sar", {"step": 0, "maxStep": 1e300}, 5),
        ("dual_kama_crossover", {"fastPeriod": 2, "slowPeriod": 200}, 201),
        ("dual_kama_crossover", {"fastPeriod": 199, "slowPeriod": 200}, 201),
        ("kama_slope", {"period": 200, "consecutiveBars": 50}, 251), ("kama_slope", {"consecutiveBars": 1}, 12),
        ("kama_trend", {"period": 200, "erThreshold": 1}, 201), ("kama_trend", {"erThreshold": 0.0}, 11),
    ],
)
def test_range_limits_are_accepted(id_, config, n):
    assert len(run(id_, hlc(n, 31), config)) == n


def test_no_configuration_runs_no_range_check_and_equals_an_empty_one():
    d = hlc(300, 32)
    for id_ in IDS:
        assert run(id_, d) == run(id_, d, {}) == run(id_, d, [None] * len(hexlorin.get_strategy_defaults()[id_]["params"]))


RECORDS = {
    "adx": ("ADXConfig", ["period", "trendThreshold"]),
    "dmi": ("DmiConfig", ["periodDi", "periodAdx", "adxThreshold"]),
    "aroon": ("AroonConfig", ["period", "overbought", "oversold"]),
    "vortex": ("VortexConfig", ["period"]),
    "super_trend": ("SuperTrendConfig", ["period", "multiplier"]),
    "parabolic_sar": ("ParabolicSarConfig", ["step", "maxStep"]),
    "dual_kama_crossover": ("DualKamaCrossoverConfig", ["fastPeriod", "slowPeriod"]),
    "kama_slope": ("KamaSlopeConfig", ["period", "consecutiveBars"]),
    "kama_trend": ("KamaTrendConfig", ["period", "erThreshold"]),
}


def expected_keys(keys):
    quoted = [f"`{k}`" for k in keys]
    if len(quoted) == 1:
        return quoted[0]
    if len(quoted) == 2:
        return " or ".join(quoted)
    return "one of " + ", ".join(quoted)


@pytest.mark.parametrize("id_", IDS)
def test_configuration_reader_messages(id_):
    record, keys = RECORDS[id_]
    prefix = f"Config error: Invalid config for {record}: "
    k = len(keys)
    elements = f"{k} element" + ("s" if k > 1 else "")
    d = hlc(300, 33)
    cases = [
        ({"zzz": 1}, f"unknown field `zzz`, expected {expected_keys(keys)}"),
        ({"aaa": 1, keys[0]: "x"}, f"unknown field `aaa`, expected {expected_keys(keys)}"),
        ([], f"invalid length 0, expected struct {record} with {elements}"),
        ([None] * (k + 1), f"invalid length {k + 1}, expected fewer elements in array"),
        (5, f"invalid type: integer `5`, expected struct {record}"),
        (math.nan, f"invalid type: null, expected struct {record}"),
        ("x", f'invalid type: string "x", expected struct {record}'),
    ]
    if k > 1:
        cases.append(([None] * (k - 1), f"invalid length {k - 1}, expected struct {record} with {elements}"))
    for config, message in cases:
        assert error(id_, d, config) == prefix + message
    # a configuration error wins over a range error and a short input
    assert error(id_, {"closes": [1.0]}, {keys[0]: 0, "zzz": 1}).startswith(prefix)


@pytest.mark.parametrize(
    "id_, config, message",
    [
        ("adx", {"period": 14.0}, "invalid type: floating point `14.0`, expected u32"),
        ("adx", {"period": -1}, "invalid value: integer `-1`, expected u32"),
        ("dmi", {"periodAdx": 4294967296}, "invalid value: integer `4294967296`, expected u32"),
        ("aroon", {"overbought": True}, "invalid type: boolean `true`, expected f64"),
        ("vortex", {"period": "14"}, 'invalid type: string "14", expected u32'),
        ("super_trend", {"multiplier": [1]}, "invalid type: sequence, expected f64"),
        ("parabolic_sar", {"max": 0.2}, "unknown field `max`, expected `step` or `maxStep`"),
        ("dual_kama_crossover", {"FastPeriod": 5}, "unknown field `FastPeriod`, expected `fastPeriod` or `slowPeriod`"),
        ("kama_slope", [10, 2.5], "invalid type: floating point `2.5`, expected u32"),
        ("kama_trend", {"erThreshold": {}}, "invalid type: map, expected f64"),
    ],
)
def test_field_kinds(id_, config, message):
    assert error(id_, hlc(300, 34), config) == f"Config error: Invalid config for {RECORDS[id_][0]}: " + message


# ---------------------------------------------------------------- registry and defaults

DEFAULTS = {
    "adx": ([("period", 5.0, 30.0, 1.0), ("trendThreshold", 15.0, 35.0, 1.0)],
            {"period": 14, "trendThreshold": 25.0}),
    "dmi": ([("periodDi", 5.0, 30.0, 1.0), ("periodAdx", 5.0, 30.0, 1.0), ("adxThreshold", 15.0, 35.0, 1.0)],
            {"adxThreshold": 25.0, "periodAdx": 14, "periodDi": 14}),
    "aroon": ([("period", 5.0, 30.0, 1.0), ("overbought", 60.0, 90.0, 5.0), ("oversold", 10.0, 40.0, 5.0)],
              {"overbought": 70.0, "oversold": 30.0, "period": 14}),
    "vortex": ([("period", 5.0, 50.0, 1.0)], {"period": 14}),
    "super_trend": ([("period", 2.0, 20.0, 1.0), ("multiplier", 1.0, 5.0, 0.5)], {"multiplier": 3.0, "period": 3}),
    "parabolic_sar": ([("step", 0.01, 0.05, 0.005), ("maxStep", 0.01, 0.1, 0.01)], {"maxStep": 0.02, "step": 0.02}),
    "dual_kama_crossover": ([("fast_period", 2.0, 15.0, 1.0), ("slow_period", 10.0, 60.0, 5.0)],
                            {"fastPeriod": 5, "slowPeriod": 20}),
    "kama_slope": ([("period", 5.0, 30.0, 1.0), ("consecutive_bars", 2.0, 8.0, 1.0)],
                   {"consecutiveBars": 3, "period": 10}),
    "kama_trend": ([("period", 2.0, 50.0, 1.0), ("er_threshold", 0.0, 0.8, 0.05)],
                   {"erThreshold": 0.3, "period": 10}),
}


def typed(value):
    """Values with their JSON kinds: 14 and 14.0 differ."""
    if isinstance(value, dict):
        return [(k, typed(v)) for k, v in value.items()]
    if isinstance(value, list):
        return [typed(v) for v in value]
    return (type(value).__name__, value)


@pytest.mark.parametrize("id_", IDS)
def test_defaults_records(id_):
    bounds, params = DEFAULTS[id_]
    record = hexlorin.get_strategy_defaults()[id_]
    expected = {
        "optimization_bounds": [{"max": hi, "min": lo, "param_name": name, "step": step} for name, lo, hi, step in bounds],
        "params": params,
    }
    assert typed(record) == typed(expected)
    assert list(record) == ["optimization_bounds", "params"]
    assert list(record["params"]) == sorted(params)


DESCRIPTORS = {
    "adx": ("ADX Trend", ["1h", "4h", "1d"],
            "Generates buy signals when ADX crosses above trend threshold in bullish trends (+DI > -DI), sell signals "
            "in bearish trends (-DI > +DI) or ranging markets"),
    "dmi": ("DMI Trend", ["1h", "4h", "1d"],
            "Uses ADX and Directional Indicators for trend signals when ADX crosses over threshold with directional "
            "bias"),
    "aroon": ("Aroon Trend", ["1h", "4h", "1d"],
              "Generates buy signals when Aroon Up crosses over overbought level and sell signals when Aroon Down "
              "crosses under oversold level"),
    "vortex": ("Vortex Trend", ["15m", "1h", "4h"],
               "Generates buy signals when VI+ crosses above VI- and sell signals when VI+ crosses below VI-"),
    "super_trend": ("Super Trend Trend", ["15m", "1h", "4h"],
                    "Generates buy signals when trend changes to up and sell signals when trend changes to down"),
    "parabolic_sar": ("Parabolic SAR Trend", ["15m", "1h", "4h"],
                      "Generates buy signals when price is above SAR and sell signals when price is below SAR"),
    "dual_kama_crossover": ("Dual KAMA Crossover", ["15m", "1h", "4h"],
                            "Generates buy signals when the fast Kaufman adaptive moving average crosses above the "
                            "slow one and sell signals on the opposite cross, with both smoothing constants adapting "
                            "to trend efficiency"),
    "kama_slope": ("KAMA Slope State Machine", ["15m", "1h", "4h"],
                   "Generates buy signals once the Kaufman adaptive moving average has risen for N consecutive bars "
                   "and sell signals after N consecutive falling bars, using slope persistence as a noise filter"),
    "kama_trend": ("KAMA Trend", ["15m", "1h", "4h"],
                   "Generates buy signals when price crosses above the Kaufman adaptive moving average and sell "
                   "signals on crosses below it, gated by the Kaufman efficiency ratio so signals only fire in "
                   "trending regimes"),
}


@pytest.mark.parametrize("id_", IDS)
def test_registry_entries(id_):
    name, timeframes, description = DESCRIPTORS[id_]
    assert hexlorin.get_strategy_registry()["strategies"][id_] == {
        "category": "trend", "default_timeframes": timeframes, "description": description, "id": id_, "name": name}
