"""Volatility strategies run through run_strategy: defaults, registry rows, configuration and range
checks of all twenty, and the rules shared by several of them (bands and channels, thresholds, level
reversion), each written again as a plain loop over the indicator lines, which their own tests
check."""
import numpy as np
import pytest

import hexlorin
from reference import sma as ref_sma
from volatility_strategies import DEFAULTS, above, bars, below, error, key_list, run, same, signal


LATE = ["1h", "4h", "1d"]
EARLY = ["15m", "1h", "4h"]
REGISTRY = {
    "acceleration_bands": ("Acceleration Bands Strategy", EARLY, "Generates buy signals when price crosses under lower band and sell signals when price crosses over upper band"),
    "bollinger_bands": ("Bollinger Bands Strategy", EARLY, "Generates buy signals when price crosses above upper band and sell signals when price crosses below lower band"),
    "bollinger_bands_mean_reversion": ("Bollinger Bands Mean Reversion Strategy", EARLY, "Generates buy signals when price falls below lower band and sell signals when price rises above upper band"),
    "donchian_breakout": ("Donchian Breakout Strategy", EARLY, "True Turtle Trading strategy: generates buy signals when price crosses over upper channel and sell signals when price crosses under lower channel"),
    "donchian_reversion": ("Donchian Mean Reversion Strategy", EARLY, "Counter-trend strategy: generates buy signals when price crosses over lower channel and sell signals when price crosses under upper channel"),
    "keltner_channel_breakout": ("Keltner Channel Breakout Strategy", EARLY, "Generates buy signals when price crosses over upper Keltner channel and sell signals when price crosses under lower channel"),
    "keltner_channel_reversion": ("Keltner Channel Mean Reversion Strategy", EARLY, "Generates buy signals when price crosses over lower Keltner channel and sell signals when price crosses under upper channel"),
    "keltner_volatility_breakout": ("Keltner Volatility Breakout Strategy", EARLY, "Generates sell signals when close exceeds upper channel and buy signals when close falls below lower channel"),
    "opening_range_breakout": ("Opening Range Breakout Strategy", EARLY, "Generates buy signals on breakout from consolidation and sell signals during consolidation"),
    "atr_threshold": ("ATR Threshold Strategy", EARLY, "Generates signals based on ATR threshold comparison with price range"),
    "atr_volatility_threshold": ("ATR Volatility Threshold Strategy", EARLY, "Generates buy signals when ATR is below threshold and sell signals when ATR exceeds threshold"),
    "standard_deviation": ("Standard Deviation Strategy", EARLY, "Generates buy signals when standard deviation is below threshold and sell signals when it exceeds threshold"),
    "variance_stop": ("Variance Stop Strategy", EARLY, "Generates buy signals when variance is below multiplier and sell signals when it exceeds multiplier"),
    "volatility_adjusted": ("Volatility Adjusted Strategy", EARLY, "Generates buy signals when annualized volatility is below target and sell signals when it exceeds target"),
    "z_score_breakout": ("Z-Score Breakout Strategy", LATE, "Generates buy signals when z-score crosses over positive threshold and sell signals when z-score crosses under negative threshold"),
    "z_score_reversion": ("Z-Score Reversion Strategy", EARLY, "Generates buy signals when z-score is below negative threshold and sell signals when it exceeds positive threshold"),
    "mad_reversion": ("MAD Reversion Strategy", EARLY, "Generates buy signals when price falls below mean minus deviation and sell signals when price exceeds mean plus deviation"),
    "projection_oscillator": ("Projection Oscillator Strategy", EARLY, "Generates buy signals when projection oscillator exceeds overbought level and sell signals when it falls below oversold level"),
    "pairs_trading": ("Pairs Trading Strategy", EARLY, "Stateful strategy that enters positions based on z-score entry thresholds and exits on exit thresholds"),
    "oskren_ribbons_strategy": ("Oskren Ribbons Strategy", LATE, "Open approximation of Oskren Ribbons midline flip system: close>midline long, close<midline short, with forgiveness/cooldown filters and optional flat-on-cooldown. Loses in chop, captures trends."),
}


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_records(id_):
    optimization_bounds, params = DEFAULTS[id_]
    expected = {"optimization_bounds": optimization_bounds, "params": params}
    assert same(hexlorin.get_strategy_defaults()[id_], expected)
    assert same(hexlorin.get_strategy_defaults()[id_], expected)


