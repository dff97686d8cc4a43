"""Chart-pattern strategies: triangle, wedge, flags and pennants, head and shoulders, double
and triple tops and bottoms, diamond, rounding, candlestick reversal, cup and handle, Elliott
wave, break of structure and power of three, run through run_strategy and
get_strategy_defaults.

Signals are compared with the detectors' own Python functions turned into signals by the rules
written here, or with plain loops over the candle definitions; series of unequal length are an
error before any short-input shortcut.
"""
import math

import numpy as np
import pytest

import hexlorin

NAN = float("nan")
T15 = ["15m", "1h", "4h"]


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, vol=1.0, step=0.1):
    """Random opens, highs, lows and closes rounded to `step`, so ties and flat bars occur."""
    rng = np.random.default_rng(seed)
    r = lambda x: np.round(x / step) * step
    closes = r(100 + np.cumsum(rng.normal(0, vol, n)))
    spread = r(rng.uniform(0, 2, n))
    highs = r(closes + rng.uniform(0, 1, n) * spread)
    lows = r(highs - spread)
    opens = r(lows + rng.uniform(0, 1, n) * spread)
    return {"opens": opens, "highs": highs, "lows": lows, "closes": closes}


def ohlc(data):
    c = data["closes"]
    return [data.get(k, c) if data.get(k) is not None else c for k in ("opens", "highs", "lows")] + [c]


def run(id_, input_, config=None):
    signals = hexlorin.run_strategy(id_, input_, config)
    assert signals.dtype == np.int8 and signals.ndim == 1
    return signals.tolist()


def error(id_, input_, config=None):
    with pytest.raises(ValueError) as info:
        hexlorin.run_strategy(id_, input_, config)
    return str(info.value)


def to_signal(d):
    """The common conversion: 1 above 0.5, -1 below -0.5, else 0 (NaN too)."""
    return 1 if d > 0.5 else -1 if d < -0.5 else 0


def joined(bull, bear):
    return [1 if b > 0.5 else -1 if s < -0.5 else 0 for b, s in zip(bull, bear)]


def mismatch(index, length, expected):
    return f"Arrays must have equal length: Array at index {index} has length {length}, expected {expected}"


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


def cup_ref(d, cupDepth=0.15, handleRetracement=0.3, minDuration=20):
    return hexlorin.cup_and_handle(*ohlc(d), cupDepth, handleRetracement, minDuration)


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


# ---------------------------------------------------------------- two-run strategies

@pytest.mark.parametrize("config", [None, {"minDistance": 5, "tolerance": 0.05, "lookaround": 1}])
def test_double_top_bottom_joins_both_detectors(config):
    p = {"minDistance": 10, "tolerance": 0.03, "lookaround": 2, **(config or {})}
    seen = set()
    for seed in range(4):
        data = bars(500, seed, vol=2.0)
        bull = hexlorin.double_bottom(*ohlc(data), p["tolerance"], p["minDistance"], p["lookaround"])
        bear = hexlorin.double_top(*ohlc(data), p["tolerance"], p["minDistance"], p["lookaround"])
        got = run("double_top_bottom_reversal", data, config)
        assert got == joined(bull, bear)
        seen.update(got)
    assert seen == {-1, 0, 1}


def parabola(n, a):
    """Closes on a parabola a * (x - mid)^2 + 100, a saucer for a > 0 and a dome for a < 0."""
    mid = (n - 1) / 2
    return [100.0 + a * (x - mid) ** 2 for x in range(n)]


def test_rounding_reversal_buys_a_saucer_and_sells_a_dome():
    """A saucer followed by a rise through its rim buys; the mirror dome sells."""
    saucer = parabola(41, 0.05) + [200.0]
    dome = parabola(41, -0.05) + [0.0]
    cfg = {"lookback": 40, "curvatureTolerance": 0.01}
    assert run("rounding_reversal", {"closes": saucer}, cfg)[-1] == 1
    assert run("rounding_reversal", {"closes": dome}, cfg)[-1] == -1
    assert set(run("rounding_reversal", {"closes": saucer}, cfg)[:-1]) == {0}


