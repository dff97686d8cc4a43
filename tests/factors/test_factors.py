"""Factor functions over filings (and price bars): the shared call sequence, the one-filing
rules, the filing-bar price and the ten-year dividend record. Expected values are worked by
hand or by the plain loops in this file."""
import math
import pathlib
import random

import numpy as np
import pytest

import hexlorin

FIGURES = [
    "revenue", "cost_of_revenue", "gross_profit", "net_income", "eps", "total_assets", "current_assets",
    "current_liabilities", "total_liabilities", "total_debt", "shareholders_equity", "retained_earnings",
    "operating_income", "cost_and_expenses", "research_and_development_expenses", "operating_cash_flow",
    "capital_expenditure", "interest_expense", "shares_outstanding", "common_stock", "market_cap",
    "enterprise_value", "ebitda", "dividends_per_share", "dividends_paid", "share_repurchases",
    "cash_and_equivalents", "property_plant_equipment", "analyst_target_price", "rating", "asset_turnover", "dcf",
    "ffo_per_share", "affo_per_share", "payout_ratio_ffo", "forward_annual_dividend_rate", "dividend_yield",
    "dividend_growth_3y", "dividend_growth_5y",
]

SIGNATURES = [
    line.strip()
    for line in (pathlib.Path(__file__).parent / "data" / "signatures.txt").read_text().splitlines()
    if line.strip()
]
LIST_KINDS = ("fundamentals", "prices", "on_chain_data", "prediction_data", "reports")


def _params(signature):
    return [p.strip().split("=")[0] for p in signature.split("(", 1)[1].rstrip(")").split(",")]


# Every factor function: its first parameter is a record list and it has no `config`.
FACTOR_SIGNATURES = [s for s in SIGNATURES if _params(s)[0] in LIST_KINDS and "config" not in _params(s)]


def filing(data=None, symbol="AAA", date=1.0, filing_date=2.0, period="Q1"):
    return {"symbol": symbol, "date": date, "filing_date": filing_date, "period": period, "data": data or {}}


def bar(time, close):
    return {"time": time, "open": close, "high": close, "low": close, "close": close, "volume": 1.0}


VALID_ITEM = {
    "fundamentals": filing({f: 1.0 for f in FIGURES}),
    "prices": bar(1.0, 10.0),
    "on_chain_data": {"time": 1.0, "metric": "m", "value": 1.0},
    "prediction_data": {"time": 1.0, "market_id": "m", "price": 0.5, "volume": 1.0},
    "reports": {"date": 1.0, "symbol": "AAA", "eps_actual": 1.0, "eps_estimated": 1.0},
}


def function_of(signature):
    name = signature.split("(", 1)[0]
    if not hasattr(hexlorin, name):
        pytest.skip(f"{name} is not built yet")
    return getattr(hexlorin, name)


def points(name, *args):
    out = getattr(hexlorin, name)(*args)
    if isinstance(out, np.ndarray):
        assert out.dtype == np.float64 and out.shape == (0,)
        return []
    return [(p["date"], p["symbol"], p["value"]) for p in out]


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


# ---- one-filing rules -----------------------------------------------------------------------

