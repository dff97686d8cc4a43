import math

import numpy as np
import pytest

import hexlorin as h
from reference import sma

BIG = 1.7976931348623157e308


def filing(fdate, eps=None, symbol="A"):
    data = {} if eps is None else {"eps": eps}
    return {"symbol": symbol, "date": fdate, "filing_date": fdate, "period": "Q1", "data": data}


def bars(closes, times=None):
    times = list(range(len(closes))) if times is None else times
    return [{"time": float(t), "open": c, "high": c, "low": c, "close": float(c), "volume": 1.0}
            for t, c in zip(times, closes)]


def as_of(series, t, fallback):
    best = None
    for date, v in series:
        if date <= t and (best is None or date >= best[0]):
            best = (date, v)
    return fallback if best is None else best[1]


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


def wave(n, seed):
    rng = np.random.default_rng(seed)
    return (100 + 3 * np.sin(np.arange(n) / 6.0) + rng.normal(scale=0.4, size=n).cumsum()).tolist()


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


def gq_filing(fdate, eps=None, ni=None, eq=None, symbol="A"):
    data = {"eps": eps, "net_income": ni, "shareholders_equity": eq}
    return {"symbol": symbol, "date": fdate, "filing_date": fdate, "period": "Q1",
            "data": {k: v for k, v in data.items() if v is not None}}


def ref_gq(points, prices, g_t=0.1, roe_t=0.15, rsi_t=50.0, rp=14):
    """Per-symbol consecutive EPS growth and per-filing ROE, looked up as of each bar."""
    growth = []
    for sym in dict.fromkeys(f["symbol"] for f in points):
        group = sorted((f for f in points if f["symbol"] == sym), key=lambda f: f["filing_date"])
        for a, b in zip(group, group[1:]):
            pa, pb = a["data"].get("eps"), b["data"].get("eps")
            if pa is not None and pb is not None and pa != 0:
                growth.append((b["filing_date"], (pb - pa) / abs(pa)))
    roe = [(f["filing_date"], f["data"]["net_income"] / f["data"]["shareholders_equity"]) for f in points
           if f["data"].get("net_income") is not None and f["data"].get("shareholders_equity")]
    rsi = h.rsi(np.array([b["close"] for b in prices]), {"period": rp}).tolist()
    return [1 if rsi[i] > rsi_t and as_of(growth, b["time"], 0.0) > g_t and as_of(roe, b["time"], 0.0) > roe_t
            else 0 for i, b in enumerate(prices)]


@pytest.mark.parametrize("cfg, kw", [
    (None, {}),
    ({"min_eps_growth": 0.02, "min_rsi": 45, "rsi_period": 6}, dict(g_t=0.02, rsi_t=45.0, rp=6)),
    ([-1.0, -1.0, 55.0, 9], dict(g_t=-1.0, roe_t=-1.0, rsi_t=55.0, rp=9)),
])
def test_growth_quality_against_reference(cfg, kw):
    prices = bars(wave(300, 3))
    pts = [gq_filing(40, eps=1.0, ni=2, eq=10), gq_filing(100, eps=1.5, ni=1, eq=10),
           gq_filing(160, eps=1.6, ni=3, eq=10), gq_filing(200, eps=2.0, ni=3, eq=0),
           gq_filing(250, eps=1.0, ni=3, eq=10, symbol="B")]
    got = h.growth_quality_strategy(pts, prices, cfg)
    assert got.dtype == np.int8 and got.shape == (300,)
    want = ref_gq(pts, prices, **kw)
    assert got.tolist() == want and sum(want) > 0


UP = [float(i) for i in range(1, 11)]  # rising closes: RSI 99.0099... from bar rsiPeriod - 1