def test_triple_top_bottom_marks_both_forms():
    seen = set()
    for seed in range(5):
        seen.update(run("triple_top_bottom_reversal", bars(600, seed)))
    assert seen == {-1, 0, 1}
    assert run("triple_top_bottom_reversal", {"closes": []}) == []
    assert run("triple_top_bottom_reversal", {"closes": [1.0, 2.0]}) == [0, 0]


def test_diamond_reversal_marks_with_a_short_lookback():
    seen = set()
    for seed in range(5):
        seen.update(run("diamond_reversal", bars(600, seed), {"lookback": 60, "minPoints": 1, "tolerance": 0.0}))
    assert 1 in seen and -1 in seen


# ---------------------------------------------------------------- cup and handle

@pytest.mark.parametrize("config", [None, {"cupDepth": 0.02, "handleRetracement": 0.5},
                                    {"cupDepth": 0.05, "minDuration": 12}])
def test_cup_and_handle_buys_only(config):
    p = {"cupDepth": 0.15, "handleRetracement": 0.3, "minDuration": 20, **(config or {})}
    seen = set()
    for seed, vol in [(0, 3.0), (1, 1.0), (2, 3.0)]:
        data = bars(600, seed, vol)
        expected = [1 if d > 0.5 else 0 for d in cup_ref(data, **p)]
        got = run("cup_and_handle_breakout", data, config)
        assert got == expected
        seen.update(got)
    assert seen <= {0, 1}
    if config is not None and config["cupDepth"] < 0.05:
        assert seen == {0, 1}


# ---------------------------------------------------------------- Elliott wave

def elliott_ref(data, wave2Retracement=0.618, wave4Retracement=0.382, wave3MinExtension=1.618, minWaveSeparation=5,
                lookaround=2, retracementTolerance=0.1):
    o, h, l, c = ohlc(data)
    values = hexlorin.elliott_wave(c, h, l, c, wave2Retracement, wave4Retracement, wave3MinExtension,
                                   minWaveSeparation, lookaround, retracementTolerance)
    out = []
    for d in values:
        k = 0 if math.isnan(d) else int(math.copysign(math.floor(abs(d) + 0.5), d)) if abs(d) < 1e9 else 3
        out.append(1 if k in (1, 2) else -1 if k in (-1, -2) else 0)
    return out


@pytest.mark.parametrize("config", [None, {"retracementTolerance": 0.3, "wave3MinExtension": 1.0,
                                           "minWaveSeparation": 2},
                                    {"lookaround": 1, "minWaveSeparation": 3, "retracementTolerance": 0.25}])
def test_elliott_wave_against_detector(config):
    seen = set()
    for seed, vol in [(0, 3.0), (1, 1.0), (2, 3.0), (3, 3.0)]:
        data = bars(600, seed, vol)
        got = run("elliott_wave_pattern", data, config)
        assert got == elliott_ref(data, **(config or {}))
        seen.update(got)
    if config is not None:
        assert seen == {-1, 0, 1}


def test_elliott_wave_reads_only_closes_for_the_opens():
    data = bars(400, 1, 3.0)
    cfg = {"retracementTolerance": 0.3, "wave3MinExtension": 1.0, "minWaveSeparation": 2}
    other_opens = {**data, "opens": data["opens"] * 7.0}
    assert run("elliott_wave_pattern", other_opens, cfg) == run("elliott_wave_pattern", data, cfg)


SEPARATION = "Validation error: Wave separation or lookaround out of range"
RETRACEMENT = "Validation error: Retracement values out of range"


