"""The quality-at-a-reasonable-price strategies: qarp and growth_quality, against plain loops
written here over the module's own tested indicators."""
import numpy as np
import pytest

import hexlorin as h
from multi_factor_strategies import as_of, bars, wave


BIG = 1.7976931348623157e308


def filing(fdate, ni=None, eq=None, liab=None, eps=None, symbol="A"):
    data = {"net_income": ni, "shareholders_equity": eq, "total_liabilities": liab, "eps": eps}
    return {"symbol": symbol, "date": fdate, "filing_date": fdate, "period": "Q1",
            "data": {k: v for k, v in data.items() if v is not None}}


def ref_qarp(points, prices, roe_t=0.15, de_t=1.0, pe_t=20.0, p=20):
    """Plain loops: per-filing ratios, as-of lookup by filing date, strict breakout."""
    def series(rule):
        return [(f["filing_date"], rule(f)) for f in points if rule(f) is not None]

    def roe(f):
        d = f["data"]
        return d["net_income"] / d["shareholders_equity"] if d.get("net_income") is not None and d.get("shareholders_equity") else None

    def de(f):
        d = f["data"]
        return d["total_liabilities"] / d["shareholders_equity"] if d.get("total_liabilities") is not None and d.get("shareholders_equity") else None

    def pe(f):
        d = f["data"]
        if d.get("eps") is None or not d["eps"] > 0:
            return None
        bar = next((b for b in prices if b["time"] >= f["filing_date"]), None)
        return None if bar is None else bar["close"] / d["eps"]

    def as_of(s, t, fallback):
        best = None
        for date, v in s:
            if date <= t and (best is None or date >= best[0]):
                best = (date, v)
        return fallback if best is None else best[1]

    closes = [b["close"] for b in prices]
    out = []
    for i, b in enumerate(prices):
        ok = p > 0 and i >= p and closes[i] > max(closes[i - p:i])
        t = b["time"]
        ok = ok and as_of(series(roe), t, 0.0) > roe_t and as_of(series(de), t, BIG) < de_t \
            and as_of(series(pe), t, BIG) < pe_t
        out.append(1 if ok else 0)
    return out


def test_breakout_against_reference():
    rng = np.random.default_rng(11)
    closes = (100 + rng.normal(size=120).cumsum()).tolist()
    pts = [filing(0, ni=2, eq=10, liab=5, eps=10), filing(50, ni=1, eq=10, liab=5, eps=10),
           filing(80, ni=3, eq=10, liab=5, eps=10, symbol="B")]
    got = h.qarp_strategy(pts, bars(closes))
    assert got.dtype == np.int8
    assert got.tolist() == ref_qarp(pts, bars(closes))
    assert got[:20].tolist() == [0] * 20
    assert got.sum() > 0
    for cfg, kw in [({"donchian_period": 5}, {"p": 5}), ([0.05, 2.0, 15, 10], dict(roe_t=0.05, de_t=2.0, pe_t=15, p=10))]:
        assert h.qarp_strategy(pts, bars(closes), cfg).tolist() == ref_qarp(pts, bars(closes), **kw)


def test_strict_breakout_and_early_bars():
    pts = [filing(0, ni=2, eq=10, liab=5, eps=1)]
    closes = [5, 4, 3, 5, 6, 6, 7]
    assert h.qarp_strategy(pts, bars(closes), {"donchianPeriod": 3}).tolist() == [0, 0, 0, 0, 1, 0, 1]


