"""The value multi-factor strategies: multi_factor_value, composite_value_momentum,
hexlorin_value_momentum and value_momentum_pattern, against plain loops written here over the
module's own tested indicators and detectors."""
import numpy as np
import pytest

import hexlorin as h
from multi_factor_strategies import as_of, bars, wave
from reference import sma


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


BIG = 1.7976931348623157e308


def pe_series(points, prices):
    out = []
    for f in points:
        eps = f["data"].get("eps")
        if eps is None or not eps > 0:
            continue
        after = [b for b in prices if b["time"] >= f["filing_date"]]
        if after:
            out.append((f["filing_date"], min(after, key=lambda b: b["time"])["close"] / eps))
    return out


def ref_cvm(points, prices, pe_t=20.0, rsi_t=50.0, rp=14, fp=10, sp=30):
    """Plain loop over the bars; the RSI comes from the module's own tested indicator."""
    closes = [b["close"] for b in prices]
    n = len(closes)
    if fp == 0 or sp == 0:
        return [0] * n
    rsi = h.rsi(np.array(closes), {"period": rp}).tolist()
    fast, slow, pe = sma(closes, fp), sma(closes, sp), pe_series(points, prices)
    out = []
    for i in range(n):
        ok = i >= sp and fast[i] > slow[i] and fast[i - 1] <= slow[i - 1] and rsi[i] > rsi_t \
            and as_of(pe, prices[i]["time"], BIG) < pe_t
        out.append(1 if ok else 0)
    return out


@pytest.mark.parametrize("cfg, kw", [
    (None, {}),
    ({"ma_fast_period": 5, "ma_slow_period": 12, "rsi_period": 7}, dict(fp=5, sp=12, rp=7)),
    ([12.0, 40, 9, 4, 9], dict(pe_t=12.0, rsi_t=40.0, rp=9, fp=4, sp=9)),
    ({"maFastPeriod": 12, "maSlowPeriod": 6}, dict(fp=12, sp=6)),  # fast longer than slow
])
def test_composite_against_reference(cfg, kw):
    closes = wave(300, 5)
    prices = bars(closes)
    pts = [filing(0, eps=10), filing(120, eps=3), filing(200, eps=8, symbol="B")]
    got = h.composite_value_momentum_strategy(pts, prices, cfg)
    assert got.dtype == np.int8 and got.shape == (300,)
    want = ref_cvm(pts, prices, **kw)
    assert got.tolist() == want
    assert sum(want) > 0


def rising_after_dip(n):
    # Falls for a while, then rises steadily: one crossing of the 2-bar over the 4-bar average.
    return [10.0 - i for i in range(6)] + [5.0 + 2 * (i - 5) for i in range(6, n)]


def test_crossing_edge_and_one_signal_per_crossing():
    closes = rising_after_dip(14)
    pts = [filing(0, eps=1)]
    cfg = {"maFastPeriod": 2, "maSlowPeriod": 4, "rsiPeriod": 2, "rsiThreshold": 0.0, "peThreshold": 100.0}
    got = h.composite_value_momentum_strategy(pts, bars(closes), cfg).tolist()
    assert got == ref_cvm(pts, bars(closes), pe_t=100.0, rsi_t=0.0, rp=2, fp=2, sp=4)
    assert sum(got) == 1
    # Equal averages on the previous bar count as not yet above: [1,1,1,1] then a rise.
    flat = [1.0, 1.0, 1.0, 1.0, 1.0, 3.0, 4.0]
    got = h.composite_value_momentum_strategy(pts, bars(flat), {**cfg, "rsiThreshold": -1.0}).tolist()
    assert got == [0, 0, 0, 0, 0, 1, 0]