@pytest.mark.parametrize(
    "config, message",
    [
        ({"lookaround": 0}, SEPARATION), ({"lookaround": 6}, SEPARATION),
        ({"minWaveSeparation": 1}, SEPARATION), ({"minWaveSeparation": 21}, SEPARATION),
        ({"wave2Retracement": 0.29}, RETRACEMENT), ({"wave2Retracement": 1.01}, RETRACEMENT),
        ({"wave4Retracement": 0.19}, RETRACEMENT), ({"wave4Retracement": 0.81}, RETRACEMENT),
        ({"wave3MinExtension": 0.99}, "Validation error: Wave 3 extension out of range"),
        ({"wave3MinExtension": 3.01}, "Validation error: Wave 3 extension out of range"),
        ({"retracementTolerance": 0.049}, "Validation error: Retracement tolerance out of range"),
        ({"retracementTolerance": 0.31}, "Validation error: Retracement tolerance out of range"),
        # the order of the checks
        ({"retracementTolerance": 0.0, "lookaround": 0, "wave3MinExtension": 0.0, "wave4Retracement": 0.0},
         RETRACEMENT),
        ({"retracementTolerance": 0.0, "lookaround": 0, "wave3MinExtension": 0.0},
         "Validation error: Wave 3 extension out of range"),
        ({"retracementTolerance": 0.0, "lookaround": 0}, SEPARATION),
    ],
)
def test_elliott_wave_range_checks(config, message):
    assert error("elliott_wave_pattern", {"closes": [1.0] * 30}, config) == message


@pytest.mark.parametrize("config", [
    {"lookaround": 1}, {"lookaround": 5}, {"minWaveSeparation": 2}, {"minWaveSeparation": 20},
    {"wave2Retracement": 0.3}, {"wave2Retracement": 1.0}, {"wave4Retracement": 0.2}, {"wave4Retracement": 0.8},
    {"wave3MinExtension": 1.0}, {"wave3MinExtension": 3.0}, {"retracementTolerance": 0.05},
    {"retracementTolerance": 0.3}])
def test_elliott_wave_range_ends_are_accepted(config):
    assert run("elliott_wave_pattern", {"closes": [1.0] * 30}, config) == [0] * 30


def test_elliott_wave_length_check():
    c = [1.0] * 30
    text = "Validation error: All input arrays must have equal length"
    assert error("elliott_wave_pattern", {"closes": c, "lows": c[:29]}) == text
    assert error("elliott_wave_pattern", {"closes": c, "opens": c[:29], "highs": c, "lows": c}) == text
    assert error("elliott_wave_pattern", {"closes": c, "highs": []}) == text
    # the length check comes before the range checks
    assert error("elliott_wave_pattern", {"closes": c, "highs": c[:1]}, {"lookaround": 0}) == text
    assert run("elliott_wave_pattern", {"closes": c[:19]}) == [0] * 19
    assert run("elliott_wave_pattern", {"closes": []}) == []


# ---------------------------------------------------------------- break of structure, power of three

@pytest.mark.parametrize(
    "config",
    [None, {"mode": "trendline"}, {"mode": "either", "lookaround": 3, "trendlinePoints": 4},
     {"lookaround": 1}, {"lookaround": 11}, {"trendlinePoints": 0, "mode": "trendline"}],
)
def test_break_of_structure_against_detector(config):
    p = {"lookaround": 2, "mode": "horizontal", "trendlinePoints": 3, **(config or {})}
    for seed in range(3):
        data = bars(400, seed, 2.0)
        expected = [to_signal(d) for d in hexlorin.break_of_structure(
            data["highs"], data["lows"], data["closes"], p["lookaround"], p["mode"], p["trendlinePoints"])]
        assert run("break_of_structure", data, config) == expected
    assert set(expected) == ({0} if p["trendlinePoints"] < 2 and p["mode"] == "trendline" else {-1, 0, 1})


@pytest.mark.parametrize("mode, same_as", [("TRENDLINE", "trendline"), ("Either", "either"), ("", "horizontal"),
                                           (" trendline", "horizontal"), ("nonsense", "horizontal")])
def test_break_of_structure_mode_words(mode, same_as):
    data = bars(400, 8, 2.0)
    assert run("break_of_structure", data, {"mode": mode}) == run("break_of_structure", data, {"mode": same_as})
    assert run("break_of_structure", data, [3, mode, 4]) == run(
        "break_of_structure", data, {"lookaround": 3, "mode": same_as, "trendlinePoints": 4})


