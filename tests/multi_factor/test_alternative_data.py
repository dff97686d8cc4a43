"""Alternative-data strategies: on-chain flow and prediction odds paired by position, prediction
odds with a moving-average filter, and an EMA crossover confirmed by exchange net outflow."""
import math
import random

import numpy as np
import pytest

import hexlorin as h
import reference

DAY = 86400000.0


def bars(closes, times=None):
    times = list(range(len(closes))) if times is None else times
    return [{"time": float(t), "open": c, "high": c, "low": c, "close": float(c), "volume": 1.0}
            for t, c in zip(times, closes)]


def flow(points, metric="exchangeNetflow"):
    return [{"time": float(t), "metric": metric, "value": float(v)} for t, v in points]


def quotes(points, market="m"):
    return [{"time": float(t), "market_id": market, "price": float(p), "volume": 1.0} for t, p in points]


def walk(n, seed):
    rnd = random.Random(seed)
    out, x = [], 100.0
    for _ in range(n):
        x += rnd.uniform(-2, 2)
        out.append(round(x, 2))
    return out


# ---------------------------------------------------------------- alternative_data_strategy

def ref_alternative(oc, pm, et=0.05, ep=7, ot=0.02, op=3):
    f = [p["value"] for p in h.exchange_flow_momentum(oc, float(ep))]
    o = [p["value"] for p in h.odds_momentum(pm, op)]
    return [1 if i < len(f) and i < len(o) and f[i] > et and o[i] > ot else 0
            for i in range(max(len(f), len(o)))]


@pytest.mark.parametrize("oc_values, odds, cfg", [
    ([1, 2, 3, 2.5, 5, 5.1, -1, 4], [0.1, 0.2, 0.3, 0.5, 0.6, 0.7, 0.65, 0.9, 0.91], None),
    ([1, 2, 3, 2.5, 5], [0.1, 0.2, 0.3, 0.5, 0.6, 0.7], {"oddsPeriod": 1}),
    ([1, 2, 3, 2.5, 5], [0.1, 0.2, 0.3, 0.5, 0.6, 0.7], [-1.0, 30, -1.0, 2]),
    ([1, 2], [0.5, 0.4, 0.6, 0.3, 0.9], {"exchangeThreshold": -10.0, "oddsThreshold": -10.0, "oddsPeriod": 1}),
])
def test_alternative_pairs_by_position(oc_values, odds, cfg):
    oc = flow([(i * DAY, v) for i, v in enumerate(oc_values)])
    pm = quotes(list(enumerate(odds)))
    kw = {} if cfg is None else ({k: v for k, v in zip(
        ["et", "ep", "ot", "op"], cfg)} if isinstance(cfg, list) else
        {{"exchangeThreshold": "et", "exchangePeriod": "ep", "oddsThreshold": "ot", "oddsPeriod": "op"}[k]: v
         for k, v in cfg.items()})
    got = h.alternative_data_strategy(oc, pm, cfg)
    assert got.dtype == np.int8 and got.ndim == 1
    assert got.tolist() == ref_alternative(oc, pm, **kw)


def test_alternative_hand_case_and_lengths():
    # flow 1,2,3,2.5,5 one day apart: momentum 1.0, 0.5, -1/6, 1.0; odds period 1 over
    # 0.1, 0.2, 0.2, 0.1: 1.0, 0.0, -0.5.
    oc = flow([(i * DAY, v) for i, v in enumerate([1, 2, 3, 2.5, 5])])
    pm = quotes(list(enumerate([0.1, 0.2, 0.2, 0.1])))
    assert h.alternative_data_strategy(oc, pm, {"oddsPeriod": 1}).tolist() == [1, 0, 0, 0]
    # a threshold equal to the value gives 0
    assert h.alternative_data_strategy(oc, pm, {"oddsPeriod": 1, "exchangeThreshold": 1.0}).tolist() == [0, 0, 0, 0]
    # no flow momentum at all: as long as the odds series, all zeros
    only_other = flow([(i * DAY, v) for i, v in enumerate([1, 2, 3])], metric="activeAddresses")
    assert h.alternative_data_strategy(only_other, pm, {"oddsPeriod": 1}).tolist() == [0, 0, 0]
    # both factor series empty: an empty array, no error
    got = h.alternative_data_strategy(only_other, quotes([(0, 0.5)]))
    assert got.dtype == np.int8 and got.shape == (0,)