@pytest.mark.parametrize("pts, over, expected_sum", [
    ([filing(0, eps=1)], {}, 1),
    ([filing(0, eps=1)], {"peThreshold": 10.0}, 0),                # P/E 10/1 is not below 10
    ([filing(0, eps=0.1)], {"peThreshold": 100.0}, 0),             # P/E 10/0.1 = 100: not below
    ([filing(0, eps=-1)], {}, 0),                                   # no positive eps: no value
    ([filing(0)], {}, 0),
    ([filing(99, eps=1)], {}, 0),                                   # no bar at or after its date
    ([filing(0, eps=1), filing(0, eps=0.001)], {}, 0),              # same date: the later one
    ([filing(0, eps=0.001), filing(0, eps=1)], {}, 1),
    ([filing(0, eps=1)], {"maFastPeriod": 0}, 0),
    ([filing(0, eps=1)], {"maSlowPeriod": 0}, 0),
    ([filing(0, eps=1)], {"rsiPeriod": 14}, 0),                     # RSI period = bar count
])
def test_lookups_and_zero_cases(pts, over, expected_sum):
    closes = rising_after_dip(14)
    cfg = {"maFastPeriod": 2, "maSlowPeriod": 4, "rsiPeriod": 2, "rsiThreshold": 0.0, "peThreshold": 100.0, **over}
    assert sum(h.composite_value_momentum_strategy(pts, bars(closes), cfg).tolist()) == expected_sum


def test_filing_takes_effect_at_its_date():
    closes = rising_after_dip(14)
    base = {"maFastPeriod": 2, "maSlowPeriod": 4, "rsiPeriod": 2, "rsiThreshold": 0.0}
    crossing = h.composite_value_momentum_strategy([filing(0, eps=1)], bars(closes), {**base, "peThreshold": 1e9})
    i = int(np.argmax(crossing))
    # The filing dated at the crossing bar's time is usable there; one a moment later is not.
    at = h.composite_value_momentum_strategy([filing(float(i), eps=1)], bars(closes), {**base, "peThreshold": 1e9})
    late = h.composite_value_momentum_strategy([filing(i + 0.5, eps=1)], bars(closes), {**base, "peThreshold": 1e9})
    assert at.tolist() == crossing.tolist() and late.sum() == 0
    # A threshold below every positive P/E lets nothing through; filings out of list order still
    # resolve by date.
    pts = [filing(float(i), eps=1), filing(0, eps=1e-6)]
    assert h.composite_value_momentum_strategy(pts, bars(closes), {**base, "peThreshold": 1e6}).tolist() == crossing.tolist()


def test_default_first_tested_bar():
    pts = [filing(0, eps=100)]
    closes30 = [50.0 - i for i in range(29)] + [80.0]
    assert h.composite_value_momentum_strategy(pts, bars(closes30)).tolist() == [0] * 30
    closes31 = [50.0 - i for i in range(30)] + [200.0]
    got = h.composite_value_momentum_strategy(pts, bars(closes31)).tolist()
    assert got == ref_cvm(pts, bars(closes31)) == [0] * 30 + [1]
    for cfg in ({}, [None] * 5, {"pe_threshold": 20}):
        assert h.composite_value_momentum_strategy(pts, bars(closes31), cfg).tolist() == got


@pytest.mark.parametrize("args, message", [
    (([], []), "points must not be empty"),
    (([filing(0)], []), "prices must not be empty"),
    (([filing(0)], bars([1]), {"foo": 1}),
     "invalid config: unknown field `foo`, expected one of `peThreshold`, `rsiThreshold`, `rsiPeriod`, "
     "`maFastPeriod`, `maSlowPeriod`"),
    (([filing(0)], bars([1]), [1.0]),
     "invalid config: invalid length 1, expected struct CompositeValueMomentumConfig with 5 elements"),
    (([filing(0)], bars([1]), [None] * 6), "invalid config: invalid length 6, expected fewer elements in array"),
    (([filing(0)], bars([1]), {"rsiPeriod": 2.5}), "invalid config: invalid type: floating point `2.5`, expected u32"),
    (([filing(0)], bars([1]), {"maSlowPeriod": 4294967296}),
     "invalid config: invalid value: integer `4294967296`, expected u32"),
    (([filing(0)], bars([1]), "x"), 'invalid config: invalid type: string "x", expected struct CompositeValueMomentumConfig'),
])
def test_composite_errors(args, message):
    with pytest.raises(ValueError) as e:
        h.composite_value_momentum_strategy(*args)
    assert str(e.value) == message


