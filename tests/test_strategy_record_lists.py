"""Record lists of the screens and of the multi-factor and alternative-data strategies.

A plain dict item is read straight into its record; any other item (a sequence, a dict
subclass, another mapping, a value that is no record) is converted to a JSON value and read
from that. Both roads give the same records, and a failing call raises one exception in the
frame's order: every list converted, the configuration converted, every list read, empty lists
refused, the configuration read.
"""
import collections
import math
import random
import types

import numpy as np
import pytest

import hexlorin as h

NAN = math.nan
INF = math.inf

FIGURES = (
    "revenue cost_of_revenue gross_profit net_income eps total_assets current_assets current_liabilities "
    "total_liabilities total_debt shareholders_equity retained_earnings operating_income cost_and_expenses "
    "research_and_development_expenses operating_cash_flow capital_expenditure interest_expense "
    "shares_outstanding common_stock market_cap enterprise_value ebitda dividends_per_share dividends_paid "
    "share_repurchases cash_and_equivalents property_plant_equipment analyst_target_price rating "
    "asset_turnover dcf ffo_per_share affo_per_share payout_ratio_ffo forward_annual_dividend_rate "
    "dividend_yield dividend_growth_3y dividend_growth_5y"
).split()

# Each record type's fields in declared order: the order of its positional form.
FIELDS = {
    "filing": ["symbol", "date", "filing_date", "period", "data"],
    "factor": ["symbol", "date", "value"],
    "bar": ["time", "open", "high", "low", "close", "volume"],
    "chain": ["time", "metric", "value"],
    "quote": ["time", "market_id", "price", "volume"],
}

# The list parameters of the functions under test and the record each holds.
LIST_KINDS = {
    "points": "filing", "factors": "factor", "prices": "bar", "on_chain_data": "chain",
    "prediction_data": "quote", "value_factors": "factor", "quality_factors": "factor",
    "momentum_factors": "factor",
}


def filing(symbol="AAA", date=1.0, filing_date=2.0, period="Q1", **data):
    return {"symbol": symbol, "date": date, "filing_date": filing_date, "period": period, "data": data}


def factor(value=1.0, symbol="AAA", date=1.0):
    return {"symbol": symbol, "date": date, "value": value}


def bar(close=10.0, time=0.0):
    return {"time": time, "open": close, "high": close, "low": close, "close": close, "volume": 1.0}


def chain(value=1.0, time=0.0, metric="exchangeNetflow"):
    return {"time": time, "metric": metric, "value": value}


def quote(price=0.5, time=0.0):
    return {"time": time, "market_id": "m", "price": price, "volume": 1.0}


class Weird:
    """A value no JSON conversion accepts."""


class SubDict(dict):
    pass


def generator():
    yield filing()


# ---- failures: type, text and note, each one the first in the frame's order ----

G = h.benjamin_graham_strategy  # (points, config)
V = h.value_strategy  # (factors, config)
Q = h.qarp_strategy  # (points, prices, config)
ALT = h.alternative_data_strategy  # (on_chain_data, prediction_data, config)
MF = h.multi_factor_strategy  # (value_factors, quality_factors, momentum_factors, prices, config)

BAD_DATE = filing(date=True)
UNCONVERTIBLE = "unsupported Python object; expected a JSON-compatible value"
QARP_FIELDS = "`roeThreshold`, `deThreshold`, `peThreshold`, `donchianPeriod`"
MF_FIELDS = "`rebalanceInterval`, `topPercentile`, `valueWeight`, `qualityWeight`, `momentumWeight`"

