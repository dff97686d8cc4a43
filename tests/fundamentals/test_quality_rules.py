"""Quality screens: the rules, against plain reference counts written here from the screens'
definitions, on hand-worked filings (thresholds, ties, absent figures, zero divisors) and on
random filings.
"""
import math
import random

import pytest

import hexlorin

NAN = float("nan")


def filing(symbol="AAA", **data):
    return {"symbol": symbol, "date": 1.0, "filing_date": 2.0, "period": "Q1", "data": data}


# ---------------------------------------------------------------- plain reference counts

def div(a, b, guard):
    """a / b when both are present and guard(b) holds; None otherwise."""
    if a is None or b is None or not guard(b):
        return None
    return a / b


def gt(x, limit):
    return x is not None and x > limit


def lt(x, limit):
    return x is not None and x < limit


NZ = lambda b: b != 0  # noqa: E731
POS = lambda b: b > 0  # noqa: E731


def sub(a, b):
    return None if a is None or b is None else a - b


def roic(g):
    ta, cl = g("total_assets"), g("current_liabilities")
    ic = None if ta is None or cl is None else (ta - (g("cash_and_equivalents") or 0.0)) - cl
    return div(g("operating_income"), ic, NZ)


def munger(d, c=None):
    g = d.get
    td = g("total_debt")
    net_debt = None if td is None else td - (g("cash_and_equivalents") or 0.0)
    return sum([
        gt(roic(g), 0.2),
        gt(div(g("operating_income"), g("revenue"), NZ), 0.15),
        gt(div(sub(g("operating_cash_flow"), g("capital_expenditure")), g("revenue"), NZ), 0.1),
        lt(div(net_debt, g("ebitda"), NZ), 3.0),
        lt(div(g("market_cap"), g("net_income"), NZ), 25.0),
        gt(g("asset_turnover"), 0.7),
        gt(div(g("operating_income"), g("interest_expense"), NZ), 10.0),
        gt(g("revenue"), 0.0),
    ])


def fisher(d, c=None):
    g = d.get
    rev = g("revenue")
    gross = None if rev is None else rev - (g("cost_of_revenue") or 0.0)
    return sum([
        gt(div(g("research_and_development_expenses"), rev, NZ), 0.03),
        gt(rev, 0.0),
        gt(div(gross, rev, NZ), 0.3),
        gt(div(rev, sub(g("current_assets"), g("current_liabilities")), POS), 4.0),
        gt(div(g("net_income"), g("total_assets"), NZ), 0.08),
        gt(div(sub(g("operating_cash_flow"), g("capital_expenditure")), g("shares_outstanding"), NZ), 0.0),
        gt(g("asset_turnover"), 0.5),
        gt(div(g("operating_income"), rev, NZ), 0.0),
    ])


def dupont(d, c):
    g = d.get
    lev = div(g("total_liabilities"), g("shareholders_equity"), NZ)
    return sum([
        gt(div(g("net_income"), g("shareholders_equity"), NZ), c.get("minRoe", 0.15)),
        gt(div(g("net_income"), g("revenue"), NZ), c.get("minNetMargin", 0.05)),
        gt(g("asset_turnover"), c.get("minAssetTurnover", 0.7)),
        lev is not None and 1 + lev < c.get("maxEquityMultiplier", 3.0),
    ])


def return_on_capital(d, c):
    g = d.get
    return sum([
        gt(div(g("net_income"), g("shareholders_equity"), NZ), c.get("roeThreshold", 0.15)),
        gt(div(g("net_income"), g("total_assets"), NZ), c.get("roaThreshold", 0.05)),
        gt(roic(g), c.get("roicThreshold", 0.1)),
    ])


def roic_durability(d, c):
    g = d.get
    return sum([
        gt(roic(g), c.get("minRoicThreshold", 0.08)),
        gt(div(g("net_income"), g("shareholders_equity"), NZ), 0.0),
        gt(g("net_income"), 0.0),
        gt(g("operating_income"), 0.0),
    ])


def ccr(d):
    return div(d.get("operating_cash_flow"), d.get("revenue"), NZ)


def ccc_analysis(d, c):
    return sum([lt(ccr(d), c.get("cccThreshold", 30.0)), gt(d.get("operating_cash_flow"), 0.0),
                gt(d.get("asset_turnover"), 6.0)])


def working_capital_efficiency(d, c):
    g = d.get
    wc = sub(g("current_assets"), g("current_liabilities"))
    return sum([
        gt(div(g("current_assets"), g("current_liabilities"), NZ), c.get("currentRatioThreshold", 1.5)),
        gt(wc, c.get("workingCapitalThreshold", 0.0)),
        gt(div(g("revenue"), wc, POS), c.get("turnoverThreshold", 2.0)),
    ])


def operating_margin(d, c):
    g = d.get
    return sum([gt(div(g("operating_income"), g("revenue"), NZ), c.get("marginThreshold", 0.15)),
                gt(g("revenue"), 0.0), gt(g("operating_income"), 0.0), gt(g("operating_cash_flow"), 0.0)])


def ebitda_or_oi(g):
    return g("ebitda") if g("ebitda") is not None else g("operating_income")


def ebitda_margin(d, c):
    g = d.get
    e, capex = g("ebitda"), g("capital_expenditure")
    return sum([
        gt(div(ebitda_or_oi(g), g("revenue"), NZ), c.get("marginThreshold", 0.2)),
        gt(e, 0.0),
        gt(div(sub(g("operating_cash_flow"), capex), g("revenue"), NZ), 0.1),
        e is not None and capex is not None and e > capex,
    ])


