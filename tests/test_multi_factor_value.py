import numpy as np
import pytest

import hexlorin as h


def filing(fdate, mcap=None, eq=None, ocf=None, capex=None, eps=None, symbol="A"):
    data = {"market_cap": mcap, "shareholders_equity": eq, "operating_cash_flow": ocf,
            "capital_expenditure": capex, "eps": eps}
    return {"symbol": symbol, "date": fdate, "filing_date": fdate, "period": "Q1",
            "data": {k: v for k, v in data.items() if v is not None}}


def make_bars(closes, times=None):
    times = list(range(len(closes))) if times is None else times
    return [{"time": float(t), "open": c, "high": c + 1.0, "low": c - 1.0, "close": float(c), "volume": 1.0}
            for t, c in zip(times, closes)]


def directions(bars, period=14, multiplier=3.0):
    r = h.super_trend(np.array([b["high"] for b in bars]), np.array([b["low"] for b in bars]),
                      np.array([b["close"] for b in bars]), period, multiplier)
    return list(r["direction"])


CLOSES = [50 + 10 * np.sin(i / 6) for i in range(80)]


def rule(bars, counts, period=14, required=2, multiplier=3.0):
    """Bar i signals from `period` on when the direction is bullish and enough ratios count."""
    d = directions(bars, period, multiplier)
    return [1 if i >= period and d[i] > 0 and counts[i] >= required else 0 for i in range(len(bars))]


def test_pb_and_pe_without_pfcf():
    # P/B 1.2 and P/E 12 (close 48 at the filing bar / eps 4): two ratios, no free cash flow.
    bars = make_bars([48.0] + CLOSES[1:])
    pts = [filing(0, mcap=12, eq=10, eps=4)]
    got = h.multi_factor_value_strategy(pts, bars)
    assert got.dtype == np.int8
    assert got.tolist() == rule(bars, [2] * len(bars))
    assert 0 < got.sum() < len(bars) - 14
    assert got[:14].tolist() == [0] * 14


@pytest.mark.parametrize("pts, cfg, count", [
    ([filing(0, mcap=15, eq=10, eps=4)], {}, 1),                    # P/B exactly 1.5 does not count
    ([filing(0, mcap=12, eq=10, eps=4)], {"requiredFactors": 3}, 2),
    ([filing(0, mcap=12, eq=10, ocf=5, capex=4, eps=4)], {"requiredFactors": 3}, 3),   # P/FCF 12
    ([filing(0, mcap=12, eq=10, ocf=5, capex=4, eps=4)], {"requiredFactors": 4}, 3),
    ([filing(0, mcap=100, eq=10)], {"requiredFactors": 0}, 0),
    ([filing(0, mcap=12, eq=10, eps=4)], {"pb_threshold": 1.0, "super_trend_period": 7}, 1),
    ([filing(0, mcap=12, eq=10, eps=4)], [None, None, None, 10, 2.0, 1], 2),
])
def test_counts_and_config(pts, cfg, count):
    bars = make_bars([48.0] + CLOSES[1:])
    period = cfg[3] if isinstance(cfg, list) else cfg.get("super_trend_period", 14)
    mult = cfg[4] if isinstance(cfg, list) else 3.0
    required = cfg[5] if isinstance(cfg, list) else cfg.get("requiredFactors", 2)
    got = h.multi_factor_value_strategy(pts, bars, cfg).tolist()
    assert got == rule(bars, [count] * len(bars), period, required, mult)


def test_bars_before_filing_count_nothing():
    bars = make_bars(CLOSES)
    pts = [filing(40, mcap=12, eq=10, eps=1), filing(30, mcap=1, eq=10, symbol="B")]
    # before 30 nothing counts, from 30 P/B 0.1 alone, from 40 the later-dated filing: P/B 1.2 only
    # (P/E of 40+ fails 15 when the close exceeds 15).
    got = h.multi_factor_value_strategy(pts, bars, {"requiredFactors": 1}).tolist()
    counts = [0] * 30 + [1] * 50
    assert got == rule(bars, counts, required=1)
    assert h.multi_factor_value_strategy(pts, bars).tolist() == [0] * 80


@pytest.mark.parametrize("period, n", [(0, 40), (14, 10), (4294967295, 5)])
def test_zero_and_long_periods(period, n):
    pts = [filing(0, mcap=12, eq=10, eps=4)]
    assert h.multi_factor_value_strategy(pts, make_bars(CLOSES[:n]), {"superTrendPeriod": period}).tolist() == [0] * n


@pytest.mark.parametrize("args, message", [
    (([], []), "points must not be empty"),
    (([filing(0)], []), "prices must not be empty"),
    (([filing(0)], make_bars([1]), [1, 2]),
     "invalid config: invalid length 2, expected struct MultiFactorValueConfig with 6 elements"),
    (([filing(0)], make_bars([1]), {"x": 1}),
     "invalid config: unknown field `x`, expected one of `pfcfThreshold`, `peThreshold`, `pbThreshold`, "
     "`superTrendPeriod`, `superTrendMultiplier`, `requiredFactors`"),
    (([filing(0)], make_bars([1]), {"requiredFactors": 1.5}),
     "invalid config: invalid type: floating point `1.5`, expected u32"),
])
def test_errors(args, message):
    with pytest.raises(ValueError) as e:
        h.multi_factor_value_strategy(*args)
    assert str(e.value) == message


def test_records():
    m = h.strategy_metadata("multi_factor_value_strategy")
    assert m == {"category": "hexlorin", "default_timeframes": ["1d", "1w"],
                 "description": "Combines P/FCF<15, PE<15, PB<1.5 with SuperTrend bullish confirmation, "
                                "requiredFactors:1-3",
                 "id": "multi-factor-value", "name": "Multi-Factor Value Strategy"}
    d = h.strategy_defaults("multi_factor_value_strategy")
    assert d["params"] == {"pbThreshold": 1.5, "peThreshold": 15.0, "pfcfThreshold": 15.0, "requiredFactors": 2,
                           "superTrendMultiplier": 3.0, "superTrendPeriod": 14}
    assert [type(v) for v in d["params"].values()] == [float, float, float, int, float, int]
    assert [(b["param_name"], b["min"], b["max"], b["step"]) for b in d["optimization_bounds"]] == [
        ("pfcfThreshold", 5.0, 30.0, 1.0), ("peThreshold", 5.0, 30.0, 1.0), ("pbThreshold", 0.5, 3.0, 0.1),
        ("requiredFactors", 1.0, 3.0, 1.0)]
    assert all(type(b[k]) is float for b in d["optimization_bounds"] for k in ("min", "max", "step"))
