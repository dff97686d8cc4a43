"""Value screens: factor value screens, investor checklists and points-and-prices rules.

Scores are compared with plain rules written here from the screens' definitions (criteria
tables, the quartile position) and with hand-worked records; they share no code with the module.
"""
import math
import random

import numpy as np
import pytest

import hexlorin
from checks import raises

NAN = float("nan")
INF = float("inf")


# ---------------------------------------------------------------- records

def factor(value, symbol="AAA", date=1.0):
    return {"symbol": symbol, "date": date, "value": value}


def filing(**data):
    return {"symbol": "AAA", "date": 1.0, "filing_date": 2.0, "period": "Q1", "data": data}


def bar(close):
    return {"time": 0.0, "open": close, "high": close, "low": close, "close": close, "volume": 1.0}


FACTOR_SCREENS = [hexlorin.value_strategy, hexlorin.classic_value_strategy]
CHECKLISTS = [hexlorin.benjamin_graham_strategy, hexlorin.bill_miller_strategy, hexlorin.john_templeton_strategy,
              hexlorin.walter_schloss_strategy]
PRICE_RULES = [hexlorin.intrinsic_value_multi_metric_strategy, hexlorin.margin_of_safety_target_price_strategy]
ALL = FACTOR_SCREENS + CHECKLISTS + PRICE_RULES

RECORDS = {
    "value_strategy": ("ValueConfig", ["peThreshold", "enableTimeBasedExit", "maxHoldBars"]),
    "classic_value_strategy": ("ClassicValueConfig", ["quartile"]),
    "benjamin_graham_strategy": ("ValueChecklistConfig", ["minCriteriaMet"]),
    "bill_miller_strategy": ("ValueChecklistConfig", ["minCriteriaMet"]),
    "john_templeton_strategy": ("ValueChecklistConfig", ["minCriteriaMet"]),
    "walter_schloss_strategy": ("ValueChecklistConfig", ["minCriteriaMet"]),
    "intrinsic_value_multi_metric_strategy": (
        "IntrinsicValueMultiMetricConfig", ["minCriteriaMet", "marginOfSafety", "minIntrinsicValue"]),
    "margin_of_safety_target_price_strategy": (
        "MarginOfSafetyTargetPriceConfig", ["minCriteriaMet", "upsideThreshold", "momentumPeriod"]),
}


def list_name(fn):
    return "factors" if fn in FACTOR_SCREENS else "points"


def sample(fn):
    """A valid first list of two records."""
    return [factor(10.0), factor(20.0)] if fn in FACTOR_SCREENS else [filing(dcf=100.0), filing()]


def call(fn, records, config=None, prices=None, **kw):
    """Calls any of the three forms; the price rules get one bar per record unless given."""
    if fn in PRICE_RULES:
        if prices is None:
            prices = [bar(50.0)] * (len(records) if isinstance(records, list) else 1)
        return fn(records, prices, config, **kw)
    return fn(records, config, **kw)


def expected_fields(fields):
    quoted = [f"`{f}`" for f in fields]
    if len(quoted) == 1:
        return quoted[0]
    if len(quoted) == 2:
        return " or ".join(quoted)
    return "one of " + ", ".join(quoted)


# ---------------------------------------------------------------- the frame, for every screen

@pytest.mark.parametrize("fn", ALL)
def test_result_is_one_int8_per_record(fn):
    records = sample(fn) * 3
    out = call(fn, records)
    assert isinstance(out, np.ndarray) and out.dtype == np.int8 and out.shape == (6,)
    assert set(out.tolist()) <= {0, 1}


@pytest.mark.parametrize("fn", ALL)
def test_absent_configurations_agree(fn):
    name, fields = RECORDS[fn.__name__]
    records = sample(fn)
    expected = call(fn, records).tolist()
    assert fn(records, *([[bar(50.0)] * 2] if fn in PRICE_RULES else [])).tolist() == expected
    # A NaN or infinite field value arrives as null and leaves its default.
    for config in ({}, {f: None for f in fields}, [None] * len(fields), {fields[0]: NAN}, {fields[-1]: INF}):
        assert call(fn, records, config).tolist() == expected


@pytest.mark.parametrize("fn", ALL)
def test_configuration_reader_messages(fn):
    name, fields = RECORDS[fn.__name__]
    records = sample(fn)
    n = len(fields)
    elements = "1 element" if n == 1 else f"{n} elements"
    cases = [
        (NAN, f"invalid type: null, expected struct {name}"),
        ("x", f'invalid type: string "x", expected struct {name}'),
        (5, f"invalid type: integer `5`, expected struct {name}"),
        (True, f"invalid type: boolean `true`, expected struct {name}"),
        ([], f"invalid length 0, expected struct {name} with {elements}"),
        ([None] * (n + 1), f"invalid length {n + 1}, expected fewer elements in array"),
        ({"zzz": 1}, f"unknown field `zzz`, expected {expected_fields(fields)}"),
        ({"MinCriteriaMet": 1}, f"unknown field `MinCriteriaMet`, expected {expected_fields(fields)}"),
    ]
    for config, message in cases:
        raises(ValueError, "invalid config: " + message, call, fn, records, config)


