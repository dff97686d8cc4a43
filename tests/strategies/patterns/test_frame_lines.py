"""Pattern strategies that detect their own formation: broadening, channels and rectangle breakouts
(lines fitted through swing highs and swing lows), bump-and-run reversals and island reversals, run
through run_strategy and get_strategy_defaults: the rules on random bars, short and unequal input,
configuration, defaults and registry rows.

Signals are compared with the loops in line_pattern_strategies.py, written from each strategy's
rules; they share no code with the module."""
import numpy as np
import pytest

import hexlorin
from line_pattern_strategies import DEFAULTS, expected, island, run


IDS = ["broadening_breakout", "channels_breakout", "rectangle_breakout", "bump_and_run_reversal", "island_reversal"]

RECORDS = {
    "broadening_breakout": ("BroadeningConfig", ["minPoints", "tolerance", "lookback"]),
    "channels_breakout": ("ChannelsConfig", ["minPoints", "minSlope", "parallelismTolerance", "lookback"]),
    "rectangle_breakout": ("RectangleConfig",
                           ["minPoints", "slopeTolerance", "minSpread", "lookback", "trendBars", "minTrend"]),
    "bump_and_run_reversal": ("BumpAndRunConfig", ["leadInBars", "minSlope", "bumpThreshold", "lookback"]),
    "island_reversal": ("IslandReversalConfig", ["minIslandBars", "maxIslandBars"]),
}