@pytest.mark.parametrize("id_", sorted(REGISTRY))
def test_registry_rows(id_):
    name, timeframes, description = REGISTRY[id_]
    row = hexlorin.get_strategy_registry()["strategies"][id_]
    assert row == {"category": "volatility", "default_timeframes": timeframes, "description": description,
                   "id": id_, "name": name}


# ---------------------------------------------------------------- configuration reading

RECORDS = {
    "acceleration_bands": ("AccelerationBandsConfig", ["period", "multiplier"]),
    "bollinger_bands": ("BollingerBandsConfig", ["period", "stdDev"]),
    "bollinger_bands_mean_reversion": ("BollingerBandsConfig", ["period", "stdDev"]),
    "donchian_breakout": ("DonchianTurtleConfig", ["period"]),
    "donchian_reversion": ("DonchianTurtleConfig", ["period"]),
    "keltner_channel_breakout": ("KeltnerChannelConfig", ["period"]),
    "keltner_channel_reversion": ("KeltnerChannelConfig", ["period"]),
    "keltner_volatility_breakout": ("KeltnerVolatilityBreakoutConfig", ["period"]),
    "opening_range_breakout": ("OpeningRangeBreakoutConfig", ["lookback", "thresholdPct"]),
    "atr_threshold": ("AtrThresholdConfig", ["period", "multiplier"]),
    "atr_volatility_threshold": ("AtrVolatilityThresholdConfig", ["period", "volatilityThreshold"]),
    "standard_deviation": ("StandardDeviationConfig", ["period", "threshold"]),
    "variance_stop": ("VarianceStopConfig", ["period", "multiplier"]),
    "volatility_adjusted": ("VolatilityAdjustedConfig", ["period", "targetVolatility"]),
    "z_score_breakout": ("ZScoreConfig", ["meanPeriod", "stdPeriod", "threshold"]),
    "z_score_reversion": ("ZScoreReversionConfig", ["period", "threshold"]),
    "mad_reversion": ("MadReversionConfig", ["period", "deviationMultiplier"]),
    "projection_oscillator": ("ProjectionOscillatorConfig", ["period", "smooth"]),
    "pairs_trading": ("PairsTradingConfig", ["period", "entryThreshold", "exitThreshold"]),
    "oskren_ribbons_strategy": ("OskrenRibbonsStrategyConfig",
                                ["period", "atrPeriod", "s1Mult", "s2Mult", "s3Mult", "midlineForgivenessPct",
                                 "maxConsecutiveFlips", "cooldownBars", "exitFlatOnCooldown"]),
}


@pytest.mark.parametrize("id_", sorted(RECORDS))
def test_configuration_reader_messages(id_):
    record, keys = RECORDS[id_]
    data = bars(150)
    prefix = f"Config error: Invalid config for {record}: "
    assert error(id_, data, {"Period": 5}) == prefix + f"unknown field `Period`, expected {key_list(keys)}"
    elements = "element" if len(keys) == 1 else "elements"
    assert error(id_, data, []) == prefix + f"invalid length 0, expected struct {record} with {len(keys)} {elements}"
    assert error(id_, data, [None] * (len(keys) + 1)) == prefix + f"invalid length {len(keys) + 1}, expected fewer elements in array"
    assert error(id_, data, 5) == prefix + f"invalid type: integer `5`, expected struct {record}"
    assert error(id_, data, {keys[0]: 14.0}) == prefix + "invalid type: floating point `14.0`, expected u32"
    # An empty object, nulls and an array of nulls all stand for the defaults.
    expected = run(id_, data)
    for config in ({}, {k: None for k in keys}, [None] * len(keys)):
        assert run(id_, data, config).tolist() == expected.tolist()


