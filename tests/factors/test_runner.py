"""The one call sequence of every factor function: receiving each record list with its note, reading
before testing for emptiness, the optional number, the result form, and plain dicts read directly
giving what the general conversion gives."""
import math
import pathlib
import random

import numpy as np
import pytest

import hexlorin
from factor_points import FIGURES, PRICED, REQUIRED, VALID_ITEM, bar, filing, points


SIGNATURES = [
    line.strip()
    for line in (pathlib.Path(__file__).parent.parent / "data" / "signatures.txt").read_text().splitlines()
    if line.strip()
]
LIST_KINDS = ("fundamentals", "prices", "on_chain_data", "prediction_data", "reports")


def _params(signature):
    return [p.strip().split("=")[0] for p in signature.split("(", 1)[1].rstrip(")").split(",")]


# Every factor function: its first parameter is a record list and it has no `config`.
FACTOR_SIGNATURES = [s for s in SIGNATURES if _params(s)[0] in LIST_KINDS and "config" not in _params(s)]


def function_of(signature):
    name = signature.split("(", 1)[0]
    if not hasattr(hexlorin, name):
        pytest.skip(f"{name} is not built yet")
    return getattr(hexlorin, name)


# ---- the call sequence, for every factor function -------------------------------------------


def _lists_and_number(signature):
    params = _params(signature)
    lists = [p for p in params if p in LIST_KINDS]
    number = [p for p in params if p not in LIST_KINDS]
    return lists, (number[0] if number else None)


class Weird:
    pass


BAD_LISTS = [
    ("text", TypeError, "Can't extract `str` to `Vec`"),
    ({"a": 1}, TypeError, "'dict' object is not an instance of 'Sequence'"),
    ((x for x in []), TypeError, "'generator' object is not an instance of 'Sequence'"),
    (None, TypeError, "'None' is not an instance of 'Sequence'"),
    ([Weird()], ValueError, "unsupported Python object; expected a JSON-compatible value"),
    ([{"a": {1: 2}}], ValueError, "dict keys must be strings"),
]


@pytest.mark.parametrize("signature", FACTOR_SIGNATURES)
@pytest.mark.parametrize("bad, kind, text", BAD_LISTS, ids=["str", "dict", "generator", "None", "object", "key"])
def test_each_list_is_received_with_its_note(signature, bad, kind, text):
    fn = function_of(signature)
    lists, _ = _lists_and_number(signature)
    for position, name in enumerate(lists):
        # The lists before the bad one are valid; the ones after are bad too, so only the
        # first bad one may be reported.
        args = [[VALID_ITEM[n]] for n in lists[:position]] + [bad] * (len(lists) - position)
        with pytest.raises(kind) as e:
            fn(*args)
        assert str(e.value) == text
        assert e.value.__notes__ == [f"while processing '{name}'"]


@pytest.mark.parametrize("signature", FACTOR_SIGNATURES)
def test_reading_emptiness_and_binding_order(signature):
    fn = function_of(signature)
    name = signature.split("(", 1)[0]
    lists, _ = _lists_and_number(signature)
    valid = [[VALID_ITEM[n]] for n in lists]
    # A tuple, or an item with unknown keys, is read like the plain list.
    extra = [[{**VALID_ITEM[n], "unknown": [1, "x"]}] for n in lists]
    assert points(name, *valid) == points(name, *[tuple(v) for v in valid]) == points(name, *extra)
    for position, list_name in enumerate(lists):
        # Every list is read before any is tested for emptiness.
        args = [[] for _ in lists]
        args[position] = [VALID_ITEM[list_name], 5]
        with pytest.raises(ValueError) as e:
            fn(*args)
        record = {"fundamentals": "FundamentalPoint", "prices": "Bar", "on_chain_data": "OnChainDataPoint",
                  "prediction_data": "PredictionMarketPoint", "reports": "EarningsReportPoint"}[list_name]
        assert str(e.value) == f"invalid {list_name}: invalid type: integer `5`, expected struct {record}"
        # Emptiness in signature order.
        args = [[VALID_ITEM[n]] for n in lists[:position]] + [[] for _ in lists[position:]]
        with pytest.raises(ValueError, match=f"^{list_name} must not be empty$"):
            fn(*args)
    with pytest.raises(TypeError, match="missing 1 required positional argument"):
        fn(*valid[:-1])
    with pytest.raises(TypeError, match="positional arguments but"):
        fn(*valid, None, None)
    with pytest.raises(TypeError, match="unexpected keyword argument 'bogus'"):
        fn(*valid, bogus=1)
    with pytest.raises(TypeError, match="multiple values"):
        fn(*valid, **{lists[0]: valid[0]})


