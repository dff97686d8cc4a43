"""Growth, score, income and solvency screens and the investing suites.

Each filing screen is checked against a plain rule written here from its definition, at its
boundaries, on absent figures and zero divisors, and on random filings; the rules share no code
with the module.
"""
import random

import numpy as np
import pytest

import hexlorin
from checks import raises

M = 1_000_000.0


def filing(**data):
    return {"symbol": "AAA", "date": 1.0, "filing_date": 2.0, "period": "Q1", "data": data}


def factor(value):
    return {"symbol": "AAA", "date": 1.0, "value": value}


def run(name, records, config=None):
    out = getattr(hexlorin, name)(records, config)
    assert out.dtype == np.int8 and out.shape == (len(records),)
    return out.tolist()


def one(name, config=None, **data):
    return run(name, [filing(**data)], config)[0]


# ---------------------------------------------------------------- reference rules

def ratio(a, b, guard=lambda x: x != 0):
    if a is None or b is None or not guard(b):
        return None
    return a / b


def gt(x, limit):
    return x is not None and x > limit


def lt(x, limit):
    return x is not None and x < limit


def z(x):
    return 0.0 if x is None else x


def count(tests, need):
    return int(sum(bool(t) for t in tests) >= need)


def ref_sgr(d, cfg):
    roe = ratio(d.get("net_income"), d.get("shareholders_equity"))
    payout = ratio(d.get("dividends_paid"), d.get("net_income")) or 0.0
    return count([roe is not None and roe * (1 - payout) > cfg.get("minSgr", 0.05),
                  z(d.get("eps")) > cfg.get("actualGrowthThreshold", 0.03), gt(roe, 0.15)],
                 cfg.get("minCriteriaMet", 2))


def ref_reinvest(d, cfg):
    payout = ratio(d.get("dividends_paid"), d.get("net_income"))
    retention = 1.0 if payout is None else 1.0 - payout
    return count([retention > cfg.get("minReinvestmentRate", 0.3),
                  gt(ratio(d.get("net_income"), d.get("shareholders_equity")), cfg.get("roeThreshold", 0.15)),
                  gt(d.get("operating_income"), 0)], cfg.get("minCriteriaMet", 2))


def ref_invested(d):
    if d.get("total_assets") is None or d.get("current_liabilities") is None:
        return None
    return d["total_assets"] - z(d.get("cash_and_equivalents")) - d["current_liabilities"]


def ref_magic(d, ey, roc):
    ok = False
    if None not in (d.get("eps"), d.get("market_cap"), d.get("shares_outstanding")) and d["shares_outstanding"] > 0:
        price = d["market_cap"] / d["shares_outstanding"]
        ok = price > 0 and d["eps"] / price > ey
    return int(ok and gt(ratio(d.get("operating_income"), ref_invested(d)), roc))


def ref_growth_suite(d, threshold=0.6):
    g = d.get
    roe = ratio(g("net_income"), g("shareholders_equity"))
    retained = 1 - (ratio(g("dividends_paid"), g("net_income")) or 0.0)
    gm = None if not g("revenue") else (g("revenue") - z(g("cost_of_revenue"))) / g("revenue")
    tests = [gt(g("market_cap"), 0) and gt(g("net_income"), 0), gt(g("eps"), 0) and gt(roe, 0), retained > 0.8,
             gt(g("revenue"), M) and gt(gm, 0), roe is not None and roe * retained > 0.1]
    return int(sum(map(bool, tests)) / 5.0 >= threshold)


def ref_quality_suite(d, threshold=0.6):
    g = d.get
    fcf = None if g("operating_cash_flow") is None or g("capital_expenditure") is None else \
        g("operating_cash_flow") - g("capital_expenditure")
    at = ratio(g("revenue"), g("total_assets"))
    pe = ratio(g("market_cap"), g("net_income"))
    net_debt = None if g("total_debt") is None else g("total_debt") - z(g("cash_and_equivalents"))
    gm = None if not g("revenue") else (g("revenue") - z(g("cost_of_revenue"))) / g("revenue")
    wc = None if g("current_assets") is None or g("current_liabilities") is None else \
        g("current_assets") - g("current_liabilities")
    lev = ratio(g("total_liabilities"), g("shareholders_equity"))
    munger = [gt(ratio(g("operating_income"), ref_invested(d)), 0.2), gt(ratio(g("operating_income"), g("revenue")), 0.15),
              gt(g("revenue"), 0), gt(ratio(fcf, g("revenue")), 0.1), lt(ratio(net_debt, g("ebitda")), 3.0),
              gt(at, 0.7), gt(ratio(g("operating_income"), g("interest_expense")), 10.0), lt(pe, 25.0)]
    dupont = [gt(ratio(g("net_income"), g("revenue")), 0.05), gt(ratio(g("net_income"), g("shareholders_equity")), 0.15),
              lev is not None and 1 + lev < 3.0, gt(at, 0.7)]
    fisher = [gt(gm, 0.3), gt(wc, 0) and gt(ratio(g("revenue"), wc), 4.0), gt(ratio(fcf, g("shares_outstanding")), 0),
              gt(ratio(g("research_and_development_expenses"), g("revenue")), 0.03),
              gt(ratio(g("net_income"), g("total_assets")), 0.08), gt(ratio(g("operating_income"), g("revenue")), 0),
              gt(g("revenue"), 0), gt(at, 0.5)]
    passed = (sum(map(bool, munger)) >= 7) + (sum(map(bool, dupont)) >= 3) + (sum(map(bool, fisher)) >= 7)
    return int(passed / 3.0 >= threshold)


def ref_value_suite(d, threshold=0.6):
    g = d.get
    pe = ratio(g("market_cap"), g("net_income"))
    pb = ratio(g("market_cap"), g("shareholders_equity"))
    de = ratio(g("total_liabilities"), g("shareholders_equity"))
    eq = gt(g("shareholders_equity"), 0)
    tests = [lt(pe, 15) and eq and lt(pb, 1.5) and lt(de, 1.1) and gt(ratio(g("current_assets"), g("current_liabilities")), 1.5),
             lt(pe, 10) and lt(de, 1.0),
             eq and lt(pb, 1.2) and lt(de, 0.5) and gt(g("net_income"), 0),
             gt(ratio(g("net_income"), g("shareholders_equity")), 0.15) and gt(g("revenue"), 0) and lt(pe, 25)]
    return int(sum(map(bool, tests)) * 0.25 >= threshold)