def test_alternative_exchange_period_reaches_factor():
    # points 10 days apart: the default 7-day look-back finds no predecessor, 10 days does
    oc = flow([(i * 10 * DAY, v) for i, v in enumerate([1, 2, 4])])
    pm = quotes(list(enumerate([0.1, 0.2, 0.3, 0.4])))
    assert h.alternative_data_strategy(oc, pm, {"oddsPeriod": 1}).tolist() == [0, 0, 0]
    assert h.alternative_data_strategy(oc, pm, {"exchangePeriod": 10, "oddsPeriod": 1}).tolist() == [1, 1, 0]


# ---------------------------------------------------------------- event_driven_strategy

def ref_event(pm, prices, ot=0.7, p=20):
    closes = [b["close"] for b in prices]
    out = [0] * len(prices)
    if p == 0:
        return out
    s = reference.sma(closes, p)
    for i in range(p, len(prices)):
        t = prices[i]["time"]
        ps = [q["price"] for q in pm if q["time"] <= t]
        big = max(ps) if ps else 0.0
        out[i] = 1 if closes[i] > s[i] and big > ot else 0
    return out


def test_event_against_reference():
    rnd = random.Random(3)
    prices = bars(walk(60, 1), times=[t * 10 for t in range(60)])
    rnd.shuffle(prices)  # bars are judged one by one, in list order
    pm = quotes([(rnd.uniform(-50, 650), rnd.uniform(0, 1)) for _ in range(25)], "a") + \
        quotes([(rnd.uniform(-50, 650), rnd.uniform(0, 0.8)) for _ in range(25)], "b")
    for cfg, kw in [(None, {}), ({"smaPeriod": 5, "oddsThreshold": 0.5}, {"p": 5, "ot": 0.5}),
                    ([0.9, 3], {"ot": 0.9, "p": 3})]:
        assert h.event_driven_strategy(pm, prices, cfg).tolist() == ref_event(pm, prices, **kw)


def test_event_hand_cases():
    rising = bars([1, 2, 3, 4, 5, 6])
    # largest, not latest: 0.9 at time 1 then 0.2 at time 5
    pm = quotes([(1, 0.9), (5, 0.2)])
    assert h.event_driven_strategy(pm, rising, {"smaPeriod": 3}).tolist() == [0, 0, 0, 1, 1, 1]
    # two markets, 0.4 and 0.75: P = 0.75 > 0.7
    pm2 = quotes([(0, 0.4)], "x") + quotes([(0, 0.75)], "y")
    assert h.event_driven_strategy(pm2, rising, {"smaPeriod": 3}).tolist() == [0, 0, 0, 1, 1, 1]
    # a quote dated exactly at the bar's time counts; later quotes do not
    pm3 = quotes([(4, 0.8), (0, 0.1)])
    assert h.event_driven_strategy(pm3, rising, {"smaPeriod": 2}).tolist() == [0, 0, 0, 0, 1, 1]
    # P exactly at the threshold, a close exactly at the average, no quote yet (P = 0.0)
    assert h.event_driven_strategy(quotes([(0, 0.7)]), rising, {"smaPeriod": 3}).tolist() == [0] * 6
    assert h.event_driven_strategy(pm, bars([5] * 6), {"smaPeriod": 3}).tolist() == [0] * 6
    late = quotes([(100, 0.9)])
    assert h.event_driven_strategy(late, rising, {"smaPeriod": 3}).tolist() == [0] * 6
    assert h.event_driven_strategy(late, rising, [-0.1, 3]).tolist() == [0, 0, 0, 1, 1, 1]


@pytest.mark.parametrize("period, n", [(0, 10), (10, 10), (11, 10), (4294967295, 5)])
def test_event_periods_without_signal(period, n):
    got = h.event_driven_strategy(quotes([(0, 0.99)]), bars(range(1, n + 1)), {"smaPeriod": period})
    assert got.tolist() == [0] * n


def test_event_defaults_first_bar():
    got = h.event_driven_strategy(quotes([(0, 0.99)]), bars(range(1, 26)))
    assert got.tolist() == [0] * 20 + [1] * 5


# ---------------------------------------------------------------- on_chain_confirmation_strategy

def ref_onchain(oc, prices, fp=12, sp=26, th=0.1):
    closes = [b["close"] for b in prices]
    out = [0] * len(prices)
    if fp == 0 or sp == 0:
        return out
    f, s = reference.ema(closes, fp), reference.ema(closes, sp)
    pts = [p for p in oc if p["metric"] == "exchangeNetflow"]
    for i in range(sp, len(prices)):
        t = prices[i]["time"]
        best = None
        for p in pts:
            if p["time"] <= t and (best is None or p["time"] >= best["time"]):
                best = p
        v = 0.0 if best is None else best["value"]
        out[i] = 1 if f[i] > s[i] and s[i - 1] >= f[i - 1] and v < -th else 0
    return out


def wave(n):
    return [100 + 10 * math.sin(i / 4) for i in range(n)]