# (factor, figures, value): worked by hand in the order each rule is written; None = withheld.
ONE_FILING_CASES = [
    ("book_value_per_share", {"shareholders_equity": 50, "shares_outstanding": 10}, 5.0),
    ("book_value_per_share", {"shareholders_equity": 50, "shares_outstanding": 0}, None),
    ("cash_to_market_cap", {"cash_and_equivalents": 30, "market_cap": 120}, 0.25),
    ("cash_to_market_cap", {"cash_and_equivalents": 30, "market_cap": -120}, None),
    ("debt_service_coverage_ratio", {"operating_income": -9, "interest_expense": 3}, -3.0),
    ("debt_service_coverage_ratio", {"operating_income": 9, "interest_expense": 0}, None),
    ("earnings_yield", {"eps": 2, "market_cap": 400, "shares_outstanding": 10}, 0.05),
    ("earnings_yield", {"eps": -2, "market_cap": 400, "shares_outstanding": 10}, -0.05),
    ("earnings_yield", {"eps": 2, "market_cap": 0, "shares_outstanding": 10}, None),
    ("earnings_yield", {"eps": 2, "market_cap": 400, "shares_outstanding": -10}, None),
    ("enterprise_value_to_ebitda", {"enterprise_value": 90, "ebitda": 9}, 10.0),
    ("enterprise_value_to_ebitda", {"enterprise_value": 90, "ebitda": 0}, None),
    ("free_cash_flow_margin", {"operating_cash_flow": 30, "capital_expenditure": 10, "revenue": 80}, 0.25),
    ("free_cash_flow_margin", {"operating_cash_flow": 30, "capital_expenditure": -10, "revenue": 80}, 0.5),
    ("free_cash_flow_margin", {"operating_cash_flow": 30, "revenue": 0}, None),
    ("free_cash_flow_yield", {"market_cap": 200, "operating_cash_flow": 30}, 0.15),
    ("free_cash_flow_yield", {"market_cap": 200, "operating_cash_flow": 30, "capital_expenditure": 10}, 0.1),
    ("free_cash_flow_yield", {"market_cap": 0, "operating_cash_flow": 30}, None),
    ("market_cap_value", {"market_cap": -5}, -5.0),
    ("market_cap_value", {"market_cap": 0}, 0.0),
    ("net_debt_to_ebitda", {"total_debt": 100, "cash_and_equivalents": 40, "ebitda": 20}, 3.0),
    ("net_debt_to_ebitda", {"total_debt": 10, "cash_and_equivalents": 40, "ebitda": 20}, -1.5),
    ("net_debt_to_ebitda", {"total_debt": 100, "ebitda": 0}, None),
    ("net_debt_to_ebitdar", {"total_debt": 90, "operating_income": 20, "ebitda": 30}, 3.0),
    ("net_debt_to_ebitdar", {"total_debt": 100, "operating_income": 20, "ebitda": 15}, 5.0),
    ("net_debt_to_ebitdar", {"total_debt": 100, "operating_income": 20}, 5.0),
    ("net_debt_to_ebitdar", {"total_debt": 100, "operating_income": -5, "ebitda": 10}, 10.0),
    ("net_debt_to_ebitdar", {"total_debt": 100, "operating_income": -5}, None),
    ("net_debt_to_ebitdar", {"total_debt": 100, "ebitda": 10}, None),
    ("owner_earnings", {"operating_cash_flow": -30, "capital_expenditure": 10}, -40.0),
    ("owner_earnings", {"operating_cash_flow": 30}, 30.0),
    ("price_to_book", {"market_cap": 300, "shareholders_equity": 100}, 3.0),
    ("price_to_book", {"market_cap": 300, "shareholders_equity": 0}, None),
    ("price_to_book_ratio", {"market_cap": 300, "shareholders_equity": 100}, 3.0),
    ("price_to_book_ratio", {"market_cap": 300, "shareholders_equity": -1}, None),
    ("price_to_earnings_ratio", {"market_cap": 1000, "shares_outstanding": 10, "eps": 4}, 25.0),
    ("price_to_earnings_ratio", {"market_cap": 1000, "shares_outstanding": 10, "eps": 0}, None),
    ("price_to_earnings_ratio", {"market_cap": 1000, "shares_outstanding": 0, "eps": 4}, None),
    ("price_to_free_cash_flow", {"market_cap": 100, "operating_cash_flow": 30, "capital_expenditure": 10}, 5.0),
    ("price_to_free_cash_flow", {"market_cap": 100, "operating_cash_flow": 10, "capital_expenditure": 10}, None),
    ("price_to_free_cash_flow", {"market_cap": 100, "operating_cash_flow": 10, "capital_expenditure": 20}, None),
    ("price_to_sales", {"market_cap": 1000, "revenue": 250}, 4.0),
    ("price_to_sales", {"market_cap": 1000, "revenue": 0}, None),
    ("wacc", {"market_cap": 75, "total_debt": 25}, (75 / 100) * 0.08 + ((25 / 100) * 0.04) * 0.79),
    ("wacc", {"market_cap": 0, "total_debt": 0}, None),
    ("asset_turnover", {"revenue": 0, "total_assets": 50}, 0.0),
    ("asset_turnover", {"revenue": 100, "total_assets": -50}, None),
    ("current_ratio", {"current_assets": 30, "current_liabilities": -20}, -1.5),
    ("current_ratio", {"current_assets": 30, "current_liabilities": 0}, None),
    ("debt_to_assets", {"total_liabilities": 30, "total_assets": -60}, -0.5),
    ("debt_to_assets", {"total_liabilities": 30, "total_assets": 0}, None),
    ("debt_to_equity", {"total_liabilities": 30, "shareholders_equity": -60, "total_debt": 1}, -0.5),
    ("debt_to_equity", {"total_liabilities": 30, "shareholders_equity": 0}, None),
    ("dividend_coverage_ratio", {"net_income": 50, "dividends_per_share": 2, "shares_outstanding": 5}, 5.0),
    ("dividend_coverage_ratio", {"net_income": 50, "dividends_per_share": 0, "shares_outstanding": 5}, None),
    ("dividend_coverage_ratio", {"net_income": 50, "dividends_per_share": -2, "shares_outstanding": 5}, None),
    ("dividend_coverage_ratio", {"net_income": 50, "dividends_per_share": -2, "shares_outstanding": -5}, None),
    ("dividend_payout_ratio", {"dividends_per_share": -1, "eps": 4}, -0.25),
    ("dividend_payout_ratio", {"dividends_per_share": 1, "eps": 0}, None),
    ("ebitda_margin", {"ebitda": 30, "operating_income": 20, "revenue": 100}, 0.3),
    ("ebitda_margin", {"operating_income": 20, "revenue": 100}, 0.2),
    ("ebitda_margin", {"ebitda": 0, "operating_income": 20, "revenue": 100}, 0.0),
    ("ebitda_margin", {"ebitda": 30, "revenue": 0}, None),
    ("ebitda_margin", {"revenue": 100}, None),
    ("ebitdar", {"operating_income": 100, "ebitda": 80}, 100.0),
    ("ebitdar", {"operating_income": 100, "ebitda": 130}, 130.0),
    ("ebitdar", {"operating_income": 100}, 100.0),
    ("ebitdar", {"ebitda": 100}, None),
    ("gross_margin", {"revenue": 200}, 1.0),
    ("gross_margin", {"revenue": 200, "cost_of_revenue": 150, "gross_profit": 1}, 0.25),
    ("gross_margin", {"revenue": -200, "cost_of_revenue": 150}, 1.75),
    ("gross_margin", {"revenue": 0, "cost_of_revenue": 150}, None),
    ("interest_coverage", {"operating_income": 10, "net_income": 5, "interest_expense": 4}, 2.5),
    ("interest_coverage", {"net_income": 5, "interest_expense": 2}, 2.5),
    ("interest_coverage", {"operating_income": 0, "net_income": 5, "interest_expense": 2}, None),
    ("interest_coverage", {"operating_income": 10, "interest_expense": 0}, None),
    ("interest_coverage", {"interest_expense": 2}, None),
    ("net_margin", {"net_income": -10, "revenue": 40}, -0.25),
    ("net_margin", {"net_income": 10, "revenue": 0}, None),
    ("operating_profit_margin", {"operating_income": 10, "revenue": -40}, -0.25),
    ("operating_profit_margin", {"operating_income": 10, "revenue": 0}, None),
    ("r_and_d_to_revenue", {"research_and_development_expenses": 10, "revenue": 40}, 0.25),
    ("r_and_d_to_revenue", {"research_and_development_expenses": 10, "revenue": 0}, None),
    ("reit_dividend_safety", {"forward_annual_dividend_rate": 2, "affo_per_share": 1}, 0.5),
    ("reit_dividend_safety", {"forward_annual_dividend_rate": 2, "affo_per_share": 0}, None),
    ("reit_dividend_safety", {"forward_annual_dividend_rate": 2, "affo_per_share": -1}, None),
    ("retained_earnings", {"retained_earnings": 30, "shares_outstanding": 4}, 7.5),
    ("retained_earnings", {"retained_earnings": 30, "shares_outstanding": 0}, None),
    ("return_on_assets", {"net_income": 5, "total_assets": -20}, -0.25),
    ("return_on_assets", {"net_income": 5, "total_assets": 0}, None),
    ("return_on_equity", {"net_income": 5, "shareholders_equity": -20}, -0.25),
    ("return_on_equity", {"net_income": 5, "shareholders_equity": 0}, None),
    ("return_on_invested_capital", {"net_income": 50, "shares_outstanding": 10, "total_liabilities": 300,
                                    "shareholders_equity": 200}, 0.1),
    ("return_on_invested_capital", {"net_income": 50, "dividends_per_share": 1, "shares_outstanding": 10,
                                    "total_liabilities": 300, "shareholders_equity": 200}, 0.08),
    ("return_on_invested_capital", {"net_income": 50, "total_liabilities": 300, "shareholders_equity": 200}, None),
    ("return_on_invested_capital", {"net_income": 50, "shares_outstanding": 10, "total_liabilities": 300,
                                    "shareholders_equity": -300}, None),
    ("shareholder_yield", {"market_cap": 100, "shares_outstanding": 10, "dividends_per_share": 0.5}, 0.05),
    ("shareholder_yield", {"market_cap": 100, "shares_outstanding": 10, "dividends_per_share": 0}, 0.0),
    ("shareholder_yield", {"market_cap": 0, "shares_outstanding": 10, "dividends_per_share": 1}, None),
    ("shareholder_yield", {"market_cap": 100, "shares_outstanding": 0, "dividends_per_share": 1}, None),
    ("tangible_asset_ratio", {"property_plant_equipment": 30, "total_assets": 120}, 0.25),
    ("tangible_asset_ratio", {"property_plant_equipment": 30, "total_assets": -120}, None),
    ("working_capital", {"current_assets": 30, "current_liabilities": 50}, -20.0),
    ("working_capital_turnover", {"current_assets": 50, "current_liabilities": 30, "revenue": 100}, 5.0),
    ("working_capital_turnover", {"current_assets": 30, "current_liabilities": 30, "revenue": 100}, None),
    ("working_capital_turnover", {"current_assets": 20, "current_liabilities": 30, "revenue": 100}, None),
]