def test_composite_records():
    m = h.strategy_metadata("composite_value_momentum_strategy")
    assert list(m.items()) == [("category", "hexlorin"), ("default_timeframes", ["1d", "1w"]),
                               ("description", "Combines PE<20, RSI>50, and SMA crossover(10/30) for entry"),
                               ("id", "composite-value-momentum"), ("name", "Composite Value Momentum")]
    d = h.strategy_defaults("composite_value_momentum_strategy")
    assert list(d) == ["optimization_bounds", "params"]
    assert d["params"] == {"maFastPeriod": 10, "maSlowPeriod": 30, "peThreshold": 20.0, "rsiPeriod": 14,
                           "rsiThreshold": 50.0}
    assert {k: type(v) for k, v in d["params"].items()} == {
        "maFastPeriod": int, "maSlowPeriod": int, "peThreshold": float, "rsiPeriod": int, "rsiThreshold": float}
    assert [list(b.items()) for b in d["optimization_bounds"]] == [
        [("max", mx), ("min", mn), ("param_name", name), ("step", st)] for name, mn, mx, st in [
            ("peThreshold", 5.0, 30.0, 1.0), ("rsiThreshold", 30.0, 70.0, 5.0), ("rsiPeriod", 7.0, 21.0, 1.0),
            ("maFastPeriod", 5.0, 30.0, 1.0), ("maSlowPeriod", 10.0, 100.0, 5.0)]]
    assert all(type(b[k]) is float for b in d["optimization_bounds"] for k in ("min", "max", "step"))


def ref_hvm(points, prices, pe_t=20.0, p=50):
    closes = [b["close"] for b in prices]
    avg, pe = sma(closes, p), pe_series(points, prices)
    return [1 if p > 0 and i >= p and closes[i] > avg[i] and as_of(pe, prices[i]["time"], BIG) < pe_t else 0
            for i in range(len(closes))]


@pytest.mark.parametrize("cfg, kw", [(None, {}), ({"sma_period": 7}, {"p": 7}), ([12.0, 20], dict(pe_t=12.0, p=20))])
def test_hexlorin_against_reference(cfg, kw):
    prices = bars(wave(300, 9))
    pts = [filing(0, eps=10), filing(150, eps=3), filing(220, eps=8, symbol="B")]
    got = h.hexlorin_value_momentum_strategy(pts, prices, cfg)
    assert got.dtype == np.int8 and got.shape == (300,)
    want = ref_hvm(pts, prices, **kw)
    assert got.tolist() == want and sum(want) > 0


@pytest.mark.parametrize("pts, closes, cfg, expected", [
    ([filing(0, eps=1)], [1, 2, 3, 4, 5], {}, [0, 0, 1, 1, 1]),                # a run of 1s from bar p
    ([filing(0, eps=1)], [1, 2, 3, 3, 3], {}, [0, 0, 1, 0, 0]),                # equal to the average: 0
    ([filing(0, eps=1)], [1, 2, 3, 4, 5], {"peThreshold": 1.0}, [0, 0, 0, 0, 0]),  # P/E 1 not below 1
    ([filing(3, eps=1)], [1, 2, 3, 4, 5], {}, [0, 0, 0, 1, 1]),                # before the filing: 0
    ([filing(0, eps=0)], [1, 2, 3, 4, 5], {}, [0, 0, 0, 0, 0]),
    ([filing(0, eps=1), filing(0, eps=0.01)], [1, 2, 3, 4, 5], {}, [0, 0, 0, 0, 0]),  # same date: later
    ([filing(0, eps=0.01), filing(0, eps=1)], [1, 2, 3, 4, 5], {}, [0, 0, 1, 1, 1]),
    ([filing(4, eps=0.01), filing(0, eps=1)], [1, 2, 3, 4, 5], {}, [0, 0, 1, 1, 0]),  # later date wins
    ([filing(0, eps=1)], [1, 2, 3, 4, 5], {"smaPeriod": 0}, [0, 0, 0, 0, 0]),
    ([filing(0, eps=1)], [1, 2, 3, 4, 5], {"smaPeriod": 5}, [0, 0, 0, 0, 0]),
])
def test_hexlorin_cases(pts, closes, cfg, expected):
    cfg = {"smaPeriod": 2, **cfg}
    assert h.hexlorin_value_momentum_strategy(pts, bars(closes), cfg).tolist() == expected