FAILURES = [
    # items of the wrong kind, None fields, NaN figures where a number is required
    ("bool date", lambda: G([BAD_DATE]), ValueError, "invalid points: invalid type: boolean `true`, expected f64", None),
    ("NaN date", lambda: G([filing(date=NAN)]), ValueError, "invalid points: invalid type: null, expected f64", None),
    ("inf date", lambda: G([filing(date=-INF)]), ValueError, "invalid points: invalid type: null, expected f64", None),
    ("None date", lambda: G([filing(date=None)]), ValueError, "invalid points: invalid type: null, expected f64", None),
    ("None symbol", lambda: G([filing(symbol=None)]), ValueError,
     "invalid points: invalid type: null, expected a string", None),
    ("number symbol", lambda: G([filing(symbol=5)]), ValueError,
     "invalid points: invalid type: integer `5`, expected a string", None),
    ("None data", lambda: G([{**filing(), "data": None}]), ValueError,
     "invalid points: invalid type: null, expected struct FundamentalPointData", None),
    ("data before symbol", lambda: G([{**filing(symbol=5), "data": None}]), ValueError,
     "invalid points: invalid type: null, expected struct FundamentalPointData", None),
    ("date before symbol", lambda: G([filing(symbol=5, date=True)]), ValueError,
     "invalid points: invalid type: boolean `true`, expected f64", None),
    ("text figure", lambda: G([filing(revenue="1")]), ValueError,
     'invalid points: invalid type: string "1", expected f64', None),
    ("bool figure", lambda: G([filing(eps=False)]), ValueError,
     "invalid points: invalid type: boolean `false`, expected f64", None),
    ("list figure", lambda: G([filing(eps=[1.0])]), ValueError,
     "invalid points: invalid type: sequence, expected f64", None),
    ("camelCase key", lambda: G([{**{k: v for k, v in filing().items() if k != "filing_date"}, "filingDate": 2.0}]),
     ValueError, "invalid points: missing field `filing_date`", None),
    ("missing symbol and period", lambda: G([{"date": 1, "filing_date": 2, "data": {}}]), ValueError,
     "invalid points: missing field `symbol`", None),
    ("None item", lambda: G([filing(), None]), ValueError,
     "invalid points: invalid type: null, expected struct FundamentalPoint", None),
    ("number item", lambda: G([filing(), 5]), ValueError,
     "invalid points: invalid type: integer `5`, expected struct FundamentalPoint", None),
    ("text item", lambda: G([filing(), "AAA"]), ValueError,
     'invalid points: invalid type: string "AAA", expected struct FundamentalPoint', None),
    ("first faulty item wins", lambda: G([filing(), filing(date=None), BAD_DATE, 5]), ValueError,
     "invalid points: invalid type: null, expected f64", None),
    ("key with a NUL", lambda: G([{**{k: v for k, v in filing().items() if k != "date"}, "date\0": 1.0}]),
     ValueError, "invalid points: missing field `date`", None),
    ("unread keys of any text", lambda: G([filing(**{"eps\0": "x", "\u00e9": 1}), filing(EPS={}), 5]), ValueError,
     "invalid points: invalid type: integer `5`, expected struct FundamentalPoint", None),
    # sequences and mappings as items
    ("short sequence", lambda: G([["AAA", 1, 2, "Q1"]]), ValueError,
     "invalid points: invalid length 4, expected struct FundamentalPoint with 5 elements", None),
    ("long tuple", lambda: G([("AAA", 1, 2, "Q1", {}, 0)]), ValueError,
     "invalid points: invalid length 6, expected fewer elements in array", None),
    ("short figures", lambda: G([["AAA", 1, 2, "Q1", [None] * 38]]), ValueError,
     "invalid points: invalid length 38, expected struct FundamentalPointData with 39 elements", None),
    ("figures as a dict subclass", lambda: G([filing(), SubDict(filing(eps="x"))]), ValueError,
     'invalid points: invalid type: string "x", expected f64', None),
    ("OrderedDict item", lambda: G([collections.OrderedDict(BAD_DATE)]), ValueError,
     "invalid points: invalid type: boolean `true`, expected f64", None),
    ("mapping proxy item", lambda: G([types.MappingProxyType(filing())]), ValueError,
     'invalid points: invalid type: string "date", expected f64', None),
    ("mapping proxy data", lambda: G([{**filing(), "data": types.MappingProxyType({})}]), ValueError,
     "invalid points: invalid length 0, expected struct FundamentalPointData with 39 elements", None),
    ("object array item", lambda: V([np.array(["A", 1], dtype=object)]), ValueError,
     "invalid factors: invalid length 2, expected struct FactorPoint with 3 elements", None),
    ("NaN factor value", lambda: V([factor(), factor(NAN)]), ValueError,
     "invalid factors: invalid type: null, expected f64", None),
    # the list arguments themselves
    ("str list", lambda: G("AAA"), TypeError, "Can't extract `str` to `Vec`", ["while processing 'points'"]),
    ("None list", lambda: G(None), TypeError, "'None' is not an instance of 'Sequence'", ["while processing 'points'"]),
    ("dict list", lambda: G(filing()), TypeError, "'dict' object is not an instance of 'Sequence'",
     ["while processing 'points'"]),
    ("generator list", lambda: G(generator()), TypeError, "'generator' object is not an instance of 'Sequence'",
     ["while processing 'points'"]),
    # unconvertible values come before every reader fault, wherever they stand
    ("unconvertible after a faulty item", lambda: G([BAD_DATE, filing(), [Weird()]]), ValueError, UNCONVERTIBLE,
     ["while processing 'points'"]),
    ("unconvertible under an unread key", lambda: G([BAD_DATE, {**filing(), "note": Weird()}]), ValueError,
     UNCONVERTIBLE, ["while processing 'points'"]),
    ("int key after a faulty item", lambda: G([BAD_DATE, filing(eps={1: 2})]), ValueError,
     "dict keys must be strings", ["while processing 'points'"]),
    ("surrogate key after a faulty item", lambda: G([BAD_DATE, {**filing(), "\ud800": 1}]), UnicodeEncodeError,
     "'utf-8' codec can't encode character '\\ud800' in position 0: surrogates not allowed",
     ["while processing 'points'"]),
    ("surrogate figure key", lambda: G([filing(**{"\udcff": 1})]), UnicodeEncodeError,
     "'utf-8' codec can't encode character '\\udcff' in position 0: surrogates not allowed",
     ["while processing 'points'"]),
    ("unconvertible config", lambda: G([BAD_DATE], {1: 2}), ValueError, "dict keys must be strings",
     ["while processing 'config'"]),
    ("unconvertible prices", lambda: Q([BAD_DATE], [bar(), {**bar(), "time": Weird()}]), ValueError, UNCONVERTIBLE,
     ["while processing 'prices'"]),
    ("unconvertible prices before config", lambda: Q([], [[Weird()]], {1: 2}), ValueError, UNCONVERTIBLE,
     ["while processing 'prices'"]),
    ("unconvertible config after faulty lists", lambda: Q([BAD_DATE], [bar(time=None)], {1: 2}), ValueError,
     "dict keys must be strings", ["while processing 'config'"]),
    ("unconvertible last list", lambda: MF([factor(True)], [], [], [[Weird()]]), ValueError, UNCONVERTIBLE,
     ["while processing 'prices'"]),
    # reading before emptiness, emptiness before the configuration
    ("faulty item and bad config", lambda: G([BAD_DATE], {"zzz": 1}), ValueError,
     "invalid points: invalid type: boolean `true`, expected f64", None),
    ("first list read first", lambda: Q([BAD_DATE], [bar(time=None)]), ValueError,
     "invalid points: invalid type: boolean `true`, expected f64", None),
    ("faulty bar and empty points", lambda: Q([], [bar(time=None)]), ValueError,
     "invalid prices: invalid type: null, expected f64", None),
    ("faulty quote and empty chain", lambda: ALT([], [quote(price=None)]), ValueError,
     "invalid prediction_data: invalid type: null, expected f64", None),
    ("faulty chain point", lambda: ALT([chain(metric=5)], []), ValueError,
     "invalid on_chain_data: invalid type: integer `5`, expected a string", None),
    ("faulty momentum factor", lambda: MF([], [], [factor(symbol=None)], [bar()]), ValueError,
     "invalid momentum_factors: invalid type: null, expected a string", None),
    ("faulty bar after three empty lists", lambda: MF([], [], [], [[0, 1, 1, 1, 1]]), ValueError,
     "invalid prices: invalid length 5, expected struct Bar with 6 elements", None),
    ("empty points and bad config", lambda: G([], {"zzz": 1}), ValueError, "points must not be empty", None),
    ("empty factors and NaN config", lambda: V((), NAN), ValueError, "factors must not be empty", None),
    ("both lists empty", lambda: Q([], []), ValueError, "points must not be empty", None),
    ("empty prices and bad config", lambda: Q([filing()], [], {"zzz": 1}), ValueError,
     "prices must not be empty", None),
    ("empty prediction data", lambda: ALT([chain()], []), ValueError, "prediction_data must not be empty", None),
    ("empty quality factors", lambda: MF([factor()], [], [], []), ValueError, "quality_factors must not be empty",
     None),
    ("empty float array", lambda: G(np.array([], dtype=np.float64)), ValueError, "points must not be empty", None),
    # the configuration, read last
    ("unknown config key", lambda: G([filing()], {"zzz": 1}), ValueError,
     "invalid config: unknown field `zzz`, expected `minCriteriaMet`", None),
    ("NaN config", lambda: G([filing()], NAN), ValueError,
     "invalid config: invalid type: null, expected struct ValueChecklistConfig", None),
    ("short config list", lambda: Q([filing()], [bar()], [0.2, 0.8]), ValueError,
     "invalid config: invalid length 2, expected struct QarpConfig with 4 elements", None),
    ("unknown qarp key", lambda: Q([filing()], [bar()], {"foo": 1}), ValueError,
     f"invalid config: unknown field `foo`, expected one of {QARP_FIELDS}", None),
    ("unknown multi-factor key", lambda: MF([factor()], [factor()], [factor()], [bar()], {"foo": 1}), ValueError,
     f"invalid config: unknown field `foo`, expected one of {MF_FIELDS}", None),
]


