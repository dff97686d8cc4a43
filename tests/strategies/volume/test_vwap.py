"""Volume strategies, part two: OBV divergence and confirmation, volume-price trend and the three
VWAP strategies against plain loops written from their rules."""
import struct

import numpy as np
import pytest

import hexlorin
import reference
from strategy_volume_helpers import (NAN, above, above_level, bars, below, below_level, error_text, run,
                                     signals)

EQUAL_LENGTHS = "Validation error: All input arrays must have equal length"
CLOSES_AND_VOLUMES = "Validation error: Closes and volumes must have equal length"


def obv_plain(closes, volumes):
    out = [0.0]
    for i in range(1, len(closes)):
        if closes[i] > closes[i - 1]:
            out.append(out[-1] + volumes[i])
        elif closes[i] < closes[i - 1]:
            out.append(out[-1] - volumes[i])
        else:
            out.append(out[-1])
    return out


def total_order(x):
    bits = struct.unpack("<q", struct.pack("<d", x))[0]
    return bits ^ ((bits >> 63) & 0x7FFFFFFFFFFFFFFF)


# ---- OBV divergence ----

def obv_divergence(closes, volumes, p=20):
    line = obv_plain(list(closes), list(volumes))
    out = []
    for i in range(len(closes)):
        if i < 2 * p:
            out.append(0)
            continue
        recent, previous = range(i - p + 1, i + 1), range(i - 2 * p + 1, i - p + 1)

        def low(s, r):
            return min((s[k] for k in r), key=total_order)

        def high(s, r):
            return max((s[k] for k in r), key=total_order)

        if low(closes, recent) < low(closes, previous) and low(line, recent) > low(line, previous):
            out.append(1)
        elif high(closes, recent) > high(closes, previous) and high(line, recent) < high(line, previous):
            out.append(-1)
        else:
            out.append(0)
    return out


@pytest.mark.parametrize("seed, config", [(1, None), (2, {"lookbackPeriod": 10}), (3, [50]), (4, [15])])
def test_obv_follows_its_rule(seed, config):
    d = bars(500, seed)
    p = (config or {}).get("lookbackPeriod", 20) if not isinstance(config, list) else config[0]
    out = run("obv", d, config).tolist()
    assert out == obv_divergence(list(d["closes"]), list(d["volumes"]), p)
    assert {1, -1} <= set(out)


def test_obv_without_volumes_weighs_by_the_closes():
    closes = list(bars(200, 6)["closes"])
    assert run("obv", {"closes": closes}).tolist() == obv_divergence(closes, closes)


def divergence_bars(recent_low):
    """21 bars, lookback 10: the previous window swings between 10 and 20 on large volume, the
    recent one reaches `recent_low` and 21 on small volume, so its OBV range lies inside."""
    closes = [5.0] + [10.0, 20.0] * 5 + [recent_low, 21.0] + [15.0, 16.0] * 4
    volumes = [1.0] + [100.0] * 10 + [50.0] + [1.0] * 9
    return {"closes": closes, "volumes": volumes}


def test_obv_divergence_cases():
    # A lower low with a higher OBV low and a higher high with a lower OBV high: the buy wins.
    d = divergence_bars(9.0)
    assert run("obv", d, {"lookbackPeriod": 10}).tolist() == [0] * 20 + [1]
    # The same low as before is no lower low: only the bearish divergence is left.
    d = divergence_bars(10.0)
    assert run("obv", d, {"lookbackPeriod": 10}).tolist() == [0] * 20 + [-1]
    assert obv_divergence(d["closes"], d["volumes"], 10)[20] == -1


def test_obv_checks():
    assert error_text("obv", bars(40, 1)) == "Insufficient data: Insufficient data for OBV strategy"
    out = run("obv", bars(41, 1)).tolist()
    assert out[:40] == [0] * 40
    for lookback in (9, 51):
        assert error_text("obv", bars(200, 1), {"lookbackPeriod": lookback}) == \
            "Validation error: Lookback period must be between 10 and 50"
    assert error_text("obv", bars(20, 1), {"lookbackPeriod": 10}) == "Insufficient data: Insufficient data for OBV strategy"
    assert len(run("obv", bars(21, 1), {"lookbackPeriod": 10})) == 21
    d = bars(10, 1)
    assert error_text("obv", d | {"volumes": d["volumes"][:-1]}, {"lookbackPeriod": 9}) == CLOSES_AND_VOLUMES
    assert error_text("obv", d, {"period": 10}) == \
        "Config error: Invalid config for OBVConfig: unknown field `period`, expected `lookbackPeriod`"