def gross_profit(d, c):
    g = d.get
    rev, cost = g("revenue"), g("cost_of_revenue") or 0.0
    return sum([
        gt(div(None if rev is None else rev - cost, rev, NZ), c.get("marginThreshold", 0.2)),
        (rev or 0.0) > cost,
        gt(g("gross_profit"), 0.0),
    ])


def margin_expansion(d, c):
    g = d.get
    m = div(g("net_income"), g("revenue"), NZ)
    m = 0.0 if m is None else m
    return sum([m > 0, m > c.get("marginExpansionThreshold", 0.05), gt(g("operating_income"), 0.0)])


def expense_surprise(d, c):
    g = d.get
    t = c.get("marginExpansionThreshold", 0.02)
    return sum([gt(div(g("operating_income"), g("revenue"), NZ), t), gt(div(g("net_income"), g("revenue"), NZ), t),
                gt(g("operating_cash_flow"), 0.0)])


def ebitda_growth(d, c):
    g = d.get
    return sum([gt(g("ebitda"), 0.0), gt(div(ebitda_or_oi(g), g("revenue"), NZ), c.get("growthPremium", 0.05)),
                gt(div(g("operating_income"), g("revenue"), NZ), 0.0)])


def capex_discipline(d, c):
    g = d.get
    capex, ocf = g("capital_expenditure"), g("operating_cash_flow")
    return sum([
        lt(div(capex, g("revenue"), POS), c.get("maxCapexToRevenue", 0.1)),
        gt(div(g("net_income"), capex, POS), c.get("capexEfficiencyThreshold", 1.5)),
        capex is not None and ocf is not None and ocf > capex,
    ])


def earnings_quality(d, c):
    g = d.get
    ni, ocf = g("net_income"), g("operating_cash_flow")
    accruals = None if ni is None or ocf is None else abs(ni - ocf)
    return sum([
        lt(div(accruals, g("total_assets"), POS), c.get("sloanMaxRatio", 0.1)),
        gt(div(ocf, ni, POS), c.get("cashFlowCoverage", 1.2)),
        gt(ni, 0.0) and gt(g("eps"), 0.0),
    ])


def ocf_analysis(d, c):
    g = d.get
    return gt(div(g("operating_cash_flow"), g("revenue"), POS), c.get("ocfMarginThreshold", 0.1)) + \
        2 * gt(g("operating_cash_flow"), 0.0)


def eps_vs_fcf(d, c):
    g = d.get
    f = div(sub(g("operating_cash_flow"), g("capital_expenditure")), g("shares_outstanding"), NZ)
    if f is None:
        return 0
    eps = g("eps")
    return sum([
        lt(div(None if eps is None else abs(eps - f), eps, POS), c.get("maxDivergence", 0.2)),
        f > c.get("fcfThreshold", 0.0),
        eps is not None and f > eps,
    ])


def operating_leverage(d, c):
    g = d.get
    return sum([gt(div(g("operating_income"), g("revenue"), POS), 0.0), gt(g("operating_income"), 0.0),
                gt(div(g("cost_and_expenses"), g("revenue"), POS), c.get("minOperatingLeverage", 1.5))])


def revenue_assets(d, c):
    g = d.get
    return sum([gt(div(g("revenue"), g("total_assets"), POS), c.get("revenueToAssetsThreshold", 0.5)),
                gt(g("revenue"), 0.0), gt(g("asset_turnover"), 1.0)])


def revenue_diversification(d, c):
    g = d.get
    return sum([gt(g("revenue"), 0.0), gt(g("total_assets"), c.get("minCustomerCount", 1000.0)),
                gt(g("market_cap"), c.get("maxRevenueConcentration", 0.3))])


def revenue_per_employee(d, c):
    g = d.get
    return sum([gt(g("revenue"), c.get("revenuePerEmployeeThreshold", 200000.0)), gt(g("operating_income"), 0.0),
                gt(g("net_income"), 0.0)])


def rnd_intensity(d, c):
    g = d.get
    i = div(g("research_and_development_expenses"), g("revenue"), NZ)
    return sum([
        i is not None and c.get("minRndIntensity", 0.05) <= i <= c.get("maxRndIntensity", 0.2),
        gt(g("research_and_development_expenses"), 0.0),
        (g("operating_income") or 0.0) > (g("research_and_development_expenses") or 0.0),
    ])


# name: (reference, number of tests (points), default minCriteriaMet)
REFERENCES = {
    "charlie_munger_strategy": (munger, 8, 7),
    "philip_fisher_strategy": (fisher, 8, 7),
    "dupont_roe_strategy": (dupont, 4, 3),
    "return_on_capital_strategy": (return_on_capital, 3, 2),
    "roic_durability_sweep_strategy": (roic_durability, 4, 3),
    "cash_conversion_cycle_analysis_strategy": (ccc_analysis, 3, 2),
    "working_capital_efficiency_strategy": (working_capital_efficiency, 3, 2),
    "operating_margin_strategy": (operating_margin, 4, 3),
    "ebitda_margin_strategy": (ebitda_margin, 4, 3),
    "gross_profit_analysis_strategy": (gross_profit, 3, 2),
    "five_year_margin_expansion_strategy": (margin_expansion, 3, 2),
    "expense_surprise_detector_strategy": (expense_surprise, 3, 2),
    "ebitda_growth_vs_competition_strategy": (ebitda_growth, 3, 2),
    "capex_discipline_strategy": (capex_discipline, 3, 2),
    "earnings_quality_analysis_strategy": (earnings_quality, 3, 2),
    "operating_cashflow_analysis_strategy": (ocf_analysis, 3, 2),
    "eps_vs_fcf_divergence_strategy": (eps_vs_fcf, 3, 2),
    "operating_leverage_trend_strategy": (operating_leverage, 3, 2),
    "revenue_assets_efficiency_strategy": (revenue_assets, 3, 2),
    "revenue_diversification_proxy_strategy": (revenue_diversification, 3, 2),
    "revenue_per_employee_strategy": (revenue_per_employee, 3, 2),
    "rnd_intensity_tracker_strategy": (rnd_intensity, 3, 2),
}