@pytest.mark.parametrize("call, exc, text, notes", [pytest.param(*row[1:], id=row[0]) for row in FAILURES])
def test_failure_and_its_order(call, exc, text, notes):
    with pytest.raises(Exception) as info:
        call()
    assert type(info.value) is exc
    assert str(info.value) == text
    assert getattr(info.value, "__notes__", None) == notes


# Positive earnings are worth two of the Graham checklist's points.
TWO_FILINGS = [filing(eps=1.0), filing(eps=-1.0)]


class LyingLength:
    """Two filings by index, with a length that claims far more."""

    def __len__(self):
        return 2**62

    def __getitem__(self, i):
        return TWO_FILINGS[i]


class FailingLength(LyingLength):
    def __len__(self):
        raise RuntimeError("no length")


@pytest.mark.parametrize("points", [TWO_FILINGS, LyingLength(), FailingLength(), tuple(TWO_FILINGS),
                                    np.array(TWO_FILINGS, dtype=object)],
                         ids=["list", "lying length", "failing length", "tuple", "object array"])
def test_list_forms_accepted(points):
    """The length only reserves room: a wrong or failing one changes nothing."""
    assert G(points, {"minCriteriaMet": 2}).tolist() == [1, 0]


# ---- the same records by every road ----

NUMBERS = [0, 1, -3, 7, 2**62, 2**63 + 5, 2**70, 0.05, 0.5, 1.5, 2.5, 15.0, 100.0, 1e6, -0.0, -2.5,
           NAN, INF, np.float64(0.25), None]


