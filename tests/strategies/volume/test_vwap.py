"""The three VWAP strategies (volume_weighted_average_price, vwap_breakout, vwap_reversion) against
plain loops written from their rules.

Registry rows, defaults records and configuration messages of all twelve are in test_volume.py."""
import numpy as np
import pytest

import hexlorin
from volume_strategies import NAN, above, above_level, bars, below, below_level, error_text, run, signals


EQUAL_LENGTHS = "Validation error: All input arrays must have equal length"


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