# The figures each rule cannot do without (the optional ones count as 0 when absent).
REQUIRED = {
    "book_value_per_share": ["shareholders_equity", "shares_outstanding"],
    "cash_to_market_cap": ["cash_and_equivalents", "market_cap"],
    "debt_service_coverage_ratio": ["operating_income", "interest_expense"],
    "earnings_yield": ["eps", "market_cap", "shares_outstanding"],
    "enterprise_value_to_ebitda": ["enterprise_value", "ebitda"],
    "free_cash_flow_margin": ["operating_cash_flow", "revenue"],
    "free_cash_flow_yield": ["market_cap", "operating_cash_flow"],
    "market_cap_value": ["market_cap"],
    "net_debt_to_ebitda": ["total_debt", "ebitda"],
    "net_debt_to_ebitdar": ["total_debt", "operating_income"],
    "owner_earnings": ["operating_cash_flow"],
    "price_to_book": ["market_cap", "shareholders_equity"],
    "price_to_book_ratio": ["market_cap", "shareholders_equity"],
    "price_to_earnings_ratio": ["market_cap", "shares_outstanding", "eps"],
    "price_to_free_cash_flow": ["market_cap", "operating_cash_flow"],
    "price_to_sales": ["market_cap", "revenue"],
    "wacc": ["market_cap", "total_debt"],
    "asset_turnover": ["revenue", "total_assets"],
    "current_ratio": ["current_assets", "current_liabilities"],
    "debt_to_assets": ["total_liabilities", "total_assets"],
    "debt_to_equity": ["total_liabilities", "shareholders_equity"],
    "dividend_coverage_ratio": ["net_income", "dividends_per_share", "shares_outstanding"],
    "dividend_payout_ratio": ["dividends_per_share", "eps"],
    "ebitda_margin": ["revenue"],
    "ebitdar": ["operating_income"],
    "gross_margin": ["revenue"],
    "interest_coverage": ["interest_expense"],
    "net_margin": ["net_income", "revenue"],
    "operating_profit_margin": ["operating_income", "revenue"],
    "r_and_d_to_revenue": ["research_and_development_expenses", "revenue"],
    "reit_dividend_safety": ["forward_annual_dividend_rate", "affo_per_share"],
    "retained_earnings": ["retained_earnings", "shares_outstanding"],
    "return_on_assets": ["net_income", "total_assets"],
    "return_on_equity": ["net_income", "shareholders_equity"],
    "return_on_invested_capital": ["net_income", "shares_outstanding", "total_liabilities", "shareholders_equity"],
    "shareholder_yield": ["market_cap", "shares_outstanding", "dividends_per_share"],
    "tangible_asset_ratio": ["property_plant_equipment", "total_assets"],
    "working_capital": ["current_assets", "current_liabilities"],
    "working_capital_turnover": ["current_assets", "current_liabilities", "revenue"],
}