def test_onchain_against_reference():
    rnd = random.Random(5)
    prices = bars(wave(120))
    oc = flow([(rnd.uniform(-5, 125), rnd.uniform(-1, 0.5)) for _ in range(40)]) + \
        flow([(rnd.uniform(0, 120), -5.0) for _ in range(10)], metric="exchangeInflow")
    rnd.shuffle(oc)
    outflow = flow([(0, -1.0)])
    assert sum(h.on_chain_confirmation_strategy(outflow, prices, {"fastEma": 3, "slowEma": 8}).tolist()) >= 3
    for cfg, kw in [(None, {}), ({"fastEma": 3, "slowEma": 8}, {"fp": 3, "sp": 8}),
                    ([3, 8, -0.2], {"fp": 3, "sp": 8, "th": -0.2}), ({"fastEma": 9, "slowEma": 4}, {"fp": 9, "sp": 4})]:
        for data in (oc, outflow):
            assert h.on_chain_confirmation_strategy(data, prices, cfg).tolist() == ref_onchain(data, prices, **kw)


def test_onchain_as_of_and_threshold():
    prices = bars(wave(60))
    cfg = {"fastEma": 3, "slowEma": 8}
    cross = [i for i, v in enumerate(h.on_chain_confirmation_strategy(flow([(0, -1.0)]), prices, cfg)) if v]
    assert cross
    i = cross[0]
    t = prices[i]["time"]

    def at(points, extra=None):
        return h.on_chain_confirmation_strategy(flow(points), prices, {**cfg, **(extra or {})})[i]

    assert at([(t, -0.11)]) == 1 and at([(t, -0.1)]) == 0      # strict, default 0.1
    assert at([(t, 0.5)]) == 0                                 # inflow
    assert at([(t, -1.0), (t, 0.0)]) == 0 and at([(t, 0.0), (t, -1.0)]) == 1  # later in list wins
    assert at([(t + 1, 0.0), (t - 1, -1.0)]) == 1              # later point ignored
    assert at([(t + 1, -1.0)]) == 0                            # nothing yet: 0.0
    other = flow([(0, -1.0)], metric="exchangeInflow")       # only other metrics: 0.0
    assert h.on_chain_confirmation_strategy(other, prices, cfg)[i] == 0
    assert h.on_chain_confirmation_strategy(other, prices, {**cfg, "netflowThreshold": -0.5})[i] == 1
    assert h.on_chain_confirmation_strategy(flow([(0, -1.0)], metric="ExchangeNetflow"), prices, cfg)[i] == 0


@pytest.mark.parametrize("cfg, n", [({"fastEma": 0}, 40), ({"slowEma": 0}, 40), ({"slowEma": 40}, 40),
                                    ({"fastEma": 8, "slowEma": 8}, 60), ({"slowEma": 4294967295}, 5)])
def test_onchain_without_signal(cfg, n):
    assert h.on_chain_confirmation_strategy(flow([(0, -9.0)]), bars(wave(n)), cfg).tolist() == [0] * n


def test_onchain_fast_longer_than_slow():
    prices = bars(wave(80))
    got = h.on_chain_confirmation_strategy(flow([(0, -1.0)]), prices, {"fastEma": 30, "slowEma": 10}).tolist()
    assert got[:30] == [0] * 30
    assert got == ref_onchain(flow([(0, -1.0)]), prices, fp=30, sp=10)


def test_onchain_defaults_first_bar():
    # falling then rising: the fast average crosses the slow one; bar 25 never holds
    closes = [100 - i for i in range(25)] + [75 + 3 * i for i in range(15)]
    prices = bars(closes)
    got = h.on_chain_confirmation_strategy(flow([(0, -1.0)]), prices).tolist()
    assert got == ref_onchain(flow([(0, -1.0)]), prices) and got[25] == 0


# ---------------------------------------------------------------- frame and records

OC = flow([(0, 1.0)])
PM = quotes([(0, 0.5)])
PR = bars([1.0])


@pytest.mark.parametrize("fn, args, message", [
    (h.alternative_data_strategy, ([], []), "on_chain_data must not be empty"),
    (h.alternative_data_strategy, (OC, []), "prediction_data must not be empty"),
    (h.alternative_data_strategy, ([], [{"time": 1.0}]), "invalid prediction_data: "),
    (h.event_driven_strategy, ([], []), "prediction_data must not be empty"),
    (h.event_driven_strategy, (PM, []), "prices must not be empty"),
    (h.event_driven_strategy, (PM, [{"time": 1.0}]), "invalid prices: "),
    (h.on_chain_confirmation_strategy, ([], []), "on_chain_data must not be empty"),
    (h.on_chain_confirmation_strategy, ([{"metric": "x"}], PR), "invalid on_chain_data: "),
])
def test_frame_errors(fn, args, message):
    with pytest.raises(ValueError) as e:
        fn(*args)
    assert str(e.value).startswith(message)