# ---- OBV confirmation ----

def obv_confirmation(closes, volumes, obv_period=10, price_period=10):
    line = obv_plain(list(closes), list(volumes))
    average = reference.sma(line, obv_period)
    return signals(len(line), max(obv_period, price_period), lambda i: above(line, average, i),
                   lambda i: below(line, average, i))


@pytest.mark.parametrize("seed, config", [(1, None), (2, {"obvPeriod": 5}), (3, [12, 20]), (4, {"obvPeriod": 50})])
def test_obv_confirmation_follows_its_rule(seed, config):
    d = bars(400, seed)
    conf = dict(zip(["obvPeriod", "pricePeriod"], config)) if isinstance(config, list) else (config or {})
    out = run("obv_confirmation", d, config).tolist()
    assert out == obv_confirmation(d["closes"], d["volumes"], conf.get("obvPeriod", 10), conf.get("pricePeriod", 10))
    assert {1, -1} <= set(out)


def test_obv_confirmation_cases():
    d = bars(200, 7)
    assert error_text("obv_confirmation", bars(10, 1)) == \
        "Insufficient data: Insufficient data for OBV Confirmation strategy"
    assert run("obv_confirmation", bars(11, 1)).tolist()[:10] == [0] * 10
    # The price period only lengthens the warm-up.
    longer = run("obv_confirmation", d, {"pricePeriod": 30}).tolist()
    assert longer[:30] == [0] * 30 and longer[30:] == run("obv_confirmation", d).tolist()[30:]
    assert error_text("obv_confirmation", bars(30, 1), {"pricePeriod": 30}) == \
        "Insufficient data: Insufficient data for OBV Confirmation strategy"
    assert error_text("obv_confirmation", d, {"obvPeriod": 4}) == "Validation error: OBV period must be between 5 and 50"
    assert error_text("obv_confirmation", d, {"obvPeriod": 4, "pricePeriod": 60}) == \
        "Validation error: OBV period must be between 5 and 50"
    assert error_text("obv_confirmation", d, {"pricePeriod": 60}) == \
        "Validation error: Price period must be between 5 and 50"
    short = bars(5, 1)
    assert error_text("obv_confirmation", short | {"volumes": short["volumes"][:-1]}) == CLOSES_AND_VOLUMES
    # Without volumes the closes weigh.
    closes = list(d["closes"])
    assert run("obv_confirmation", {"closes": closes}).tolist() == obv_confirmation(closes, closes)


def test_obv_confirmation_refuses_an_overflowing_line():
    closes = [float(x) for x in range(1, 30)]
    assert error_text("obv_confirmation", {"closes": closes, "volumes": [1e308] * 29}) == \
        "Input contains a non-finite value (NaN or Infinity)"


# ---- volume-price trend ----

def vpt_signals(closes, volumes, needed=1, t=0.1):
    c = np.asarray(closes, dtype=float)
    v = np.asarray(volumes, dtype=float)
    vpt = [0.0]
    with np.errstate(all="ignore"):
        for j in range(1, len(c)):
            vpt.append(float(np.float64(vpt[-1]) + (c[j] - c[j - 1]) / c[j - 1] * v[j]))
    out = []
    for i in range(len(c)):
        if i < 50:
            out.append(0)
            continue
        up, down = above_level(vpt, t, i), below_level(vpt, -t, i)
        met = up + down + (v[i] > reference.add_in_order(v[i - 49:i]) / 49.0)
        out.append(0 if met < needed else 1 if up else -1 if down else 0)
    return out


def vpt_bars(n, seed):
    """Closes wandering around a level, so VPT swings both ways across small thresholds."""
    d = bars(n, seed)
    d["closes"] = 100 + np.round(np.sin(np.arange(n) / 5) * 3, 1)
    d["volumes"] = d["volumes"] / 10.0
    return d


@pytest.mark.parametrize("seed, config", [(1, None), (2, {"minCriteriaMet": 2}), (3, {"vptThreshold": 0.0}),
                                          (4, [2, 0.5]), (6, {"vptThreshold": 1.0})])
def test_volume_price_trend_follows_its_rule(seed, config):
    d = vpt_bars(600, seed)
    conf = dict(zip(["minCriteriaMet", "vptThreshold"], config)) if isinstance(config, list) else (config or {})
    out = run("volume_price_trend", d, config).tolist()
    assert out == vpt_signals(d["closes"], d["volumes"], conf.get("minCriteriaMet", 1), conf.get("vptThreshold", 0.1))
    assert {1, -1} <= set(out)