def points_of(name, data, **config):
    """The count of one filing, read from the signals at every minCriteriaMet."""
    fn = getattr(hexlorin, name)
    top = REFERENCES[name][1]
    signals = [fn([filing(**data)], dict(config, minCriteriaMet=k))[0] for k in range(top + 2)]
    count = sum(signals[1:])
    assert signals == [1] * (count + 1) + [0] * (top + 1 - count)  # monotone in minCriteriaMet
    return count


# ---------------------------------------------------------------- every screen

@pytest.mark.parametrize("name", list(REFERENCES))
def test_empty_filing_and_extreme_minimums(name):
    fn, (ref, top, _) = getattr(hexlorin, name), REFERENCES[name]
    records = [filing(), filing(revenue=1.0)]
    assert ref({}, {}) == 0
    assert fn(records).tolist()[0] == 0
    assert fn(records, {"minCriteriaMet": 0}).tolist() == [1, 1]
    assert fn(records * 50, {"min_criteria_met": top + 1}).tolist() == [0] * 100
    assert fn(records, {"minCriteriaMet": 4294967295}).tolist() == [0, 0]


FIGURES = ["revenue", "cost_of_revenue", "gross_profit", "net_income", "eps", "total_assets", "current_assets",
           "current_liabilities", "total_liabilities", "total_debt", "shareholders_equity", "operating_income",
           "cost_and_expenses", "research_and_development_expenses", "operating_cash_flow", "capital_expenditure",
           "interest_expense", "shares_outstanding", "market_cap", "ebitda", "cash_and_equivalents", "asset_turnover"]


def random_filing(rng):
    d = {}
    for key in FIGURES:
        r = rng.random()
        if r < 0.25:
            continue  # absent
        if r < 0.3:
            d[key] = None if rng.random() < 0.5 else NAN  # absent as well
        elif r < 0.4:
            d[key] = rng.choice([0.0, -0.0])
        elif r < 0.55:
            d[key] = rng.choice([1.0, 2.0, 5.0, 10.0, 100.0, -1.0, -10.0, 0.05, 0.15, 0.2, 0.7, 1.5, 3.0, 6.0])
        else:
            d[key] = rng.uniform(-1.0, 1.0) * 10 ** rng.randint(0, 7)
    return d


@pytest.mark.parametrize("seed", range(4))
@pytest.mark.parametrize("name", list(REFERENCES))
def test_random_filings_against_reference(name, seed):
    fn, (ref, top, default) = getattr(hexlorin, name), REFERENCES[name]
    rng = random.Random(seed * 1000 + len(name))
    datas = [random_filing(rng) for _ in range(400)]
    clean = [{k: v for k, v in d.items() if v is not None and not math.isnan(v)} for d in datas]
    records = [filing(**d) for d in datas]
    counts = [ref(d, {}) for d in clean]
    for k in range(top + 2):
        assert fn(records, {"minCriteriaMet": k}).tolist() == [int(c >= k) for c in counts]
    assert fn(records).tolist() == [int(c >= default) for c in counts]
    # Random thresholds for the float keys, by name.
    floats = {"charlie_munger_strategy": [], "philip_fisher_strategy": []}
    keys = floats.get(name)
    if keys is None:
        keys = [k for k, v in hexlorin.strategy_defaults(name)["params"].items()
                if k not in ("minCriteriaMet", "periods", "period", "improvingPeriods", "increasingPeriods",
                             "stabilityPeriod", "growthPeriods", "volatilityThreshold", "trendThreshold",
                             "variance", "expenseBeatThreshold")]
    for _ in range(3):
        config = {k: rng.choice([0.0, -0.5, 0.1, 1.0, 2.0, rng.uniform(-2, 10)]) for k in keys}
        counts = [ref(d, config) for d in clean]
        assert fn(records, dict(config, minCriteriaMet=1)).tolist() == [int(c >= 1) for c in counts]
        assert fn(records, dict(config, minCriteriaMet=2)).tolist() == [int(c >= 2) for c in counts]
    # Records are judged one by one: reversing the list reverses the signals.
    assert fn(records[::-1]).tolist() == fn(records).tolist()[::-1]