def ref_multi(d, vw=0.4, gw=0.3, qw=0.3, threshold=0.6):
    def cap(a, b):
        r = ratio(d.get(a), d.get(b))
        return 0.0 if r is None else min(r, 1.0)
    return int(gw * cap("operating_income", "revenue") + vw * cap("net_income", "market_cap")
               + qw * cap("net_income", "shareholders_equity") > threshold)


FIGURES = ["revenue", "cost_of_revenue", "net_income", "eps", "total_assets", "current_assets",
           "current_liabilities", "total_liabilities", "total_debt", "shareholders_equity", "operating_income",
           "research_and_development_expenses", "operating_cash_flow", "capital_expenditure", "interest_expense",
           "shares_outstanding", "market_cap", "ebitda", "dividends_paid", "cash_and_equivalents"]


def random_filings(seed, n=400):
    rng = random.Random(seed)
    out = []
    for _ in range(n):
        d = {}
        for k in FIGURES:
            r = rng.random()
            if r < 0.15:
                continue
            d[k] = 0.0 if r < 0.2 else rng.choice([rng.uniform(-2, 10), rng.uniform(0, 3e6), rng.uniform(0, 1)])
        out.append(d)
    return out


@pytest.mark.parametrize("name, ref", [
    ("sustainable_growth_rate_strategy", lambda d: ref_sgr(d, {})),
    ("earnings_reinvestment_rate_strategy", lambda d: ref_reinvest(d, {})),
    ("magic_formula_strategy", lambda d: ref_magic(d, 0.1, 0.25)),
    ("joel_greenblatt_strategy", lambda d: ref_magic(d, 0.06, 0.25)),
    ("growth_investing_suite_strategy", ref_growth_suite),
    ("quality_investing_suite_strategy", ref_quality_suite),
    ("value_investing_suite_strategy", ref_value_suite),
    ("multi_factor_suite_strategy", ref_multi),
])
def test_random_filings_follow_the_rule(name, ref):
    data = random_filings(hash(name) & 0xFFFF)
    assert run(name, [filing(**d) for d in data]) == [ref(d) for d in data]


# ---------------------------------------------------------------- factor screens

@pytest.mark.parametrize("name, config, values, expected", [
    ("peg_strategy", None, [0.0, -1.0, 1.5, 1e-9, 1.49], [0, 0, 0, 1, 1]),
    ("peg_strategy", {"maxPegRatio": 0}, [0.5, -0.5], [0, 0]),
    ("peg_strategy", {"maxPegRatio": 2}, [1.9, 2.0], [1, 0]),
    ("altman_z_score_strategy", None, [3.0, 3.01, -5.0], [0, 1, 0]),
    ("altman_z_score_strategy", {"zScoreThreshold": 3}, [3.0, 3.01], [0, 1]),
    ("altman_z_score_strategy", {"zScoreThreshold": float("nan")}, [3.0, 3.01], [0, 1]),
    ("piotroski_strategy", None, [7.0, 6.999, 9.0], [1, 0, 1]),
    ("piotroski_strategy", {"fScoreThreshold": 0}, [0.0, -0.1], [1, 0]),
    ("piotroski_strategy", [100], [9.0], [0]),
])
def test_factor_screens(name, config, values, expected):
    assert run(name, [factor(v) for v in values], config) == expected