# The bar count below which every strategy returns zeros with its defaults.
MINIMUM = {"broadening_breakout": 125, "channels_breakout": 125, "rectangle_breakout": 155,
           "bump_and_run_reversal": 85, "island_reversal": 3}


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, step=1.0, decimals=1):
    """Random highs, lows and closes around a random walk; rounding makes ties common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, step, n)), decimals)
    highs = np.round(closes + rng.uniform(0, 1.5, n), decimals)
    lows = np.round(closes - rng.uniform(0, 1.5, n), decimals)
    opens = np.round(lows + rng.uniform(0, 1, n) * (highs - lows), decimals)
    return {"opens": opens.tolist(), "highs": highs.tolist(), "lows": lows.tolist(), "closes": closes.tolist()}


def error(id_, input_, config=None):
    with pytest.raises(ValueError) as info:
        hexlorin.run_strategy(id_, input_, config)
    return str(info.value)


# ---------------------------------------------------------------- signals against the rules

SCANS = [
    ("broadening_breakout", [None, {"lookback": 30, "tolerance": 0.0, "minPoints": 2},
                             {"lookback": 20, "tolerance": -0.001, "minPoints": 3}]),
    ("channels_breakout", [None, {"lookback": 30, "minSlope": 0.0, "minPoints": 2},
                           {"lookback": 40, "minSlope": -0.0005, "parallelismTolerance": 1.0},
                           {"lookback": 25, "parallelismTolerance": 0.0, "minSlope": 0.0}]),
    ("rectangle_breakout", [None, {"lookback": 20, "trendBars": 10, "slopeTolerance": 0.002, "minSpread": 0.0,
                                   "minTrend": 0.0},
                            {"lookback": 15, "trendBars": 5, "slopeTolerance": 0.01, "minPoints": 2,
                             "minTrend": -0.01}]),
    ("bump_and_run_reversal", [None, {"leadInBars": 10, "lookback": 30, "bumpThreshold": 0.01},
                               {"leadInBars": 5, "lookback": 20, "minSlope": 0.0, "bumpThreshold": 0.0}]),
    ("island_reversal", [None, {"minIslandBars": 0, "maxIslandBars": 3}, {"minIslandBars": 1, "maxIslandBars": 1}]),
]


@pytest.mark.parametrize("id_, configs", SCANS)
def test_signals_follow_the_rules(id_, configs):
    marks = 0
    for seed in range(4):
        for step in (0.4, 2.0):
            d = bars(400, 100 + seed, step=step)
            for config in configs:
                got = run(id_, d, config)
                assert got == expected(id_, d, config), (seed, step, config)
                marks += sum(1 for s in got if s)
            # only closes: highs and lows are the closes
            c = {"closes": d["closes"]}
            assert run(id_, c, configs[-1]) == expected(id_, c, configs[-1])
    assert marks > 10  # the comparison saw both kinds of bars


@pytest.mark.parametrize("id_", IDS)
def test_both_directions_occur(id_):
    config = dict(SCANS[IDS.index(id_)][1][1])
    seen = set()
    for seed in range(8):
        seen.update(run(id_, bars(400, 200 + seed, step=1.5), config))
    assert seen == {-1, 0, 1}


@pytest.mark.parametrize("id_", IDS)
def test_configuration_forms_agree(id_):
    d = bars(300, 7)
    keys = RECORDS[id_][1]
    plain = run(id_, d)
    assert run(id_, d, {}) == plain
    assert run(id_, d, [DEFAULTS[id_][k] for k in keys]) == plain
    assert run(id_, d, {k: None for k in keys}) == plain
    assert run(id_, d, [None] * len(keys)) == plain


# ---------------------------------------------------------------- lengths

@pytest.mark.parametrize("id_", IDS)
def test_short_input_gives_zeros(id_):
    assert run(id_, {"closes": []}) == []
    short = MINIMUM[id_] - 1
    d = bars(short, 3)
    assert run(id_, d) == [0] * short
    assert run(id_, {"closes": d["closes"]}) == [0] * short


@pytest.mark.parametrize("id_", ["broadening_breakout", "channels_breakout", "rectangle_breakout"])
def test_the_scan_starts_at_the_minimum_length(id_):
    """One bar more than the shortest all-zero input starts the scan: data that breaks out on its
    last bar is marked there."""
    config = {"minPoints": 1}
    if id_ == "rectangle_breakout":
        config = {"minPoints": 1, "slopeTolerance": 1.0, "minSpread": -1.0, "minTrend": -1.0}
    n = MINIMUM[id_]
    d = breakout_bars(n, id_)
    got = run(id_, d, config)
    assert got == expected(id_, d, config)
    assert got[-1] != 0 and got[:-1] == [0] * (n - 1)
    short = {k: v[:-1] for k, v in d.items()}
    assert run(id_, short, config) == [0] * (n - 1)


def breakout_bars(n, id_):
    """Zig-zag bars whose swing lines suit the strategy, and a last close far beyond them."""
    if id_ == "broadening_breakout":
        # the swings widen: highs rise and lows fall as the bars go on
        h = [100 + (i * 0.2) * (1 if i % 2 else 0.5) for i in range(n)]
        lo = [90 - (i * 0.2) * (1 if i % 2 == 0 else 0.5) for i in range(n)]
    elif id_ == "channels_breakout":
        h = [100 + 0.2 * i + (1 if i % 2 else 0) for i in range(n)]
        lo = [95 + 0.2 * i - (1 if i % 2 == 0 else 0) for i in range(n)]
    else:
        h = [100 + (1 if i % 2 else 0) for i in range(n)]
        lo = [95 - (1 if i % 2 == 0 else 0) for i in range(n)]
    c = [(a + b) / 2 for a, b in zip(h, lo)]
    c[-1] = 1000.0
    return {"highs": h, "lows": lo, "closes": c}


@pytest.mark.parametrize("id_", IDS)
def test_unequal_lengths_fail_even_when_short(id_):
    prefix = "Arrays must have equal length: Array at index "
    # a short highs beside longer closes is refused, not answered with zeros
    assert error(id_, {"highs": [1.0] * 10, "closes": [1.0] * 300}) == prefix + "1 has length 10, expected 300"
    assert error(id_, {"highs": [], "closes": [1.0] * 300}) == prefix + "1 has length 0, expected 300"
    assert error(id_, {"highs": [1.0] * 130, "closes": [1.0] * 125}) == prefix + "1 has length 130, expected 125"
    n = 300
    assert error(id_, {"highs": [1.0] * n, "lows": [1.0] * (n - 1), "closes": [1.0] * n}) == \
        prefix + "2 has length 299, expected 300"
    assert error(id_, {"opens": [1.0] * (n - 1), "highs": [1.0] * n, "lows": [1.0] * n, "closes": [1.0] * n}) == \
        prefix + "1 has length 300, expected 299"
    assert error(id_, {"opens": [1.0] * 2, "highs": [1.0] * 2, "lows": [1.0] * 2, "closes": [1.0] * 3}) == \
        prefix + "3 has length 3, expected 2"
    # volumes and timestamps are not read
    assert run(id_, {"closes": [1.0] * 5, "volumes": [1.0]}) == [0] * 5


# ---------------------------------------------------------------- line-fit formations

def test_min_points_below_two():
    d = bars(400, 5)
    for id_ in ("broadening_breakout", "channels_breakout"):
        for m in (0, 1):
            # windows of one bar hold at most one pivot: flat lines at 0
            assert run(id_, d, {"minPoints": m, "lookback": 2}) == [0] * 400
    # lines through fewer than two pivots lie flat at 0: positive closes never cross them
    for m in (0, 1):
        config = {"minPoints": m, "lookback": 2, "minSpread": -1e300, "minTrend": -1e300}
        assert run("rectangle_breakout", d, config) == [0] * 400
        negative = {"closes": [-x for x in d["closes"]]}
        assert run("rectangle_breakout", negative, config) == expected("rectangle_breakout", negative, config)


def test_lookback_below_two_has_empty_windows():
    d = bars(300, 6)
    for id_ in ("broadening_breakout", "channels_breakout", "rectangle_breakout"):
        for lookback in (0, 1):
            assert run(id_, d, {"lookback": lookback, "minPoints": 1}) == [0] * 300


# ---------------------------------------------------------------- configuration and defaults

def expected_keys(keys):
    quoted = [f"`{k}`" for k in keys]
    if len(quoted) == 2:
        return " or ".join(quoted)
    return "one of " + ", ".join(quoted)


@pytest.mark.parametrize("id_", IDS)
def test_configuration_reader_messages(id_):
    record, keys = RECORDS[id_]
    prefix = f"Config error: Invalid config for {record}: "
    k = len(keys)
    d = bars(50, 9)
    cases = [
        ({"period": 1}, f"unknown field `period`, expected {expected_keys(keys)}"),
        ({keys[0][0].upper() + keys[0][1:]: 1}, f"unknown field `{keys[0][0].upper() + keys[0][1:]}`, "
                                                f"expected {expected_keys(keys)}"),
        ([None] * (k - 1), f"invalid length {k - 1}, expected struct {record} with {k} elements"),
        ([None] * (k + 1), f"invalid length {k + 1}, expected fewer elements in array"),
        ({keys[0]: 2.0}, "invalid type: floating point `2.0`, expected u32"),
        ({keys[0]: -1}, "invalid value: integer `-1`, expected u32"),
        ({keys[0]: 4294967296}, "invalid value: integer `4294967296`, expected u32"),
        (5, f"invalid type: integer `5`, expected struct {record}"),
        ("x", f'invalid type: string "x", expected struct {record}'),
    ]
    for config, message in cases:
        assert error(id_, d, config) == prefix + message
    # the configuration is read before the series
    assert error(id_, {"closes": []}, {"zzz": 1}).startswith(prefix)
    assert error(id_, {"highs": [1.0], "closes": [1.0] * 300}, {"zzz": 1}).startswith(prefix)


def test_snake_case_keys_and_positional_forms():
    d = bars(300, 12, step=1.5)
    assert run("broadening_breakout", d, {"min_points": 4, "tolerance": 0.001, "lookback": 100}) == \
        run("broadening_breakout", d, [4, 0.001, 100]) == \
        expected("broadening_breakout", d, {"minPoints": 4, "tolerance": 0.001, "lookback": 100})
    assert run("island_reversal", d, [3, 10]) == island(d, {"minIslandBars": 3, "maxIslandBars": 10})
    assert error("channels_breakout", d, {"MinSlope": 0.1}).startswith(
        "Config error: Invalid config for ChannelsConfig: unknown field `MinSlope`")
    # float fields take integers
    assert run("channels_breakout", d, {"minSlope": 0}) == expected("channels_breakout", d, {"minSlope": 0.0})


BOUNDS = {
    "broadening_breakout": [("minPoints", 2, 6, 1), ("tolerance", 0.0, 0.01, 0.0001), ("lookback", 60, 240, 20)],
    "channels_breakout": [("minPoints", 2, 6, 1), ("minSlope", 0.0, 0.005, 0.0001),
                          ("parallelismTolerance", 0.0, 1.0, 0.1), ("lookback", 60, 240, 20)],
    "rectangle_breakout": [("minPoints", 2, 6, 1), ("slopeTolerance", 0.0, 0.005, 0.0001),
                           ("minSpread", 0.0, 0.05, 0.005), ("lookback", 60, 240, 20), ("trendBars", 10, 50, 5),
                           ("minTrend", 0.01, 0.1, 0.01)],
    "bump_and_run_reversal": [("leadInBars", 10, 40, 5), ("minSlope", 0.0, 0.01, 0.0005),
                              ("bumpThreshold", 0.01, 0.1, 0.01), ("lookback", 40, 160, 20)],
    "island_reversal": [("minIslandBars", 1, 5, 1), ("maxIslandBars", 5, 30, 5)],
}


@pytest.mark.parametrize("id_", IDS)
def test_defaults_records(id_):
    record = hexlorin.get_strategy_defaults()[id_]
    assert list(record) == ["optimization_bounds", "params"]
    params = record["params"]
    assert params == DEFAULTS[id_] and list(params) == sorted(params)
    for key, value in params.items():
        assert type(value) is type(DEFAULTS[id_][key])
    bounds = [(b["param_name"], b["min"], b["max"], b["step"]) for b in record["optimization_bounds"]]
    assert bounds == BOUNDS[id_]
    for got, want in zip(bounds, BOUNDS[id_]):
        assert [type(x) for x in got] == [type(x) for x in want]


NAMES = {
    "broadening_breakout": ("Broadening Formation Breakout Strategy",
                            "Detects broadening (expanding range) formations and generates breakout signals"),
    "channels_breakout": ("Channels Breakout Strategy",
                          "Detects parallel price channels and generates breakout/breakdown signals"),
    "rectangle_breakout": ("Rectangle Breakout Strategy",
                           "Detects rectangle continuation patterns and generates breakout/breakdown signals"),
    "bump_and_run_reversal": ("Bump and Run Reversal Strategy", "Detects bump and run reversals and generates "
                              "signals when price returns through the trend line"),
    "island_reversal": ("Island Reversal Strategy",
                        "Detects island reversals and generates signals on the covering gap"),
}


@pytest.mark.parametrize("id_", IDS)
def test_registry_rows(id_):
    row = hexlorin.get_strategy_by_id(id_)
    name, description = NAMES[id_]
    assert row["id"] == id_ and row["name"] == name and row["description"] == description
    assert row["category"] == "patterns" and list(row["default_timeframes"]) == ["15m", "1h", "4h"]
