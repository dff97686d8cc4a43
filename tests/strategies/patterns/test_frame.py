"""Chart-pattern strategies on the detectors: triangle, wedge, flags and pennants, head and
shoulders, double and triple tops and bottoms, diamond, rounding, candlestick reversal, cup and
handle, Elliott wave, break of structure and power of three, run through run_strategy and
get_strategy_defaults: registry rows, defaults, configuration, and what every detector strategy
shares (signals from the detector, short input, unequal lengths, one signal per close).

Signals are compared with the detectors' own Python functions turned into signals by the rules in
pattern_strategies.py; series of unequal length are an error before any short-input shortcut. Each
strategy's own cases are in its file."""
import pytest

import hexlorin
from pattern_strategies import bars, error, mismatch, ohlc, run, to_signal


T15 = ["15m", "1h", "4h"]


def bounds(*rows):
    return [{"max": mx, "min": mn, "param_name": k, "step": st} for k, mn, mx, st in rows]


# ---------------------------------------------------------------- registry and defaults

REGISTRY = {
    "triangle_breakout": ("Triangle Breakout Strategy", T15,
                          "Detects triangle patterns and generates breakout signals"),
    "wedge_breakout": ("Wedge Breakout Strategy", T15,
                       "Detects wedge patterns and generates breakout signals opposite to wedge direction"),
    "flags_pennants_continuation": ("Flags and Pennants Continuation Strategy", T15,
                                    "Detects flag and pennant continuation patterns"),
    "head_and_shoulders_reversal": (
        "Head and Shoulders Reversal Strategy", T15,
        "Detects head and shoulders (bearish) and inverse head and shoulders (bullish) patterns"),
    "double_top_bottom_reversal": ("Double Top/Bottom Reversal Strategy", T15,
                                   "Detects double top (bearish) and double bottom (bullish) reversal patterns"),
    "diamond_reversal": ("Diamond Reversal Strategy", T15, "Detects diamond top and diamond bottom reversal patterns"),
    "rounding_reversal": ("Rounding Reversal Strategy", T15,
                          "Detects rounding bottom (saucer) and rounding top (dome) reversal patterns"),
    "triple_top_bottom_reversal": ("Triple Top/Bottom Reversal Strategy", T15,
                                   "Detects triple top and triple bottom reversal patterns"),
    "candlestick_reversal": ("Candlestick Reversal Strategy", T15,
                             "Detects Japanese candlestick reversal patterns selected via the pattern parameter"),
    "cup_and_handle_breakout": ("Cup and Handle Breakout Strategy", T15,
                                "Detects bullish continuation cup and handle pattern"),
    "elliott_wave_pattern": ("Elliott Wave Pattern Strategy", ["1h", "4h", "1d"],
                             "Generates buy signals for impulse waves and sell signals for corrective waves"),
    "break_of_structure": (
        "Break of Structure Strategy", T15,
        "Structural BOS/CHoCH: close crosses last swing high/low (horizontal) or trendline through last N swings; "
        "session alignment is caller-side"),
    "power_of_three": (
        "Power of Three (AMD) Strategy", T15,
        "Structural Power of Three (AMD): accumulation, manipulation trap that reclaims, then distribution; "
        "session alignment is caller-side"),
}


@pytest.mark.parametrize("id_", sorted(REGISTRY))
def test_registry_rows(id_):
    name, timeframes, description = REGISTRY[id_]
    row = hexlorin.get_strategy_registry()["strategies"][id_]
    assert row == {"category": "patterns", "default_timeframes": timeframes, "description": description,
                   "id": id_, "name": name}


