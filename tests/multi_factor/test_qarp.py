import math

import numpy as np
import pytest

import hexlorin as h

BIG = 1.7976931348623157e308


def filing(fdate, ni=None, eq=None, liab=None, eps=None, symbol="A"):
    data = {"net_income": ni, "shareholders_equity": eq, "total_liabilities": liab, "eps": eps}
    return {"symbol": symbol, "date": fdate, "filing_date": fdate, "period": "Q1",
            "data": {k: v for k, v in data.items() if v is not None}}


def bars(closes, times=None):
    times = list(range(len(closes))) if times is None else times
    return [{"time": float(t), "open": c, "high": c, "low": c, "close": float(c), "volume": 1.0}
            for t, c in zip(times, closes)]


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
