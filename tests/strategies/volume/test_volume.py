"""Volume strategies, part one: registry rows, defaults records and configuration messages of
all twelve, then the accumulation/distribution, Chaikin money flow, ease-of-movement, force
index, money flow index and negative volume index strategies against plain loops."""

import numpy as np
import pytest

import hexlorin
from strategy_volume_helpers import NAN, above_level, bars, below_level, error_text, run, signals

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


# ---- accumulation/distribution ----

def ad_line(h, l, c, v):
    total, out = 0.0, []
    for i in range(len(c)):
        rng = h[i] - l[i]
        m = ((c[i] - l[i]) - (h[i] - c[i])) / rng if abs(rng) > 1e-10 else 0.0
        total = total + m * v[i]
        out.append(total)
    return out


def ad_signals(d, p=20):
    ad = ad_line(d["highs"], d["lows"], d["closes"], d["volumes"])
    c = d["closes"]
    out = []
    for i in range(len(c)):
        if i < p:
            out.append(0)
            continue
        line, price = ad[i] > ad[i - p], c[i] > c[i - p]
        out.append(1 if line and price else -1 if line != price else 0)
    return out


@pytest.mark.parametrize("seed, period", [(1, None), (2, 5), (3, 50), (4, 13)])
def test_accumulation_distribution_follows_its_rule(seed, period):
    d = bars(300, seed)
    config = None if period is None else {"period": period}
    out = run("accumulation_distribution", d, config).tolist()
    assert out == ad_signals(d, period or 20)
    assert {1, -1} <= set(out)


def test_accumulation_distribution_cases():
    # 21 bars: only bar 20 can signal; 20 bars are too few.
    d = bars(21, 5)
    assert run("accumulation_distribution", d).tolist()[:20] == [0] * 20
    assert error_text("accumulation_distribution", bars(20, 5)) == \
        "Insufficient data: Insufficient data for Accumulation/Distribution strategy"
    # Closes only: the line stays 0, so a rising price is a divergence and nothing buys.
    closes = [10.0, 11, 9, 12, 12, 8, 13, 11]
    assert run("accumulation_distribution", {"closes": closes}, {"period": 5}).tolist() == \
        [0, 0, 0, 0, 0, 0, -1, -1]
    # Line and price both falling: 0; line flat and price rising: -1.
    both_down = {"closes": [10.0, 10, 10, 10, 10, 9.0], "highs": [10.0] * 6, "lows": [9.0] * 6,
                 "volumes": [5.0, 0, 0, 0, 0, 1.0]}
    # AD 5, 5, 5, 5, 5, 4 and closes 10 to 9: neither rises.
    assert run("accumulation_distribution", both_down, {"period": 5}).tolist()[5] == 0
    flat_line_rising_price = {"closes": [10.0] * 5 + [11.0], "volumes": [1.0] * 6}
    assert run("accumulation_distribution", flat_line_rising_price, {"period": 5}).tolist()[5] == -1


# ---- checks shared by the period strategies of this file ----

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


# ---- Chaikin money flow ----

def cmf_of(d, p):
    return list(hexlorin.chaikin_money_flow(d["highs"], d["lows"], d["closes"], d["volumes"], p))


def zero_cross_signals(series, n, p):
    return signals(n, p, lambda i: above_level(series, 0.0, i), lambda i: below_level(series, 0.0, i))


@pytest.mark.parametrize("seed, period", [(1, 20), (2, 5), (3, 9)])
def test_chaikin_money_flow_follows_its_rule(seed, period):
    d = bars(400, seed)
    d["volumes"][200:215] = 0.0  # windows without volume
    out = run("chaikin_money_flow", d, {"period": period}).tolist()
    assert out == zero_cross_signals(cmf_of(d, period), 400, period)
    assert {1, -1} <= set(out)