@pytest.mark.parametrize("name, figures, value", ONE_FILING_CASES)
def test_one_filing_rule(name, figures, value):
    got = points(name, [filing(figures, symbol="S", date=11.0, filing_date=22.0)])
    if value is None:
        assert got == []
    else:
        assert got == [(22.0, "S", value)]


@pytest.mark.parametrize("name", sorted(REQUIRED))
def test_one_filing_rule_without_a_required_figure(name):
    # Every case of the table with a value loses each required figure in turn.
    cases = [f for n, f, v in ONE_FILING_CASES if n == name and v is not None]
    assert cases
    for figures in cases:
        for missing in REQUIRED[name]:
            assert points(name, [filing({k: v for k, v in figures.items() if k != missing})]) == []


def test_one_filing_order_duplicates_and_skips():
    good = {"market_cap": 10, "revenue": 5}
    filings = [
        filing(good, symbol="B", filing_date=9),
        filing({"market_cap": 10}, symbol="X"),
        filing(good, symbol="A", filing_date=3),
        filing(good, symbol="A", filing_date=3),
        filing({"market_cap": 4, "revenue": 8}, symbol="C", filing_date=1),
    ]
    assert points("price_to_sales", filings) == [(9.0, "B", 2.0), (3.0, "A", 2.0), (3.0, "A", 2.0),
                                                 (1.0, "C", 0.5)]