def test_break_of_structure_edges():
    data = bars(300, 2, 2.0)
    assert run("break_of_structure", {k: v[:8] for k, v in data.items()}) == [0] * 8
    assert run("break_of_structure", {"closes": []}) == []
    assert error("break_of_structure", {"closes": [1.0] * 5, "lows": [1.0] * 4}) == mismatch(1, 4, 5)
    assert error("break_of_structure", {"closes": [1.0] * 5, "highs": [1.0] * 4}) == mismatch(1, 5, 4)
    assert error("break_of_structure", {"closes": [1.0] * 5}, [3, "either"]) == (
        "Config error: Invalid config for BreakOfStructureConfig: invalid length 2, expected struct "
        "BreakOfStructureConfig with 3 elements")
    assert error("break_of_structure", {"closes": []}, {"mode": 3}) == (
        "Config error: Invalid config for BreakOfStructureConfig: invalid type: integer `3`, expected a string")
    # only closes: highs and lows are the closes
    c = data["closes"]
    assert run("break_of_structure", {"closes": c}) == [
        to_signal(d) for d in hexlorin.break_of_structure(c, c, c, 2, "horizontal", 3)]


P3_SCAN = {"accumulationThreshold": 0.05, "manipulationThreshold": 0.0, "accumulationPeriod": 10,
           "manipulationBars": 3}


@pytest.mark.parametrize("config", [None, P3_SCAN, {**P3_SCAN, "manipulationBars": 1},
                                    {**P3_SCAN, "accumulationPeriod": 0}, {**P3_SCAN, "manipulationBars": 0}])
def test_power_of_three_against_detector(config):
    p = {"accumulationPeriod": 20, "accumulationThreshold": 0.015, "manipulationThreshold": 0.005,
         "manipulationBars": 5, **(config or {})}
    seen = set()
    for seed, vol in [(0, 1.0), (1, 1.0), (2, 3.0), (3, 1.0)]:
        data = bars(600, seed, vol)
        expected = [to_signal(d) for d in hexlorin.power_of_three(
            data["highs"], data["lows"], data["closes"], p["accumulationPeriod"], p["accumulationThreshold"],
            p["manipulationThreshold"], p["manipulationBars"])]
        got = run("power_of_three", data, config)
        assert got == expected
        seen.update(got)
    if config is P3_SCAN:
        assert seen == {-1, 0, 1}


def test_power_of_three_edges():
    data = bars(25, 1)
    assert run("power_of_three", data) == [0] * 25
    # an accumulation period of 0 leaves no range: nothing is marked, whatever the data
    for seed in range(5):
        assert set(run("power_of_three", bars(300, seed, 1.0), {**P3_SCAN, "accumulationPeriod": 0})) == {0}
    assert set(run("power_of_three", bars(300, 0), {**P3_SCAN, "accumulationThreshold": 0.0})) == {0}
    assert run("power_of_three", {"closes": []}) == []
    assert run("power_of_three", {"closes": [1.0, 2.0, 3.0]}) == [0, 0, 0]
    assert error("power_of_three", {"closes": [1.0] * 5, "lows": [1.0] * 6}) == mismatch(1, 6, 5)


# ---------------------------------------------------------------- candlestick reversal

def body(o, c):
    return abs(c - o)


def trend(c, i, t):
    """+1 after a decline over t bars before bar i, -1 after a rise, 0 otherwise."""
    if i <= t:
        return 0
    before, last = c[i - 1 - t], c[i - 1]
    return 1 if before > last else -1 if last > before else 0


def one_candle(o, h, l, c, ratio, mult, t, shape, side):
    """The one-candle rules: shape tests on a small body, then the prior trend."""
    n = len(c)
    out = [0.0] * n
    for i in range(1, n):
        rng = h[i] - l[i]
        if not rng > 0:
            continue
        b = body(o[i], c[i])
        if not b / rng <= ratio:
            continue
        up = h[i] - max(o[i], c[i])
        lo = min(o[i], c[i]) - l[i]
        ok = {"spinning": up >= b and lo >= b,
              "long_legged": up >= mult * b and lo >= mult * b,
              "lower": lo >= mult * b and up <= b,
              "upper": up >= mult * b and lo <= b}[shape]
        if not ok:
            continue
        tr = trend(c, i, t)
        if side == "both" or (side == "bull" and tr == 1) or (side == "bear" and tr == -1):
            out[i] = float(tr)
    return out