def test_chaikin_money_flow_cases():
    # Closes only: a flat bar has no money flow, so the indicator is 0 and nothing signals.
    assert run("chaikin_money_flow", bars(60, 1) | {"highs": None, "lows": None}).tolist() == [0] * 60
    assert run("chaikin_money_flow", {"closes": bars(60, 1)["closes"]}).tolist() == [0] * 60
    # A real 0 (flat bars that traded) followed by a positive flow buys; 0 then 0 does not.
    flat = {"highs": [10.0] * 7, "lows": [10.0] * 6 + [9.0], "closes": [10.0] * 7, "volumes": [1.0] * 7}
    assert run("chaikin_money_flow", flat, {"period": 5}).tolist() == [0] * 6 + [1]
    flat["lows"][6] = 10.0
    assert run("chaikin_money_flow", flat, {"period": 5}).tolist() == [0] * 7


def test_chaikin_money_flow_reads_the_zero_of_a_window_without_volume():
    # Bars 0..5 trade nothing: the indicator's money flow there is 0.0, and it is read as such,
    # so the first bar with volume closing at its high crosses above zero.
    d = {"highs": [11.0] * 8, "lows": [9.0] * 8, "closes": [10.0] * 6 + [11.0, 9.0],
         "volumes": [0.0] * 6 + [1.0, 0.0]}
    cmf = cmf_of(d, 5)
    assert cmf[5] == 0.0 and cmf[6] > 0.0
    assert run("chaikin_money_flow", d, {"period": 5}).tolist() == [0] * 6 + [1, 0]


# ---- ease of movement ----

def eom_of(d, p):
    return list(hexlorin.ease_of_movement(d["highs"], d["lows"], d["volumes"], p))


@pytest.mark.parametrize("seed, period", [(1, 14), (2, 5), (3, 30)])
def test_ease_of_movement_follows_its_rule(seed, period):
    d = bars(300, seed)
    d["volumes"][200:212] = 0.0
    d["highs"][220:232] = d["lows"][220:232]
    out = run("ease_of_movement", d, {"period": period}).tolist()
    assert out == zero_cross_signals(eom_of(d, period), 300, period)
    assert {1, -1} <= set(out)


def test_ease_of_movement_reads_the_zero_of_a_window_without_volume():
    # Bars 0..5 trade nothing: the indicator's 0.0 there is read as such, so the first traded
    # bar, which rises, crosses above zero.
    d = {"highs": [11.0, 11, 11, 11, 11, 11, 13], "lows": [9.0, 9, 9, 9, 9, 9, 11], "closes": [10.0] * 7,
         "volumes": [0.0] * 6 + [1e8]}
    eom = eom_of(d, 5)
    assert eom[5] == 0.0 and eom[6] > 0.0
    assert run("ease_of_movement", d, {"period": 5}).tolist() == [0] * 6 + [1]


def test_ease_of_movement_measures_its_bars_by_the_closes():
    d = bars(50, 2)
    short_closes = d | {"closes": d["closes"][:30]}
    # Supplied highs and lows must match the closes; the signals are one per close.
    assert error_text("ease_of_movement", short_closes) == "Validation error: All input arrays must have equal length"
    assert error_text("ease_of_movement", {"closes": d["closes"][:30], "lows": d["lows"]}) == \
        "Validation error: All input arrays must have equal length"
    assert error_text("ease_of_movement", {"closes": d["closes"][:30], "highs": d["highs"]}) == \
        "Validation error: All input arrays must have equal length"
    assert len(run("ease_of_movement", d)) == 50
    # Closes only: flat bars have no box ratio, the indicator is 0 and nothing signals.
    assert run("ease_of_movement", {"closes": d["closes"]}).tolist() == [0] * 50


# ---- force index ----

@pytest.mark.parametrize("seed, config", [(1, None), (2, {"period": 5, "oversold": 0.0, "overbought": 0.0}),
                                          (3, {"oversold": 0.5, "overbought": 0.8}), (4, [20, -1, 1])])