DEFAULTS = {
    "triangle_breakout": (
        {"minPoints": 4, "slopeTolerance": 0.01, "minDataLength": 20, "angleTolerance": 0.001},
        bounds(("minPoints", 3, 10, 1), ("slopeTolerance", 0.0, 0.1, 0.005), ("minDataLength", 15, 50, 5),
               ("angleTolerance", 0.0001, 0.01, 0.0001))),
    "wedge_breakout": (
        {"minPoints": 4, "slopeTolerance": 0.0001, "minDataLength": 20, "lookback": 120},
        bounds(("minPoints", 3, 10, 1), ("slopeTolerance", 0.0, 0.01, 0.0001), ("minDataLength", 15, 50, 5),
               ("lookback", 60, 240, 20))),
    "flags_pennants_continuation": (
        {"poleLength": 10, "consolidationBars": 10, "breakoutThreshold": 0.02, "additionalBuffer": 5},
        bounds(("poleLength", 5, 50, 5), ("consolidationBars", 5, 50, 5), ("breakoutThreshold", 0.0, 0.1, 0.005),
               ("additionalBuffer", 1, 20, 1))),
    "head_and_shoulders_reversal": (
        {"minDistance": 5, "tolerance": 0.02, "deviation": 0.005, "minDataLength": 15},
        bounds(("minDistance", 3, 20, 1), ("tolerance", 0.0, 0.1, 0.005), ("deviation", 0.0, 0.1, 0.005),
               ("minDataLength", 10, 50, 5))),
    "double_top_bottom_reversal": (
        {"minDistance": 10, "tolerance": 0.03, "lookaround": 2},
        bounds(("minDistance", 5, 50, 1), ("tolerance", 0.0, 0.1, 0.005), ("lookaround", 1, 5, 1))),
    "diamond_reversal": (
        {"minPoints": 2, "tolerance": 0.0005, "breakoutThreshold": 0.0, "lookback": 150},
        bounds(("minPoints", 1, 4, 1), ("tolerance", 0.0, 0.005, 0.0001), ("breakoutThreshold", 0.0, 0.02, 0.001),
               ("lookback", 60, 240, 20))),
    "rounding_reversal": (
        {"curvatureTolerance": 0.01, "lookback": 120},
        bounds(("curvatureTolerance", 0.0, 0.05, 0.005), ("lookback", 40, 200, 20))),
    "triple_top_bottom_reversal": (
        {"tolerance": 0.03, "minSeparation": 8, "lookaround": 2},
        bounds(("tolerance", 0.0, 0.1, 0.005), ("minSeparation", 3, 20, 1), ("lookaround", 1, 5, 1))),
    "candlestick_reversal": (
        {"pattern": "hammer", "bodyRatio": None, "shadowMultiplier": None, "trendBars": None, "minBodyRatio": None,
         "shadowTolerance": None},
        bounds(("bodyRatio", 0.0, 0.5, 0.05), ("shadowMultiplier", 1.0, 4.0, 0.5), ("trendBars", 2, 10, 1),
               ("minBodyRatio", 0.1, 0.9, 0.1), ("shadowTolerance", 0.0, 0.01, 0.0005))),
    "cup_and_handle_breakout": (
        {"cupDepth": 0.15, "handleRetracement": 0.3, "minDuration": 20},
        bounds(("cupDepth", 0.05, 0.3, 0.01), ("handleRetracement", 0.1, 0.5, 0.05), ("minDuration", 10, 50, 5))),
    "elliott_wave_pattern": (
        {"wave2Retracement": 0.618, "wave4Retracement": 0.382, "wave3MinExtension": 1.618, "minWaveSeparation": 5,
         "lookaround": 2, "retracementTolerance": 0.1},
        bounds(("wave2Retracement", 0.3, 1.0, 0.05), ("wave4Retracement", 0.2, 0.8, 0.05),
               ("wave3MinExtension", 1.0, 3.0, 0.1), ("minWaveSeparation", 2.0, 20.0, 1.0),
               ("lookaround", 1.0, 5.0, 1.0), ("retracementTolerance", 0.05, 0.3, 0.025))),
    "break_of_structure": (
        {"lookaround": 2, "mode": "horizontal", "trendlinePoints": 3},
        bounds(("lookaround", 1.0, 10.0, 1.0), ("trendlinePoints", 2.0, 10.0, 1.0))),
    "power_of_three": (
        {"accumulationPeriod": 20, "accumulationThreshold": 0.015, "manipulationThreshold": 0.005,
         "manipulationBars": 5},
        bounds(("accumulationPeriod", 10.0, 60.0, 5.0), ("accumulationThreshold", 0.005, 0.05, 0.005),
               ("manipulationThreshold", 0.001, 0.02, 0.001))),
}