@pytest.mark.parametrize("pts, cfg, expected", [
    ([filing(3, ni=2, eq=10, liab=5, eps=1)], {}, [0, 0, 0, 1]),           # bars before the filing: 0
    ([filing(0, eq=10, liab=5, eps=1)], {}, [0, 0, 0, 0]),                  # no ROE: 0.0 fails 0.15
    ([filing(0, eq=10, liab=5, eps=1)], {"roeThreshold": -1.0}, [0, 0, 1, 1]),
    ([filing(0, ni=2, eq=10, eps=1)], {"roeThreshold": -1.0}, [0, 0, 0, 0]),  # no D/E: never
    ([filing(0, ni=2, eq=10, liab=5)], {}, [0, 0, 0, 0]),                   # no P/E: never
    ([filing(0, ni=2, eq=10, liab=5, eps=1), filing(0, ni=2, eq=10, liab=50, eps=1)], {}, [0, 0, 0, 0]),
    ([filing(0, ni=2, eq=10, liab=50, eps=1), filing(0, ni=2, eq=10, liab=5, eps=1)], {}, [0, 0, 1, 1]),
    ([filing(2, ni=2, eq=10, liab=5, eps=1), filing(0, ni=2, eq=10, liab=50, eps=1)], {}, [0, 0, 1, 1]),
    ([filing(0, ni=2, eq=10, liab=5, eps=1)], {"donchianPeriod": 0}, [0, 0, 0, 0]),
    ([filing(0, ni=2, eq=10, liab=5, eps=1)], {"donchianPeriod": 4}, [0, 0, 0, 0]),
])
def test_lookups_and_fallbacks(pts, cfg, expected):
    cfg = {"donchianPeriod": 2, **cfg}
    assert h.qarp_strategy(pts, bars([1, 2, 3, 4]), cfg).tolist() == expected


@pytest.mark.parametrize("args, message", [
    (([], []), "points must not be empty"),
    (([filing(0)], []), "prices must not be empty"),
    (([], [[0, 1]]), "invalid prices: invalid length 2, expected struct Bar with 6 elements"),
    (([filing(0)], bars([1]), {"foo": 1}),
     "invalid config: unknown field `foo`, expected one of `roeThreshold`, `deThreshold`, `peThreshold`, `donchianPeriod`"),
    (([filing(0)], bars([1]), [0.2, 0.8]), "invalid config: invalid length 2, expected struct QarpConfig with 4 elements"),
    (([filing(0)], bars([1]), [0.2, 0.8, 15, 10, 1]), "invalid config: invalid length 5, expected fewer elements in array"),
    (([filing(0)], bars([1]), {"donchianPeriod": -1}), "invalid config: invalid value: integer `-1`, expected u32"),
    (([filing(0)], bars([1]), 5), "invalid config: invalid type: integer `5`, expected struct QarpConfig"),
])
def test_qarp_errors(args, message):
    with pytest.raises(ValueError) as e:
        h.qarp_strategy(*args)
    assert str(e.value) == message


def test_defaults_equivalent():
    pts = [filing(0, ni=2, eq=10, liab=5, eps=1)]
    closes = list(range(30))
    want = h.qarp_strategy(pts, bars(closes)).tolist()
    assert want == [0] * 20 + [1] * 10
    for cfg in (None, {}, [None] * 4, {"pe_threshold": 20}):
        assert h.qarp_strategy(pts, bars(closes), cfg).tolist() == want


def test_qarp_records():
    m = h.strategy_metadata("qarp_strategy")
    assert m == {"category": "hexlorin", "default_timeframes": ["1d", "1w"],
                 "description": "Combines quality filters (ROE>15%, D/E<1.0, PE<20) with Donchian breakout entry",
                 "id": "qarp", "name": "Quality at Reasonable Price"}
    assert list(m) == ["category", "default_timeframes", "description", "id", "name"]
    d = h.strategy_defaults("qarp_strategy")
    assert d["params"] == {"deThreshold": 1.0, "donchianPeriod": 20, "peThreshold": 20.0, "roeThreshold": 0.15}
    assert [type(d["params"][k]) for k in d["params"]] == [float, int, float, float]
    assert [(b["param_name"], b["min"], b["max"], b["step"]) for b in d["optimization_bounds"]] == [
        ("roeThreshold", 0.05, 0.3, 0.01), ("deThreshold", 0.5, 2.0, 0.1), ("peThreshold", 10.0, 30.0, 1.0),
        ("donchianPeriod", 5.0, 50.0, 1.0)]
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