def test_force_index_follows_its_rule(seed, config):
    d = bars(300, seed)
    # Small price steps and volumes keep the index near the thresholds.
    d["volumes"] = d["volumes"] / 2000.0
    conf = dict(zip(["period", "oversold", "overbought"], config)) if isinstance(config, list) else (config or {})
    p, lo, hi = conf.get("period", 13), conf.get("oversold", -0.1), conf.get("overbought", 0.1)
    fi = list(hexlorin.force_index(d["closes"], d["volumes"], {"period": p}))
    out = run("force_index", d, config).tolist()
    assert out == signals(300, p, lambda i: above_level(fi, lo, i), lambda i: below_level(fi, hi, i))
    assert any(out)


@pytest.mark.parametrize("config, message", [
    ({"oversold": -1.5}, "Oversold threshold must be between -1 and 1"),
    ({"oversold": -1.5, "overbought": 2}, "Oversold threshold must be between -1 and 1"),
    ({"overbought": -2}, "Overbought threshold must be between -1 and 1"),
    ({"period": 4, "oversold": 5}, "Period must be between 5 and 50"),
])
def test_force_index_threshold_checks(config, message):
    assert error_text("force_index", bars(60, 1), config) == "Validation error: " + message


def test_force_index_cases():
    # 14 bars run, 13 are too few; the bounds -1 and 1 are accepted; the volume length is checked first.
    assert len(run("force_index", bars(14, 1))) == 14
    assert error_text("force_index", bars(13, 1)) == "Insufficient data: Insufficient data for Force Index strategy"
    assert len(run("force_index", bars(30, 1), {"oversold": -1, "overbought": 1})) == 30
    d = bars(30, 1)
    assert error_text("force_index", d | {"volumes": d["volumes"][:-1]}, {"period": 99}) == \
        "Validation error: Closes and volumes must have equal length"
    # Only the volumes are compared with the closes.
    assert len(run("force_index", d | {"highs": [1.0]})) == 30
    # A key written with an underscore is read in camelCase and named so.
    assert error_text("force_index", d, {"over_sold": 1}) == "Config error: Invalid config for ForceIndexConfig: " \
        "unknown field `overSold`, expected one of `period`, `oversold`, `overbought`"


# ---- money flow index ----

def masked_mfi(d, p):
    """The indicator, NaN where every money flow of the window is zero (nothing traded)."""
    h, l, c, v = d["highs"], d["lows"], d["closes"], d["volumes"]
    mfi = list(hexlorin.mfi(h, l, c, v, {"period": p}))
    flows = [((h[i] + l[i]) + c[i]) / 3.0 * v[i] for i in range(len(c))]
    for i in range(len(c)):
        if all(f == 0.0 for f in flows[max(0, i - p + 1):i + 1]):
            mfi[i] = NAN
    return mfi


def mfi_signals(d, p=14, lo=20.0, hi=80.0):
    m = masked_mfi(d, p)
    return signals(len(m), p, lambda i: below_level(m, lo, i), lambda i: above_level(m, hi, i))


@pytest.mark.parametrize("seed, config", [(5, None), (2, {"period": 5}), (7, {"oversold": 90, "overbought": 10}),
                                          (4, [7, 40.0, 60.0])])
def test_money_flow_index_follows_its_rule(seed, config):
    d = bars(400, seed)
    d["volumes"][250:262] = 0.0
    conf = dict(zip(["period", "oversold", "overbought"], config)) if isinstance(config, list) else (config or {})
    out = run("money_flow_index", d, config).tolist()
    assert out == mfi_signals(d, conf.get("period", 14), conf.get("oversold", 20.0), conf.get("overbought", 80.0))
    assert {1, -1} <= set(out)


