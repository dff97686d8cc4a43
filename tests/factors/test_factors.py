"""Factor rules across the families: the one-filing rules (value, quality, solvency, shareholder and
REIT factors) and the factors priced at the filing bar. Expected values are worked by hand or by the
plain loops in this file."""
import random

import pytest

import hexlorin
from factor_points import PRICED, REQUIRED, VALID_ITEM, bar, filing, points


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
