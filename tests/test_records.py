"""Record lists read from Python arguments, and records written back as dicts.

The readers run through the test extension of hooks.py: each of its functions takes one
record-list argument named `points`, reads it as one record type in the module's step order
(convert the list, read every item, refuse an empty list) and returns the records as dicts.
"""
import numpy as np
import pytest

from hooks import json_hooks

FIGURES = (
    "revenue cost_of_revenue gross_profit net_income eps total_assets current_assets current_liabilities "
    "total_liabilities total_debt shareholders_equity retained_earnings operating_income cost_and_expenses "
    "research_and_development_expenses operating_cash_flow capital_expenditure interest_expense "
    "shares_outstanding common_stock market_cap enterprise_value ebitda dividends_per_share dividends_paid "
    "share_repurchases cash_and_equivalents property_plant_equipment analyst_target_price rating "
    "asset_turnover dcf ffo_per_share affo_per_share payout_ratio_ffo forward_annual_dividend_rate "
    "dividend_yield dividend_growth_3y dividend_growth_5y"
).split()
assert len(FIGURES) == 39


@pytest.fixture(scope="module")
def hooks():
    return json_hooks()


def filing(**changes):
    item = {"symbol": "AAA", "date": 1.0, "filing_date": 2.0, "period": "Q1", "data": {}}
    item.update(changes)
    return item


def read_error(reader, items):
    with pytest.raises(ValueError) as info:
        reader(items)
    return str(info.value)


# ---- FundamentalPoint ----

def test_filing_keyed(hooks):
    data = {"revenue": 10, "eps": float("nan"), "market_cap": 2**60 + 1, "marketCap": 5}
    [point] = hooks.fundamental_points([filing(data=data, extra={"any": [None, True]}, date=3)])
    assert list(point) == ["data", "date", "filing_date", "period", "symbol"]
    assert point["date"] == 3.0 and point["filing_date"] == 2.0
    assert list(point["data"]) == sorted(FIGURES)
    # NaN arrives as null (absent); a camelCase key is no field; a large integer is the nearest double.
    expected = {name: None for name in FIGURES} | {"revenue": 10.0, "market_cap": float(2**60)}
    assert point["data"] == expected


def test_filing_positional(hooks):
    figures = [None] * 39
    figures[FIGURES.index("dcf")] = 7.5
    [point] = hooks.fundamental_points([["AAA", 1, 2, "Q4", figures]])
    assert point["period"] == "Q4" and point["data"]["dcf"] == 7.5
    assert sum(v is not None for v in point["data"].values()) == 1


@pytest.mark.parametrize(
    "item, message",
    [
        ({k: v for k, v in filing().items() if k not in ("symbol", "period")}, "missing field `symbol`"),
        ({k: v for k, v in filing().items() if k != "data"}, "missing field `data`"),
        (filing(date=True), "invalid type: boolean `true`, expected f64"),
        (filing(date=float("nan")), "invalid type: null, expected f64"),
        (filing(date="1"), 'invalid type: string "1", expected f64'),
        (filing(data=None), "invalid type: null, expected struct FundamentalPointData"),
        (filing(data=None, symbol=5), "invalid type: null, expected struct FundamentalPointData"),
        (filing(symbol=5, date=True), "invalid type: boolean `true`, expected f64"),
        (filing(symbol=5), "invalid type: integer `5`, expected a string"),
        (filing(data=[None] * 38), "invalid length 38, expected struct FundamentalPointData with 39 elements"),
        (filing(data=[None] * 40), "invalid length 40, expected fewer elements in array"),
        (filing(data={"revenue": "1"}), 'invalid type: string "1", expected f64'),
        (filing(data={"revenue": [1]}), "invalid type: sequence, expected f64"),
        (None, "invalid type: null, expected struct FundamentalPoint"),
        ("AAA", 'invalid type: string "AAA", expected struct FundamentalPoint'),
        (["AAA", 1, 2, "Q1"], "invalid length 4, expected struct FundamentalPoint with 5 elements"),
    ],
)
def test_filing_faults(hooks, item, message):
    assert read_error(hooks.fundamental_points, [item]) == "invalid points: " + message


def test_filing_camel_case_date(hooks):
    item = filing()
    del item["filing_date"]
    item["filingDate"] = 2.0
    assert read_error(hooks.fundamental_points, [item]) == "invalid points: missing field `filing_date`"


# ---- the other record types ----

@pytest.mark.parametrize(
    "reader, item, expected",
    [
        ("factor_points", ["A", 1, 2.5], {"date": 1.0, "symbol": "A", "value": 2.5}),
        ("factor_points", {"value": 3, "symbol": "B", "date": 4, "x": None}, {"date": 4.0, "symbol": "B", "value": 3.0}),
        ("earnings_reports", [5, "E", 1.5, 1.25], {"date": 5.0, "eps_actual": 1.5, "eps_estimated": 1.25, "symbol": "E"}),
        ("on_chain_points", (1, "active_addresses", 9), {"metric": "active_addresses", "time": 1.0, "value": 9.0}),
        ("prediction_points", {"time": 1, "market_id": "m", "price": 0.5, "volume": 10},
         {"market_id": "m", "price": 0.5, "time": 1.0, "volume": 10.0}),
        ("price_bars", [1, 2, 3, 0.5, 2.5, 100],
         {"close": 2.5, "high": 3.0, "low": 0.5, "open": 2.0, "time": 1.0, "volume": 100.0}),
        ("market_bars", [None, 2, 3, 0.5, 2.5, None],
         {"close": 2.5, "high": 3.0, "low": 0.5, "open": 2.0, "timestamp": None, "volume": None}),
        ("market_bars", {"open": 1, "high": 2, "low": 0, "close": 1.5},
         {"close": 1.5, "high": 2.0, "low": 0.0, "open": 1.0, "timestamp": None, "volume": None}),
    ],
)
def test_record_read(hooks, reader, item, expected):
    assert getattr(hooks, reader)([item]) == [expected]