U32_SIGNATURES = [s for s in FACTOR_SIGNATURES if _lists_and_number(s)[1] in ("periods",) or
                  s.split("(")[0] in ("eps_growth_cagr", "revenue_growth_cagr", "analyst_rating_momentum",
                                      "odds_momentum")]


@pytest.mark.parametrize("signature", U32_SIGNATURES)
def test_u32_number_edges(signature):
    fn = function_of(signature)
    lists, number = _lists_and_number(signature)
    valid = [[VALID_ITEM[n]] for n in lists]
    for value in (0, 1, 2**32 - 1):
        fn(*valid, value)
        fn(*valid, **{number: value})
    # None, omitted and the default are one call.
    assert str(fn(*valid)) == str(fn(*valid, None)) == str(fn(*valid, **{number: None}))
    for value, kind, text in ((-1, OverflowError, "out of range integral type conversion attempted"),
                              (2**32, OverflowError, "out of range integral type conversion attempted"),
                              (2.5, TypeError, None), ("4", TypeError, None)):
        # The number is read before the lists are read and tested for emptiness.
        for args in (valid, [[] for _ in lists], [[5] for _ in lists]):
            with pytest.raises(kind) as e:
                fn(*args, value)
            if text:
                assert str(e.value) == text
            assert e.value.__notes__ == [f"while processing '{number}'"]


F64_SIGNATURES = [s for s in FACTOR_SIGNATURES if s.split("(")[0] in ("active_address_growth",
                                                                        "exchange_flow_momentum")]


@pytest.mark.parametrize("signature", F64_SIGNATURES)
def test_f64_number_accepts_non_finite_and_refuses_text(signature):
    fn = function_of(signature)
    lists, number = _lists_and_number(signature)
    valid = [[VALID_ITEM[n]] for n in lists]
    for value in (0, 2.5, math.nan, math.inf):
        fn(*valid, value)
    with pytest.raises(TypeError) as e:
        fn(*valid, "x")
    assert e.value.__notes__ == [f"while processing '{number}'"]


# ---- the result form ------------------------------------------------------------------------


def test_result_dicts_and_the_empty_result():
    out = hexlorin.price_to_sales([filing({"market_cap": 1000, "revenue": 250}, symbol="Z", filing_date=7)])
    assert out == [{"date": 7.0, "symbol": "Z", "value": 4.0}]
    assert list(out[0]) == ["date", "symbol", "value"]
    assert type(out[0]["date"]) is float and type(out[0]["value"]) is float
    # Overflow to infinity comes back as None, the point still present.
    out = hexlorin.price_to_sales([filing({"market_cap": 1e308, "revenue": 1e-10})])
    assert out == [{"date": 2.0, "symbol": "AAA", "value": None}]
    empty = hexlorin.price_to_sales([filing({"revenue": 250})])
    assert isinstance(empty, np.ndarray) and empty.dtype == np.float64 and empty.shape == (0,)


def test_positional_records_and_non_finite_figures():
    row = [None] * len(FIGURES)
    row[FIGURES.index("market_cap")] = 1000
    row[FIGURES.index("revenue")] = 250
    assert points("price_to_sales", [["AAA", 1, 2, "Q1", row]]) == [(2.0, "AAA", 4.0)]
    # A NaN or infinite figure is an absent one.
    for bad in (math.nan, math.inf, None):
        assert points("price_to_sales", [filing({"market_cap": 1000, "revenue": bad})]) == []
    with pytest.raises(ValueError, match="^invalid fundamentals: invalid type: null, expected f64$"):
        hexlorin.price_to_sales([filing({"market_cap": 1}, filing_date=math.nan)])
    with pytest.raises(ValueError, match="^invalid fundamentals: missing field `filing_date`$"):
        hexlorin.price_to_sales([{"symbol": "A", "date": 1, "period": "Q", "data": {}}])
    with pytest.raises(ValueError, match="with 39 elements$"):
        hexlorin.price_to_sales([["AAA", 1, 2, "Q1", row[:-1]]])