# Keys read and type-checked that change nothing.
@pytest.mark.parametrize("name, config", [
    ("roic_durability_sweep_strategy", {"volatilityThreshold": -5, "trend_threshold": 1e9}),
    ("cash_conversion_cycle_analysis_strategy", {"improvingPeriods": 0}),
    ("cash_conversion_cycle_analysis_strategy", {"improving_periods": 4294967295}),
    ("operating_margin_strategy", {"increasingPeriods": 12}),
    ("ebitda_margin_strategy", {"increasingPeriods": 0}),
    ("gross_profit_analysis_strategy", {"stabilityPeriod": 8, "variance": 0.5}),
    ("five_year_margin_expansion_strategy", {"periods": 40}),
    ("expense_surprise_detector_strategy", {"expenseBeatThreshold": 0.5}),
    ("expense_surprise_detector_strategy", {"expense_beat_threshold": -100}),
    ("ebitda_growth_vs_competition_strategy", {"period": 3}),
    ("operating_cashflow_analysis_strategy", {"growthPeriods": 0}),
    ("operating_leverage_trend_strategy", {"improvingPeriods": 4294967295}),
    ("revenue_assets_efficiency_strategy", {"improvingPeriods": 1}),
    ("revenue_per_employee_strategy", {"improvingPeriods": 7}),
])
def test_keys_without_effect(name, config):
    fn = getattr(hexlorin, name)
    rng = random.Random(7)
    records = [filing(**random_filing(rng)) for _ in range(300)]
    for k in range(5):
        assert fn(records, dict(config, minCriteriaMet=k)).tolist() == fn(records, {"minCriteriaMet": k}).tolist()


# ---------------------------------------------------------------- hand-worked filings

