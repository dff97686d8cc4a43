"""Composite score factors: Altman Z, magic formula, quality of earnings, Piotroski F-score and
revenue seasonality, worked by hand."""
import random

import pytest

from factor_points import filing, points, stable


# ---- composite scores ------------------------------------------------------------------------

@pytest.mark.parametrize("name, data, value", [
    ("altman_z_score", {"total_assets": 100, "net_income": 10, "revenue": 50, "market_cap": 200,
                        "total_liabilities": 100}, ((10 / 100 * 3.3 + 50 / 100 * 0.999 + 2.0 * 0.6) + 0.12)
     + 0.27999999999999997),
    ("altman_z_score", {"total_assets": 100, "market_cap": 200, "total_liabilities": 0},
     0.12 + 0.27999999999999997),
    ("altman_z_score", {"total_assets": 4}, 0.39999999999999997),
    ("altman_z_score", {"total_assets": 0}, None),
    ("altman_z_score", {"total_assets": -1, "net_income": 1}, None),
    ("altman_z_score", {"total_assets": 1e-300, "net_income": 1e300}, None),
    ("magic_formula", {"eps": 2, "market_cap": 1000, "shares_outstanding": 100, "net_income": 50,
                       "total_assets": 500, "total_liabilities": 200}, 0.325),
    ("magic_formula", {"eps": -2, "market_cap": 1000, "shares_outstanding": 100}, None),
    ("magic_formula", {"eps": 2, "market_cap": 1000, "shares_outstanding": 100, "net_income": 50,
                       "total_assets": 500, "total_liabilities": 1000}, 0.2),
    ("magic_formula", {"net_income": 50, "total_assets": 500, "total_liabilities": 200}, 0.125),
    ("magic_formula", {}, None),
    ("quality_of_earnings_index", {"net_income": 100, "operating_cash_flow": 120, "total_assets": 1000,
                                   "revenue": 500, "gross_profit": 200, "current_assets": 300,
                                   "current_liabilities": 100}, 0.8720000000000001),
    ("quality_of_earnings_index", {"net_income": 0, "operating_cash_flow": 0, "total_assets": 100}, 0.55 / 0.7),
    ("quality_of_earnings_index", {"net_income": 0, "operating_cash_flow": 5, "total_assets": 0}, 0.0),
    ("quality_of_earnings_index", {"net_income": 100, "total_assets": 1000}, None),
    ("quality_of_earnings_index", {"net_income": 100, "operating_cash_flow": -50, "total_assets": 100,
                                   "current_assets": 10, "current_liabilities": 100}, 0.0),
])
def test_one_filing_scores(name, data, value):
    f = filing(data, date=7.0, filing_date=8.0)
    stamp = 8.0 if name == "quality_of_earnings_index" else 7.0
    got = points(name, [f, f])
    if value is None:
        assert got == []
    else:
        assert got == [(stamp, "AAA", value)] * 2


def test_piotroski():
    prev = {"net_income": 5, "total_assets": 100, "total_liabilities": 60, "revenue": 100}
    cur = {"net_income": 10, "operating_cash_flow": 15, "total_assets": 100, "total_liabilities": 50, "revenue": 100}
    same = {"net_income": 10, "operating_cash_flow": 15, "total_assets": 100, "total_liabilities": 50,
            "revenue": 100}
    fs = [filing(same, date=3.0, filing_date=0.0), filing(prev, date=1.0), filing(cur, date=2.0),
          filing({}, symbol="lone", date=1.0)]
    assert stable("piotroski_f_score", fs) == [(2.0, "AAA", 6.0), (3.0, "AAA", 3.0)]
    # Nothing known: every test fails (0 > 0 fails, equal ratios fail).
    assert points("piotroski_f_score", [filing({}, date=1.0), filing({}, date=2.0)]) == [(2.0, "AAA", 0.0)]


def test_revenue_seasonality():
    revenues = {"Q1": (100, 110), "Q2": (120, 130), "Q3": (90, 100), "Q4": (150, 160)}
    fs = [filing({"revenue": revenues[q][y]}, symbol="S", date=float(10 * y + i), period=q)
          for y in range(2) for i, q in enumerate(["Q1", "Q2", "Q3", "Q4"])]
    random.Random(2).shuffle(fs)
    assert stable("revenue_seasonality", fs) == [(13.0, "S", 0.5)]
    assert points("revenue_seasonality", fs[:7]) == []
    lower = [dict(f, period="q4") if f["period"] == "Q4" else f for f in fs]
    assert points("revenue_seasonality", lower) == []
    sparse = [filing({"revenue": 10.0 * (i + 1)}, symbol="T", date=float(i), period=q)
              for i, q in enumerate(["Q1", "Q2", "Q3", "Q4"])]
    sparse += [filing({}, symbol="T", date=float(i), period="Q1") for i in range(4, 8)]
    assert points("revenue_seasonality", sparse) == [(7.0, "T", 30.0 / 25.0)]


def test_revenue_seasonality_zero_overall_mean_withholds():
    quarters = ["Q1", "Q2", "Q3", "Q4"]
    zero = [filing({"revenue": r}, symbol="Z", date=float(i), period=quarters[i % 4])
            for i, r in enumerate([10, -10, 5, -5, 10, -10, 5, -5])]
    flat = [filing({"revenue": 0.0}, symbol="F", date=float(i), period=quarters[i % 4]) for i in range(8)]
    ok = [filing({"revenue": 1.0}, symbol="K", date=float(i), period=quarters[i % 4]) for i in range(8)]
    assert stable("revenue_seasonality", zero + flat + ok) == [(7.0, "K", 0.0)]