# ---- plain dicts read directly give what the general conversion gives -----------------------


class SubDict(dict):
    pass


def general_road(item):
    """The same record in forms that no direct read accepts: a dict subclass, positional lists."""
    if isinstance(item, dict) and "data" in item:
        data = item["data"]
        return [item["symbol"], item["date"], item["filing_date"], item["period"],
                [data.get(f) for f in FIGURES]]
    return SubDict(item)


def test_direct_and_general_reads_agree():
    rng = random.Random(11)
    numbers = [0, -3, 7, 2**62, 2**63 + 5, 2**70, 1.5, -0.0, math.nan, math.inf, np.float64(2.5), None]
    filings = []
    for _ in range(300):
        data = {f: rng.choice(numbers) for f in rng.sample(FIGURES, 12)}
        data = {k: v for k, v in data.items() if v is not None or rng.random() < 0.5}
        filings.append(filing(data, symbol=rng.choice(["A", "B", "é"]), date=rng.randint(0, 9),
                              filing_date=rng.choice([1, 2.5, 2**63 + 1, -4])))
    bars = [bar(rng.choice([0, 3, 2**64 + 7, 2.5]), rng.choice([1, 2.0, 2**63 + 9])) for _ in range(20)]
    general_filings = [general_road(f) for f in filings]
    general_bars = [general_road(b) for b in bars]
    for name in sorted(REQUIRED) + ["dividend_positive_10_years"]:
        assert str(points(name, filings)) == str(points(name, general_filings))
    for name in sorted(PRICED):
        assert str(points(name, filings, bars)) == str(points(name, general_filings, general_bars))


@pytest.mark.parametrize("item, message", [
    (filing({"revenue": True}), "invalid type: boolean `true`, expected f64"),
    (filing({"revenue": "1"}), 'invalid type: string "1", expected f64'),
    ({**filing(), "date": None}, "invalid type: null, expected f64"),
    ({**filing(), "symbol": 5}, "invalid type: integer `5`, expected a string"),
    ({**filing(), "data": [1]}, "invalid length 1, expected struct FundamentalPointData with 39 elements"),
])
def test_refused_plain_items(item, message):
    with pytest.raises(ValueError) as e:
        hexlorin.price_to_sales([filing(), item])
    assert str(e.value) == f"invalid fundamentals: {message}"


def test_conversion_failures_come_before_reader_failures():
    refused = {"symbol": "A"}
    # Later in the same list, and in a later list: the conversion failure is raised.
    with pytest.raises(ValueError, match="^unsupported Python object") as e:
        hexlorin.price_to_sales([filing(), refused, filing(), [Weird()]])
    assert e.value.__notes__ == ["while processing 'fundamentals'"]
    with pytest.raises(ValueError) as e:
        hexlorin.price_to_sales([refused, filing({"revenue": 1}), {"x": {1: 1}}])
    assert str(e.value) == "dict keys must be strings"
    with pytest.raises(ValueError, match="^unsupported Python object") as e:
        hexlorin.dividend_yield([refused], [bar(1, 1), {"time": Weird()}])
    assert e.value.__notes__ == ["while processing 'prices'"]
    # Only the first refused item is reported.
    with pytest.raises(ValueError, match="^invalid fundamentals: missing field `date`$"):
        hexlorin.price_to_sales([filing(), refused, {"symbol": "A", "date": 1}, 5])


@pytest.mark.parametrize("name, arg, kind", [
    ("eps_avg", -1, OverflowError), ("eps_growth_cagr", 2 ** 32, OverflowError),
    ("odds_momentum", -1, OverflowError), ("analyst_rating_momentum", 2.5, TypeError),
    ("active_address_growth", "x", TypeError),
])
def test_number_is_read_before_the_list_is_tested(name, arg, kind):
    with pytest.raises(kind):
        getattr(hexlorin, name)([], arg)


@pytest.mark.parametrize("name, arg", [
    ("nvt_ratio", "on_chain_data"), ("odds_momentum", "prediction_data"), ("earnings_surprise", "reports"),
    ("revenue_seasonality", "fundamentals"),
])
def test_empty_lists(name, arg):
    with pytest.raises(ValueError, match=f"^{arg} must not be empty$"):
        getattr(hexlorin, name)([])