def test_identical_pair_and_the_placeholder():
    rng = random.Random(5)
    filings = [filing({"market_cap": rng.uniform(-5, 50), "shareholders_equity": rng.choice([0, -1, 7, 3.3])},
                      symbol=rng.choice("AB"), filing_date=rng.randint(0, 9)) for _ in range(50)]
    assert points("price_to_book", filings) == points("price_to_book_ratio", filings)
    assert points("price_to_book", filings)
    assert points("historical_volatility_vs_beta", [VALID_ITEM["fundamentals"]] * 3) == []
    with pytest.raises(ValueError, match="^fundamentals must not be empty$"):
        hexlorin.historical_volatility_vs_beta([])


# ---- priced at the filing bar ---------------------------------------------------------------

PRICED = {
    # factor: (figure, rule over (figure, close) or None when withheld)
    "price_to_earnings": ("eps", lambda f, p: p / f if f > 0 else None),
    "dividend_yield": ("dividends_per_share", lambda f, p: f / p if p > 0 else None),
    "margin_of_safety": ("dcf", lambda f, p: (f / p) - 1 if p > 0 else None),
    "price_to_affo": ("affo_per_share", lambda f, p: p / f if p > 0 and f != 0 else None),
    "analyst_target_upside": ("analyst_target_price", lambda f, p: (f - p) / p if p > 0 else None),
}