def test_volume_price_trend_volume_criterion_is_strict():
    d = vpt_bars(300, 8)
    d["volumes"] = np.full(300, 10.0)  # every bar equals the mean of the 49 before it
    assert any(run("volume_price_trend", d).tolist())
    assert run("volume_price_trend", d, {"minCriteriaMet": 2}).tolist() == [0] * 300


def test_volume_price_trend_checks():
    assert error_text("volume_price_trend", bars(49, 1)) == \
        "Insufficient data: Insufficient data for VPT strategy (need at least 50 bars)"
    assert run("volume_price_trend", bars(50, 1)).tolist() == [0] * 50
    for m in (0, 3):
        assert error_text("volume_price_trend", bars(60, 1), {"minCriteriaMet": m}) == \
            "Validation error: minCriteriaMet must be between 1 and 2"
    for t in (-0.01, 1.5):
        assert error_text("volume_price_trend", bars(60, 1), {"vptThreshold": t}) == \
            "Validation error: VPT threshold must be between 0 and 1"
    d = bars(10, 1)
    assert error_text("volume_price_trend", d | {"volumes": d["volumes"][:-1]}, {"minCriteriaMet": 0}) == \
        CLOSES_AND_VOLUMES
    closes = list(vpt_bars(120, 2)["closes"])
    assert run("volume_price_trend", {"closes": closes}).tolist() == vpt_signals(closes, closes)


def test_volume_price_trend_after_a_zero_close():
    # The bar after a close of 0 adds an infinite term: a jump to +infinity crosses the level
    # once, and nothing after it crosses again.
    closes = [1.0] * 55 + [0.0] + [2.0, 1.0, 3.0, 1.0]
    out = run("volume_price_trend", {"closes": closes, "volumes": [1.0] * 60}).tolist()
    assert out == vpt_signals(closes, [1.0] * 60)
    assert out[55:] == [-1, 1, 0, 0, 0]


# ---- VWAP strategies ----

SESSION = {"anchored": True, "sessionLength": 1440, "priceSource": "hlc3"}


def session_vwap(d, period=14):
    """The indicator, NaN where the session's volumes so far sum to exactly 0 (no price)."""
    vw = list(hexlorin.vwap(d["highs"], d["lows"], d["closes"], d["volumes"], SESSION | {"period": period}))
    total = start = 0.0
    for i, v in enumerate(d["volumes"]):
        if i % 1440 == 0:
            start = total
        total = total + v
        if total - start == 0.0:
            vw[i] = NAN
    return vw


def vwap_trend(d, p=14):
    vw, c = session_vwap(d, p), list(d["closes"])
    return signals(len(c), p, lambda i: above(c, vw, i), lambda i: below(c, vw, i))


def vwap_breakout(d, p=14, t=0.01):
    vw, c = session_vwap(d, p), list(d["closes"])
    return signals(len(c), p, lambda i: above_level(c, (1.0 + t) * vw[i], i), lambda i: below_level(c, vw[i], i))


def vwap_reversion(d, p=14, t=0.02):
    vw, c = session_vwap(d, p), list(d["closes"])
    return signals(len(c), p, lambda i: below_level(c, (1.0 - t) * vw[i], i), lambda i: above_level(c, vw[i], i))


def vwap_bars(n, seed):
    d = bars(n, seed)
    d["closes"] = 100 + np.round(np.sin(np.arange(n) / 6) * 3 + np.cos(np.arange(n) / 50) * 2, 1)
    d["highs"] = d["closes"] + 0.5
    d["lows"] = d["closes"] - 1.0
    d["volumes"][1440:1443] = 0.0 if n > 1443 else d["volumes"][1440:1443]
    return d


@pytest.mark.parametrize("id_, rule, config, args", [
    ("volume_weighted_average_price", vwap_trend, None, ()),
    ("volume_weighted_average_price", vwap_trend, {"period": 2}, (2,)),
    ("volume_weighted_average_price", vwap_trend, [100], (100,)),
    ("vwap_breakout", vwap_breakout, None, ()),
    ("vwap_breakout", vwap_breakout, [20, 0.02], (20, 0.02)),
    ("vwap_breakout", vwap_breakout, {"breakoutThreshold": 0.001}, (14, 0.001)),
    ("vwap_reversion", vwap_reversion, None, ()),
    ("vwap_reversion", vwap_reversion, {"deviationThreshold": 0.001, "period": 5}, (5, 0.001)),
    ("vwap_reversion", vwap_reversion, [50, 0.05], (50, 0.05)),
])
@pytest.mark.parametrize("n", [400, 3000])
def test_vwap_strategies_follow_their_rules(id_, rule, config, args, n):
    d = vwap_bars(n, 1)
    out = run(id_, d, config).tolist()
    assert out == rule(d, *args)
    assert {1, -1} <= set(out)


