"""Shared pieces of the factor tests: filings and bars as the functions take them, one valid item of
every record list, the points a factor returns, and the figures each one-filing rule needs."""
import numpy as np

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


# The factors priced at the filing bar.
PRICED = {
    # factor: (figure, rule over (figure, close) or None when withheld)
    "price_to_earnings": ("eps", lambda f, p: p / f if f > 0 else None),
    "dividend_yield": ("dividends_per_share", lambda f, p: f / p if p > 0 else None),
    "margin_of_safety": ("dcf", lambda f, p: (f / p) - 1 if p > 0 else None),
    "price_to_affo": ("affo_per_share", lambda f, p: p / f if p > 0 and f != 0 else None),
    "analyst_target_upside": ("analyst_target_price", lambda f, p: (f - p) / p if p > 0 else None),
}


DAY = 86400000.0


U32_MAX = 4294967295


def points(name, *args, **kw):
    out = getattr(hexlorin, name)(*args, **kw)
    if isinstance(out, np.ndarray):
        assert out.dtype == np.float64 and out.shape == (0,)
        return []
    return [(p["date"], p["symbol"], p["value"]) for p in out]


def stable(name, *args, **kw):
    """The points of a call, checked identical over repeated calls."""
    first = points(name, *args, **kw)
    for _ in range(3):
        assert points(name, *args, **kw) == first
    return first