def filing_close(filing_date, bars):
    """Brute force: of the bars at or after the filing date, the earliest; among equal times the
    first in the list."""
    best = None
    for b in bars:
        if b["time"] >= filing_date and (best is None or b["time"] < best["time"]):
            best = b
    return None if best is None else best["close"]


@pytest.mark.parametrize("name", sorted(PRICED))
def test_priced_rules_against_brute_force(name):
    figure, rule = PRICED[name]
    rng = random.Random(name)
    for _ in range(20):
        bars = [bar(rng.randint(0, 30), rng.choice([0, -5, 10, 25, 40.5])) for _ in range(rng.randint(1, 12))]
        filings = [filing({figure: rng.choice([None, 0, -2, 2, 3.5])}, symbol=rng.choice(["A", "B"]),
                          filing_date=rng.randint(-3, 35)) for _ in range(rng.randint(1, 12))]
        want = []
        for f in filings:
            value = f["data"][figure]
            close = filing_close(f["filing_date"], bars)
            if value is None or close is None or (name == "price_to_earnings" and value <= 0):
                continue
            v = rule(value, close)
            if v is not None:
                want.append((float(f["filing_date"]), f["symbol"], v))
        assert points(name, filings, bars) == want
        shuffled = bars[:]
        rng.shuffle(shuffled)
        if len({b["time"] for b in bars}) == len(bars):
            assert points(name, filings, shuffled) == want


@pytest.mark.parametrize("name, figure, bars, value", [
    ("price_to_earnings", 2, [bar(5, 30)], 15.0),
    ("price_to_earnings", 2, [bar(5, -5)], -2.5),
    ("price_to_earnings", 2, [bar(5, 0)], 0.0),
    ("price_to_earnings", 0, [bar(5, 30)], None),
    ("price_to_earnings", -2, [bar(5, 30)], None),
    # The bar at the filing date counts; the one before it does not.
    ("dividend_yield", 2, [bar(9, 10), bar(5, 50), bar(4, 1)], 0.04),
    # A close of 0 on the filing bar withholds the point; no later bar is tried.
    ("dividend_yield", 2, [bar(5, 0), bar(6, 50)], None),
    # Of two bars at the same time the first in the list prices the filing.
    ("dividend_yield", 2, [bar(7, 8), bar(7, 4)], 0.25),
    ("dividend_yield", 2, [bar(4, 50)], None),
    ("margin_of_safety", 150, [bar(6, 100)], 0.5),
    ("margin_of_safety", 0, [bar(6, 100)], -1.0),
    ("margin_of_safety", 150, [bar(6, -100)], None),
    ("price_to_affo", 2, [bar(5, 30)], 15.0),
    ("price_to_affo", -2, [bar(5, 30)], -15.0),
    ("price_to_affo", 0, [bar(5, 30)], None),
    ("price_to_affo", 2, [bar(5, 0)], None),
    ("analyst_target_upside", 120, [bar(5, 100)], 0.2),
    ("analyst_target_upside", 80, [bar(5, 100)], -0.2),
    ("analyst_target_upside", 80, [bar(5, 0)], None),
])
def test_priced_rule_cases(name, figure, bars, value):
    fig = PRICED[name][0]
    got = points(name, [filing({fig: figure}, symbol="R", filing_date=5)], bars)
    assert got == ([] if value is None else [(5.0, "R", value)])
    assert points(name, [filing({}, filing_date=5)], bars) == []