RANGES = [
    # (id, passing configs, failing configs, message)
    ("acceleration_bands", [{"period": 2}, {"period": 100}, {"multiplier": 10.0}, {"multiplier": 0.1}],
     [{"period": 1}, {"period": 101}, {"period": 1, "multiplier": 0.05}], "Acceleration Bands period must be between 2 and 100"),
    ("acceleration_bands", [], [{"multiplier": 0.05}, {"multiplier": 10.01}],
     "Acceleration Bands multiplier must be between 0.1 and 10.0"),
    ("bollinger_bands", [{"period": 2}, {"stdDev": 5.0}, {"stdDev": 0.1}], [{"period": 101}],
     "Bollinger Bands Breaknout period must be between 2 and 100"),
    ("bollinger_bands", [], [{"stdDev": 5.1}, {"stdDev": 0.09}], "Bollinger Bands Breaknout std_dev must be between 0.1 and 5.0"),
    ("bollinger_bands_mean_reversion", [], [{"period": 1}], "Bollinger Bands Mean Reversion period must be between 2 and 100"),
    ("bollinger_bands_mean_reversion", [], [{"stdDev": 5.1}], "Bollinger Bands Mean Reversion std_dev must be between 0.1 and 5.0"),
    ("donchian_breakout", [{"period": 2}, {"period": 100}], [{"period": 1}, {"period": 101}], "Donchian Breakout period must be between 2 and 100"),
    ("donchian_reversion", [], [{"period": 0}], "Donchian Reversion period must be between 2 and 100"),
    ("keltner_channel_breakout", [], [{"period": 101}], "Keltner Channel period must be between 2 and 100"),
    ("keltner_channel_reversion", [], [{"period": 4294967295}], "Keltner Channel period must be between 2 and 100"),
    ("keltner_volatility_breakout", [], [{"period": 1}], "Keltner Volatility Breakout period must be between 2 and 100"),
    ("opening_range_breakout", [{"lookback": 50}, {"lookback": 2}], [{"lookback": 1}, {"lookback": 51}, {"lookback": 1, "thresholdPct": 0.5}],
     "Opening Range Breakout lookback must be between 2 and 50"),
    ("opening_range_breakout", [{"thresholdPct": 0.1}, {"thresholdPct": 0.001}], [{"thresholdPct": 0.0005}, {"thresholdPct": 0.11}],
     "Opening Range Breakout threshold_pct must be between 0.001 and 0.1"),
    ("atr_threshold", [{"period": 2}, {"period": 100}, {"multiplier": 0.1}, {"multiplier": 10.0}], [{"period": 1}, {"period": 101}],
     "ATR Threshold period must be between 2 and 100"),
    ("atr_threshold", [], [{"multiplier": 0.09}, {"multiplier": 10.01}], "ATR Threshold multiplier must be between 0.1 and 10.0"),
    ("atr_volatility_threshold", [], [{"period": 1}], "ATR Volatility Threshold period must be between 2 and 100"),
    ("atr_volatility_threshold", [{"volatilityThreshold": 10.0}], [{"volatilityThreshold": 0.05}],
     "ATR Volatility Threshold volatility_threshold must be between 0.1 and 10.0"),
    ("standard_deviation", [], [{"period": 101}], "Standard Deviation period must be between 2 and 100"),
    ("standard_deviation", [], [{"threshold": 10.5}], "Standard Deviation threshold must be between 0.1 and 10.0"),
    ("variance_stop", [{"multiplier": 0.1}, {"multiplier": 10.0}], [{"period": 1}], "Variance Stop period must be between 2 and 100"),
    ("variance_stop", [], [{"multiplier": 0.09}, {"multiplier": 10.01}], "Variance Stop multiplier must be between 0.1 and 10.0"),
    ("volatility_adjusted", [{"period": 101}, {"period": 252}, {"period": 2}], [{"period": 1}, {"period": 253}],
     "Volatility Adjusted period must be between 2 and 252"),
    ("volatility_adjusted", [{"targetVolatility": 0.01}, {"targetVolatility": 1.0}], [{"targetVolatility": 0.009}, {"targetVolatility": 1.01}],
     "Volatility Adjusted target_volatility must be between 0.01 and 1.0"),
    ("z_score_breakout", [{"threshold": 0.001}], [{"meanPeriod": 1, "stdPeriod": 101}, {"meanPeriod": 101}],
     "Validation error: Mean period must be between 2 and 100"),
    ("z_score_breakout", [], [{"stdPeriod": 1}, {"stdPeriod": 101}], "Std period must be between 2 and 100"),
    ("z_score_breakout", [], [{"threshold": 0}, {"threshold": -1}], "Threshold must be positive"),
    ("z_score_reversion", [{"threshold": 0.1}, {"threshold": 10.0}], [{"period": 1}], "Z-Score Reversion period must be between 2 and 100"),
    ("z_score_reversion", [], [{"threshold": 0.05}], "Z-Score Reversion threshold must be between 0.1 and 10.0"),
    ("mad_reversion", [{"deviationMultiplier": 10.0}], [{"period": 101}], "MAD Reversion period must be between 2 and 100"),
    ("mad_reversion", [], [{"deviationMultiplier": 10.5}], "MAD Reversion deviation_multiplier must be between 0.1 and 10.0"),
    ("projection_oscillator", [{"smooth": 20}, {"smooth": 2}], [{"period": 1}], "Projection Oscillator period must be between 2 and 100"),
    ("projection_oscillator", [], [{"smooth": 21}, {"smooth": 1}], "Projection Oscillator smooth must be between 2 and 20"),
    ("pairs_trading", [{"period": 2}, {"period": 100}], [{"period": 1}, {"period": 501}], "Pairs Trading period must be between 2 and 500"),
    ("pairs_trading", [{"entryThreshold": 0.1}, {"entryThreshold": 10.0}, {"entryThreshold": 0.2, "exitThreshold": 5.0}],
     [{"entryThreshold": 0.09}, {"entryThreshold": 10.5}], "Pairs Trading entry_threshold must be between 0.1 and 10.0"),
    ("pairs_trading", [], [{"exitThreshold": 5.1}, {"exitThreshold": 0.05}], "Pairs Trading exit_threshold must be between 0.1 and 5.0"),
    ("oskren_ribbons_strategy", [{"period": 2}, {"period": 100}, {"s1Mult": 0.1}, {"s1Mult": 10.0}],
     [{"period": 1}, {"period": 101}], "Oskren Ribbons period must be between 2 and 100"),
    ("oskren_ribbons_strategy", [], [{"atrPeriod": 1}, {"atrPeriod": 101}], "Oskren Ribbons atr_period must be between 2 and 100"),
    ("oskren_ribbons_strategy", [], [{"s3Mult": 12}, {"s1Mult": 0.09}],
     "Oskren Ribbons multipliers must be between 0.1 and 10"),
    ("oskren_ribbons_strategy", [{"midlineForgivenessPct": 100}, {"midlineForgivenessPct": 0}],
     [{"midlineForgivenessPct": 100.5}, {"midlineForgivenessPct": -0.1}], "midline_forgiveness_pct must be between 0 and 100"),
]