@pytest.mark.parametrize("fn, args, cfg, message", [
    (h.event_driven_strategy, (PM, PR), {"x": 1},
     "invalid config: unknown field `x`, expected `oddsThreshold` or `smaPeriod`"),
    (h.event_driven_strategy, (PM, PR), [0.5],
     "invalid config: invalid length 1, expected struct EventDrivenConfig with 2 elements"),
    (h.event_driven_strategy, (PM, PR), [0.5, 2, 3],
     "invalid config: invalid length 3, expected fewer elements in array"),
    (h.event_driven_strategy, (PM, PR), {"smaPeriod": -1},
     "invalid config: invalid value: integer `-1`, expected u32"),
    (h.on_chain_confirmation_strategy, (OC, PR), {"zz": 1, "fastEma": 2.5},
     "invalid config: invalid type: floating point `2.5`, expected u32"),
    (h.on_chain_confirmation_strategy, (OC, PR), {"zz": 1},
     "invalid config: unknown field `zz`, expected one of `fastEma`, `slowEma`, `netflowThreshold`"),
    (h.alternative_data_strategy, (OC, PM), "a",
     "invalid config: invalid type: string \"a\", expected struct AlternativeDataConfig"),
    (h.alternative_data_strategy, (OC, PM), {"oddsThreshold": True},
     "invalid config: invalid type: boolean `true`, expected f64"),
])
def test_config_errors(fn, args, cfg, message):
    with pytest.raises(ValueError) as e:
        fn(*args, cfg)
    assert str(e.value) == message


def test_keywords_and_defaults_equivalent():
    prices = bars(range(1, 31))
    pm = quotes([(0, 0.9)])
    base = h.event_driven_strategy(prediction_data=pm, prices=prices)
    assert base.tolist() == h.event_driven_strategy(pm, prices, {}).tolist() == \
        h.event_driven_strategy(pm, prices, [None, None]).tolist() == \
        h.event_driven_strategy(pm, prices, {"oddsThreshold": 0.7, "smaPeriod": 20}).tolist()


@pytest.mark.parametrize("name, meta, params, bounds", [
    ("alternative_data_strategy",
     ("alternative-data", "Alternative Data Strategy",
      "Combines exchange flow momentum with prediction odds momentum signals"),
     {"exchangePeriod": 7, "exchangeThreshold": 0.05, "oddsPeriod": 3, "oddsThreshold": 0.02},
     [("exchangeThreshold", 0.01, 0.2, 0.01), ("exchangePeriod", 3.0, 30.0, 1.0),
      ("oddsThreshold", 0.01, 0.1, 0.01), ("oddsPeriod", 1.0, 10.0, 1.0)]),
    ("event_driven_strategy",
     ("event-driven", "Event Driven Strategy", "Enters when prediction market odds>0.7 and price is above SMA(20)"),
     {"oddsThreshold": 0.7, "smaPeriod": 20},
     [("oddsThreshold", 0.3, 0.95, 0.05), ("smaPeriod", 5.0, 100.0, 5.0)]),
    ("on_chain_confirmation_strategy",
     ("on-chain-confirmation", "On-Chain Confirmation",
      "Uses EMA(12/26) crossover with exchange net outflow threshold confirmation"),
     {"fastEma": 12, "netflowThreshold": 0.1, "slowEma": 26},
     [("fastEma", 5.0, 50.0, 1.0), ("slowEma", 10.0, 100.0, 1.0), ("netflowThreshold", 0.01, 0.5, 0.01)]),
])
def test_records(name, meta, params, bounds):
    m = h.strategy_metadata(name)
    assert list(m) == ["category", "default_timeframes", "description", "id", "name"]
    assert m == {"category": "hexlorin", "default_timeframes": ["1d", "1w"], "description": meta[2],
                 "id": meta[0], "name": meta[1]}
    d = h.strategy_defaults(name)
    assert list(d) == ["optimization_bounds", "params"]
    assert list(d["params"]) == sorted(params) and d["params"] == params
    assert [type(v) for v in d["params"].values()] == [type(params[k]) for k in sorted(params)]
    assert [list(b) for b in d["optimization_bounds"]] == [["max", "min", "param_name", "step"]] * len(bounds)
    got = [(b["param_name"], b["min"], b["max"], b["step"]) for b in d["optimization_bounds"]]
    assert got == bounds and all(type(x) is float for b in got for x in b[1:])