def test_priced_filings_share_one_bar_list():
    bars = [bar(10, 20), bar(0, 10)]
    filings = [filing({"eps": 2}, symbol="B", filing_date=5), filing({"eps": 1}, symbol="A", filing_date=-7),
               filing({"eps": 1}, symbol="C", filing_date=11), filing({"eps": 5}, symbol="A", filing_date=0)]
    assert points("price_to_earnings", filings, bars) == [(5.0, "B", 10.0), (-7.0, "A", 10.0), (0.0, "A", 2.0)]


def test_priced_reading_before_emptiness():
    with pytest.raises(ValueError, match="^invalid prices: missing field `close`$"):
        hexlorin.dividend_yield([], [{"time": 1, "open": 1, "high": 1, "low": 1, "volume": 1}])
    with pytest.raises(ValueError, match="^fundamentals must not be empty$"):
        hexlorin.dividend_yield([], [])
    with pytest.raises(ValueError, match="^prices must not be empty$"):
        hexlorin.dividend_yield([filing({"dividends_per_share": 1})], [])


# ---- ten-year dividend record ---------------------------------------------------------------


def dividend_record(filings):
    """Plain loop: per symbol, the latest 40 filings by filing date (ties: later input is later)."""
    out = []
    for symbol in dict.fromkeys(f["symbol"] for f in filings):
        group = sorted((f for f in filings if f["symbol"] == symbol), key=lambda f: f["filing_date"])
        latest = group[-40:]
        ok = all((f["data"].get("dividends_per_share") or 0) > 0 for f in latest)
        out.append((float(group[-1]["filing_date"]), symbol, 1.0 if ok else 0.0))
    return out


def dividend_filings(symbol, values, start=0):
    return [filing({"dividends_per_share": v} if v is not None else {}, symbol=symbol, filing_date=start + i)
            for i, v in enumerate(values)]


@pytest.mark.parametrize("values, value", [
    ([0.5], 1.0),
    ([None] * 3 + [0] * 2 + [1.0] * 40, 1.0),
    ([None] * 3 + [0] * 2 + [1.0] * 39 + [0], 0.0),
    ([1.0] * 5 + [None] + [1.0] * 39, 0.0),
    ([1.0] * 39, 1.0),
    ([1.0] * 20 + [-1.0] + [1.0] * 18, 0.0),
])
def test_dividend_record_window(values, value):
    filings = dividend_filings("D", values, start=100)
    shuffled = filings[:]
    random.Random(1).shuffle(shuffled)
    want = [(float(100 + len(values) - 1), "D", value)]
    assert points("dividend_positive_10_years", filings) == want
    assert points("dividend_positive_10_years", shuffled) == want


def test_dividend_record_groups_ties_and_order():
    # Equal filing dates: the later in the input is the later filing, so of two filings at the
    # oldest date only the later one falls in the window of 40.
    recent = dividend_filings("T", [1.0] * 39, start=1)
    bare, paid = filing({}, symbol="T", filing_date=0), filing({"dividends_per_share": 1}, symbol="T", filing_date=0)
    assert points("dividend_positive_10_years", [bare, paid] + recent) == [(39.0, "T", 1.0)]
    assert points("dividend_positive_10_years", recent + [paid, bare]) == [(39.0, "T", 0.0)]
    rng = random.Random(3)
    symbols = ["b", "B", "a", " a", "c"]
    filings = [filing({"dividends_per_share": rng.choice([None, -1, 0, 1, 2, 2, 2, 2])},
                      symbol=rng.choice(symbols), filing_date=rng.randint(0, 60)) for _ in range(400)]
    want = dividend_record(filings)
    # Symbols in order of first appearance, the same on every call.
    assert [s for _, s, _ in want] == list(dict.fromkeys(f["symbol"] for f in filings))
    for _ in range(3):
        assert points("dividend_positive_10_years", filings) == want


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