U32_FIELDS = [(fn, "minCriteriaMet") for fn in CHECKLISTS + PRICE_RULES] + [
    (hexlorin.value_strategy, "maxHoldBars"), (hexlorin.classic_value_strategy, "quartile"),
    (hexlorin.margin_of_safety_target_price_strategy, "momentumPeriod")]


@pytest.mark.parametrize("fn, key", U32_FIELDS)
@pytest.mark.parametrize("value, message", [
    (7.0, "invalid type: floating point `7.0`, expected u32"),
    (4.5, "invalid type: floating point `4.5`, expected u32"),
    (-1, "invalid value: integer `-1`, expected u32"),
    (4294967296, "invalid value: integer `4294967296`, expected u32"),
    (True, "invalid type: boolean `true`, expected u32"),
    ("3", 'invalid type: string "3", expected u32'),
])
def test_unsigned_fields(fn, key, value, message):
    raises(ValueError, "invalid config: " + message, call, fn, sample(fn), {key: value})
    snake = "".join("_" + ch.lower() if ch.isupper() else ch for ch in key)
    raises(ValueError, "invalid config: " + message, call, fn, sample(fn), {snake: value})
    call(fn, sample(fn), {snake: 4294967295})


@pytest.mark.parametrize("fn, key", [
    (hexlorin.value_strategy, "peThreshold"), (hexlorin.intrinsic_value_multi_metric_strategy, "marginOfSafety"),
    (hexlorin.intrinsic_value_multi_metric_strategy, "minIntrinsicValue"),
    (hexlorin.margin_of_safety_target_price_strategy, "upsideThreshold")])
def test_float_fields(fn, key):
    raises(ValueError, 'invalid config: invalid type: string "1", expected f64', call, fn, sample(fn), {key: "1"})
    raises(ValueError, "invalid config: invalid type: sequence, expected f64", call, fn, sample(fn), {key: [1]})
    raises(ValueError, "invalid config: invalid type: map, expected f64", call, fn, sample(fn), {key: {}})
    assert call(fn, sample(fn), {key: 12}).tolist() == call(fn, sample(fn), {key: 12.0}).tolist()


def test_keys_are_read_in_ascending_order():
    # "momentumPeriod" sorts before "zzz", so its fault is the one reported.
    raises(ValueError, "invalid config: invalid value: integer `-1`, expected u32",
           hexlorin.margin_of_safety_target_price_strategy, [filing()], [bar(1.0)], {"zzz": 1, "momentum_period": -1})
    raises(ValueError, "invalid config: unknown field `aaa`, expected one of `minCriteriaMet`, `upsideThreshold`, "
           "`momentumPeriod`", hexlorin.margin_of_safety_target_price_strategy, [filing()], [bar(1.0)],
           {"aaa": 1, "momentum_period": -1})


def generator(fn):
    return (r for r in sample(fn))


@pytest.mark.parametrize("fn", ALL)
@pytest.mark.parametrize("bad, message", [
    ("abc", "Can't extract `str` to `Vec`"),
    (None, "'None' is not an instance of 'Sequence'"),
    ({"a": 1}, "'dict' object is not an instance of 'Sequence'"),
    ({1, 2}, "'set' object is not an instance of 'Sequence'"),
    (5, "'int' object is not an instance of 'Sequence'"),
])
def test_list_argument_that_is_no_sequence(fn, bad, message):
    e = raises(TypeError, message, call, fn, bad)
    assert e.__notes__ == [f"while processing '{list_name(fn)}'"]
    e = raises(TypeError, "'generator' object is not an instance of 'Sequence'", call, fn, generator(fn))
    assert e.__notes__ == [f"while processing '{list_name(fn)}'"]
    if fn in PRICE_RULES:
        e = raises(TypeError, message, fn, sample(fn), bad)
        assert e.__notes__ == ["while processing 'prices'"]


@pytest.mark.parametrize("fn", ALL)
def test_tuples_are_taken_like_lists(fn):
    assert call(fn, tuple(sample(fn))).tolist() == call(fn, sample(fn)).tolist()