def same_types(a, b):
    """Equal values with equal Python types (an integer stays an integer, a float a float)."""
    if isinstance(a, dict):
        return isinstance(b, dict) and list(a) == list(b) and all(same_types(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(map(same_types, a, b))
    return type(a) is type(b) and a == b


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_records(id_):
    params, bound_list = DEFAULTS[id_]
    record = hexlorin.get_strategy_defaults()[id_]
    assert list(record) == ["optimization_bounds", "params"]
    assert same_types(record["params"], dict(sorted(params.items())))
    assert same_types(record["optimization_bounds"], [dict(sorted(b.items())) for b in bound_list])


# ---------------------------------------------------------------- configuration

@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_no_configuration_empty_object_nulls_and_array_of_defaults_agree(id_):
    data = bars(300, 7, vol=2.0)
    params = DEFAULTS[id_][0]
    expected = run(id_, data)
    assert run(id_, data, {}) == expected
    assert run(id_, data, {k: None for k in params}) == expected
    assert run(id_, data, [None] * len(params)) == expected
    assert run(id_, data, list(params.values())) == expected


RECORDS = {
    "triangle_breakout": "TriangleConfig", "wedge_breakout": "WedgeConfig",
    "flags_pennants_continuation": "FlagsPennantsConfig", "head_and_shoulders_reversal": "HeadAndShouldersConfig",
    "double_top_bottom_reversal": "DoubleTopBottomConfig", "diamond_reversal": "DiamondConfig",
    "rounding_reversal": "RoundingConfig", "triple_top_bottom_reversal": "TripleTopBottomConfig",
    "candlestick_reversal": "CandlestickConfig", "cup_and_handle_breakout": "CupAndHandleConfig",
    "elliott_wave_pattern": "ElliottWaveConfig", "break_of_structure": "BreakOfStructureConfig",
    "power_of_three": "PowerOfThreeConfig",
}


def key_list(keys):
    quoted = [f"`{k}`" for k in keys]
    return " or ".join(quoted) if len(quoted) == 2 else "one of " + ", ".join(quoted)


@pytest.mark.parametrize("id_", sorted(RECORDS))
def test_configuration_reader_errors(id_):
    """Read before anything else: an empty input with a bad configuration reports the reader."""
    record, keys = RECORDS[id_], list(DEFAULTS[id_][0])
    prefix = f"Config error: Invalid config for {record}: "
    empty = {"closes": []}
    assert error(id_, empty, {"period": 1}) == prefix + f"unknown field `period`, expected {key_list(keys)}"
    assert error(id_, empty, [None] * (len(keys) - 1)) == (
        prefix + f"invalid length {len(keys) - 1}, expected struct {record} with {len(keys)} elements")
    assert error(id_, empty, [None] * (len(keys) + 1)) == (
        prefix + f"invalid length {len(keys) + 1}, expected fewer elements in array")
    assert error(id_, empty, 20) == prefix + f"invalid type: integer `20`, expected struct {record}"
    u32 = next(k for k, v in DEFAULTS[id_][0].items() if type(v) is int or k == "trendBars")
    assert error(id_, empty, {u32: 20.0}) == prefix + "invalid type: floating point `20.0`, expected u32"
    assert error(id_, empty, {u32: -1}) == prefix + "invalid value: integer `-1`, expected u32"
    assert error(id_, empty, {u32: 4294967296}) == prefix + "invalid value: integer `4294967296`, expected u32"
    f64 = [k for k, v in DEFAULTS[id_][0].items() if type(v) is float or k == "bodyRatio"]
    for key in f64[:1]:
        assert error(id_, empty, {key: "x"}) == prefix + 'invalid type: string "x", expected f64'


def test_snake_case_keys_are_accepted():
    data = bars(300, 3, vol=2.0)
    assert run("triangle_breakout", data, {"min_points": 5, "slope_tolerance": 0.02}) == \
        run("triangle_breakout", data, {"minPoints": 5, "slopeTolerance": 0.02})


# ---------------------------------------------------------------- single-detector strategies

def triangle_ref(d, minPoints=4, slopeTolerance=0.01, angleTolerance=0.001, **_):
    return hexlorin.triangles(*ohlc(d), minPoints, slopeTolerance, angleTolerance)


def wedge_ref(d, minPoints=4, slopeTolerance=0.0001, lookback=120, **_):
    return hexlorin.wedges(*ohlc(d), minPoints, slopeTolerance, lookback)


def flags_ref(d, poleLength=10, consolidationBars=10, breakoutThreshold=0.02, **_):
    return hexlorin.flags_pennants(*ohlc(d), poleLength, consolidationBars, breakoutThreshold)


def hs_ref(d, minDistance=5, tolerance=0.02, deviation=0.005, **_):
    return hexlorin.head_and_shoulders(*ohlc(d), minDistance, tolerance, deviation)


SINGLE = [
    ("triangle_breakout", triangle_ref, None),
    ("triangle_breakout", triangle_ref, {"minPoints": 3, "slopeTolerance": 0.05, "angleTolerance": 0.0001}),
    ("wedge_breakout", wedge_ref, None),
    ("wedge_breakout", wedge_ref, {"minPoints": 0, "lookback": 60}),  # 0 reaches the detector (read as 2)
    ("flags_pennants_continuation", flags_ref, {"poleLength": 5, "consolidationBars": 5, "breakoutThreshold": 0.0}),
    ("flags_pennants_continuation", flags_ref, None),
    ("head_and_shoulders_reversal", hs_ref, None),
    ("head_and_shoulders_reversal", hs_ref, {"deviation": 0.0, "minDistance": 3}),
    ("head_and_shoulders_reversal", hs_ref, {"tolerance": -0.01}),  # no range checks
]


@pytest.mark.parametrize("id_, ref, config", SINGLE)
def test_single_detector_signals_follow_the_detector(id_, ref, config):
    seen = set()
    for seed, vol in [(0, 1.0), (1, 3.0), (2, 3.0), (3, 1.0)]:
        data = bars(600, seed, vol)
        expected = [to_signal(d) for d in ref(data, **(config or {}))]
        got = run(id_, data, config)
        assert got == expected
        seen.update(got)
    if config is not None and "tolerance" not in config:
        assert seen == {-1, 0, 1}


def test_closes_stand_in_for_absent_series():
    data = bars(400, 5, vol=3.0)
    only = {"closes": data["closes"]}
    c = data["closes"]
    assert run("triangle_breakout", only) == [to_signal(d) for d in hexlorin.triangles(c, c, c, c, 4, 0.01, 0.001)]
    assert run("head_and_shoulders_reversal", only) == [
        to_signal(d) for d in hexlorin.head_and_shoulders(c, c, c, c, 5, 0.02, 0.005)]


@pytest.mark.parametrize(
    "id_, config, minimum",
    [
        ("triangle_breakout", None, 20),
        ("triangle_breakout", {"minDataLength": 50}, 50),
        ("wedge_breakout", {"minDataLength": 30}, 30),
        ("flags_pennants_continuation", None, 25),
        ("flags_pennants_continuation", {"poleLength": 3, "consolidationBars": 4, "additionalBuffer": 1}, 8),
        ("head_and_shoulders_reversal", None, 15),
        ("double_top_bottom_reversal", None, 20),
        ("double_top_bottom_reversal", {"minDistance": 7}, 14),
        ("diamond_reversal", {"lookback": 20}, 30),
        ("rounding_reversal", {"lookback": 10}, 12),
        ("cup_and_handle_breakout", None, 20),
        ("cup_and_handle_breakout", {"minDuration": 10}, 10),
    ],
)
def test_short_input_gives_zeros(id_, config, minimum):
    """Below the least length: one zero per close and no error; at it the detector runs."""
    data = {k: v[:minimum - 1] for k, v in bars(minimum + 5, 1).items()}
    assert run(id_, data, config) == [0] * (minimum - 1)
    assert run(id_, {"closes": []}, config) == []


def test_huge_least_lengths_do_not_wrap():
    """Sums and doublings of u32 fields are formed in 64 bits: no wrap to a small minimum."""
    data = bars(50, 2, vol=3.0)
    big = 4294967295
    assert run("flags_pennants_continuation", data,
               {"poleLength": big, "consolidationBars": big, "additionalBuffer": big}) == [0] * 50
    assert run("double_top_bottom_reversal", data, {"minDistance": big}) == [0] * 50
    assert run("diamond_reversal", data, {"lookback": big}) == [0] * 50
    assert run("rounding_reversal", data, {"lookback": big}) == [0] * 50
    assert run("cup_and_handle_breakout", data, {"minDuration": big}) == [0] * 50


def test_zero_minimum_runs_the_detector_on_empty_input():
    assert run("triangle_breakout", {"closes": []}, {"minDataLength": 0}) == []
    assert run("double_top_bottom_reversal", {"closes": []}, {"minDistance": 0}) == []


FRAMED = ["triangle_breakout", "wedge_breakout", "flags_pennants_continuation", "head_and_shoulders_reversal",
          "double_top_bottom_reversal", "diamond_reversal", "rounding_reversal", "triple_top_bottom_reversal",
          "cup_and_handle_breakout"]


@pytest.mark.parametrize("id_", FRAMED)
def test_unequal_lengths_fail_even_below_the_least_length(id_):
    """The lengths are compared first, so a short highs never hides longer closes."""
    c = list(bars(300, 4)["closes"])
    assert error(id_, {"closes": c, "highs": c[:10]}) == mismatch(1, 10, 300)
    assert error(id_, {"closes": c, "highs": []}) == mismatch(1, 0, 300)
    assert error(id_, {"closes": c, "highs": c, "lows": c[:299]}) == mismatch(2, 299, 300)
    assert error(id_, {"closes": c, "opens": c[:299], "highs": c, "lows": c}) == mismatch(1, 300, 299)
    assert error(id_, {"closes": c[:3], "highs": c[:2]}) == mismatch(1, 2, 3)
    # volumes are not read, so their length does not matter
    assert len(run(id_, {"closes": c[:5], "opens": c[:5], "highs": c[:5], "lows": c[:5], "volumes": [1.0]})) == 5


@pytest.mark.parametrize("id_", FRAMED)
def test_one_signal_per_close(id_):
    data = bars(250, 6, vol=2.0)
    assert len(run(id_, data)) == 250
    assert len(run(id_, {k: v[:3] for k, v in data.items()})) == 3