@pytest.mark.parametrize(
    "reader, item, message",
    [
        ("factor_points", ["A", 1], "invalid length 2, expected struct FactorPoint with 3 elements"),
        ("factor_points", ["A", 1, 2, 3], "invalid length 4, expected fewer elements in array"),
        ("factor_points", [1, 2], "invalid type: integer `1`, expected a string"),
        ("factor_points", {"symbol": "A", "date": 1, "value": None}, "invalid type: null, expected f64"),
        ("earnings_reports", {"symbol": "E"}, "missing field `date`"),
        ("on_chain_points", {"time": 1, "value": 2}, "missing field `metric`"),
        ("prediction_points", [1, "m", 0.5], "invalid length 3, expected struct PredictionMarketPoint with 4 elements"),
        ("price_bars", {"time": None, "open": 1, "high": 1, "low": 1, "close": 1, "volume": 1},
         "invalid type: null, expected f64"),
        ("price_bars", {"open": 1, "high": 1, "low": 1, "close": 1, "volume": 1}, "missing field `time`"),
        ("market_bars", [1, 2, 3, 4], "invalid length 4, expected struct Bar with 6 elements"),
        ("market_bars", {"high": 1, "low": 1}, "missing field `open`"),
        ("market_bars", {"open": 1, "high": 1, "low": 1}, "missing field `close`"),
    ],
)
def test_record_faults(hooks, reader, item, message):
    assert read_error(getattr(hooks, reader), [item]) == "invalid points: " + message


# ---- the list argument ----

def _generator():
    yield ["A", 1, 2]


class LyingLength:
    """Index access with a length that claims far more items than there are."""

    def __len__(self):
        return 2**62

    def __getitem__(self, i):
        if i >= 2:
            raise IndexError(i)
        return ["A", i, 1.0]


class FailingLength(LyingLength):
    def __len__(self):
        raise RuntimeError("no length")


@pytest.mark.parametrize(
    "points, count",
    [
        ((["A", 1, 2], {"symbol": "B", "date": 2, "value": 3}), 2),
        ([("A", 1, 2)], 1),
        (np.array([["A", 1, 2]], dtype=object), 1),
        (LyingLength(), 2),
        (FailingLength(), 2),
    ],
)
def test_list_accepted(hooks, points, count):
    assert len(hooks.factor_points(points)) == count


@pytest.mark.parametrize(
    "points, message",
    [
        ("AAA", "Can't extract `str` to `Vec`"),
        (_generator(), "'generator' object is not an instance of 'Sequence'"),
        ({"symbol": "A"}, "'dict' object is not an instance of 'Sequence'"),
        ({("A", 1, 2)}, "'set' object is not an instance of 'Sequence'"),
        (5, "'int' object is not an instance of 'Sequence'"),
        (None, "'None' is not an instance of 'Sequence'"),
    ],
)
def test_list_refused(hooks, points, message):
    with pytest.raises(TypeError) as info:
        hooks.factor_points(points)
    assert str(info.value) == message
    assert info.value.__notes__ == ["while processing 'points'"]


def test_conversion_failure_before_reading(hooks):
    """An unconvertible item fails during conversion, before an earlier faulty record is read."""
    with pytest.raises(ValueError) as info:
        hooks.factor_points([["A"], ["B", 1, {2: 3}]])
    assert str(info.value) == "dict keys must be strings"
    assert info.value.__notes__ == ["while processing 'points'"]


def test_first_faulty_item_wins(hooks):
    items = [["A", 1, 2], ["B", 1], ["C", 1, 2], ["D", 1, 2], [5, 1, 2]]
    assert read_error(hooks.factor_points, items) == (
        "invalid points: invalid length 2, expected struct FactorPoint with 3 elements"
    )


@pytest.mark.parametrize("empty", [[], (), np.array([], dtype=np.float64)])
def test_empty_list(hooks, empty):
    assert read_error(hooks.factor_points, empty) == "points must not be empty"


def test_factor_points_round_trip(hooks):
    points = hooks.factor_points([["A", 1, 0.5], ["B", 2, -1]])
    assert hooks.factor_points(points) == points
    points[1]["value"] = float("inf")
    assert read_error(hooks.factor_points, points) == "invalid points: invalid type: null, expected f64"


def test_iteration_failure_keeps_its_exception(hooks):
    class Broken:
        def __len__(self):
            return 1

        def __getitem__(self, i):
            raise KeyError("gone")

    with pytest.raises(KeyError) as info:
        hooks.factor_points(Broken())
    assert info.value.__notes__ == ["while processing 'points'"]


def test_texts_kept_exactly(hooks):
    symbol = "\u00e9\U0001f600\u0000x"
    [point] = hooks.factor_points([[symbol, 1, 2]])
    assert point["symbol"] == symbol