def harami(o, h, l, c, ratio, bullish):
    out = [0.0] * len(c)
    for i in range(1, len(c)):
        o1, c1, o2, c2 = o[i - 1], c[i - 1], o[i], c[i]
        small = body(o2, c2) <= ratio * body(o1, c1)
        if bullish and o1 > c1 and c2 > o2 and c2 <= o1 and o2 >= c1 and small:
            out[i] = 1.0
        if not bullish and c1 > o1 and o2 > c2 and o2 <= c1 and c2 >= o1 and small:
            out[i] = -1.0
    return out


def piercing(o, h, l, c, bullish):
    out = [0.0] * len(c)
    for i in range(1, len(c)):
        mid = (c[i - 1] + o[i - 1]) * 0.5
        if bullish and o[i - 1] > c[i - 1] and o[i] < l[i - 1] and mid < c[i] < o[i - 1]:
            out[i] = 1.0
        if not bullish and c[i - 1] > o[i - 1] and o[i] > h[i - 1] and o[i - 1] < c[i] < mid:
            out[i] = -1.0
    return out


def tweezer(o, h, l, c, tol, bottom):
    out = [0.0] * len(c)
    x = l if bottom else h
    for j in range(4, len(c)):
        ratio = abs(x[j] - x[j - 1]) / max(x[j], 1e-9)
        if bottom and ratio <= tol and c[j - 4] > c[j - 1]:
            out[j] = 1.0
        if not bottom and ratio <= tol and c[j - 1] > c[j - 4]:
            out[j] = -1.0
    return out


def strong(o, h, l, c, k, minimum):
    rng = h[k] - l[k]
    return rng > 0 and body(o[k], c[k]) / rng >= minimum


def soldiers(o, h, l, c, minimum, bullish):
    out = [0.0] * len(c)
    for u in range(2, len(c)):
        ks = (u - 2, u - 1, u)
        if not all(strong(o, h, l, c, k, minimum) for k in ks):
            continue
        if bullish and all(c[k] > o[k] for k in ks) and all(o[k - 1] < o[k] < c[k - 1] < c[k] for k in ks[1:]):
            out[u] = 1.0
        if not bullish and all(o[k] > c[k] for k in ks) and all(o[k - 1] > o[k] > c[k - 1] > c[k] for k in ks[1:]):
            out[u] = -1.0
    return out


def inside(o, h, l, c, minimum, bullish):
    out = [0.0] * len(c)
    for i in range(1, len(c) - 1):
        j = i + 1
        if not strong(o, h, l, c, j, minimum):
            continue
        if bullish and c[j] > o[j] and c[i] <= o[i - 1] and c[i - 1] <= o[i] and c[j] > o[i - 1]:
            out[j] = 1.0
        if not bullish and o[j] > c[j] and o[i - 1] <= c[i] and o[i] <= c[i - 1] and c[j] < c[i - 1]:
            out[j] = -1.0
    return out


def outside(o, h, l, c, minimum, bullish):
    out = [0.0] * len(c)
    for k in range(1, len(c) - 1):
        if not strong(o, h, l, c, k, minimum):
            continue
        if (bullish and o[k - 1] > c[k - 1] and o[k] <= c[k - 1] and c[k] >= o[k - 1] and c[k] > o[k]
                and c[k + 1] > o[k + 1] and c[k + 1] > c[k]):
            out[k + 1] = 1.0
        if (not bullish and c[k - 1] > o[k - 1] and o[k] >= c[k - 1] and c[k] <= o[k - 1] and o[k] > c[k]
                and o[k + 1] > c[k + 1] and c[k + 1] < c[k]):
            out[k + 1] = -1.0
    return out


def abandoned_baby(o, h, l, c, doji, minimum):
    out = [0.0] * len(c)
    for m in range(2, len(c)):
        rng = h[m - 1] - l[m - 1]
        if not (rng > 0 and body(o[m - 1], c[m - 1]) / rng <= doji):
            continue
        if not (strong(o, h, l, c, m - 2, minimum) and strong(o, h, l, c, m, minimum)):
            continue
        if o[m - 2] > c[m - 2] and h[m - 1] < c[m - 2] and h[m - 1] < l[m] and c[m] > o[m]:
            out[m] = 1.0
        elif c[m - 2] > o[m - 2] and l[m - 1] > c[m - 2] and l[m - 1] > h[m] and o[m] > c[m]:
            out[m] = -1.0
    return out