@pytest.mark.parametrize("fn", ALL)
def test_failures_in_step_order(fn):
    name = list_name(fn)
    bad_item = {"symbol": "A"} if fn in FACTOR_SCREENS else filing() | {"data": None}
    bad_item_text = ("invalid factors: missing field `date`" if fn in FACTOR_SCREENS
                     else "invalid points: invalid type: null, expected struct FundamentalPointData")
    # An unconvertible item or config is reported while converting, before any record is read.
    e = raises(ValueError, "dict keys must be strings", call, fn, [bad_item, {1: 2}], {"zzz": 1})
    assert e.__notes__ == [f"while processing '{name}'"]
    e = raises(ValueError, "dict keys must be strings", call, fn, [bad_item], {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    e = raises(ValueError, "unsupported Python object; expected a JSON-compatible value", call, fn, [bad_item],
               object())
    assert e.__notes__ == ["while processing 'config'"]
    # A faulty record before an empty list check and before the configuration.
    raises(ValueError, bad_item_text, call, fn, [bad_item], {"zzz": 1})
    raises(ValueError, f"{name} must not be empty", call, fn, [], {"zzz": 1})
    raises(ValueError, f"{name} must not be empty", call, fn, [], NAN)


@pytest.mark.parametrize("fn", [hexlorin.value_strategy, hexlorin.benjamin_graham_strategy])
def test_record_reader_messages(fn):
    name = list_name(fn)
    if fn in FACTOR_SCREENS:
        cases = [
            ([factor(None)], "invalid type: null, expected f64"),
            ([factor(NAN)], "invalid type: null, expected f64"),
            ([["A", 1]], "invalid length 2, expected struct FactorPoint with 3 elements"),
            ([["A", 1, 2, 3]], "invalid length 4, expected fewer elements in array"),
            ([[1, 1]], "invalid type: integer `1`, expected a string"),
            ([None], "invalid type: null, expected struct FactorPoint"),
            ([factor(1.0), {"value": 1}, None], "missing field `symbol`"),
        ]
    else:
        cases = [
            ([filing() | {"date": True}], "invalid type: boolean `true`, expected f64"),
            ([{"symbol": "A", "date": 1, "filingDate": 1, "period": "Q", "data": {}}], "missing field `filing_date`"),
            ([filing(eps="1")], 'invalid type: string "1", expected f64'),
            ([filing() | {"data": [None] * 38}], "invalid length 38, expected struct FundamentalPointData with 39 elements"),
        ]
    for records, message in cases:
        raises(ValueError, f"invalid {name}: {message}", fn, records)
    if fn in FACTOR_SCREENS:
        assert fn([["A", 1, 10.0], factor(10.0) | {"extra": [None, {"k": "v"}]}]).tolist() == [1, 1]
    else:
        assert fn([filing() | {"data": [None] * 39}], [0]).tolist() == [1]


@pytest.mark.parametrize("fn", PRICE_RULES)
def test_third_form_step_order(fn):
    raises(ValueError, "invalid prices: missing field `open`", fn, [], [{"time": 0}], {"zzz": 1})
    raises(ValueError, "invalid prices: invalid type: null, expected f64", fn, [filing()], [bar(1.0) | {"time": None}])
    raises(ValueError, "invalid points: missing field `date`", fn, [{"symbol": "A"}], [{"time": 0}])
    raises(ValueError, "points must not be empty", fn, [], [], {"zzz": 1})
    raises(ValueError, "prices must not be empty", fn, [filing()], [], {"zzz": 1})
    raises(ValueError, "invalid config: unknown field `zzz`, expected " + expected_fields(RECORDS[fn.__name__][1]),
           fn, [filing()], [bar(1.0)], {"zzz": 1})


@pytest.mark.parametrize("fn", ALL)
def test_keyword_arguments(fn):
    records = sample(fn)
    if fn in PRICE_RULES:
        assert fn(config=None, prices=[bar(50.0)] * 2, points=records).tolist() == call(fn, records).tolist()
        with pytest.raises(TypeError):
            fn(records)
    else:
        assert fn(config=None, **{list_name(fn): records}).tolist() == call(fn, records).tolist()
        with pytest.raises(TypeError):
            fn(records, None, None)
    with pytest.raises(TypeError):
        fn()


# ---------------------------------------------------------------- factor value screens

@pytest.mark.parametrize("values, config, expected", [
    ([14.9, 15.0, 0.0, -3.0], None, [1, 0, 0, 0]),
    ([14.9, 15.0, 15.000000000000002, 1e-300], {"pe_threshold": 15}, [1, 0, 0, 1]),
    ([1.0, 5.0, 6.0], [6, None, None], [1, 1, 0]),
    ([1.0, -1.0], {"peThreshold": 0}, [0, 0]),
    ([1.0, -1.0], {"peThreshold": -5}, [0, 0]),
    ([1e300, 1.0], {"peThreshold": 1e308}, [1, 1]),
])
def test_value_strategy(values, config, expected):
    assert hexlorin.value_strategy([factor(v) for v in values], config).tolist() == expected


def test_value_strategy_keys_without_effect():
    records = [factor(v) for v in (3.0, 14.0, 16.0)]
    base = hexlorin.value_strategy(records).tolist()
    for config in ({"maxHoldBars": 0}, {"max_hold_bars": 4294967295, "enable_time_based_exit": False},
                   [None, True, 7]):
        assert hexlorin.value_strategy(records, config).tolist() == base
    raises(ValueError, "invalid config: invalid type: integer `1`, expected a boolean",
           hexlorin.value_strategy, records, {"enableTimeBasedExit": 1})
    raises(ValueError, "invalid config: invalid type: floating point `60.0`, expected u32",
           hexlorin.value_strategy, records, {"maxHoldBars": 60.0})


def classic_reference(values, quartile=1):
    """The cheapest-quartile screen, from its definition (sorted list, inclusive bound)."""
    positives = sorted(v for v in values if v > 0)
    n = len(positives)
    if n == 0:
        return [0] * len(values)
    if quartile >= 4:
        threshold = 1.7976931348623157e308
    elif quartile <= 1:
        threshold = positives[min(n // min(n, 4), n - 1)]
    else:
        threshold = positives[min(n - 1, quartile * n // 4)]
    return [1 if 0 < v <= threshold else 0 for v in values]


@pytest.mark.parametrize("quartile, expected", [
    (None, [1, 0, 1, 0]), (0, [1, 0, 1, 0]), (1, [1, 0, 1, 0]), (2, [1, 0, 1, 1]),
    (3, [1, 1, 1, 1]), (4, [1, 1, 1, 1]), (5, [1, 1, 1, 1]), (4294967295, [1, 1, 1, 1])])
def test_classic_value_quartiles_of_four(quartile, expected):
    records = [factor(v) for v in (20.0, 40.0, 10.0, 30.0)]
    assert hexlorin.classic_value_strategy(records, {"quartile": quartile}).tolist() == expected


@pytest.mark.parametrize("quartile", [None, 0, 1, 2, 3, 4, 4294967295])
def test_classic_value_without_or_with_one_positive_value(quartile):
    config = {"quartile": quartile}
    assert hexlorin.classic_value_strategy([factor(v) for v in (0.0, -1.0, -0.0)], config).tolist() == [0, 0, 0]
    assert hexlorin.classic_value_strategy([factor(v) for v in (0.0, 7.5, -1.0)], config).tolist() == [0, 1, 0]


@pytest.mark.parametrize("n, position", [(1, 0), (2, 1), (3, 1), (7, 1), (8, 2), (100, 25)])
def test_classic_value_position_of_quartile_one(n, position):
    # Values 1..n: the kept values are those up to the one at the position (counting from 0).
    out = hexlorin.classic_value_strategy([factor(float(v)) for v in range(n, 0, -1)]).tolist()
    assert out == [1 if v <= position + 1 else 0 for v in range(n, 0, -1)]


def test_classic_value_duplicates_and_symbols_together():
    records = [factor(5.0, "A"), factor(5.0, "B"), factor(9.0, "A"), factor(5.0, "C"), factor(1.0, "D")]
    assert hexlorin.classic_value_strategy(records).tolist() == [1, 1, 0, 1, 1]


@pytest.mark.parametrize("seed", range(6))
def test_classic_value_random_lists(seed):
    rng = random.Random(seed)
    values = [rng.choice([-2.0, 0.0, 1.0, 2.0, 3.0, 3.0, 4.5, rng.uniform(-5, 50)]) for _ in range(rng.randint(1, 60))]
    records = [factor(v) for v in values]
    for q in (0, 1, 2, 3, 4, 9):
        assert hexlorin.classic_value_strategy(records, [q]).tolist() == classic_reference(values, q)


# ---------------------------------------------------------------- investor checklists

def ratio(a, b, guard):
    """a / b when both are present and guard(b); None otherwise."""
    if a is None or b is None or not guard(b):
        return None
    try:
        return a / b
    except ZeroDivisionError:  # unreachable under the guards; kept so a wrong guard shows
        return None
    except OverflowError:
        return math.copysign(INF, a) * math.copysign(1.0, b)


def lt(x, limit):
    return x is not None and x < limit


def gt(x, limit):
    return x is not None and x > limit


NZ = lambda b: b != 0  # noqa: E731
POS = lambda b: b > 0  # noqa: E731


def graham_ref(d):
    g = d.get
    ca, cl = g("current_assets"), g("current_liabilities")
    return sum([
        lt(ratio(g("market_cap"), g("net_income"), NZ), 15.0),
        lt(ratio(g("market_cap"), g("shareholders_equity"), POS), 1.5),
        gt(ratio(ca, cl, NZ), 2.0),
        lt(ratio(g("total_liabilities"), g("shareholders_equity"), NZ), 0.5),
        2 * gt(g("eps"), 0.0),
        ca is not None and cl is not None and ca > cl,
        gt(g("dividends_per_share"), 0.0),
    ])


def miller_ref(d):
    g = d.get
    rev, cost, mc, ocf = g("revenue"), g("cost_and_expenses"), g("market_cap"), g("operating_cash_flow")
    fcf_yield = None
    if mc is not None and ocf is not None and mc > 0:
        fcf_yield = (ocf - (g("capital_expenditure") or 0.0)) / mc
    return sum([
        lt(ratio(mc, g("net_income"), NZ), 20.0),
        gt(rev, 0.0),
        rev is not None and cost is not None and rev > 0 and rev > cost,
        gt(fcf_yield, 0.0),
        gt(ratio(g("net_income"), g("shareholders_equity"), NZ), 0.15),
        gt(ratio(g("operating_income"), g("total_debt"), POS), 3.0),
        gt(mc, 500000000.0),
        lt(ratio(mc, rev, POS), 3.0),
    ])


def templeton_ref(d):
    g = d.get
    ocf = g("operating_cash_flow")
    return sum([
        lt(ratio(g("market_cap"), g("net_income"), NZ), 15.0),
        lt(ratio(g("market_cap"), g("shareholders_equity"), POS), 2.0),
        gt(ratio(g("current_assets"), g("current_liabilities"), NZ), 1.5),
        lt(ratio(g("total_liabilities"), g("shareholders_equity"), NZ), 0.6),
        gt(ratio(g("net_income"), g("shareholders_equity"), NZ), 0.1),
        gt(g("eps"), 0.0),
        ocf is not None and ocf > (g("capital_expenditure") or 0.0),
        gt(ratio(ocf, g("dividends_paid"), POS), 2.0),
    ])


def schloss_ref(d):
    g = d.get
    eq, mc = g("shareholders_equity"), g("market_cap")
    return sum([
        lt(ratio(mc, eq, POS), 1.0),
        lt(mc, 1000000000.0),
        lt(ratio(g("total_liabilities"), eq, NZ), 0.3),
        gt(ratio(eq, g("shares_outstanding"), POS), 0.0),
        gt(g("eps"), 0.0),
        gt(ratio(eq, g("total_assets"), POS), 0.8),
        gt(ratio(g("current_assets"), g("current_liabilities"), NZ), 2.0),
        gt(ratio(g("cash_and_equivalents"), mc, POS), 0.1),
    ])


REFERENCES = {
    "benjamin_graham_strategy": graham_ref, "bill_miller_strategy": miller_ref,
    "john_templeton_strategy": templeton_ref, "walter_schloss_strategy": schloss_ref,
}
FIGURES = ["net_income", "market_cap", "shareholders_equity", "current_assets", "current_liabilities",
           "total_liabilities", "eps", "dividends_per_share", "revenue", "cost_and_expenses", "operating_cash_flow",
           "capital_expenditure", "operating_income", "total_debt", "dividends_paid", "shares_outstanding",
           "total_assets", "cash_and_equivalents"]


def points_of(fn, data):
    """The points of one filing, read off the scores: the largest minCriteriaMet that passes."""
    return sum(fn([filing(**data)], [k])[0] for k in range(1, 10))


def random_filing(rng):
    data = {}
    for key in FIGURES:
        r = rng.random()
        if r < 0.15:
            continue  # missing key
        if r < 0.2:
            data[key] = rng.choice([None, NAN, INF])  # absent as well
        else:
            data[key] = rng.choice([0.0, -1.0, 1.0, 2.0, 5.0, 100.0, 150.0, 1500.0, 1e9, 5e8, 1e-320,
                                    rng.uniform(-1e3, 1e3), rng.uniform(0, 2e9)])
    return data


def present(data):
    return {k: v for k, v in data.items() if v is not None and math.isfinite(v)}


@pytest.mark.parametrize("fn", CHECKLISTS)
def test_checklists_against_reference(fn):
    rng = random.Random(fn.__name__)
    datas = [random_filing(rng) for _ in range(400)]
    ref = REFERENCES[fn.__name__]
    expected_points = [ref(present(d)) for d in datas]
    records = [filing(**d) for d in datas]
    for k in (0, 1, 3, 5, 7, 8, 9):
        expected = [1 if p >= k else 0 for p in expected_points]
        assert fn(records, {"min_criteria_met": k}).tolist() == expected
    assert fn(records).tolist() == [1 if p >= 7 else 0 for p in expected_points]


@pytest.mark.parametrize("fn", CHECKLISTS)
def test_checklists_on_empty_figures(fn):
    empty = [filing(), filing(**{k: NAN for k in FIGURES}), filing(**{k: None for k in FIGURES})]
    assert fn(empty).tolist() == [0, 0, 0]
    assert fn(empty, {"minCriteriaMet": 0}).tolist() == [1, 1, 1]
    assert fn(empty, [1]).tolist() == [0, 0, 0]


GRAHAM_ALL = dict(net_income=100.0, market_cap=1000.0, shareholders_equity=800.0, current_assets=300.0,
                  current_liabilities=100.0, total_liabilities=200.0, eps=2.0, dividends_per_share=0.5)


def test_graham_worked_records():
    fn = hexlorin.benjamin_graham_strategy
    no_eps = {k: v for k, v in GRAHAM_ALL.items() if k != "eps"}
    assert points_of(fn, GRAHAM_ALL) == 8 and points_of(fn, no_eps) == 6
    assert fn([filing(**GRAHAM_ALL), filing(**no_eps)]).tolist() == [1, 0]
    assert fn([filing(**no_eps)], [6]).tolist() == [1]
    # A loss gives a negative price to earnings, which earns its point.
    assert points_of(fn, dict(net_income=-100.0, market_cap=1000.0)) == 1
    # Negative equity passes the leverage test but not price to book.
    assert points_of(fn, dict(total_liabilities=200.0, shareholders_equity=-800.0, market_cap=10.0)) == 1


# Each row: checklist, figures, points. Values sit exactly at each threshold (no point) and just
# past it (the point), or at a zero divisor.
BOUNDARIES = [
    # Graham
    ("benjamin_graham_strategy", dict(market_cap=1500.0, net_income=100.0), 0),
    ("benjamin_graham_strategy", dict(market_cap=1499.0, net_income=100.0), 1),
    ("benjamin_graham_strategy", dict(market_cap=1500.0, net_income=0.0), 0),
    ("benjamin_graham_strategy", dict(market_cap=1200.0, shareholders_equity=800.0), 0),
    ("benjamin_graham_strategy", dict(market_cap=1199.0, shareholders_equity=800.0), 1),
    ("benjamin_graham_strategy", dict(market_cap=-1.0, shareholders_equity=0.0), 0),
    ("benjamin_graham_strategy", dict(current_assets=200.0, current_liabilities=100.0), 1),  # working capital only
    ("benjamin_graham_strategy", dict(current_assets=201.0, current_liabilities=100.0), 2),
    ("benjamin_graham_strategy", dict(current_assets=5.0, current_liabilities=0.0), 1),
    ("benjamin_graham_strategy", dict(current_assets=100.0, current_liabilities=100.0), 0),
    ("benjamin_graham_strategy", dict(total_liabilities=400.0, shareholders_equity=800.0), 0),
    ("benjamin_graham_strategy", dict(total_liabilities=399.0, shareholders_equity=800.0), 1),
    ("benjamin_graham_strategy", dict(total_liabilities=-1.0, shareholders_equity=0.0), 0),
    ("benjamin_graham_strategy", dict(eps=0.0, dividends_per_share=0.0), 0),
    ("benjamin_graham_strategy", dict(eps=1e-300, dividends_per_share=1e-300), 3),
    # Miller
    ("bill_miller_strategy", dict(market_cap=2000.0, net_income=100.0), 0),
    ("bill_miller_strategy", dict(market_cap=1999.0, net_income=100.0), 1),
    ("bill_miller_strategy", dict(revenue=0.0, cost_and_expenses=-5.0), 0),
    ("bill_miller_strategy", dict(revenue=10.0, cost_and_expenses=10.0), 1),
    ("bill_miller_strategy", dict(revenue=10.0, cost_and_expenses=9.0), 2),
    ("bill_miller_strategy", dict(market_cap=100.0, operating_cash_flow=5.0, capital_expenditure=5.0), 0),
    ("bill_miller_strategy", dict(market_cap=100.0, operating_cash_flow=5.0), 1),
    ("bill_miller_strategy", dict(market_cap=0.0, operating_cash_flow=5.0), 0),
    ("bill_miller_strategy", dict(net_income=15.0, shareholders_equity=100.0), 0),
    ("bill_miller_strategy", dict(net_income=16.0, shareholders_equity=100.0), 1),
    ("bill_miller_strategy", dict(net_income=-16.0, shareholders_equity=-100.0), 1),
    ("bill_miller_strategy", dict(operating_income=300.0, total_debt=100.0), 0),
    ("bill_miller_strategy", dict(operating_income=301.0, total_debt=100.0), 1),
    ("bill_miller_strategy", dict(operating_income=-301.0, total_debt=-100.0), 0),
    ("bill_miller_strategy", dict(market_cap=500000000.0), 0),
    ("bill_miller_strategy", dict(market_cap=500000001.0), 1),
    ("bill_miller_strategy", dict(market_cap=300.0, revenue=100.0), 1),  # revenue > 0 only
    ("bill_miller_strategy", dict(market_cap=299.0, revenue=100.0), 2),
    # Templeton
    ("john_templeton_strategy", dict(market_cap=1600.0, shareholders_equity=800.0), 0),
    ("john_templeton_strategy", dict(market_cap=1599.0, shareholders_equity=800.0), 1),
    ("john_templeton_strategy", dict(current_assets=150.0, current_liabilities=100.0), 0),
    ("john_templeton_strategy", dict(current_assets=151.0, current_liabilities=100.0), 1),
    ("john_templeton_strategy", dict(current_assets=151.0, current_liabilities=0.0), 0),
    ("john_templeton_strategy", dict(total_liabilities=480.0, shareholders_equity=800.0), 0),
    ("john_templeton_strategy", dict(total_liabilities=479.0, shareholders_equity=800.0), 1),
    ("john_templeton_strategy", dict(net_income=10.0, shareholders_equity=100.0), 0),
    ("john_templeton_strategy", dict(net_income=11.0, shareholders_equity=100.0), 1),
    ("john_templeton_strategy", dict(operating_cash_flow=1.0), 1),  # absent capital expenditure counts as 0
    ("john_templeton_strategy", dict(operating_cash_flow=1.0, capital_expenditure=1.0), 0),
    ("john_templeton_strategy", dict(capital_expenditure=-1.0), 0),
    ("john_templeton_strategy", dict(operating_cash_flow=-2.0, dividends_paid=-1.0), 0),
    ("john_templeton_strategy", dict(operating_cash_flow=20.0, dividends_paid=10.0, capital_expenditure=50.0), 0),
    ("john_templeton_strategy", dict(operating_cash_flow=21.0, dividends_paid=10.0, capital_expenditure=50.0), 1),
    ("john_templeton_strategy", dict(operating_cash_flow=21.0, dividends_paid=0.0, capital_expenditure=50.0), 0),
    # Schloss
    ("walter_schloss_strategy", dict(market_cap=1000000000.0), 0),
    ("walter_schloss_strategy", dict(market_cap=999999999.0), 1),
    ("walter_schloss_strategy", dict(market_cap=2e9, shareholders_equity=2e9), 0),
    ("walter_schloss_strategy", dict(market_cap=1.99e9, shareholders_equity=2e9), 1),
    ("walter_schloss_strategy", dict(total_liabilities=30.0, shareholders_equity=100.0), 0),
    ("walter_schloss_strategy", dict(total_liabilities=29.0, shareholders_equity=100.0), 1),
    ("walter_schloss_strategy", dict(shareholders_equity=0.0, shares_outstanding=10.0), 0),
    ("walter_schloss_strategy", dict(shareholders_equity=1.0, shares_outstanding=0.0), 0),
    ("walter_schloss_strategy", dict(shareholders_equity=1.0, shares_outstanding=10.0), 1),
    ("walter_schloss_strategy", dict(shareholders_equity=80.0, total_assets=100.0), 0),
    ("walter_schloss_strategy", dict(shareholders_equity=81.0, total_assets=100.0), 1),
    ("walter_schloss_strategy", dict(current_assets=200.0, current_liabilities=100.0), 0),
    ("walter_schloss_strategy", dict(current_assets=201.0, current_liabilities=100.0), 1),
    ("walter_schloss_strategy", dict(current_assets=201.0, current_liabilities=0.0), 0),
    ("walter_schloss_strategy", dict(cash_and_equivalents=1e8, market_cap=1e9), 0),
    ("walter_schloss_strategy", dict(cash_and_equivalents=1.01e8, market_cap=1e9), 1),
]


@pytest.mark.parametrize("name, data, points", BOUNDARIES)
def test_checklist_boundaries(name, data, points):
    assert points_of(getattr(hexlorin, name), data) == points
    assert REFERENCES[name](data) == points


def test_checklist_overflowing_ratio_compares_as_infinity():
    # 1e308 / 1e-308 overflows to +inf: not below 15, so no price-to-earnings point.
    assert points_of(hexlorin.benjamin_graham_strategy, dict(market_cap=1e308, net_income=1e-308)) == 0
    assert points_of(hexlorin.benjamin_graham_strategy, dict(market_cap=-1e308, net_income=1e-308)) == 1


# ---------------------------------------------------------------- points-and-prices rules

def intrinsic_ref(data, close, margin=0.2, floor=0.0):
    v = data.get("dcf")
    if v is None:
        return 0
    return ((1 - margin) * v > close) + (v > floor) + (v > close)


def target_ref(data, close, upside=0.2):
    t, r = data.get("analyst_target_price"), data.get("rating")
    pts = 0
    if t is not None:
        pts += 1
        if t > close:
            with np.errstate(divide="ignore"):
                pts += bool(np.float64(t - close) / np.float64(close) > upside)
    return pts + (r is not None and r > 0)


@pytest.mark.parametrize("close, points", [(70.0, 3), (90.0, 2), (100.0, 1), (-1.0, 3)])
def test_intrinsic_value_worked(close, points):
    fn = hexlorin.intrinsic_value_multi_metric_strategy
    assert [fn([filing(dcf=100.0)], [bar(close)], [k, None, None])[0] for k in range(1, 5)] == \
        [1] * points + [0] * (4 - points)
    assert fn([filing(dcf=100.0)], [bar(close)]).tolist() == [1 if points >= 2 else 0]


def test_intrinsic_value_options():
    fn = hexlorin.intrinsic_value_multi_metric_strategy
    # A margin of 1.0 leaves the first criterion for a negative close only.
    assert fn([filing(dcf=100.0)] * 2, [bar(-0.5), bar(0.0)], {"marginOfSafety": 1.0, "minCriteriaMet": 3}).tolist() \
        == [1, 0]
    # The floor test is strict.
    assert fn([filing(dcf=100.0)] * 2, [bar(200.0)] * 2, [1, None, 100]).tolist() == [0, 0]
    assert fn([filing(dcf=100.0)], [bar(200.0)], {"min_intrinsic_value": 99.5, "min_criteria_met": 1}).tolist() == [1]
    assert fn([filing(), filing(dcf=NAN)], [bar(-1e9)] * 2, {"minCriteriaMet": 1}).tolist() == [0, 0]


@pytest.mark.parametrize("data, close, points", [
    (dict(analyst_target_price=130.0, rating=1.0), 100.0, 3),
    (dict(analyst_target_price=110.0), 100.0, 1),
    (dict(analyst_target_price=110.0, rating=2.0), 100.0, 2),
    (dict(rating=5.0), 100.0, 1),
    (dict(analyst_target_price=120.0), 100.0, 1),  # an upside of exactly 0.2 is not above it
    (dict(analyst_target_price=120.5), 100.0, 2),
    (dict(analyst_target_price=1.0, rating=0.0), 0.0, 2),  # infinite upside
    (dict(analyst_target_price=-1.0, rating=-1.0), -2.0, 1),  # negative close: (1) / (-2) is no upside
    (dict(analyst_target_price=90.0, rating=NAN), 100.0, 1),
])
def test_target_price_worked(data, close, points):
    fn = hexlorin.margin_of_safety_target_price_strategy
    assert target_ref(data, close) == points
    assert [fn([filing(**data)], [bar(close)], [k, None, None])[0] for k in range(1, 5)] == \
        [1] * points + [0] * (4 - points)


@pytest.mark.parametrize("fn", PRICE_RULES)
def test_pairing_by_position(fn):
    records = [filing(dcf=100.0, analyst_target_price=200.0, rating=1.0)] * 5
    assert fn(records, [bar(10.0)] * 3).tolist() == [1, 1, 1, 0, 0]
    assert fn(records, [bar(10.0)] * 3, {"minCriteriaMet": 0}).tolist() == [1, 1, 1, 0, 0]
    assert fn(records[:2], [bar(10.0)] * 9).tolist() == [1, 1]
    assert fn([filing()] * 4, [bar(1.0)], [0, None, None]).tolist() == [1, 0, 0, 0]


@pytest.mark.parametrize("seed", range(3))
def test_price_rules_against_reference(seed):
    rng = random.Random(seed)
    datas, closes = [], []
    for _ in range(300):
        d = {}
        for key in ("dcf", "analyst_target_price", "rating"):
            if rng.random() < 0.8:
                d[key] = rng.choice([0.0, -1.0, 80.0, 100.0, 120.0, rng.uniform(-50, 200)])
        datas.append(d)
        closes.append(rng.choice([0.0, 100.0, 80.0, -5.0, rng.uniform(-10, 200)]))
    records, prices = [filing(**d) for d in datas], [bar(c) for c in closes[:250]]
    for k, margin, upside in ((2, 0.2, 0.2), (1, 0.5, 0.0), (3, -0.1, 1.5), (0, 0.2, 0.2)):
        ivs = hexlorin.intrinsic_value_multi_metric_strategy(records, prices, [k, margin, None]).tolist()
        tps = hexlorin.margin_of_safety_target_price_strategy(records, prices, [k, upside, None]).tolist()
        assert ivs == [int(i < 250 and intrinsic_ref(d, c, margin) >= k) for i, (d, c) in enumerate(zip(datas, closes))]
        assert tps == [int(i < 250 and target_ref(d, c, upside) >= k) for i, (d, c) in enumerate(zip(datas, closes))]


def test_momentum_period_without_effect():
    fn = hexlorin.margin_of_safety_target_price_strategy
    records = [filing(analyst_target_price=130.0), filing(rating=1.0)]
    base = fn(records, [bar(100.0)] * 2).tolist()
    assert fn(records, [bar(100.0)] * 2, {"momentum_period": 0}).tolist() == base
    assert fn(records, [bar(100.0)] * 2, [None, None, 4294967295]).tolist() == base


# ---------------------------------------------------------------- metadata and defaults records

METADATA = {
    "value_strategy": ("value-investing", "Value Investing Fundamental",
                       "A simple value investing strategy that enters when P/E ratio is below a threshold"),
    "classic_value_strategy": ("classic-value", "Classic Value Investing",
                               "Classic value investing strategy that ranks stocks by P/E ratio and buys the cheapest "
                               "quartile"),
    "benjamin_graham_strategy": ("benjamin-graham-deep-value", "Benjamin Graham Deep Value",
                                 "Implements the Benjamin Graham Deep Value checklist"),
    "bill_miller_strategy": ("bill-miller-contrarian-growth", "Bill Miller Contrarian Growth",
                             "Implements the Bill Miller Contrarian Growth checklist"),
    "john_templeton_strategy": ("john-templeton-value", "John Templeton Global Value",
                                "Implements the John Templeton Global Value checklist"),
    "walter_schloss_strategy": ("walter-schloss-asset-based-value", "Walter Schloss Asset-Based Value",
                                "Implements the Walter Schloss Asset-Based Value checklist"),
    "intrinsic_value_multi_metric_strategy": (
        "intrinsic-value-multi-metric", "Intrinsic Value Range via Multi-Metric Blend",
        "Evaluates valuation: current price below intrinsic value range with margin of safety"),
    "margin_of_safety_target_price_strategy": (
        "margin-of-safety-target-price", "Margin of Safety From Target Price",
        "Evaluates analyst expectations: significant upside to target price, positive rating momentum"),
}

CHECKLIST_PARAMS = {"minCriteriaMet": 7}
PARAMS = {
    "value_strategy": {"enableTimeBasedExit": True, "maxHoldBars": 60, "peThreshold": 15},
    "classic_value_strategy": {"quartile": 1},
    "benjamin_graham_strategy": CHECKLIST_PARAMS,
    "bill_miller_strategy": CHECKLIST_PARAMS,
    "john_templeton_strategy": CHECKLIST_PARAMS,
    "walter_schloss_strategy": CHECKLIST_PARAMS,
    "intrinsic_value_multi_metric_strategy": {"marginOfSafety": 0.2, "minCriteriaMet": 2, "minIntrinsicValue": 0},
    "margin_of_safety_target_price_strategy": {"minCriteriaMet": 2, "momentumPeriod": 30, "upsideThreshold": 0.2},
}


@pytest.mark.parametrize("name", sorted(METADATA))
def test_metadata_record(name):
    record = hexlorin.strategy_metadata(name)
    ident, title, description = METADATA[name]
    assert list(record) == ["category", "default_timeframes", "description", "id", "name"]
    assert record == {"category": "fundamental", "default_timeframes": ["1d", "1w"], "description": description,
                      "id": ident, "name": title}
    assert hexlorin.strategy_metadata(name) is not record  # built anew on every lookup


@pytest.mark.parametrize("name", sorted(PARAMS))
def test_defaults_record(name):
    record = hexlorin.strategy_defaults(name)
    assert list(record) == ["optimization_bounds", "params"]
    bounds = record["optimization_bounds"]
    assert isinstance(bounds, np.ndarray) and bounds.dtype == np.float64 and bounds.size == 0
    params = record["params"]
    assert list(params) == sorted(params) and params == PARAMS[name]
    # Whole numbers stay integers and other numbers floats, as published.
    assert {k: type(v) for k, v in params.items()} == {k: type(v) for k, v in PARAMS[name].items()}


@pytest.mark.parametrize("name", ["Value_strategy", "value", "BENJAMIN_GRAHAM_STRATEGY", "value_strategy ",
                                  "benjamin_graham"])
def test_lookup_is_exact(name):
    raises(ValueError, "Unknown strategy: " + name, hexlorin.strategy_metadata, name)
    raises(ValueError, "Unknown strategy: " + name, hexlorin.strategy_defaults, name)