@pytest.mark.parametrize("name, config, text", [
    ("peg_strategy", {"x": 1}, "invalid config: unknown field `x`, expected `maxPegRatio`"),
    ("peg_strategy", [], "invalid config: invalid length 0, expected struct PegConfig with 1 element"),
    ("altman_z_score_strategy", [1, 2], "invalid config: invalid length 2, expected fewer elements in array"),
    ("altman_z_score_strategy", "a", 'invalid config: invalid type: string "a", expected struct AltmanZScoreConfig'),
    ("piotroski_strategy", {"fScoreThreshold": 7.0}, "invalid config: invalid type: floating point `7.0`, expected u32"),
    ("piotroski_strategy", {"fScoreThreshold": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
])
def test_factor_screen_config_errors(name, config, text):
    raises(ValueError, text, getattr(hexlorin, name), [factor(1.0)], config)


def test_factor_screen_list_errors():
    raises(ValueError, "factors must not be empty", hexlorin.peg_strategy, [], {"bad": 1})
    raises(ValueError, "invalid factors: invalid type: null, expected f64", hexlorin.piotroski_strategy,
           [factor(float("nan"))])


# ---------------------------------------------------------------- growth counts

@pytest.mark.parametrize("name, config, data, expected", [
    # earnings vs competition: eps (as 0) > premium; roe > 0; ocf > 0
    ("earnings_growth_vs_competition_strategy", None, {}, 0),
    ("earnings_growth_vs_competition_strategy", {"growthPremium": -1, "minCriteriaMet": 1}, {}, 1),
    ("earnings_growth_vs_competition_strategy", None, {"eps": 0.05, "operating_cash_flow": 1}, 0),
    ("earnings_growth_vs_competition_strategy", None, {"eps": 0.0501, "operating_cash_flow": 1}, 1),
    ("earnings_growth_vs_competition_strategy", None,
     {"net_income": 5, "shareholders_equity": 0, "operating_cash_flow": 1}, 0),
    ("earnings_growth_vs_competition_strategy", None,
     {"net_income": -5, "shareholders_equity": -10, "operating_cash_flow": 1}, 1),
    ("earnings_growth_vs_competition_strategy", {"growthPremium": 1}, {"eps": 1.0, "operating_cash_flow": 1}, 0),
    # revenue vs competition: revenue (as 0) > premium x 1e6; oi / revenue > 0; oi > 0
    ("revenue_growth_vs_competition_strategy", None, {"revenue": 50_000, "operating_income": 10}, 1),
    ("revenue_growth_vs_competition_strategy", {"minCriteriaMet": 3}, {"revenue": 50_000, "operating_income": 10}, 0),
    ("revenue_growth_vs_competition_strategy", {"minCriteriaMet": 3}, {"revenue": 50_001, "operating_income": 10}, 1),
    ("revenue_growth_vs_competition_strategy", None, {"revenue": 0, "operating_income": 10}, 0),
    ("revenue_growth_vs_competition_strategy", {"minCriteriaMet": 1}, {"revenue": -5, "operating_income": -1}, 1),
    ("revenue_growth_vs_competition_strategy", {"minCriteriaMet": 2}, {"revenue": -5, "operating_income": -1}, 0),
    ("revenue_growth_vs_competition_strategy", [3, 0.0, 7], {"revenue": 1, "operating_income": 1}, 1),
    # revenue vs competitors: revenue > premium x 1e6; market_cap > 0; enterprise_value > 0
    ("revenue_growth_vs_competitors_strategy", None, {"revenue": 30_000, "market_cap": 1}, 0),
    ("revenue_growth_vs_competitors_strategy", None, {"revenue": 30_001, "market_cap": 1}, 1),
    ("revenue_growth_vs_competitors_strategy", None, {"market_cap": 1, "enterprise_value": 1}, 1),
    ("revenue_growth_vs_competitors_strategy", [3, 0.0], {"revenue": 1, "market_cap": 1, "enterprise_value": 0}, 0),
    # revenue growth analysis: revenue (as 0) > yoy x 1e6; oi (as 0) > cagr x 1e6; ni > 0
    ("revenue_growth_analysis_strategy", None, {"revenue": 5e6, "operating_income": 10, "net_income": 1}, 1),
    ("revenue_growth_analysis_strategy", None, {"revenue": 100_000, "net_income": 1}, 0),
    ("revenue_growth_analysis_strategy", None, {"revenue": 100_000.5, "net_income": 1}, 1),
    ("revenue_growth_analysis_strategy", None, {"operating_income": 150_000, "net_income": 1}, 0),
    ("revenue_growth_analysis_strategy", {"yoyThreshold": -1, "cagrThreshold": -1}, {}, 1),
    ("revenue_growth_analysis_strategy", {"yoyThreshold": 2}, {"revenue": 2e6, "net_income": 1}, 0),
    # qoq momentum: revenue > minQtrGrowth x 1e6; oi > 0; market_cap > 0
    ("qoq_revenue_momentum_strategy", None, {"revenue": 20_000, "operating_income": 1}, 0),
    ("qoq_revenue_momentum_strategy", None, {"revenue": 20_001, "operating_income": 1}, 1),
    ("qoq_revenue_momentum_strategy", {"min_qtr_growth": -1}, {}, 0),
    ("qoq_revenue_momentum_strategy", None, {"operating_income": 0, "market_cap": 1, "revenue": 1e6}, 1),
    ("qoq_revenue_momentum_strategy", None, {"operating_income": 0, "market_cap": 0, "revenue": 1e6}, 0),
    # seasonality: revenue > maxSeasonalityIndex x 1e6; gross_profit > 0; oi > 0
    ("seasonality_index_revenue_strategy", None, {"revenue": 300_000, "gross_profit": 1}, 0),
    ("seasonality_index_revenue_strategy", None, {"revenue": 300_001, "gross_profit": 1}, 1),
    ("seasonality_index_revenue_strategy", {"maxSeasonalityIndex": 0}, {"revenue": 1, "operating_income": 1}, 1),
    ("seasonality_index_revenue_strategy", {"maxSeasonalityIndex": 1}, {"revenue": 1e6, "operating_income": 1}, 0),
    # revenue volatility: revenue, oi, ni > 0
    ("revenue_volatility_score_strategy", None, {"revenue": 1, "net_income": 1}, 1),
    ("revenue_volatility_score_strategy", {"maxVolatility": 99, "periods": 1}, {"revenue": 1, "net_income": 0}, 0),
    # earnings-call proxies
    ("management_earnings_call_tone_analysis_strategy", None, {"revenue": 1, "net_income": 1, "operating_income": 1}, 1),
    ("management_earnings_call_tone_analysis_strategy", None, {"revenue": 1, "net_income": 1}, 0),
    ("management_earnings_call_tone_analysis_strategy", None,
     {"revenue": 1, "net_income": 1, "operating_cash_flow": 700_000}, 0),
    ("management_earnings_call_tone_analysis_strategy", None,
     {"revenue": 1, "net_income": 1, "operating_cash_flow": 700_001}, 1),
    ("management_earnings_call_tone_analysis_strategy", [4, 0.5, None],
     {"revenue": 1, "net_income": 1, "operating_income": 1, "operating_cash_flow": 500_000}, 0),
    ("management_earnings_call_tone_analysis_strategy", [4, 0.5, None],
     {"revenue": 1, "net_income": 1, "operating_income": 1, "operating_cash_flow": 500_001}, 1),
    ("management_earnings_call_tone_analysis_strategy", {"toneThreshold": -1, "minCriteriaMet": 1},
     {"operating_cash_flow": -0.5e6}, 1),
    ("earnings_call_revenue_analysis_strategy", None, {"revenue": 1, "rating": 1, "net_income": 1000}, 1),
    ("earnings_call_revenue_analysis_strategy", None, {"revenue": 1, "rating": 0, "net_income": 600_000}, 0),
    ("earnings_call_revenue_analysis_strategy", None, {"revenue": 1, "net_income": 600_001}, 1),
    ("earnings_call_revenue_analysis_strategy", {"revenueGuidanceBeat": False}, {"revenue": 1, "rating": 2}, 1),
])
def test_growth_counts(name, config, data, expected):
    assert one(name, config, **data) == expected


COUNTING = ["earnings_growth_vs_competition_strategy", "revenue_growth_vs_competition_strategy",
            "revenue_growth_vs_competitors_strategy", "revenue_growth_analysis_strategy",
            "qoq_revenue_momentum_strategy", "seasonality_index_revenue_strategy",
            "sustainable_growth_rate_strategy", "earnings_reinvestment_rate_strategy",
            "revenue_volatility_score_strategy", "earnings_call_revenue_analysis_strategy",
            "dividend_growth_consistency_strategy"]


@pytest.mark.parametrize("name", COUNTING + ["management_earnings_call_tone_analysis_strategy"])
def test_min_criteria_zero_passes_all_and_above_count_passes_none(name):
    full = dict.fromkeys(FIGURES + ["gross_profit", "rating", "enterprise_value", "dividends_per_share",
                                    "dividend_growth_3y", "dividend_growth_5y"], 1e9)
    full["dividends_paid"] = 0.0
    recs = [filing(), filing(**full)]
    assert run(name, recs, {"minCriteriaMet": 0}) == [1, 1]
    assert run(name, recs, {"minCriteriaMet": 5}) == [0, 0]
    # with the defaults, a filing without figures never passes (a taken-as-0 figure or a
    # fallback counts for one test at most)
    assert run(name, [filing()]) == [0]


@pytest.mark.parametrize("config, data, expected", [
    (None, {"net_income": 10, "shareholders_equity": 50, "dividends_paid": 2, "eps": 1}, 1),
    ({"minCriteriaMet": 3}, {"net_income": 10, "shareholders_equity": 50, "dividends_paid": 2, "eps": 1}, 1),
    (None, {"net_income": 10, "shareholders_equity": 0, "dividends_paid": 2, "eps": 1}, 0),
    # payout -0.2: sgr 0.24 > 0.2 while roe is 0.2
    ({"minCriteriaMet": 1, "minSgr": 0.23, "actualGrowthThreshold": 9}, {"net_income": 10, "shareholders_equity": 50,
                                                                          "dividends_paid": -2}, 1),
    ({"minCriteriaMet": 1, "minSgr": 0.25, "actualGrowthThreshold": 9}, {"net_income": 10, "shareholders_equity": 50,
                                                                          "dividends_paid": -2}, 1),
    # roe exactly 0.15 fails the fixed test
    ({"minCriteriaMet": 1, "minSgr": 1, "actualGrowthThreshold": 9}, {"net_income": 15, "shareholders_equity": 100}, 0),
    ({"minCriteriaMet": 1, "actualGrowthThreshold": -1}, {}, 1),
])
def test_sustainable_growth_rate(config, data, expected):
    assert one("sustainable_growth_rate_strategy", config, **data) == expected
    assert ref_sgr(data, config or {}) == expected


@pytest.mark.parametrize("config, data, expected", [
    (None, {"operating_income": 5}, 1),
    ({"minReinvestmentRate": 1.0}, {"operating_income": 5}, 0),
    # retention 0.7 exactly equal to the bound fails
    ({"minReinvestmentRate": 0.7, "minCriteriaMet": 1}, {"net_income": 10, "dividends_paid": 3}, 0),
    ({"minReinvestmentRate": 0.69, "minCriteriaMet": 1}, {"net_income": 10, "dividends_paid": 3}, 1),
    ({"minCriteriaMet": 1, "minReinvestmentRate": 2}, {"net_income": 16, "shareholders_equity": 100}, 1),
    ({"minCriteriaMet": 1, "minReinvestmentRate": 2}, {"net_income": 15, "shareholders_equity": 100}, 0),
])
def test_earnings_reinvestment_rate(config, data, expected):
    assert one("earnings_reinvestment_rate_strategy", config, **data) == expected


@pytest.mark.parametrize("config, data, expected", [
    (None, {"revenue": 1, "eps": 1}, 1),
    (None, {"revenue": 1}, 0),
    # a configuration without metrics, or with null, takes the four default names
    ({}, {"revenue": 1}, 0),
    ({}, {"revenue": 1, "eps": 1}, 1),
    ({"metrics": None}, {"revenue": 1}, 0),
    ([None], {"revenue": 1, "eps": 1}, 1),
    # an explicit empty list passes every record
    ({"metrics": []}, {}, 1),
    ({"metrics": ["revenue"]}, {"revenue": 1}, 1),
    ({"metrics": ["revenue"]}, {"revenue": 0}, 0),
    ({"metrics": ["Revenue"]}, {"revenue": 1}, 0),
    ({"metrics": ["revenue", "revenue", "eps"]}, {"revenue": 1}, 1),
    ({"metrics": ["revenue", "zzz", "eps"]}, {"revenue": 1}, 0),
    ({"metrics": ["operating_cash_flow", "net_income", "x", "y", "z"]},
     {"operating_cash_flow": 1, "net_income": 1}, 0),
])
def test_top_quartile(config, data, expected):
    assert one("top_quartile_strategy", config, **data) == expected


def test_top_quartile_config_errors():
    raises(ValueError, "invalid config: invalid type: integer `1`, expected a string",
           hexlorin.top_quartile_strategy, [filing()], {"metrics": ["revenue", 1]})
    raises(ValueError, "invalid config: invalid length 0, expected struct TopQuartileConfig with 1 element",
           hexlorin.top_quartile_strategy, [filing()], [])


# ---------------------------------------------------------------- income and solvency

REIT = dict(affo_per_share=1.0, market_cap=1400.0, shares_outstanding=100.0, dividend_yield=0.07,
            payout_ratio_ffo=0.9, dividend_growth_3y=0.0)


@pytest.mark.parametrize("change, config, expected", [
    ({}, None, 1),
    ({"market_cap": 1500.0}, None, 0),                 # P/AFFO exactly 15
    ({"affo_per_share": 0.0}, None, 0),
    ({"affo_per_share": -1.0}, None, 1),               # a finite negative quotient passes
    ({"shares_outstanding": 0.0}, None, 0),            # no price without shares
    ({"shares_outstanding": 0.0, "market_cap": -1.0}, None, 0),
    ({"affo_per_share": 1e-300, "shares_outstanding": 1e-300, "market_cap": -1e300}, None, 0),  # -inf quotient
    ({"dividend_yield": 0.06}, None, 0),
    ({"payout_ratio_ffo": 0.95}, None, 0),
    ({"dividend_growth_3y": -0.01}, None, 0),
    ({"dividend_growth_3y": 0.1}, {"minDividendGrowth": 0.5}, 1),
    ({"market_cap": None}, None, 0),
])
def test_high_yield_reit(change, config, expected):
    data = {**REIT, **change}
    assert one("high_yield_reit_strategy", config, **{k: v for k, v in data.items() if v is not None}) == expected


DIVIDEND = dict(dividends_per_share=1.0, eps=2.0, market_cap=1000.0, shares_outstanding=40.0)


@pytest.mark.parametrize("change, expected", [
    ({}, 1),
    ({"eps": 1.0 / 0.6 * 1.0000001}, 1),
    ({"dividends_per_share": 0.6, "eps": 1.0, "shares_outstanding": 100.0}, 0),   # payout exactly 0.6
    ({"shares_outstanding": 30.0}, 0),                 # shareholder yield exactly 0.03
    ({"eps": 0.0}, 0), ({"eps": -1.0}, 0), ({"market_cap": 0.0}, 0), ({"shares_outstanding": 0.0}, 0),
])
def test_dividend(change, expected):
    assert one("dividend_strategy", None, **{**DIVIDEND, **change}) == expected


@pytest.mark.parametrize("config, data, expected", [
    (None, {"dividend_growth_5y": -0.1, "dividend_growth_3y": 0.08}, 1),
    (None, {"dividend_growth_5y": 0.03, "dividends_per_share": 1.0}, 1),
    ({"minCriteriaMet": 3}, {"dividend_growth_5y": 0.03, "dividends_per_share": 1.0}, 0),
    ([3, None, 0.0], {"dividend_growth_5y": 0.03, "dividends_per_share": 1.0}, 1),
    (None, {"dividend_growth_3y": 0.05, "dividends_per_share": 0.0}, 0),
])
def test_dividend_growth_consistency(config, data, expected):
    assert one("dividend_growth_consistency_strategy", config, **data) == expected


@pytest.mark.parametrize("data, expected", [
    ({"total_liabilities": 40, "total_assets": 100, "operating_income": 31, "interest_expense": 10}, 1),
    ({"total_liabilities": 50, "total_assets": 100, "operating_income": 31, "interest_expense": 10}, 0),
    ({"total_liabilities": 40, "total_assets": 100, "operating_income": 30, "interest_expense": 10}, 0),
    ({"total_liabilities": 0, "total_assets": 0, "operating_income": 31, "interest_expense": 10}, 0),
    ({"total_liabilities": 40, "total_assets": 100, "operating_income": 31, "interest_expense": 0}, 0),
    ({"total_liabilities": 40, "total_assets": 100, "operating_income": 31, "interest_expense": -10}, 0),
])
def test_solvency(data, expected):
    assert one("solvency_strategy", None, **data) == expected


@pytest.mark.parametrize("name", ["high_yield_reit_strategy", "dividend_strategy",
                                  "dividend_growth_consistency_strategy", "solvency_strategy"])
def test_income_defaults_round_trip(name):
    recs = [filing(**REIT), filing(**DIVIDEND), filing()]
    params = hexlorin.strategy_defaults(name)["params"]
    assert run(name, recs, params) == run(name, recs) == run(name, recs, {})


# ---------------------------------------------------------------- magic formula and suites

MAGIC = dict(eps=2.0, market_cap=1000.0, shares_outstanding=100.0, total_assets=500.0,
             cash_and_equivalents=100.0, current_liabilities=100.0, operating_income=90.0)


@pytest.mark.parametrize("change, magic, greenblatt", [
    ({}, 1, 1),
    ({"eps": 0.8}, 0, 1),
    ({"eps": 1.0}, 0, 1),                       # yield exactly 0.1
    ({"eps": 0.6}, 0, 0),                       # yield exactly 0.06
    ({"operating_income": 75.0}, 0, 0),         # return on capital exactly 0.25
    ({"shares_outstanding": 0.0}, 0, 0), ({"market_cap": 0.0}, 0, 0),
    ({"total_assets": 200.0}, 0, 0),            # invested capital exactly 0
    ({"operating_income": None}, 0, 0), ({"total_assets": None}, 0, 0), ({"current_liabilities": None}, 0, 0),
    ({"cash_and_equivalents": None, "operating_income": 120.0}, 1, 1),
    ({"total_assets": 100.0, "operating_income": -90.0}, 1, 1),   # negative capital and income
])
def test_magic_formula(change, magic, greenblatt):
    data = {k: v for k, v in {**MAGIC, **change}.items() if v is not None}
    assert one("magic_formula_strategy", None, **data) == magic
    assert one("joel_greenblatt_strategy", None, **data) == greenblatt
    assert one("magic_formula_strategy", {"earningsYieldThreshold": 0.06}, **data) == greenblatt


def test_magic_formula_list_config_and_messages():
    assert one("magic_formula_strategy", [None, 0.5], **MAGIC) == 0
    assert one("magic_formula_strategy", [None, 0.29], **MAGIC) == 1
    raises(ValueError, "invalid config: invalid length 1, expected struct JoelGreenblattConfig with 2 elements",
           hexlorin.joel_greenblatt_strategy, [filing()], [0.1])
    raises(ValueError, "points must not be empty", hexlorin.magic_formula_strategy, [], {"zzz": 1})


@pytest.mark.parametrize("name, config, expected", [
    ("growth_investing_suite_strategy", None, 0),
    ("growth_investing_suite_strategy", {"threshold": 0.2}, 1),
    ("growth_investing_suite_strategy", [0.21], 0),
    ("quality_investing_suite_strategy", None, 0),
    ("quality_investing_suite_strategy", {"threshold": 0}, 1),
    ("value_investing_suite_strategy", None, 0),
    ("value_investing_suite_strategy", {"threshold": 0}, 1),
    ("multi_factor_suite_strategy", None, 0),
    ("multi_factor_suite_strategy", {"valueWeight": 0, "growthWeight": 0, "qualityWeight": 0, "threshold": -0.1}, 1),
    ("multi_factor_suite_strategy", {"valueWeight": 0, "growthWeight": 0, "qualityWeight": 0, "threshold": 0}, 0),
])
def test_suites_on_an_empty_filing(name, config, expected):
    assert one(name, config) == expected


GROWTH3 = dict(market_cap=1.0, net_income=1.0, dividends_paid=0.5)   # tests 1 only; payout 0.5 fails 3


@pytest.mark.parametrize("data, expected", [
    # tests 1, 3 and 4 pass: 3 / 5.0 == 0.6
    ({"market_cap": 1.0, "net_income": 1.0, "revenue": 2e6}, 1),
    # tests 1 and 3 only
    ({"market_cap": 1.0, "net_income": 1.0, "revenue": 1e6}, 0),
    # tests 2, 3 and 5 (roe 0.11 > 0.1); roe exactly 0.1 fails test 5
    ({"net_income": 1.1, "shareholders_equity": 10.0, "dividends_paid": 0.0, "eps": 1.0}, 1),
    ({"net_income": 1.0, "shareholders_equity": 10.0, "dividends_paid": 0.0, "eps": 1.0}, 0),
])
def test_growth_suite_boundaries(data, expected):
    assert one("growth_investing_suite_strategy", None, **data) == expected == ref_growth_suite(data)


def test_growth_suite_negative_payout():
    # roe 0.09; payout -0.2 makes test 5 0.108 > 0.1
    d = {"net_income": 9.0, "shareholders_equity": 100.0, "dividends_paid": -1.8}
    assert one("growth_investing_suite_strategy", {"threshold": 0.4}, **d) == 1
    d["dividends_paid"] = 0.0
    assert one("growth_investing_suite_strategy", {"threshold": 0.4}, **d) == 0


QUALITY = dict(revenue=1000.0, cost_of_revenue=500.0, operating_income=300.0, net_income=200.0,
               total_assets=1000.0, current_liabilities=100.0, current_assets=300.0, cash_and_equivalents=100.0,
               operating_cash_flow=300.0, capital_expenditure=50.0, total_debt=100.0, ebitda=400.0,
               interest_expense=10.0, market_cap=2000.0, shareholders_equity=800.0, total_liabilities=200.0,
               research_and_development_expenses=50.0, shares_outstanding=10.0)


@pytest.mark.parametrize("change, expected", [
    ({}, 1),
    # Fisher F2 fails (revenue / wc = 5 -> 2.5) and the DuPont leverage fails: Munger alone
    ({"current_assets": 500.0, "total_liabilities": 2000.0, "net_income": 40.0}, 0),
    # revenue / total_assets 0.6: M6 and D4 fail, Munger 7/8 and Fisher still pass
    ({"total_assets": 1666.0}, 1),
    ({"asset_turnover": 0.0}, 1),
])
def test_quality_suite(change, expected):
    data = {**QUALITY, **change}
    assert one("quality_investing_suite_strategy", None, **data) == expected
    if "asset_turnover" not in change:
        assert ref_quality_suite(data) == expected


VALUE = dict(market_cap=500.0, net_income=100.0, shareholders_equity=1000.0, total_liabilities=400.0,
             current_assets=300.0, current_liabilities=100.0, revenue=1000.0)


@pytest.mark.parametrize("change, config, expected", [
    ({}, None, 1),                                        # Graham, Templeton, Schloss pass; Miller fails (roe 0.1)
    ({"total_liabilities": 600.0}, None, 0),              # only Graham and Templeton
    ({"total_liabilities": 600.0}, {"threshold": 0.5}, 1),
    ({}, {"threshold": 0.75}, 1),
    ({}, {"threshold": 0.76}, 0),
    ({"net_income": -100.0, "total_liabilities": 100.0}, {"threshold": 0.5}, 1),   # negative P/E passes the P/E tests
    ({"market_cap": None}, {"threshold": 0.01}, 0),
])
def test_value_suite(change, config, expected):
    data = {k: v for k, v in {**VALUE, **change}.items() if v is not None}
    assert one("value_investing_suite_strategy", config, **data) == expected
    assert ref_value_suite(data, (config or {}).get("threshold", 0.6)) == expected


def test_multi_factor_sum_equal_to_threshold_fails():
    d = {"net_income": 1.0, "market_cap": 1.0}          # earnings yield 1: 0.4 x 1
    assert one("multi_factor_suite_strategy", {"threshold": 0.4}, **d) == 0
    assert one("multi_factor_suite_strategy", {"threshold": 0.39}, **d) == 1
    assert one("multi_factor_suite_strategy", {"threshold": 0.39}, net_income=5.0, market_cap=1.0) == 1   # capped
    raises(ValueError, "invalid config: invalid length 3, expected struct MultiFactorSuiteConfig with 4 elements",
           hexlorin.multi_factor_suite_strategy, [filing()], [1, 2, 3])


# ---------------------------------------------------------------- configuration reading

@pytest.mark.parametrize("name, config, text", [
    ("earnings_growth_vs_competition_strategy", [3, 0.0],
     "invalid length 2, expected struct GrowthVsCompetitionConfig with 3 elements"),
    ("revenue_growth_vs_competitors_strategy", [3, 0.0, 7], "invalid length 3, expected fewer elements in array"),
    ("revenue_growth_vs_competition_strategy", {"period": -1}, "invalid value: integer `-1`, expected u32"),
    ("revenue_growth_vs_competition_strategy", {"period": 2.5}, "invalid type: floating point `2.5`, expected u32"),
    ("revenue_growth_vs_competitors_strategy", {"x": 1},
     "unknown field `x`, expected `minCriteriaMet` or `growthPremium`"),
    ("revenue_growth_analysis_strategy", [3, 0.0, 0.0],
     "invalid length 3, expected struct RevenueGrowthAnalysisConfig with 4 elements"),
    ("revenue_growth_analysis_strategy", {"cagrPeriod": -1}, "invalid value: integer `-1`, expected u32"),
    ("qoq_revenue_momentum_strategy", {"acceleratingPeriods": 1.5},
     "invalid type: floating point `1.5`, expected u32"),
    ("seasonality_index_revenue_strategy", {"minQuarters": "8"}, 'invalid type: string "8", expected u32'),
    ("seasonality_index_revenue_strategy", 5, "invalid type: integer `5`, expected struct SeasonalityIndexRevenueConfig"),
    ("sustainable_growth_rate_strategy", {"zz": 1},
     "unknown field `zz`, expected one of `minCriteriaMet`, `minSgr`, `actualGrowthThreshold`"),
    ("earnings_reinvestment_rate_strategy", [1],
     "invalid length 1, expected struct EarningsReinvestmentRateConfig with 3 elements"),
    ("revenue_volatility_score_strategy", {"maxVolatility": "a"}, 'invalid type: string "a", expected f64'),
    ("management_earnings_call_tone_analysis_strategy", [],
     "invalid length 0, expected struct MgmtEarningsCallToneConfig with 3 elements"),
    ("earnings_call_revenue_analysis_strategy", {"revenueGuidanceBeat": 1},
     "invalid type: integer `1`, expected a boolean"),
    ("earnings_call_revenue_analysis_strategy", {"revenueGuidanceBeat": "yes"},
     'invalid type: string "yes", expected a boolean'),
    ("high_yield_reit_strategy", [1, 2], "invalid length 2, expected struct HighYieldReitConfig with 6 elements"),
    ("high_yield_reit_strategy", {"dividendGrowthYears": 2.5}, "invalid type: floating point `2.5`, expected u32"),
    ("dividend_strategy", "x", 'invalid type: string "x", expected struct DividendConfig'),
    ("dividend_growth_consistency_strategy", {"minCriteriaMet": -2}, "invalid value: integer `-2`, expected u32"),
    ("solvency_strategy", [1], "invalid length 1, expected struct SolvencyConfig with 2 elements"),
    ("growth_investing_suite_strategy", [], "invalid length 0, expected struct SuiteConfig with 1 element"),
    ("value_investing_suite_strategy", {"threshold": "a"}, 'invalid type: string "a", expected f64'),
    ("quality_investing_suite_strategy", True, "invalid type: boolean `true`, expected struct SuiteConfig"),
])
def test_config_errors(name, config, text):
    raises(ValueError, "invalid config: " + text, getattr(hexlorin, name), [filing()], config)


@pytest.mark.parametrize("name, config", [
    ("revenue_growth_vs_competition_strategy", {"period": None}),
    ("revenue_growth_vs_competition_strategy", {"growth_premium": 0.05}),
    ("earnings_call_revenue_analysis_strategy", {"revenueGuidanceBeat": True, "minCriteriaMet": None}),
    ("management_earnings_call_tone_analysis_strategy", {"confidenceThreshold": 123}),
    ("high_yield_reit_strategy", {"min_dividend_yield": None}),
    ("multi_factor_suite_strategy", {}),
])
def test_no_effect_keys_and_nulls_keep_defaults(name, config):
    recs = [filing(**d) for d in random_filings(7, 60)] + [filing(**REIT)]
    assert run(name, recs, config) == run(name, recs)


def test_empty_points_and_bad_records():
    raises(ValueError, "points must not be empty", hexlorin.top_quartile_strategy, [], {"metrics": 5})
    raises(ValueError, "invalid points: missing field `data`", hexlorin.solvency_strategy,
           [{"symbol": "A", "date": 1, "filing_date": 1, "period": "Q"}])


# ---------------------------------------------------------------- records

FLOAT, INT = float, int
META = {
    "peg_strategy": ("peg-ratio-analysis", "PEG Ratio Analysis", "PEG ratio below threshold", ["1d", "1w"]),
    "altman_z_score_strategy": ("altman-z-score", "Altman Z-Score Bankruptcy Prediction",
                                "Invests in companies with low bankruptcy risk", ["1d", "1w"]),
    "piotroski_strategy": ("piotroski-f-score", "Piotroski F-Score Quality", "Companies with F-Score >= 7", ["1d", "1w"]),
    "earnings_growth_vs_competition_strategy": ("earnings-growth-vs-competition", "Earnings Growth vs. Competitors",
                                                "EPS growth exceeds peers", ["1d", "1w"]),
    "revenue_growth_vs_competition_strategy": ("revenue-growth-vs-competition", "Revenue Growth vs. Competition",
                                               "Revenue CAGR exceeds industry peers", ["1d", "1w"]),
    "revenue_growth_vs_competitors_strategy": ("revenue-growth-vs-competitors", "Revenue Growth vs. Competitors",
                                               "YoY revenue exceeds peer average", ["1d", "1w"]),
    "revenue_growth_analysis_strategy": ("revenue-growth-analysis", "Revenue & Growth Analysis",
                                         "YoY growth, CAGR, accelerating momentum", ["1d", "1w"]),
    "qoq_revenue_momentum_strategy": ("qoq-revenue-momentum", "QoQ Revenue Momentum",
                                      "Positive QoQ growth, accelerating trend", ["1d", "1w"]),
    "seasonality_index_revenue_strategy": ("seasonality-index-revenue", "Seasonality Index in Revenue",
                                           "Low seasonality, stable quarterly revenue", ["1d", "1w"]),
    "sustainable_growth_rate_strategy": ("sustainable-growth-rate", "Sustainable Growth Rate",
                                         "SGR above threshold, strong ROE", ["1d", "1w"]),
    "earnings_reinvestment_rate_strategy": ("earnings-reinvestment-rate", "Earnings Re-investment Rate",
                                            "High retention rate, strong ROE", ["1d", "1w"]),
    "top_quartile_strategy": ("top-quartile-growth", "Top Quartile Performers", "Growth metrics in top quartile",
                              ["1d", "1w"]),
    "revenue_volatility_score_strategy": ("revenue-volatility-score", "Revenue Volatility Score",
                                          "Low volatility in revenue growth", ["1d", "1w"]),
    "management_earnings_call_tone_analysis_strategy": (
        "management-earnings-call-tone-analysis", "Management Earnings Call Tone Analysis",
        "Sentiment analysis from earnings calls", ["1m", "3m"]),
    "earnings_call_revenue_analysis_strategy": ("earnings-call-revenue-analysis", "Earnings Call Revenue Analysis",
                                                "Revenue guidance, sentiment, earnings beat", ["1d", "1w"]),
    "high_yield_reit_strategy": ("high-yield-reit", "High Yield REIT Fundamental",
                                 "REITs with attractive P/AFFO valuations and high dividend yields", ["1d", "1w"]),
    "dividend_strategy": ("dividend-focused", "Dividend Focused Fundamental",
                          "Sustainable dividends and attractive shareholder yields", ["1d", "1w"]),
    "dividend_growth_consistency_strategy": ("dividend-growth-consistency", "Dividend Growth Consistency",
                                             "Consistent dividend payments with growing payouts", ["1d", "1w"]),
    "solvency_strategy": ("solvency-focused", "Solvency Focused Fundamental",
                          "Strong balance sheets: low debt-to-assets, high interest coverage", ["1d", "1w"]),
    "magic_formula_strategy": ("magic-formula", "Magic Formula Investing", "High earnings yield and return on capital",
                               ["1d", "1w"]),
    "joel_greenblatt_strategy": ("joel-greenblatt-magic-formula", "Joel Greenblatt Magic Formula",
                                 "Greenblatt's magic formula", ["1d", "1w"]),
    "growth_investing_suite_strategy": ("growth-investing-suite", "Growth Investing Suite",
                                        "Combines multiple growth approaches", ["1m", "1y"]),
    "quality_investing_suite_strategy": ("quality-investing-suite", "Quality Investing Suite",
                                         "Combines Munger, DuPont, Fisher checklists", ["1m", "1y"]),
    "value_investing_suite_strategy": ("value-investing-suite", "Value Investing Suite",
                                       "Combines Graham, Templeton, Schloss, Miller", ["1m", "1y"]),
    "multi_factor_suite_strategy": ("multi-factor-suite", "Multi-Factor Suite",
                                    "Weighted value, growth, quality factors", ["1m", "1y"]),
}


@pytest.mark.parametrize("name", sorted(META))
def test_metadata(name):
    id_, title, description, frames = META[name]
    assert hexlorin.strategy_metadata(name) == {"category": "fundamental", "default_timeframes": frames,
                                                "description": description, "id": id_, "name": title}


GVC = {"growthPremium": (0.05, FLOAT), "minCriteriaMet": (2, INT), "period": (5, INT)}
SUITE = {"threshold": (0.6, FLOAT)}
PARAMS = {
    "peg_strategy": {"maxPegRatio": (1.5, FLOAT)},
    "altman_z_score_strategy": {"zScoreThreshold": (3, INT)},
    "piotroski_strategy": {"fScoreThreshold": (7, INT)},
    "earnings_growth_vs_competition_strategy": GVC,
    "revenue_growth_vs_competition_strategy": GVC,
    "revenue_growth_vs_competitors_strategy": {"growthPremium": (0.03, FLOAT), "minCriteriaMet": (2, INT)},
    "revenue_growth_analysis_strategy": {"cagrPeriod": (5, INT), "cagrThreshold": (0.15, FLOAT),
                                         "minCriteriaMet": (2, INT), "yoyThreshold": (0.1, FLOAT)},
    "qoq_revenue_momentum_strategy": {"acceleratingPeriods": (4, INT), "minCriteriaMet": (2, INT),
                                      "minQtrGrowth": (0.02, FLOAT)},
    "seasonality_index_revenue_strategy": {"maxSeasonalityIndex": (0.3, FLOAT), "minCriteriaMet": (2, INT),
                                           "minQuarters": (8, INT)},
    "sustainable_growth_rate_strategy": {"actualGrowthThreshold": (0.03, FLOAT), "minCriteriaMet": (2, INT),
                                         "minSgr": (0.05, FLOAT)},
    "earnings_reinvestment_rate_strategy": {"minCriteriaMet": (2, INT), "minReinvestmentRate": (0.3, FLOAT),
                                            "roeThreshold": (0.15, FLOAT)},
    "top_quartile_strategy": {"metrics": (["revenue", "net_income", "operating_cash_flow", "eps"], list)},
    "revenue_volatility_score_strategy": {"maxVolatility": (0.2, FLOAT), "minCriteriaMet": (2, INT),
                                          "periods": (8, INT)},
    "management_earnings_call_tone_analysis_strategy": {"confidenceThreshold": (0.8, FLOAT),
                                                        "minCriteriaMet": (3, INT), "toneThreshold": (0.7, FLOAT)},
    "earnings_call_revenue_analysis_strategy": {"minCriteriaMet": (2, INT), "revenueGuidanceBeat": (True, bool),
                                                "revenueSentimentThreshold": (0.6, FLOAT)},
    "high_yield_reit_strategy": {"dividendGrowthYears": (3, INT), "exitPriceToAffoThreshold": (20, INT),
                                 "maxAffoPayoutRatio": (0.95, FLOAT), "minDividendGrowth": (0, INT),
                                 "minDividendYield": (0.06, FLOAT), "priceToAffoThreshold": (15, INT)},
    "dividend_strategy": {"minShareholderYield": (0.03, FLOAT), "payoutRatioMax": (0.6, FLOAT)},
    "dividend_growth_consistency_strategy": {"minAvgGrowthRate": (0.05, FLOAT), "minCriteriaMet": (2, INT),
                                             "minYearsConsistent": (5, INT)},
    "solvency_strategy": {"maxDebtToAssets": (0.5, FLOAT), "minInterestCoverage": (3, INT)},
    "magic_formula_strategy": {"earningsYieldThreshold": (0.1, FLOAT), "returnOnCapitalThreshold": (0.25, FLOAT)},
    "joel_greenblatt_strategy": {"earningsYieldThreshold": (0.06, FLOAT), "returnOnCapitalThreshold": (0.25, FLOAT)},
    "growth_investing_suite_strategy": SUITE,
    "quality_investing_suite_strategy": SUITE,
    "value_investing_suite_strategy": SUITE,
    "multi_factor_suite_strategy": {"growthWeight": (0.3, FLOAT), "qualityWeight": (0.3, FLOAT),
                                    "threshold": (0.6, FLOAT), "valueWeight": (0.4, FLOAT)},
}
BOUNDS = {
    "dividend_strategy": [("payoutRatioMax", 0, 1, 0.05), ("minShareholderYield", 0.01, 0.2, 0.005)],
    "dividend_growth_consistency_strategy": [("minCriteriaMet", 1, 3, 1), ("minYearsConsistent", 1, 20, 1),
                                             ("minAvgGrowthRate", 0, 0.5, 0.01)],
    "solvency_strategy": [("maxDebtToAssets", 0, 1, 0.05), ("minInterestCoverage", 1, 10, 0.5)],
}


@pytest.mark.parametrize("name", sorted(PARAMS))
def test_defaults(name):
    rec = hexlorin.strategy_defaults(name)
    params = rec["params"]
    assert list(params) == sorted(PARAMS[name])
    for key, (value, kind) in PARAMS[name].items():
        assert params[key] == value and type(params[key]) is kind, key
    if name in BOUNDS:
        got = rec["optimization_bounds"]
        assert [list(b) for b in got] == [["max", "min", "param_name", "step"]] * len(got)
        want = [(p, lo, hi, st) for p, lo, hi, st in BOUNDS[name]]
        assert [(b["param_name"], b["min"], b["max"], b["step"]) for b in got] == want
        for b, (_, lo, hi, st) in zip(got, BOUNDS[name]):
            assert (type(b["min"]), type(b["max"]), type(b["step"])) == (type(lo), type(hi), type(st))
    else:
        bounds = rec["optimization_bounds"]
        assert isinstance(bounds, np.ndarray) and bounds.dtype == np.float64 and bounds.size == 0