# Each row: screen, figures, config, points. Values sit exactly at a threshold (no point) and
# just past it, or at a zero divisor, or lack a figure.
WORKED = [
    # investor checklists
    ("charlie_munger_strategy", dict(operating_income=15.0, revenue=100.0), {}, 1),  # margin 0.15 ties; revenue > 0
    ("charlie_munger_strategy", dict(operating_income=16.0, revenue=100.0), {}, 2),
    ("charlie_munger_strategy", dict(market_cap=2500.0, net_income=100.0), {}, 0),
    ("charlie_munger_strategy", dict(market_cap=2500.0, net_income=-100.0), {}, 1),  # a loss passes
    ("charlie_munger_strategy", dict(market_cap=2500.0, net_income=0.0), {}, 0),
    ("charlie_munger_strategy", dict(total_debt=100.0, ebitda=-10.0), {}, 1),
    ("charlie_munger_strategy", dict(total_debt=100.0, cash_and_equivalents=40.0, ebitda=20.0), {}, 0),  # 3.0 ties
    ("charlie_munger_strategy", dict(total_debt=100.0, cash_and_equivalents=41.0, ebitda=20.0), {}, 1),
    ("charlie_munger_strategy", dict(total_debt=100.0, ebitda=0.0), {}, 0),
    ("charlie_munger_strategy", dict(operating_income=100.0, interest_expense=-5.0), {}, 0),
    ("charlie_munger_strategy", dict(operating_income=101.0, interest_expense=10.0), {}, 1),
    ("charlie_munger_strategy", dict(operating_income=100.0, interest_expense=0.0), {}, 0),
    ("charlie_munger_strategy", dict(operating_income=21.0, total_assets=150.0, current_liabilities=50.0), {}, 1),
    ("charlie_munger_strategy", dict(operating_income=20.0, total_assets=150.0, current_liabilities=50.0), {}, 0),
    ("charlie_munger_strategy", dict(operating_income=20.0, total_assets=150.0, current_liabilities=50.0,
                                     cash_and_equivalents=50.0), {}, 1),
    ("charlie_munger_strategy", dict(operating_income=20.0, total_assets=100.0, current_liabilities=50.0,
                                     cash_and_equivalents=50.0), {}, 0),  # invested capital 0
    ("charlie_munger_strategy", dict(operating_income=20.0, total_assets=150.0), {}, 0),
    ("charlie_munger_strategy", dict(revenue=100.0, operating_cash_flow=30.0, capital_expenditure=20.0), {}, 1),
    ("charlie_munger_strategy", dict(revenue=100.0, operating_cash_flow=31.0, capital_expenditure=20.0), {}, 2),
    ("charlie_munger_strategy", dict(revenue=100.0, operating_cash_flow=31.0), {}, 1),
    ("charlie_munger_strategy", dict(revenue=0.0, operating_income=1.0, operating_cash_flow=1.0,
                                     capital_expenditure=0.0), {}, 0),
    ("charlie_munger_strategy", dict(asset_turnover=0.7), {}, 0),
    ("charlie_munger_strategy", dict(asset_turnover=0.71), {}, 1),
    ("philip_fisher_strategy", dict(asset_turnover=0.5), {}, 0),
    ("philip_fisher_strategy", dict(asset_turnover=0.51), {}, 1),
    ("philip_fisher_strategy", dict(revenue=-100.0), {}, 1),  # gross margin 1 without cost of revenue
    ("philip_fisher_strategy", dict(revenue=100.0, cost_of_revenue=70.0), {}, 1),  # 0.3 ties
    ("philip_fisher_strategy", dict(revenue=100.0, cost_of_revenue=69.0), {}, 2),
    ("philip_fisher_strategy", dict(revenue=0.0, research_and_development_expenses=5.0, operating_income=1.0,
                                    current_assets=10.0, current_liabilities=5.0), {}, 0),
    ("philip_fisher_strategy", dict(revenue=-100.0, current_assets=5.0, current_liabilities=10.0), {}, 1),
    ("philip_fisher_strategy", dict(revenue=-100.0, current_assets=5.0, current_liabilities=5.0), {}, 1),
    ("philip_fisher_strategy", dict(revenue=100.0, current_assets=30.0, current_liabilities=5.0), {}, 2),  # 4.0 ties
    ("philip_fisher_strategy", dict(revenue=100.0, current_assets=29.0, current_liabilities=5.0), {}, 3),
    ("philip_fisher_strategy", dict(research_and_development_expenses=3.0, revenue=100.0), {}, 2),
    ("philip_fisher_strategy", dict(research_and_development_expenses=3.1, revenue=100.0), {}, 3),
    ("philip_fisher_strategy", dict(net_income=8.0, total_assets=100.0), {}, 0),
    ("philip_fisher_strategy", dict(net_income=8.1, total_assets=100.0), {}, 1),
    ("philip_fisher_strategy", dict(operating_cash_flow=5.0, capital_expenditure=5.0, shares_outstanding=1.0), {}, 0),
    ("philip_fisher_strategy", dict(operating_cash_flow=-6.0, capital_expenditure=-5.0, shares_outstanding=-1.0), {}, 1),
    ("philip_fisher_strategy", dict(operating_cash_flow=6.0, capital_expenditure=5.0, shares_outstanding=0.0), {}, 0),
    # returns on capital
    ("dupont_roe_strategy", dict(net_income=15.0, shareholders_equity=100.0), {}, 0),
    ("dupont_roe_strategy", dict(net_income=16.0, shareholders_equity=100.0), {}, 1),
    ("dupont_roe_strategy", dict(total_liabilities=200.0, shareholders_equity=100.0), {}, 0),  # multiplier 3.0
    ("dupont_roe_strategy", dict(total_liabilities=199.0, shareholders_equity=100.0), {}, 1),
    ("dupont_roe_strategy", dict(total_liabilities=100.0, shareholders_equity=-100.0), {}, 1),
    ("dupont_roe_strategy", dict(net_income=-20.0, shareholders_equity=-100.0, total_liabilities=50.0), {}, 2),
    ("dupont_roe_strategy", dict(net_income=50.0, shareholders_equity=0.0, total_liabilities=1.0, revenue=100.0,
                                 asset_turnover=0.8), {}, 2),
    ("dupont_roe_strategy", dict(net_income=5.0, revenue=100.0), {}, 0),
    ("dupont_roe_strategy", dict(asset_turnover=1.0), dict(minAssetTurnover=1.0), 0),
    ("dupont_roe_strategy", dict(net_income=21.0, shareholders_equity=100.0, revenue=100.0, asset_turnover=1.1,
                                 total_liabilities=99.0), dict(zip(["minRoe", "minNetMargin", "minAssetTurnover",
                                                                    "maxEquityMultiplier"], [0.2, 0.2, 1.0, 2.0])),
     4),
    ("return_on_capital_strategy", dict(operating_income=20.0, total_assets=150.0, current_liabilities=50.0), {}, 1),
    ("return_on_capital_strategy", dict(operating_income=10.0, total_assets=150.0, current_liabilities=50.0), {}, 0),
    ("return_on_capital_strategy", dict(operating_income=-20.0, total_assets=50.0, current_liabilities=100.0), {}, 1),
    ("return_on_capital_strategy", dict(net_income=5.0, total_assets=100.0), {}, 0),
    ("return_on_capital_strategy", dict(net_income=6.0, total_assets=100.0, shareholders_equity=30.0), {}, 2),
    ("roic_durability_sweep_strategy", dict(net_income=1.0, operating_income=1.0, shareholders_equity=1.0), {}, 3),
    ("roic_durability_sweep_strategy", dict(operating_income=8.0, total_assets=100.0, current_liabilities=0.0), {}, 1),
    ("roic_durability_sweep_strategy", dict(operating_income=9.0, total_assets=100.0, current_liabilities=0.0), {}, 2),
    ("roic_durability_sweep_strategy", dict(net_income=-1.0, shareholders_equity=-1.0), {}, 1),
    # cash conversion and working capital
    ("cash_conversion_cycle_analysis_strategy", dict(operating_cash_flow=-5.0, revenue=100.0), {}, 1),
    ("cash_conversion_cycle_analysis_strategy", dict(operating_cash_flow=50.0, revenue=100.0), {}, 2),
    ("cash_conversion_cycle_analysis_strategy", dict(operating_cash_flow=3000.0, revenue=100.0), {}, 1),  # 30 ties
    ("cash_conversion_cycle_analysis_strategy", dict(operating_cash_flow=50.0, revenue=0.0), {}, 1),
    ("cash_conversion_cycle_analysis_strategy", dict(asset_turnover=6.0), {}, 0),
    ("cash_conversion_cycle_analysis_strategy", dict(asset_turnover=6.01), {}, 1),
    ("working_capital_efficiency_strategy", dict(current_assets=150.0, current_liabilities=100.0), {}, 1),
    ("working_capital_efficiency_strategy", dict(current_assets=151.0, current_liabilities=100.0), {}, 2),
    ("working_capital_efficiency_strategy", dict(current_assets=50.0, current_liabilities=0.0, revenue=101.0), {}, 2),
    ("working_capital_efficiency_strategy", dict(current_assets=50.0, current_liabilities=0.0, revenue=100.0), {}, 1),
    ("working_capital_efficiency_strategy", dict(current_assets=100.0, current_liabilities=100.0, revenue=1.0),
     dict(workingCapitalThreshold=-1.0), 1),
    ("working_capital_efficiency_strategy", dict(current_assets=50.0, current_liabilities=0.0, revenue=-500.0), {}, 1),
    ("working_capital_efficiency_strategy", dict(current_assets=150.0, current_liabilities=100.0),
     dict(workingCapitalThreshold=50.0), 0),
    # margin levels
    ("operating_margin_strategy", dict(operating_income=15.0, revenue=100.0), {}, 2),
    ("operating_margin_strategy", dict(operating_income=-30.0, revenue=-100.0), {}, 1),
    ("operating_margin_strategy", dict(operating_income=30.0, revenue=0.0, operating_cash_flow=1.0), {}, 2),
    ("ebitda_margin_strategy", dict(operating_income=30.0, revenue=100.0), {}, 1),
    ("ebitda_margin_strategy", dict(ebitda=10.0, operating_income=30.0, revenue=100.0), {}, 1),
    ("ebitda_margin_strategy", dict(operating_cash_flow=50.0, capital_expenditure=20.0, revenue=200.0), {}, 1),
    ("ebitda_margin_strategy", dict(operating_cash_flow=30.0, capital_expenditure=10.0, revenue=200.0), {}, 0),
    ("ebitda_margin_strategy", dict(operating_cash_flow=50.0, revenue=200.0, ebitda=1.0), {}, 1),
    ("ebitda_margin_strategy", dict(ebitda=-1.0, capital_expenditure=-2.0), {}, 1),
    ("gross_profit_analysis_strategy", dict(revenue=100.0), {}, 2),
    ("gross_profit_analysis_strategy", dict(cost_of_revenue=-1.0), {}, 1),
    ("gross_profit_analysis_strategy", dict(revenue=100.0, cost_of_revenue=80.0), {}, 1),  # 0.2 ties
    ("gross_profit_analysis_strategy", dict(revenue=100.0, cost_of_revenue=90.0, gross_profit=50.0), {}, 2),
    ("gross_profit_analysis_strategy", dict(revenue=100.0, cost_of_revenue=10.0, gross_profit=-5.0), {}, 2),
    ("gross_profit_analysis_strategy", dict(revenue=0.0, cost_of_revenue=0.0), {}, 0),
    # margin "changes"
    ("five_year_margin_expansion_strategy", dict(net_income=5.0, revenue=100.0), {}, 1),
    ("five_year_margin_expansion_strategy", dict(net_income=-10.0, revenue=-100.0), {}, 2),
    ("five_year_margin_expansion_strategy", dict(), dict(marginExpansionThreshold=-0.1), 1),
    ("five_year_margin_expansion_strategy", dict(net_income=5.0, revenue=0.0), dict(marginExpansionThreshold=-0.1), 1),
    ("five_year_margin_expansion_strategy", dict(net_income=-5.0, revenue=100.0), dict(marginExpansionThreshold=-0.1),
     1),
    ("five_year_margin_expansion_strategy", dict(revenue=100.0), dict(marginExpansionThreshold=0.0), 0),
    ("expense_surprise_detector_strategy", dict(operating_income=3.0, net_income=1.0, revenue=100.0), {}, 1),
    ("expense_surprise_detector_strategy", dict(operating_income=3.0, net_income=1.0, revenue=100.0,
                                                operating_cash_flow=5.0), {}, 2),
    ("expense_surprise_detector_strategy", dict(operating_income=2.0, net_income=2.0, revenue=100.0), {}, 0),
    ("expense_surprise_detector_strategy", dict(operating_income=3.0, net_income=3.0, revenue=0.0,
                                                operating_cash_flow=1.0), {}, 1),
    ("ebitda_growth_vs_competition_strategy", dict(operating_income=10.0, revenue=100.0), {}, 2),
    ("ebitda_growth_vs_competition_strategy", dict(ebitda=10.0, operating_income=-1.0, revenue=100.0), {}, 2),
    ("ebitda_growth_vs_competition_strategy", dict(ebitda=5.0, revenue=100.0), {}, 1),
    ("ebitda_growth_vs_competition_strategy", dict(ebitda=5.0, operating_income=5.0, revenue=0.0), {}, 1),
    # cash-flow quality
    ("capex_discipline_strategy", dict(capital_expenditure=10.0, revenue=100.0), {}, 0),
    ("capex_discipline_strategy", dict(capital_expenditure=9.0, revenue=100.0), {}, 1),
    ("capex_discipline_strategy", dict(capital_expenditure=-5.0, revenue=100.0, net_income=100.0,
                                       operating_cash_flow=-4.0), {}, 2),
    ("capex_discipline_strategy", dict(capital_expenditure=0.0, net_income=100.0, operating_cash_flow=0.0), {}, 0),
    ("capex_discipline_strategy", dict(capital_expenditure=10.0, net_income=15.0), {}, 0),
    ("capex_discipline_strategy", dict(capital_expenditure=10.0, net_income=15.1), {}, 1),
    ("capex_discipline_strategy", dict(operating_cash_flow=10.0), {}, 0),
    ("earnings_quality_analysis_strategy", dict(net_income=10.0, operating_cash_flow=20.0, total_assets=100.0), {}, 1),
    ("earnings_quality_analysis_strategy", dict(net_income=10.0, operating_cash_flow=12.0, total_assets=10.0), {}, 0),
    ("earnings_quality_analysis_strategy", dict(net_income=-10.0, operating_cash_flow=-10.0, total_assets=1.0,
                                                eps=1.0), {}, 1),
    ("earnings_quality_analysis_strategy", dict(net_income=1.0, operating_cash_flow=1.0, total_assets=0.0,
                                                eps=0.0), {}, 0),
    ("earnings_quality_analysis_strategy", dict(net_income=1.0, eps=1e-9), {}, 1),
    ("operating_cashflow_analysis_strategy", dict(operating_cash_flow=1.0), {}, 2),
    ("operating_cashflow_analysis_strategy", dict(operating_cash_flow=10.0, revenue=100.0), {}, 2),
    ("operating_cashflow_analysis_strategy", dict(operating_cash_flow=11.0, revenue=100.0), {}, 3),
    ("operating_cashflow_analysis_strategy", dict(operating_cash_flow=0.0, revenue=100.0), {}, 0),
    ("operating_cashflow_analysis_strategy", dict(operating_cash_flow=-1.0, revenue=100.0),
     dict(ocfMarginThreshold=-0.5), 1),
    ("eps_vs_fcf_divergence_strategy", dict(eps=1.0, operating_cash_flow=12.0, capital_expenditure=0.0,
                                            shares_outstanding=10.0), {}, 3),
    ("eps_vs_fcf_divergence_strategy", dict(eps=1.0, operating_cash_flow=12.0, capital_expenditure=2.0,
                                            shares_outstanding=10.0), {}, 2),  # fcfps equal to eps
    ("eps_vs_fcf_divergence_strategy", dict(eps=1.0, operating_cash_flow=12.0, shares_outstanding=10.0), {}, 0),
    ("eps_vs_fcf_divergence_strategy", dict(eps=1.0, operating_cash_flow=12.0, capital_expenditure=0.0,
                                            shares_outstanding=0.0), {}, 0),
    ("eps_vs_fcf_divergence_strategy", dict(operating_cash_flow=12.0, capital_expenditure=0.0,
                                            shares_outstanding=10.0), {}, 1),
    ("eps_vs_fcf_divergence_strategy", dict(eps=-1.0, operating_cash_flow=1.0, capital_expenditure=0.0,
                                            shares_outstanding=10.0), {}, 2),
    ("eps_vs_fcf_divergence_strategy", dict(eps=1.0, operating_cash_flow=0.0, capital_expenditure=0.0,
                                            shares_outstanding=10.0), {}, 0),
    # revenue efficiency and research
    ("operating_leverage_trend_strategy", dict(revenue=100.0, operating_income=10.0, cost_and_expenses=90.0), {}, 2),
    ("operating_leverage_trend_strategy", dict(operating_income=10.0), {}, 1),
    ("operating_leverage_trend_strategy", dict(revenue=100.0, operating_income=-60.0, cost_and_expenses=160.0), {}, 1),
    ("operating_leverage_trend_strategy", dict(revenue=100.0, cost_and_expenses=150.0), {}, 0),
    ("operating_leverage_trend_strategy", dict(revenue=-100.0, operating_income=-10.0, cost_and_expenses=-500.0),
     {}, 0),
    ("revenue_assets_efficiency_strategy", dict(revenue=100.0, total_assets=150.0), {}, 2),
    ("revenue_assets_efficiency_strategy", dict(revenue=100.0, total_assets=200.0), {}, 1),
    ("revenue_assets_efficiency_strategy", dict(revenue=100.0, total_assets=0.0), {}, 1),
    ("revenue_assets_efficiency_strategy", dict(revenue=-100.0, total_assets=-150.0), {}, 0),
    ("revenue_assets_efficiency_strategy", dict(revenue=0.0, total_assets=10.0), dict(revenueToAssetsThreshold=-0.1),
     1),
    ("revenue_assets_efficiency_strategy", dict(asset_turnover=1.0), {}, 0),
    ("revenue_assets_efficiency_strategy", dict(asset_turnover=1.01), {}, 1),
    ("revenue_diversification_proxy_strategy", dict(revenue=5.0, total_assets=1000.0, market_cap=0.31), {}, 2),
    ("revenue_diversification_proxy_strategy", dict(total_assets=1000.5, market_cap=0.3), {}, 1),
    ("revenue_diversification_proxy_strategy", dict(total_assets=999.6), dict(minCustomerCount=999.5), 1),
    ("revenue_per_employee_strategy", dict(revenue=200000.0), {}, 0),
    ("revenue_per_employee_strategy", dict(revenue=200000.5), {}, 1),
    ("revenue_per_employee_strategy", dict(operating_income=1.0, net_income=1.0), {}, 2),
    ("rnd_intensity_tracker_strategy", dict(revenue=100.0, research_and_development_expenses=5.0), {}, 2),
    ("rnd_intensity_tracker_strategy", dict(research_and_development_expenses=10.0, operating_income=20.0), {}, 2),
    ("rnd_intensity_tracker_strategy", dict(revenue=-100.0, research_and_development_expenses=-10.0), {}, 2),
    ("rnd_intensity_tracker_strategy", dict(revenue=0.0, research_and_development_expenses=10.0), {}, 1),
    ("rnd_intensity_tracker_strategy", dict(revenue=100.0, research_and_development_expenses=20.0,
                                            operating_income=20.0), {}, 2),
    ("rnd_intensity_tracker_strategy", dict(revenue=100.0, research_and_development_expenses=20.000001), {}, 1),
    ("rnd_intensity_tracker_strategy", dict(revenue=100.0, research_and_development_expenses=10.0),
     dict(minRndIntensity=0.2, maxRndIntensity=0.05), 1),
    ("rnd_intensity_tracker_strategy", dict(research_and_development_expenses=-1.0), {}, 1),
]