def candle_ref(name, d, bodyRatio=None, shadowMultiplier=None, trendBars=None, minBodyRatio=None,
               shadowTolerance=None):
    o, h, l, c = (list(x) for x in ohlc(d))
    t = 5 if trendBars is None else trendBars
    m = 2.0 if shadowMultiplier is None else shadowMultiplier
    r = lambda default: default if bodyRatio is None else bodyRatio
    mb = lambda default: default if minBodyRatio is None else minBodyRatio
    single = {"hammer": ("lower", "bull"), "inverted_hammer": ("upper", "bull"), "hanging_man": ("lower", "bear"),
              "shooting_star": ("upper", "bear")}
    dojis = {"spinning_top": (0.3, "spinning", "both"), "long_legged_doji": (0.1, "long_legged", "both"),
             "dragonfly_doji": (0.1, "lower", "bull"), "gravestone_doji": (0.1, "upper", "bear")}
    if name in single:
        values = one_candle(o, h, l, c, r(0.3), m, t, *single[name])
    elif name in dojis:
        default, shape, side = dojis[name]
        values = one_candle(o, h, l, c, r(default), m, t, shape, side)
    elif name in ("bullish_harami", "bearish_harami"):
        values = harami(o, h, l, c, r(0.5), name == "bullish_harami")
    elif name in ("piercing_line", "dark_cloud_cover"):
        values = piercing(o, h, l, c, name == "piercing_line")
    elif name in ("tweezer_bottom", "tweezer_top"):
        values = tweezer(o, h, l, c, 0.001 if shadowTolerance is None else shadowTolerance, name == "tweezer_bottom")
    elif name in ("three_white_soldiers", "three_black_crows"):
        values = soldiers(o, h, l, c, mb(0.5), name == "three_white_soldiers")
    elif name in ("three_inside_up", "three_inside_down"):
        values = inside(o, h, l, c, mb(0.3), name == "three_inside_up")
    elif name in ("three_outside_up", "three_outside_down"):
        values = outside(o, h, l, c, mb(0.5), name == "three_outside_up")
    else:
        values = abandoned_baby(o, h, l, c, r(0.1), mb(0.3))
    return [to_signal(v) for v in values]


PATTERNS = ["hammer", "inverted_hammer", "hanging_man", "shooting_star", "spinning_top", "long_legged_doji",
            "dragonfly_doji", "gravestone_doji", "bullish_harami", "bearish_harami", "piercing_line",
            "dark_cloud_cover", "tweezer_bottom", "tweezer_top", "three_white_soldiers", "three_black_crows",
            "three_inside_up", "three_inside_down", "three_outside_up", "three_outside_down", "abandoned_baby"]
BULLISH_ONLY = {"hammer", "inverted_hammer", "dragonfly_doji", "bullish_harami", "piercing_line", "tweezer_bottom",
                "three_white_soldiers", "three_inside_up", "three_outside_up"}
BEARISH_ONLY = {"hanging_man", "shooting_star", "gravestone_doji", "bearish_harami", "dark_cloud_cover",
                "tweezer_top", "three_black_crows", "three_inside_down", "three_outside_down"}


def candles(n, seed):
    """Candles on half-point steps with gaps, flat bodies and equal extremes."""
    rng = np.random.default_rng(seed)
    o = np.round(100 + np.cumsum(rng.normal(0, 1.5, n)) * 2) / 2
    c = np.round((o + rng.normal(0, 1.5, n)) * 2) / 2
    h = np.maximum(o, c) + np.round(rng.exponential(1.0, n) * 2) / 2
    l = np.minimum(o, c) - np.round(rng.exponential(1.0, n) * 2) / 2
    return {"opens": o, "highs": h, "lows": l, "closes": c}


@pytest.mark.parametrize("pattern", PATTERNS)
@pytest.mark.parametrize("numbers", [{}, {"bodyRatio": 0.4, "shadowMultiplier": 1.5, "trendBars": 3,
                                          "minBodyRatio": 0.2, "shadowTolerance": 0.01}])