def random_lists(seed, n=40):
    rng = random.Random(seed)
    filings = []
    for i in range(n):
        data = {k: rng.choice(NUMBERS) for k in rng.sample(FIGURES, rng.randint(0, 39))}
        filings.append(filing(symbol=rng.choice(["A", "B", "é"]), date=rng.choice([0, 1.5, 2**53 + 1]),
                              filing_date=float(rng.randint(0, n)), period=rng.choice(["Q1", "Q2", "Q3", "Q4"]),
                              **data))
    closes = [100.0 + rng.uniform(-5, 5) for _ in range(n)]
    return {
        "filing": filings,
        "factor": [factor(rng.choice([rng.uniform(-5, 40), 12, 2**63 + 1]), rng.choice("ABC"), rng.randint(0, n))
                   for _ in range(n)],
        "bar": [{**bar(c, time=i), "high": c + 1, "low": c - 1, "volume": rng.choice([1, 2.5, 1e6])}
                for i, c in enumerate(closes)],
        "chain": [chain(rng.uniform(-3, 3), time=i * 86400000.0,
                        metric=rng.choice(["exchangeNetflow", "activeAddresses"])) for i in range(n)],
        "quote": [quote(rng.uniform(0, 1), time=i) for i in range(n)],
    }


def own_keys(item):
    """The same dict with key objects of its own (not the interned names of the source)."""
    if not isinstance(item, dict):
        return item
    return {"".join(list(k)): own_keys(v) for k, v in item.items()}