def test_money_flow_index_reads_no_index_from_a_window_without_volume():
    # Closes 10..20, volumes 1 x6 then 0 x5: bar 10's window traded nothing; its 0.0 is no fall
    # through the oversold level.
    d = {"closes": [float(x) for x in range(10, 21)], "volumes": [1.0] * 6 + [0.0] * 5}
    assert hexlorin.mfi(d["closes"], d["closes"], d["closes"], d["volumes"], {"period": 5})[10] == 0.0
    assert run("money_flow_index", d, {"period": 5}).tolist() == [0] * 11


def test_money_flow_index_cases():
    # From 25 to 15 buys (a fall through 20); from 75 to 85 sells. A falling close after a rising
    # stretch gives the negative flow that lowers the index.
    closes = [10.0, 11, 12, 13, 14, 15, 14]
    # Positive flows only: 100; then the 14 adds negative flow: 100 - 100 / (1 + P/N).
    d = {"closes": closes, "volumes": [1.0] * 6 + [1000.0]}
    m = hexlorin.mfi(closes, closes, closes, d["volumes"], {"period": 5})
    assert m[5] == 100.0 and m[6] < 20.0
    assert run("money_flow_index", d, {"period": 5}).tolist() == [0] * 6 + [1]
    assert run("money_flow_index", d, {"period": 5, "oversold": 0.0}).tolist() == [0] * 7
    assert error_text("money_flow_index", d, {"oversold": -1}) == \
        "Validation error: MFI thresholds must be between 0 and 100"
    assert error_text("money_flow_index", d, {"overbought": 101}) == \
        "Validation error: MFI thresholds must be between 0 and 100"
    assert error_text("money_flow_index", d, {"period": 4, "overbought": 101}) == \
        "Validation error: Period must be between 5 and 50"


# ---- negative volume index ----

def nvi_signals(d, start=1000.0):
    nvi = list(hexlorin.negative_volume_index(d["closes"], d["volumes"], start))
    return signals(len(nvi), 1, lambda i: above_level(nvi, start, i), lambda i: below_level(nvi, start, i))


@pytest.mark.parametrize("seed, config, start", [(1, None, 1000.0), (2, {"start": 100.0}, 100.0),
                                                 (3, [30, 1000.0], 1000.0)])
def test_negative_volume_index_follows_its_rule(seed, config, start):
    # Prices wander around their start so the index crosses its start level often.
    d = bars(400, seed)
    d["closes"] = 100 + np.round(np.sin(np.arange(400) / 7) * 4, 1)
    out = run("negative_volume_index", d, config).tolist()
    assert out == nvi_signals(d, start)
    assert {1, -1} <= set(out)


def test_negative_volume_index_cases():
    d = bars(100, 4)
    assert run("negative_volume_index", {"closes": [5.0]}).tolist() == [0]
    assert error_text("negative_volume_index", {"closes": []}) == \
        "Insufficient data: Insufficient data for Negative Volume Index strategy"
    # The period has no effect, but a given one is range-checked (after the volume length).
    assert run("negative_volume_index", d, {"period": 30}).tolist() == run("negative_volume_index", d).tolist()
    assert error_text("negative_volume_index", d, {"period": 3}) == "Validation error: Period must be between 5 and 50"
    assert error_text("negative_volume_index", d | {"volumes": d["volumes"][:5]}, {"period": 3}) == \
        "Validation error: Closes and volumes must have equal length"
    # A start of 0 keeps the index at 0: no crossing.
    assert run("negative_volume_index", d, {"start": 0}).tolist() == [0] * 100
    # Rising above the start on bar 1 buys on bar 1 (bar 0 holds the start itself).
    assert run("negative_volume_index", {"closes": [10.0, 11.0, 12.0], "volumes": [5.0, 5.0, 6.0]}).tolist() == \
        [0, 1, 0]
    # Without volumes the closes weigh: only bars whose close did not rise move the index.
    closes = [10.0, 9.0, 9.5, 9.0, 11.0]
    assert run("negative_volume_index", {"closes": closes}).tolist() == nvi_signals({"closes": closes,
                                                                                    "volumes": closes})