@pytest.mark.parametrize("name, data, config, points", WORKED)
def test_worked_filings(name, data, config, points):
    assert REFERENCES[name][0](data, config) == points
    assert points_of(name, data, **config) == points


def test_positional_configurations():
    f = filing(net_income=21.0, shareholders_equity=100.0, revenue=100.0, asset_turnover=1.1, total_liabilities=99.0)
    assert hexlorin.dupont_roe_strategy([f], [0.2, 0.1, 1.0, 2.0, 4]).tolist() == [1]
    assert hexlorin.dupont_roe_strategy([f], [0.25, 0.1, 1.0, 2.0, 4]).tolist() == [0]
    g = filing(operating_income=15.0, revenue=100.0)
    assert hexlorin.operating_margin_strategy([g], [2, 0.1, None]).tolist() == [1]
    assert hexlorin.operating_margin_strategy([g], [2, None, None]).tolist() == [1]
    assert hexlorin.operating_margin_strategy([g], [3, 0.1, None]).tolist() == [1]
    assert hexlorin.operating_margin_strategy([g], [3, None, None]).tolist() == [0]  # 0.15 ties
    h = filing(revenue=100.0, cost_of_revenue=75.0)
    assert hexlorin.gross_profit_analysis_strategy([h], [1, 0.3, 4, 0.05]).tolist() == [1]
    assert hexlorin.gross_profit_analysis_strategy([h], [3, 0.2, 4, 0.05]).tolist() == [0]
    e = filing(operating_income=15.0, net_income=5.0, revenue=100.0)
    # The middle item is the no-effect key; the third is the margin threshold.
    assert hexlorin.expense_surprise_detector_strategy([e], [2, 0.01, 0.1]).tolist() == [0]
    assert hexlorin.expense_surprise_detector_strategy([e], [2, 0.9, 0.04]).tolist() == [1]
    assert hexlorin.revenue_assets_efficiency_strategy([filing(revenue=300.0, total_assets=100.0)],
                                                       [2, 2.0, None]).tolist() == [1]
    assert hexlorin.revenue_assets_efficiency_strategy([filing(revenue=300.0, total_assets=150.0)],
                                                       [2, 2.0, None]).tolist() == [0]