@pytest.mark.parametrize("pts, cfg, expected", [
    ([gq_filing(0, eps=1.0, ni=2, eq=10), gq_filing(5, eps=1.5)], {}, [0] * 5 + [1] * 5),
    ([gq_filing(0, eps=1.0, ni=2, eq=10)], {}, [0] * 10),                  # one filing: no growth
    ([gq_filing(0, eps=0.0, ni=2, eq=10), gq_filing(5, eps=1.5)], {}, [0] * 10),  # previous eps 0
    ([gq_filing(0, eps=1.0, ni=2, eq=10), gq_filing(5, eps=1.5)], {"minEpsGrowth": 0.5}, [0] * 10),
    ([gq_filing(0, eps=1.0, ni=1.5, eq=10), gq_filing(5, eps=1.5)], {}, [0] * 10),  # ROE 0.15 not above
    ([gq_filing(0, eps=1.0, ni=2, eq=10), gq_filing(5, eps=1.5)], {"minRsi": 100 - 100 / 101}, [0] * 10),
    ([gq_filing(8, eps=1.0, ni=2, eq=10), gq_filing(9, eps=1.5)], {"minEpsGrowth": -1.0, "minRoe": -1.0},
     [0, 0, 1, 1, 1, 1, 1, 1, 1, 1]),                                        # no value yet: 0.0 passes
    ([gq_filing(0, eps=1.0, ni=2, eq=10), gq_filing(5, eps=1.5, ni=1, eq=0)], {}, [0] * 5 + [1] * 5),
    ([gq_filing(0, eps=1.0, ni=2, eq=10), gq_filing(5, eps=1.5, ni=1, eq=10)], {}, [0] * 10),
    ([gq_filing(0, eps=1.0, ni=1, eq=10), gq_filing(0, ni=2, eq=10, symbol="Z"), gq_filing(5, eps=1.5)], {},
     [0] * 5 + [1] * 5),  # same date: the later ROE
    ([gq_filing(0, eps=1.0, ni=2, eq=10), gq_filing(0, ni=1, eq=10, symbol="Z"), gq_filing(5, eps=1.5)], {},
     [0] * 10),
    ([gq_filing(0, eps=1.0, ni=2, eq=10), gq_filing(5, eps=1.5)], {"rsiPeriod": 10}, [0] * 10),
])
def test_growth_quality_cases(pts, cfg, expected):
    cfg = {"rsiPeriod": 3, **cfg}
    assert h.growth_quality_strategy(pts, bars(UP), cfg).tolist() == expected


def test_growth_quality_default_warmup():
    pts = [gq_filing(0, eps=1.0, ni=2, eq=10), gq_filing(1, eps=1.5)]
    got = h.growth_quality_strategy(pts, bars(list(range(1, 21)))).tolist()
    assert got == [0] * 13 + [1] * 7
    for cfg in ({}, [None] * 4, {"min_roe": 0.15}):
        assert h.growth_quality_strategy(pts, bars(list(range(1, 21))), cfg).tolist() == got


@pytest.mark.parametrize("cfg, message", [
    ({"foo": 1}, "invalid config: unknown field `foo`, expected one of `minEpsGrowth`, `minRoe`, `minRsi`, `rsiPeriod`"),
    ([1.0], "invalid config: invalid length 1, expected struct GrowthQualityConfig with 4 elements"),
    ({"minRoe": "x"}, 'invalid config: invalid type: string "x", expected f64'),
])
def test_growth_quality_errors(cfg, message):
    with pytest.raises(ValueError) as e:
        h.growth_quality_strategy([gq_filing(0)], bars([1]), cfg)
    assert str(e.value) == message


def test_growth_quality_records():
    m = h.strategy_metadata("growth_quality_strategy")
    assert list(m.items()) == [("category", "hexlorin"), ("default_timeframes", ["1d", "1w"]),
                               ("description", "Combines EPS growth QoQ>10%, ROE>15%, and RSI>50 momentum confirmation"),
                               ("id", "growth-quality"), ("name", "Growth Quality Strategy")]
    d = h.strategy_defaults("growth_quality_strategy")
    assert list(d["params"].items()) == [("minEpsGrowth", 0.1), ("minRoe", 0.15), ("minRsi", 50.0), ("rsiPeriod", 14)]
    assert [type(v) for v in d["params"].values()] == [float, float, float, int]
    assert [list(b.items()) for b in d["optimization_bounds"]] == [
        [("max", mx), ("min", mn), ("param_name", name), ("step", st)] for name, mn, mx, st in [
            ("minEpsGrowth", 0.05, 0.3, 0.01), ("minRoe", 0.1, 0.25, 0.01), ("minRsi", 30.0, 70.0, 5.0),
            ("rsiPeriod", 7.0, 21.0, 1.0)]]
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