@pytest.mark.parametrize("id_, passing, failing, message", RANGES)
def test_range_checks(id_, passing, failing, message):
    data = bars(150)
    if not message.startswith("Validation error: "):
        message = "Validation error: " + message
    for config in failing:
        assert error(id_, data, config) == message, config
    for config in passing:
        assert len(run(id_, data, config)) == 150


# ---------------------------------------------------------------- band and channel strategies

def band_lines(id_, data, period, extra):
    c = data["closes"]
    h, low = data.get("highs", c), data.get("lows", c)
    if id_ == "acceleration_bands":
        return hexlorin.ab(h, low, c, period, extra)
    if id_.startswith("bollinger"):
        return hexlorin.bb(c, {"period": period, "std_dev": extra})
    if id_.startswith("donchian"):
        return hexlorin.dc(c, period)
    return hexlorin.kc(h, low, c, period)


def band_rule(id_, c, b, i, period):
    up, lo = b["upper"], b["lower"]
    if id_ == "acceleration_bands":
        return None if i < period else signal(below(c, lo, i), above(c, up, i))
    if id_ in ("bollinger_bands", "keltner_channel_breakout"):
        return None if i < period else signal(above(c, up, i), below(c, lo, i))
    if id_ in ("bollinger_bands_mean_reversion", "donchian_reversion", "keltner_channel_reversion"):
        return None if i < period else signal(above(c, lo, i), below(c, up, i))
    if id_ == "donchian_breakout":
        return None if i <= period else signal(c[i] > up[i - 1], c[i] < lo[i - 1])
    if id_ == "keltner_volatility_breakout":
        return None if i < period else (-1 if c[i] > up[i] else (1 if c[i] < lo[i] else 0))


BAND_IDS = ["acceleration_bands", "bollinger_bands", "bollinger_bands_mean_reversion", "donchian_breakout",
            "donchian_reversion", "keltner_channel_breakout", "keltner_channel_reversion", "keltner_volatility_breakout"]
EXTRA = {"acceleration_bands": ("multiplier", 4.0, 1.3), "bollinger_bands": ("stdDev", 2.0, 1.1),
         "bollinger_bands_mean_reversion": ("stdDev", 2.0, 0.9)}