def test_candlestick_patterns_against_their_definitions(pattern, numbers):
    seen = set()
    for seed in range(3):
        data = candles(3000, seed)
        got = run("candlestick_reversal", data, {"pattern": pattern, **numbers})
        assert got == candle_ref(pattern, data, **numbers)
        seen.update(got)
    allowed = {0, 1} if pattern in BULLISH_ONLY else {-1, 0} if pattern in BEARISH_ONLY else {-1, 0, 1}
    assert seen <= allowed and len(seen) > 1
    if numbers:
        assert seen == allowed


def test_candlestick_defaults_and_unused_numbers():
    data = candles(2000, 4)
    assert run("candlestick_reversal", data) == candle_ref("hammer", data)
    assert run("candlestick_reversal", data, {"pattern": None}) == candle_ref("hammer", data)
    # numbers a pattern does not use change nothing
    for pattern, unused in [("spinning_top", {"shadowMultiplier": 9.0}), ("bullish_harami", {"shadowMultiplier": 9.0}),
                            ("piercing_line", {"bodyRatio": 0.0, "minBodyRatio": 0.9}),
                            ("hammer", {"minBodyRatio": 0.9, "shadowTolerance": 1.0})]:
        assert run("candlestick_reversal", data, {"pattern": pattern, **unused}) == \
            run("candlestick_reversal", data, {"pattern": pattern})
    # trendBars 0 compares a close with itself: no trend-dependent pattern is ever marked
    for pattern in ["hammer", "spinning_top", "dragonfly_doji", "gravestone_doji"]:
        assert set(run("candlestick_reversal", data, {"pattern": pattern, "trendBars": 0})) == {0}
    short = {k: v[:4] for k, v in data.items()}
    assert run("candlestick_reversal", short, {"pattern": "hammer", "trendBars": 10}) == [0] * 4


VALID = ", ".join(PATTERNS)


@pytest.mark.parametrize("name", ["Hammer", " hammer", "", "doji", "hammer "])
def test_candlestick_unknown_pattern(name):
    text = f"Config error: Unknown candlestick pattern '{name}'. Valid patterns: {VALID}"
    assert len(VALID) == 341
    assert error("candlestick_reversal", {"closes": [1.0]}, {"pattern": name}) == text
    # the name is checked before the lengths
    assert error("candlestick_reversal", {"closes": [1.0, 2.0], "highs": [1.0]}, [name, None, None, None, None,
                                                                                   None]) == text


@pytest.mark.parametrize("pattern", PATTERNS)
def test_candlestick_edges(pattern):
    cfg = {"pattern": pattern}
    assert run("candlestick_reversal", {"closes": []}, cfg) == []
    assert run("candlestick_reversal", {"closes": [1.0]}, cfg) == [0]
    assert error("candlestick_reversal", {"closes": [1.0, 2.0, 3.0], "opens": [1.0, 2.0, 3.0], "highs": [1.0, 2.0]},
                 cfg) == mismatch(1, 2, 3)
    assert error("candlestick_reversal", {"closes": [1.0, 2.0], "lows": [1.0]}, cfg) == mismatch(2, 1, 2)
    closes = list(candles(200, 1)["closes"])
    only = run("candlestick_reversal", {"closes": closes}, cfg)
    assert len(only) == 200
    if PATTERNS.index(pattern) < 8:  # every range is 0 when only closes are given
        assert set(only) == {0}


def test_candlestick_array_configuration():
    data = candles(1500, 2)
    assert run("candlestick_reversal", data, ["shooting_star", 0.4, 1.5, 3, None, None]) == \
        run("candlestick_reversal", data, {"pattern": "shooting_star", "bodyRatio": 0.4, "shadowMultiplier": 1.5,
                                           "trendBars": 3})
    prefix = "Config error: Invalid config for CandlestickConfig: "
    assert error("candlestick_reversal", {"closes": []}, ["hammer"] + [None] * 4) == (
        prefix + "invalid length 5, expected struct CandlestickConfig with 6 elements")
    assert error("candlestick_reversal", {"closes": []}, ["hammer"] + [None] * 6) == (
        prefix + "invalid length 7, expected fewer elements in array")