# ---------------------------------------------------------------- the one screen that looks back

def ccc_check_reference(datas, limit=60.0, fall=5.0):
    counts, previous = [], None
    for i, d in enumerate(datas):
        r = ccr(d)
        counts.append(lt(r, limit) + gt(r, 0.0) + (i > 0 and r is not None and previous is not None
                                                    and previous - r > fall))
        previous = r
    return counts


def ccc_counts(records, **config):
    fn = hexlorin.cash_conversion_cycle_check_strategy
    outs = [fn(records, dict(config, minCriteriaMet=k)).tolist() for k in range(5)]
    return [sum(o[i] for o in outs[1:]) for i in range(len(records))]


def test_cash_conversion_check_worked():
    # Ratios 20, 10, 4.9, 5.0: falls of 10 (passes) and 5.1 (passes), then a rise.
    datas = [dict(operating_cash_flow=v, revenue=1.0) for v in (20.0, 10.0, 4.9, 5.0)]
    assert ccc_counts([filing(**d) for d in datas]) == [2, 3, 3, 2]
    # A fall exactly equal to minImprovement (0.25 - 0.125 is exact in binary) does not pass.
    tie = [filing(operating_cash_flow=1.0, revenue=4.0), filing(operating_cash_flow=1.0, revenue=8.0)]
    assert ccc_counts(tie, minImprovement=0.125) == [2, 2]
    assert ccc_counts(tie, minImprovement=0.1249) == [2, 3]
    # A rise passes only below a negative minimum.
    rise = [filing(operating_cash_flow=1.0, revenue=8.0), filing(operating_cash_flow=1.0, revenue=4.0)]
    assert ccc_counts(rise, minImprovement=0.0) == [2, 2]
    assert ccc_counts(rise, minImprovement=-0.2) == [2, 3]
    # A first filing without revenue (or with revenue 0) leaves the second without its fall test.
    for first in (filing(operating_cash_flow=50.0), filing(operating_cash_flow=50.0, revenue=0.0)):
        assert ccc_counts([first, filing(operating_cash_flow=1.0, revenue=100.0)]) == [0, 2]
    # A single filing never has the fall test; a negative ratio passes only the ceiling.
    assert ccc_counts([filing(operating_cash_flow=-1.0, revenue=1.0)]) == [1]
    assert ccc_counts([filing(operating_cash_flow=60.0, revenue=1.0)]) == [1]
    assert hexlorin.cash_conversion_cycle_check_strategy([filing(operating_cash_flow=1.0, revenue=4.0)],
                                                         [1, 0.5, 0.0]).tolist() == [1]