@pytest.mark.parametrize("id_, rule", [("volume_weighted_average_price", vwap_trend), ("vwap_breakout", vwap_breakout),
                                       ("vwap_reversion", vwap_reversion)])
def test_vwap_strategies_without_highs_lows_or_volumes(id_, rule):
    d = vwap_bars(300, 2)
    closes_only = {"closes": d["closes"]}
    assert run(id_, closes_only).tolist() == rule({k: d["closes"] for k in ("highs", "lows", "closes", "volumes")})


@pytest.mark.parametrize("id_, insufficient, shortest", [
    ("volume_weighted_average_price", "Insufficient data for Volume Weighted Average Price strategy", 14),
    ("vwap_breakout", "Insufficient data for VWAP Breakout strategy", 15),
    ("vwap_reversion", "Insufficient data for VWAP Reversion strategy", 15),
])
def test_vwap_lengths(id_, insufficient, shortest):
    assert error_text(id_, vwap_bars(shortest - 1, 1)) == "Insufficient data: " + insufficient
    assert run(id_, vwap_bars(shortest, 1)).tolist()[:14] == [0] * 14
    d = vwap_bars(40, 1)
    # Series of another length are refused, with or without a configuration, before the ranges.
    for series in ("highs", "lows", "volumes"):
        shorter = d | {series: d[series][:-1]}
        assert error_text(id_, shorter) == EQUAL_LENGTHS
        assert error_text(id_, shorter, {"period": 1000}) == EQUAL_LENGTHS


@pytest.mark.parametrize("id_, config, message", [
    ("volume_weighted_average_price", {"period": 1}, "VWAP period must be between 2 and 100"),
    ("volume_weighted_average_price", {"period": 101}, "VWAP period must be between 2 and 100"),
    ("vwap_breakout", {"period": 4, "breakoutThreshold": 5}, "Period must be between 5 and 50"),
    ("vwap_breakout", {"period": 51}, "Period must be between 5 and 50"),
    ("vwap_breakout", {"breakoutThreshold": 0.0005}, "Breakout threshold must be between 0.001 and 0.1"),
    ("vwap_breakout", {"breakoutThreshold": 0.11}, "Breakout threshold must be between 0.001 and 0.1"),
    ("vwap_reversion", {"period": 4, "deviationThreshold": 5}, "Period must be between 5 and 50"),
    ("vwap_reversion", {"deviationThreshold": 0.0009}, "Deviation threshold must be between 0.001 and 0.1"),
    ("vwap_reversion", {"deviationThreshold": 0.2}, "Deviation threshold must be between 0.001 and 0.1"),
])
def test_vwap_ranges(id_, config, message):
    assert error_text(id_, vwap_bars(10, 1), config) == "Validation error: " + message


def test_vwap_range_bounds_are_valid():
    d = vwap_bars(120, 3)
    assert len(run("vwap_breakout", d, {"breakoutThreshold": 0.1})) == 120
    assert len(run("vwap_reversion", d, {"deviationThreshold": 0.1})) == 120
    assert len(run("volume_weighted_average_price", d, {"period": 2})) == 120


def test_vwap_trend_reads_no_price_from_a_session_without_volume():
    # Bars 0 and 1 trade nothing: the indicator writes 0.0, which a negative close would
    # otherwise "cross" at bar 2.
    d = {"highs": [-5.0, -5.0, -4.0], "lows": [-5.0, -5.0, -8.0], "closes": [-5.0, -5.0, -4.0],
         "volumes": [0.0, 0.0, 1.0]}
    vw = hexlorin.vwap(d["highs"], d["lows"], d["closes"], d["volumes"], SESSION | {"period": 2})
    assert vw[1] == 0.0 and d["closes"][2] > vw[2]
    assert run("volume_weighted_average_price", d, {"period": 2}).tolist() == [0, 0, 0]


def test_vwap_breakout_and_reversion_read_no_level_from_a_session_without_volume():
    # With a 0.0 placeholder as the VWAP the closes below would cross its levels.
    closes = [-1.0] * 5 + [1.0, -1.0, 1.0]
    d = {"closes": closes, "volumes": [0.0] * 8}
    assert run("vwap_breakout", d, {"period": 5}).tolist() == [0] * 8
    assert run("vwap_reversion", d, {"period": 5}).tolist() == [0] * 8