def test_hexlorin_default_first_tested_bar():
    pts = [filing(0, eps=100)]
    assert h.hexlorin_value_momentum_strategy(pts, bars(list(range(1, 51)))).tolist() == [0] * 50
    got = h.hexlorin_value_momentum_strategy(pts, bars(list(range(1, 52)))).tolist()
    assert got == [0] * 50 + [1]
    for cfg in ({}, [None, None], {"pe_threshold": 20}):
        assert h.hexlorin_value_momentum_strategy(pts, bars(list(range(1, 52))), cfg).tolist() == got


@pytest.mark.parametrize("cfg, message", [
    ({"foo": 1}, "invalid config: unknown field `foo`, expected `peThreshold` or `smaPeriod`"),
    ([1.0], "invalid config: invalid length 1, expected struct HexlorinValueMomentumConfig with 2 elements"),
    ([1.0, 2, 3], "invalid config: invalid length 3, expected fewer elements in array"),
    ({"smaPeriod": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
])
def test_hexlorin_errors(cfg, message):
    with pytest.raises(ValueError) as e:
        h.hexlorin_value_momentum_strategy([filing(0)], bars([1]), cfg)
    assert str(e.value) == message


def test_hexlorin_records():
    m = h.strategy_metadata("hexlorin_value_momentum_strategy")
    assert list(m.items()) == [("category", "hexlorin"), ("default_timeframes", ["1d", "1w"]),
                               ("description", "Combines PE<20 threshold with price above SMA(50) for entry"),
                               ("id", "hexlorin-value-momentum"), ("name", "Hexlorin Value Momentum")]
    d = h.strategy_defaults("hexlorin_value_momentum_strategy")
    assert list(d["params"].items()) == [("peThreshold", 20.0), ("smaPeriod", 50)]
    assert [type(v) for v in d["params"].values()] == [float, int]
    assert [list(b.items()) for b in d["optimization_bounds"]] == [
        [("max", 30.0), ("min", 5.0), ("param_name", "peThreshold"), ("step", 1.0)],
        [("max", 200.0), ("min", 10.0), ("param_name", "smaPeriod"), ("step", 5.0)]]
    assert all(type(b[k]) is float for b in d["optimization_bounds"] for k in ("min", "max", "step"))


def pf_filing(fdate, mcap=None, ocf=None, capex=None, symbol="A"):
    data = {"market_cap": mcap, "operating_cash_flow": ocf, "capital_expenditure": capex}
    return {"symbol": symbol, "date": fdate, "filing_date": fdate, "period": "Q1",
            "data": {k: v for k, v in data.items() if v is not None}}


def pattern_bars(seed=2, n=200):
    rng = np.random.default_rng(seed)
    c = 100 + rng.normal(size=n).cumsum()
    return [{"time": float(t), "open": float(x), "high": float(x) + 0.5, "low": float(x) - 0.5,
             "close": float(x), "volume": 1.0} for t, x in enumerate(c)]


def ref_vmp(points, prices, pf_t=15.0, md=5, tol=0.02):
    """Detector marks from the module's own tested detector; P/FCF by plain per-filing loop."""
    col = {k: np.array([b[k] for b in prices]) for k in ("open", "high", "low", "close")}
    marks = h.head_and_shoulders(col["open"], col["high"], col["low"], col["close"], md, tol, 0.005).tolist()
    pf = []
    for f in points:
        d = f["data"]
        if d.get("market_cap") is None or d.get("operating_cash_flow") is None:
            continue
        fcf = d["operating_cash_flow"] - d.get("capital_expenditure", 0.0)
        if fcf > 0:
            pf.append((f["filing_date"], d["market_cap"] / fcf))
    return [1 if marks[i] == 1.0 and as_of(pf, b["time"], BIG) < pf_t else 0 for i, b in enumerate(prices)]


@pytest.mark.parametrize("pts, cfg, kw", [
    ([pf_filing(0, mcap=100, ocf=12, capex=2)], None, {}),                       # P/FCF 10
    ([pf_filing(0, mcap=150, ocf=10)], None, {}),                                # exactly 15: 0
    ([pf_filing(0, mcap=-5, ocf=10)], None, {}),                                 # negative passes
    ([pf_filing(100, mcap=100, ocf=10)], None, {}),                              # first mark before it
    ([pf_filing(0, mcap=100, ocf=10), pf_filing(0, mcap=500, ocf=10)], None, {}),  # same date: later
    ([pf_filing(0, mcap=500, ocf=10), pf_filing(0, mcap=100, ocf=10)], None, {}),
    ([pf_filing(0, mcap=100, ocf=1, capex=2)], None, {}),                        # no positive FCF
    ([pf_filing(0, mcap=100, ocf=10)], {"pfcf_threshold": 9.0}, {"pf_t": 9.0}),
    ([pf_filing(0, mcap=100, ocf=10)], [20.0, 3, 0.05], dict(pf_t=20.0, md=3, tol=0.05)),
    ([pf_filing(0, mcap=100, ocf=10)], {"patternMinDistance": 0, "patternTolerance": 0.0}, dict(md=0, tol=0.0)),
])
def test_pattern_against_reference(pts, cfg, kw):
    prices = pattern_bars()
    got = h.value_momentum_pattern_strategy(pts, prices, cfg)
    assert got.dtype == np.int8 and got.shape == (200,)
    assert got.tolist() == ref_vmp(pts, prices, **kw)


def test_pattern_marks():
    prices = pattern_bars()
    got = h.value_momentum_pattern_strategy([pf_filing(0, mcap=100, ocf=10)], prices).tolist()
    assert [i for i, v in enumerate(got) if v] == [55, 195]        # both inverse confirmations
    late = h.value_momentum_pattern_strategy([pf_filing(100, mcap=100, ocf=10)], prices).tolist()
    assert [i for i, v in enumerate(late) if v] == [195]
    for pts in ([pf_filing(0, mcap=150, ocf=10)], [pf_filing(0, mcap=100, ocf=0)],
                [pf_filing(0, mcap=500, ocf=10, symbol="B"), pf_filing(0, mcap=100, ocf=10)][::-1]):
        assert h.value_momentum_pattern_strategy(pts, prices).tolist() == [0] * 200
    assert h.value_momentum_pattern_strategy([pf_filing(0, mcap=100, ocf=10)], prices[:14]).tolist() == [0] * 14


def test_pattern_errors_and_records():
    with pytest.raises(ValueError) as e:
        h.value_momentum_pattern_strategy([pf_filing(0)], pattern_bars(n=3), [1.0, 2])
    assert str(e.value) == "invalid config: invalid length 2, expected struct ValueMomentumPatternConfig with 3 elements"
    with pytest.raises(ValueError) as e:
        h.value_momentum_pattern_strategy([pf_filing(0)], pattern_bars(n=3), {"x": 1})
    assert str(e.value) == ("invalid config: unknown field `x`, expected one of `pfcfThreshold`, "
                            "`patternMinDistance`, `patternTolerance`")
    m = h.strategy_metadata("value_momentum_pattern_strategy")
    assert list(m.items()) == [("category", "hexlorin"), ("default_timeframes", ["1d", "1w"]),
                               ("description", "Combines P/FCF<15 threshold with Inverse Head and Shoulders pattern detection"),
                               ("id", "value-momentum-pattern"), ("name", "Value + Momentum Pattern Strategy")]
    d = h.strategy_defaults("value_momentum_pattern_strategy")
    assert list(d["params"].items()) == [("patternMinDistance", 5), ("patternTolerance", 0.02), ("pfcfThreshold", 15.0)]
    assert [type(v) for v in d["params"].values()] == [int, float, float]
    assert [list(b.items()) for b in d["optimization_bounds"]] == [
        [("max", mx), ("min", mn), ("param_name", name), ("step", st)] for name, mn, mx, st in [
            ("pfcfThreshold", 5.0, 25.0, 1.0), ("patternMinDistance", 3.0, 10.0, 1.0),
            ("patternTolerance", 0.005, 0.05, 0.005)]]
    assert all(type(b[k]) is float for b in d["optimization_bounds"] for k in ("min", "max", "step"))