@pytest.mark.parametrize("id_", BAND_IDS)
@pytest.mark.parametrize("seed, period, closes_only", [(1, None, False), (2, 5, False), (3, 2, True), (4, 37, False)])
def test_band_strategies_follow_their_rules(id_, seed, period, closes_only):
    data = bars(400, seed, step=2.0, jumps=True)
    if closes_only:
        data = {"closes": data["closes"]}
    key, default_extra, extra = EXTRA.get(id_, (None, None, None))
    config = None
    if period is not None:
        config = {"period": period}
        if key:
            config[key] = extra
    else:
        period, extra = 20, default_extra
    lines = band_lines(id_, data, period, extra)
    c = data["closes"]
    expected = [band_rule(id_, c, lines, i, period) or 0 for i in range(len(c))]
    got = run(id_, data, config)
    assert got.dtype == np.int8 and got.tolist() == expected
    # A Keltner channel over closes alone (true range = the close's move) holds a 2-bar EMA.
    assert any(expected) or (closes_only and id_.startswith("keltner"))


@pytest.mark.parametrize("id_", BAND_IDS)
def test_band_strategies_with_closes_no_longer_than_the_period(id_):
    assert run(id_, {"closes": list(np.linspace(100, 80, 20))}).tolist() == [0] * 20


def test_band_worked_examples():
    assert run("donchian_breakout", {"closes": [1, 2, 3, 4, 5]}, {"period": 3}).tolist() == [0, 0, 0, 0, 1]
    assert run("donchian_breakout", {"closes": [1, 2, 3, 4, 4, 3]}, {"period": 3}).tolist() == [0, 0, 0, 0, 0, 0]
    assert run("donchian_reversion", {"closes": [5, 4, 3, 2, 3]}, {"period": 3}).tolist() == [0, 0, 0, 0, 1]
    # Without highs and lows the acceleration bands collapse onto the moving average of the closes.
    c = [10, 11, 12, 9, 13, 8, 8, 12]
    mean = ref_sma(c, 2)
    expected = [0, 0] + [signal(below(c, mean, i), above(c, mean, i)) for i in range(2, len(c))]
    assert run("acceleration_bands", {"closes": c}, {"period": 2}).tolist() == expected


@pytest.mark.parametrize("id_, text", [
    ("acceleration_bands", "Highs, lows, and closings arrays cannot be empty"),
    ("donchian_breakout", "Closings array cannot be empty"),
    ("donchian_reversion", "Closings array cannot be empty"),
])
def test_band_strategies_on_empty_closes_fail_in_the_indicator(id_, text):
    assert error(id_, {"closes": []}) == text


@pytest.mark.parametrize("id_", ["bollinger_bands", "bollinger_bands_mean_reversion", "keltner_channel_breakout",
                                 "keltner_channel_reversion", "keltner_volatility_breakout"])
def test_band_strategies_on_empty_closes_give_no_signals(id_):
    assert run(id_, {"closes": []}).tolist() == []


@pytest.mark.parametrize("id_", ["acceleration_bands", "keltner_channel_breakout", "keltner_channel_reversion",
                                 "keltner_volatility_breakout", "atr_threshold", "atr_volatility_threshold",
                                 "oskren_ribbons_strategy", "projection_oscillator"])
def test_highs_and_lows_of_other_lengths_fail_in_the_indicator(id_):
    c = list(np.linspace(100, 120, 11))
    assert error(id_, {"closes": c, "highs": c[:10]}) == \
        "Arrays must have equal length: Array at index 1 has length 11, expected 10"
    assert error(id_, {"closes": c, "highs": c, "lows": c[:9]}) == \
        "Arrays must have equal length: Array at index 1 has length 9, expected 11"
    assert error(id_, {"closes": c[:10], "highs": c, "lows": c}) == \
        "Arrays must have equal length: Array at index 2 has length 10, expected 11"


@pytest.mark.parametrize("id_", ["bollinger_bands", "donchian_breakout", "standard_deviation", "mad_reversion"])
def test_closes_only_strategies_ignore_highs_and_lows(id_):
    data = bars(120, 5)
    assert run(id_, {**data, "highs": [1.0] * 3, "lows": []}).tolist() == run(id_, {"closes": data["closes"]}).tolist()


# ---------------------------------------------------------------- volatility thresholds

def compare(measure, lvl):
    return 1 if measure < lvl else (-1 if measure > lvl else 0)


def threshold_ref(id_, data, period, lvl):
    c = data["closes"]
    h, low = data.get("highs", c), data.get("lows", c)
    if id_ == "atr_threshold":
        atr = hexlorin.atr(h, low, c, {"period": period})["atr_line"]
        return [0 if i < period else compare(h[i] - low[i], atr[i] * lvl) for i in range(len(c))]
    if id_ == "atr_volatility_threshold":
        measure = hexlorin.atr(h, low, c, {"period": period})["atr_line"]
    elif id_ == "standard_deviation":
        measure = hexlorin.mstd(c, {"period": period})
    elif id_ == "variance_stop":
        measure = hexlorin.variance(c, {"period": period})
    else:
        measure = hexlorin.annualized_volatility(c, period)
    return [0 if i < period else compare(measure[i], lvl) for i in range(len(c))]