def test_cash_conversion_check_compares_with_the_item_before_whatever_its_symbol():
    a = [filing("A", operating_cash_flow=v, revenue=1.0) for v in (50.0, 40.0)]
    b = [filing("B", operating_cash_flow=v, revenue=1.0) for v in (10.0, 9.0)]
    interleaved = [a[0], b[0], a[1], b[1]]
    # B's filings fall from the A filing before them (50 -> 10, 40 -> 9); A's second rises (10 -> 40).
    assert ccc_counts(interleaved) == [2, 3, 2, 3]
    assert ccc_counts(a + b) == [2, 3, 3, 2]


@pytest.mark.parametrize("seed", range(4))
def test_cash_conversion_check_random(seed):
    rng = random.Random(seed)
    datas = [random_filing(rng) for _ in range(300)]
    for d in datas:
        if rng.random() < 0.5:
            d["revenue"] = rng.choice([1.0, 2.0, 10.0])
            d["operating_cash_flow"] = rng.choice([0.0, 5.0, 10.0, 20.0, 60.0, 70.0, rng.uniform(-10, 80)])
    clean = [{k: v for k, v in d.items() if v is not None and not math.isnan(v)} for d in datas]
    records = [filing(**d) for d in datas]
    for limit, fall in ((60.0, 5.0), (30.0, 0.0), (100.0, -3.0)):
        expected = ccc_check_reference(clean, limit, fall)
        assert ccc_counts(records, maxCashConversionCycle=limit, minImprovement=fall) == expected