def positional(kind, item):
    values = [item[f] for f in FIELDS[kind]]
    if kind == "filing":
        values[4] = [item["data"].get(f) for f in FIGURES]
    return values


ROADS = {
    "own keys": lambda kind, item: own_keys(item),
    "positional": positional,
    "tuples": lambda kind, item: tuple(positional(kind, item)),
    "dict subclass": lambda kind, item: SubDict(item),
}


def list_strategies():
    """Every strategy function whose arguments are record lists and a configuration."""
    out = []
    for name in h.__all__:
        params = getattr(h, name).__text_signature__.strip("()").split(", ")
        if name.endswith("_strategy") and params[-1] == "config=None" and params[0] in LIST_KINDS:
            out.append((name, params[:-1]))
    return out


STRATEGIES = list_strategies()

# Thresholds loose enough that the random records below score 1 now and then: a rule that
# scores nothing could not tell two roads apart. The checklists pass on one criterion.
LOOSE = {
    "dividend_strategy": {"minShareholderYield": -1e9, "payoutRatioMax": 1e9},
    "magic_formula_strategy": {"earningsYieldThreshold": -1e9, "returnOnCapitalThreshold": -1e9},
    "joel_greenblatt_strategy": {"earningsYieldThreshold": -1e9, "returnOnCapitalThreshold": -1e9},
    "quality_investing_suite_strategy": {"threshold": 0.1},
    "qarp_strategy": {"roeThreshold": -1e9, "deThreshold": 1e9, "peThreshold": 1e9, "donchianPeriod": 2},
    "composite_value_momentum_strategy": {"peThreshold": 1e9, "rsiThreshold": 0, "maFastPeriod": 2,
                                          "maSlowPeriod": 3, "rsiPeriod": 2},
    "hexlorin_value_momentum_strategy": {"peThreshold": 1e9, "smaPeriod": 2},
    "growth_quality_strategy": {"minEpsGrowth": -1e9, "minRoe": -1e9, "minRsi": 0, "rsiPeriod": 2},
    "value_momentum_pattern_strategy": {"pfcfThreshold": 1e9, "patternMinDistance": 1, "patternTolerance": 1},
    "multi_factor_value_strategy": {"pfcfThreshold": 1e9, "peThreshold": 1e9, "pbThreshold": 1e9,
                                    "requiredFactors": 1, "superTrendPeriod": 2},
    "on_chain_confirmation_strategy": {"fastEma": 2, "slowEma": 3, "netflowThreshold": -1e9},
}


def test_every_record_list_strategy_is_covered():
    forms = {tuple(params) for _, params in STRATEGIES}
    assert len(STRATEGIES) == 66 + 6 + 8 + 3 + 1
    assert ("value_factors", "quality_factors", "momentum_factors", "prices") in forms


@pytest.mark.parametrize("name, params", STRATEGIES, ids=[name for name, _ in STRATEGIES])
def test_roads_agree(name, params):
    fn = getattr(h, name)
    for seed in range(3):
        lists = random_lists(seed)
        if name == "multi_factor_strategy":  # assets are matched by position
            lists = {k: v[:12] for k, v in lists.items()}
        args = [lists[LIST_KINDS[p]] for p in params]
        config = LOOSE.get(name, {"minCriteriaMet": 1} if "minCriteriaMet" in h.strategy_defaults(name)["params"]
                           else None)
        want = fn(*args, config)
        assert want.dtype in (np.int8, np.float64)
        for road, convert in ROADS.items():
            got = fn(*[[convert(LIST_KINDS[p], item) for item in arg] for p, arg in zip(params, args)], config)
            np.testing.assert_array_equal(got, want, err_msg=road)