THRESHOLDS = {"atr_threshold": ("multiplier", 14, 2.0, 0.9), "atr_volatility_threshold": ("volatilityThreshold", 14, 1.2, 2.5),
              "standard_deviation": ("threshold", 14, 2.0, 3.0), "variance_stop": ("multiplier", 14, 2.0, 7.0),
              "volatility_adjusted": ("targetVolatility", 20, 0.15, 0.3)}


@pytest.mark.parametrize("id_", sorted(THRESHOLDS))
@pytest.mark.parametrize("seed, period", [(1, None), (2, 5), (3, 2)])
def test_threshold_strategies_follow_their_rules(id_, seed, period):
    key, default_period, default_level, lvl = THRESHOLDS[id_]
    data = bars(300, seed, step=2.0)
    config = None if period is None else {"period": period, key: lvl}
    expected = threshold_ref(id_, data, period or default_period, default_level if period is None else lvl)
    assert run(id_, data, config).tolist() == expected
    assert 1 in expected or -1 in expected


def test_threshold_edge_cases():
    flat = {"closes": [7.0] * 30}
    # Without highs and lows the range is 0: a buy wherever the ATR is above 0, nothing where it is 0.
    c = list(np.linspace(100, 130, 30))
    assert run("atr_threshold", {"closes": c}).tolist() == [0] * 14 + [1] * 16
    assert run("atr_threshold", flat).tolist() == [0] * 30
    # A range exactly at the level gives 0: every bar has the range 2 and the ATR 2.
    assert run("atr_threshold", {"closes": [5.0] * 20, "highs": [6.0] * 20, "lows": [4.0] * 20},
               {"multiplier": 1.0}).tolist() == [0] * 20
    assert run("volatility_adjusted", flat).tolist() == [0] * 20 + [1] * 10
    for id_ in THRESHOLDS:
        assert run(id_, {"closes": c[:5]}).tolist() == [0] * 5
        assert run(id_, {"closes": []}).tolist() == []


def level_ref(id_, data, period, lvl):
    c = data["closes"]
    if id_ == "z_score_reversion":
        z = hexlorin.z_score(c, {"period": period})
        return [0 if i < period else signal(z[i] < -lvl, z[i] > lvl) for i in range(len(c))]
    sd, mean = hexlorin.mstd(c, {"period": period}), ref_sma(list(c), period)
    # A window of one repeated close has that close as its exact mean: it lies on both edges,
    # whatever residue the rounded mean keeps.
    flat = [len(set(c[max(0, i + 1 - period):i + 1])) == 1 for i in range(len(c))]
    return [0 if i < period or flat[i] else signal(c[i] < mean[i] - lvl * sd[i], c[i] > mean[i] + lvl * sd[i])
            for i in range(len(c))]


@pytest.mark.parametrize("id_, key", [("z_score_reversion", "threshold"), ("mad_reversion", "deviationMultiplier")])
@pytest.mark.parametrize("seed, period, lvl", [(1, None, None), (2, 5, 1.1), (3, 2, 0.5)])
def test_level_strategies_follow_their_rules(id_, key, seed, period, lvl):
    data = bars(300, seed, step=2.0)
    config = None if period is None else {"period": period, key: lvl}
    expected = level_ref(id_, data, period or 20, lvl or 2.0)
    assert run(id_, data, config).tolist() == expected
    assert 1 in expected and -1 in expected


def test_level_strategy_lengths():
    assert error("z_score_reversion", {"closes": list(range(19))}) == "Not enough data points. Need at least 20, got 19"
    assert error("z_score_reversion", {"closes": []}) == "Not enough data points. Need at least 20, got 0"
    assert run("z_score_reversion", {"closes": list(range(20))}).tolist() == [0] * 20
    assert run("mad_reversion", {"closes": list(range(5))}).tolist() == [0] * 5
    assert run("mad_reversion", {"closes": []}).tolist() == []


def test_empty_configuration_equals_no_configuration():
    data = bars(300, 9, step=2.0)
    for id_ in DEFAULTS:
        assert run(id_, data, {}).tolist() == run(id_, data).tolist(), id_
