"""Fundamental screens on cash flow, valuation multiples, balance-sheet stress and returns.

Each screen is checked against a plain rule written here from its definition (criteria, guards,
points), on hand-worked filings at every threshold and on random filings; the rules share no code
with the module.
"""
import math
import random

import numpy as np
import pytest

import hexlorin
from checks import raises

NAN = float("nan")
INF = float("inf")


def filing(**data):
    return {"symbol": "AAA", "date": 1.0, "filing_date": 2.0, "period": "Q1", "data": data}


# ---------------------------------------------------------------- reference rules

def ratio(a, b, guard):
    """a / b when both are present and guard(b); None otherwise."""
    if a is None or b is None or not guard(b):
        return None
    return a / b


def lt(x, limit):
    return x is not None and x < limit


def gt(x, limit):
    return x is not None and x > limit


def nz(b):
    return b != 0


def pos(b):
    return b > 0


def pair(m, maximum):
    """Below-maximum and band points of a multiple."""
    return int(lt(m, maximum)) + int(m is not None and 0 < m < maximum)


def free_cash_flow_ref(d, c):
    ocf = d.get("operating_cash_flow")
    if ocf is None:
        return 0
    capex = d.get("capital_expenditure", 0.0)
    fcf = ocf - capex
    return (int(gt(ratio(fcf, d.get("revenue"), pos), c["fcfMarginThreshold"]))
            + int(gt(ratio(fcf, d.get("market_cap"), pos), c["fcfYieldThreshold"]))
            + int(ocf > capex))


def ev_fcf_ref(d, c):
    ocf = d.get("operating_cash_flow")
    if ocf is None:
        return 0
    fcf = ocf - d.get("capital_expenditure", 0.0)
    return int(fcf > c["fcfThreshold"]) + pair(ratio(d.get("enterprise_value"), fcf, pos), c["maxEvFcf"])


def owner_earnings_ref(d, c):
    ocf, capex = d.get("operating_cash_flow"), d.get("capital_expenditure")
    if ocf is None or capex is None:
        return 0
    oe = ocf - capex
    r = ratio(d.get("market_cap"), oe, pos)
    return int(oe > c["ownerEarningsThreshold"]) + int(lt(r, c["maxPriceToOwnerEarnings"])) + int(gt(r, 0.0))


def ev_revenue_ref(d, c):
    return int(gt(d.get("revenue"), 0.0)) + pair(ratio(d.get("enterprise_value"), d.get("revenue"), pos),
                                                  c["evRevenueThreshold"])


def sales_fair_value_ref(numerator, threshold_key):
    def ref(d, c):
        rev, cost = d.get("revenue"), d.get("cost_and_expenses")
        f = 1.0 + c["salesGrowthThreshold"]
        covered = rev is not None and rev > 0 and (cost is None or rev > cost * f)
        return int(covered) + pair(ratio(d.get(numerator), rev, pos), c[threshold_key])
    return ref


def ev_ebitda_ref(d, c):
    ebitda = d.get("ebitda")
    earnings = ebitda if ebitda is not None else d.get("operating_income")
    return (pair(ratio(d.get("enterprise_value"), ebitda, pos), c["evEbitdaThreshold"])
            + int(gt(ratio(earnings, d.get("revenue"), nz), c["ebitdaMarginThreshold"])))


def normal_pe_ref(d, c):
    return int(gt(d.get("eps"), 0.0)) + pair(ratio(d.get("market_cap"), d.get("net_income"), nz), c["maxForwardPe"])


def coverage(d):
    return ratio(d.get("operating_income"), d.get("interest_expense"), nz)


def debt_ebitdar_ref(d, c):
    lev = ratio(d.get("total_debt"), d.get("ebitda"), pos)
    stressed = None
    if lev is not None:
        kept = 1.0 - c["stressEbitdarReduction"]
        stressed = lev / kept if kept != 0 else (NAN if lev == 0 else math.copysign(INF, lev))
    return int(lt(lev, c["maxDebtEbitdar"])) + int(lt(stressed, 6.0)) + int(gt(coverage(d), 3.0))


def interest_buffer_ref(d, c):
    cov = coverage(d)
    minimum = c["minInterestCoverage"]
    return 2 * int(gt(cov, minimum)) + int(gt(cov, minimum * c["bufferMultiplier"]))


def net_cash_ref(d, c):
    cash, debt = d.get("cash_and_equivalents"), d.get("total_debt")
    first = (cash is not None and debt is not None and cash - debt > c["minNetCash"]) or lt(
        ratio(d.get("total_liabilities"), d.get("shareholders_equity"), nz), c["maxDebtToEquity"])
    return int(first) + int(gt(ratio(cash, d.get("total_assets"), pos), 0.1)) + int(gt(coverage(d), 5.0))


def quick_ratio_ref(d, c):
    q = ratio(d.get("current_assets"), d.get("current_liabilities"), pos)
    return (int(gt(q, c["minQuickRatio"])) + int(q is not None and (1.0 - c["stressReduction"]) * q > 1.0)
            + int(gt(ratio(d.get("cash_and_equivalents"), d.get("current_liabilities"), pos), 0.5)))


def working_capital_ref(d, c):
    ca, cl = d.get("current_assets"), d.get("current_liabilities")
    n = int(gt(ratio(ca, cl, nz), c["minCurrentRatio"]))
    if ca is not None and cl is not None:
        n += int(ca > cl) + int(gt(ratio(ca - cl, d.get("total_assets"), pos), c["minWorkingCapitalToAssets"]))
    return n


def cash_burn_ref(d, c):
    return 3 if gt(d.get("cash_and_equivalents"), 0.0) else 0


def wacc_ref(d, c):
    roic = ratio(d.get("net_income"), d.get("shareholders_equity"), nz)
    if roic is None:
        return 0
    wacc = None
    if d.get("interest_expense") is not None:
        debt, equity = d.get("total_debt"), d.get("shareholders_equity")
        wacc = 0.0
        if debt is not None and equity is not None and debt + equity > 0:
            wacc = d["interest_expense"] / (debt + equity)
    return (int(wacc is not None and roic > wacc) + int(roic > c["minRoic"])
            + int(wacc is not None and roic - wacc > c["minSpread"]))


def ocf_dividends_ref(d, c):
    return (int(gt(ratio(d.get("operating_cash_flow"), d.get("dividends_paid"), pos), c["minCoverageRatio"]))
            + int(gt(d.get("dividend_yield"), c["dividendYieldThreshold"])) + int(gt(d.get("dividends_paid"), 0.0)))


def return_of_capital_ref(d, c):
    return (int(lt(ratio(d.get("dividends_paid"), d.get("net_income"), pos), c["maxPayoutRatio"]))
            + int(gt(d.get("dividend_yield"), c["minDividendYield"])) + int(gt(d.get("eps"), 0.0)))


# ---------------------------------------------------------------- the screens

class Screen:
    def __init__(self, fn, record, fields, params, metadata, ref, figures):
        self.fn, self.record, self.fields, self.params = fn, record, fields, params
        self.metadata, self.ref, self.figures = metadata, ref, figures

    def __repr__(self):
        return self.fn.__name__

    def defaults(self):
        """The configuration values in force by default, as floats where read as floats."""
        return {k: (v if k == "minCriteriaMet" else float(v)) for k, v in self.params.items()}


S = [
    Screen(hexlorin.free_cash_flow_analysis_strategy, "FreeCashFlowAnalysisConfig",
           ["minCriteriaMet", "fcfMarginThreshold", "fcfYieldThreshold"],
           {"fcfMarginThreshold": 0.1, "fcfYieldThreshold": 0.05, "minCriteriaMet": 2},
           ("free-cash-flow-analysis", "Free Cash Flow Analysis",
            "Evaluates cash generation quality: high FCF margins, attractive yields, consistent positive FCF"),
           free_cash_flow_ref, ["operating_cash_flow", "capital_expenditure", "revenue", "market_cap"]),
    Screen(hexlorin.ev_fcf_10yr_band_strategy, "EvFcf10yrBandConfig", ["minCriteriaMet", "maxEvFcf", "fcfThreshold"],
           {"fcfThreshold": 0, "maxEvFcf": 15, "minCriteriaMet": 2},
           ("ev-fcf-10yr-band", "EV/FCF vs. 10-Yr Band",
            "Evaluates valuation: EV/FCF below threshold, positive FCF, within attractive band"),
           ev_fcf_ref, ["operating_cash_flow", "capital_expenditure", "enterprise_value"]),
    Screen(hexlorin.price_to_owner_earnings_strategy, "PriceToOwnerEarningsConfig",
           ["minCriteriaMet", "maxPriceToOwnerEarnings", "ownerEarningsThreshold"],
           {"maxPriceToOwnerEarnings": 15, "minCriteriaMet": 2, "ownerEarningsThreshold": 0},
           ("price-to-owner-earnings", "Price-to-Owner-Earnings",
            "Evaluates valuation: P/Owner Earnings below threshold, positive owner earnings"),
           owner_earnings_ref, ["operating_cash_flow", "capital_expenditure", "market_cap"]),
    Screen(hexlorin.ev_revenue_multiples_strategy, "EvRevenueMultiplesConfig",
           ["minCriteriaMet", "evRevenueThreshold", "revenueGrowthThreshold"],
           {"evRevenueThreshold": 3, "minCriteriaMet": 2, "revenueGrowthThreshold": 0.1},
           ("ev-revenue-multiples", "EV/Revenue Multiples Valuation",
            "Evaluates valuation attractiveness: EV/Revenue below threshold, with growth support"),
           ev_revenue_ref, ["revenue", "enterprise_value"]),
    Screen(hexlorin.ev_sales_fair_value_strategy, "EvSalesFairValueConfig",
           ["minCriteriaMet", "evSalesThreshold", "salesGrowthThreshold"],
           {"evSalesThreshold": 2, "minCriteriaMet": 2, "salesGrowthThreshold": 0.05},
           ("ev-sales-fair-value", "EV/Sales Fair Value",
            "Evaluates if EV/Sales ratio is attractive: below fair value threshold, with growing sales"),
           sales_fair_value_ref("enterprise_value", "evSalesThreshold"),
           ["revenue", "enterprise_value", "cost_and_expenses"]),
    Screen(hexlorin.price_sales_fair_value_strategy, "PriceSalesFairValueConfig",
           ["minCriteriaMet", "psThreshold", "salesGrowthThreshold"],
           {"minCriteriaMet": 2, "psThreshold": 1.5, "salesGrowthThreshold": 0.05},
           ("price-sales-fair-value", "Price/Sales Fair Value",
            "Evaluates if P/S ratio is attractive: below fair value threshold, with growing sales"),
           sales_fair_value_ref("market_cap", "psThreshold"), ["revenue", "market_cap", "cost_and_expenses"]),
    Screen(hexlorin.ev_ebitda_fair_value_strategy, "EvEbitdaFairValueConfig",
           ["minCriteriaMet", "evEbitdaThreshold", "ebitdaMarginThreshold"],
           {"ebitdaMarginThreshold": 0.1, "evEbitdaThreshold": 10, "minCriteriaMet": 2},
           ("ev-ebitda-fair-value", "EV/EBITDA Fair Value",
            "Evaluates if EV/EBITDA ratio is attractive: below fair value threshold, with healthy EBITDA margins"),
           ev_ebitda_ref, ["enterprise_value", "ebitda", "operating_income", "revenue"]),
    Screen(hexlorin.normal_pe_future_fair_value_strategy, "NormalPeFutureFairValueConfig",
           ["minCriteriaMet", "maxForwardPe", "earningsGrowthThreshold"],
           {"earningsGrowthThreshold": 0.08, "maxForwardPe": 20, "minCriteriaMet": 2},
           ("normal-pe-future-fair-value", "Normal PE Future Fair Value",
            "Evaluates valuation: forward P/E below threshold, with earnings growth support"),
           normal_pe_ref, ["market_cap", "net_income", "eps"]),
    Screen(hexlorin.debt_ebitdar_stress_test_strategy, "DebtEbitdarStressTestConfig",
           ["minCriteriaMet", "maxDebtEbitdar", "stressEbitdarReduction"],
           {"maxDebtEbitdar": 4, "minCriteriaMet": 2, "stressEbitdarReduction": 0.2},
           ("debt-ebitdar-stress-test", "Debt/EBITDAR Stress Test",
            "Evaluates debt sustainability: debt/EBITDAR below threshold, passes stress test"),
           debt_ebitdar_ref, ["total_debt", "ebitda", "interest_expense", "operating_income"]),
    Screen(hexlorin.interest_coverage_buffer_strategy, "InterestCoverageBufferConfig",
           ["minCriteriaMet", "minInterestCoverage", "bufferMultiplier"],
           {"bufferMultiplier": 1.5, "minCriteriaMet": 2, "minInterestCoverage": 3},
           ("interest-coverage-buffer", "Interest-Coverage Buffer",
            "Evaluates debt servicing ability: strong interest coverage, buffer for stress"),
           interest_buffer_ref, ["interest_expense", "operating_income"]),
    Screen(hexlorin.net_cash_position_toggle_strategy, "NetCashPositionToggleConfig",
           ["minCriteriaMet", "minNetCash", "maxDebtToEquity"],
           {"maxDebtToEquity": 1, "minCriteriaMet": 2, "minNetCash": 0},
           ("net-cash-position-toggle", "Net Cash Position Toggle",
            "Evaluates balance sheet strength: net cash positive or manageable debt"),
           net_cash_ref, ["cash_and_equivalents", "total_debt", "total_liabilities", "shareholders_equity",
                          "total_assets", "interest_expense", "operating_income"]),
    Screen(hexlorin.quick_ratio_stress_test_strategy, "QuickRatioStressTestConfig",
           ["minCriteriaMet", "minQuickRatio", "stressReduction"],
           {"minCriteriaMet": 2, "minQuickRatio": 1.2, "stressReduction": 0.2},
           ("quick-ratio-stress-test", "Quick Ratio Stress Test",
            "Evaluates liquidity strength: quick ratio above threshold, passes stress test"),
           quick_ratio_ref, ["current_assets", "current_liabilities", "cash_and_equivalents"]),
    Screen(hexlorin.working_capital_health_strategy, "WorkingCapitalHealthConfig",
           ["minCriteriaMet", "minCurrentRatio", "minWorkingCapitalToAssets"],
           {"minCriteriaMet": 2, "minCurrentRatio": 1.5, "minWorkingCapitalToAssets": 0.1},
           ("working-capital-health", "Working Capital Health",
            "Evaluates balance sheet liquidity: current ratio above threshold, working capital health"),
           working_capital_ref, ["current_assets", "current_liabilities", "total_assets"]),
    Screen(hexlorin.cash_burn_runway_strategy, "CashBurnRunwayConfig",
           ["minCriteriaMet", "minRunwayMonths", "minCashToBurnRatio"],
           {"minCashToBurnRatio": 0.5, "minCriteriaMet": 2, "minRunwayMonths": 12},
           ("cash-burn-runway", "Cash Burn Runway",
            "Evaluates cash sustainability: sufficient runway, cash to burn ratio"),
           cash_burn_ref, ["cash_and_equivalents"]),
    Screen(hexlorin.wacc_vs_roic_spread_strategy, "WaccVsRoicSpreadConfig", ["minCriteriaMet", "minRoic", "minSpread"],
           {"minCriteriaMet": 2, "minRoic": 0.1, "minSpread": 0.05},
           ("wacc-vs-roic-spread", "WACC vs ROIC Spread",
            "Evaluates capital efficiency: ROIC exceeds WACC, positive spread"),
           wacc_ref, ["net_income", "shareholders_equity", "interest_expense", "total_debt"]),
    Screen(hexlorin.ocf_coverage_dividends_strategy, "OcfCoverageDividendsConfig",
           ["minCriteriaMet", "minCoverageRatio", "dividendYieldThreshold"],
           {"dividendYieldThreshold": 0.02, "minCoverageRatio": 1.5, "minCriteriaMet": 2},
           ("ocf-coverage-dividends", "Operating Cash Flow Coverage of Dividends",
            "Evaluates dividend sustainability: OCF covers dividends with margin, attractive yield"),
           ocf_dividends_ref, ["operating_cash_flow", "dividends_paid", "dividend_yield"]),
    Screen(hexlorin.return_of_capital_vs_growth_strategy, "ReturnOfCapitalVsGrowthConfig",
           ["minCriteriaMet", "maxPayoutRatio", "minDividendYield"],
           {"maxPayoutRatio": 0.6, "minCriteriaMet": 2, "minDividendYield": 0.02},
           ("return-of-capital-vs-growth", "Return of Capital vs Growth",
            "Evaluates capital allocation: reasonable payout, attractive yield"),
           return_of_capital_ref, ["dividends_paid", "net_income", "dividend_yield", "eps"]),
]
BY_NAME = {s.fn.__name__: s for s in S}


def points_of(fn, data, config=None):
    """The points of one filing, read off the scores: the largest minCriteriaMet that passes."""
    return sum(fn([filing(**data)], dict(config or {}, minCriteriaMet=k))[0] for k in range(1, 6))


def expected_fields(fields):
    return "one of " + ", ".join(f"`{f}`" for f in fields)


# ---------------------------------------------------------------- the frame, for every screen

def test_module_table_order():
    names = [line.split("(")[0] for line in open(__file__.rsplit("/", 2)[0] + "/data/signatures.txt")]
    mine = [n for n in names if n in BY_NAME]
    assert len(mine) == len(S)
    in_module = [n for n in hexlorin.__all__ if n in BY_NAME]
    assert in_module == mine
    for s in S:
        assert s.fn.__text_signature__ == "(points, config=None)"


@pytest.mark.parametrize("s", S, ids=repr)
def test_result_and_absent_configurations(s):
    records = [filing(**{f: 1.0 for f in s.figures}), filing(), filing(**{f: 100.0 for f in s.figures})] * 2
    out = s.fn(records)
    assert isinstance(out, np.ndarray) and out.dtype == np.int8 and out.shape == (6,)
    expected = out.tolist()
    assert s.fn(records, None).tolist() == expected
    assert s.fn(points=records, config=None).tolist() == expected
    # NaN and infinite values arrive as null and leave the default.
    for config in ({}, {f: None for f in s.fields}, [None] * 3, {s.fields[1]: NAN}, {s.fields[2]: INF}):
        assert s.fn(records, config).tolist() == expected
    # The published defaults, passed back, reproduce the defaults.
    assert s.fn(records, hexlorin.strategy_defaults(s.fn.__name__)["params"]).tolist() == expected


@pytest.mark.parametrize("s", S, ids=repr)
def test_configuration_reader_messages(s):
    records = [filing()]
    cases = [
        (NAN, f"invalid type: null, expected struct {s.record}"),
        ("x", f'invalid type: string "x", expected struct {s.record}'),
        (5, f"invalid type: integer `5`, expected struct {s.record}"),
        ([], f"invalid length 0, expected struct {s.record} with 3 elements"),
        ([2, 1.0], f"invalid length 2, expected struct {s.record} with 3 elements"),
        ([2, 1.0, 1.0, 1.0], "invalid length 4, expected fewer elements in array"),
        ({"zzz": 1}, f"unknown field `zzz`, expected {expected_fields(s.fields)}"),
        ({"MinCriteriaMet": 1}, f"unknown field `MinCriteriaMet`, expected {expected_fields(s.fields)}"),
        ({"minCriteriaMet": 2.0}, "invalid type: floating point `2.0`, expected u32"),
        ({"min_criteria_met": -1}, "invalid value: integer `-1`, expected u32"),
        ({"minCriteriaMet": 4294967296}, "invalid value: integer `4294967296`, expected u32"),
    ]
    for key in s.fields[1:]:
        cases += [({key: "1"}, 'invalid type: string "1", expected f64'),
                  ({key: True}, "invalid type: boolean `true`, expected f64"),
                  ({key: [1]}, "invalid type: sequence, expected f64")]
    for config, message in cases:
        raises(ValueError, "invalid config: " + message, s.fn, records, config)
    s.fn(records, {"min_criteria_met": 4294967295})


@pytest.mark.parametrize("s", S, ids=repr)
def test_failures_in_step_order(s):
    e = raises(ValueError, "dict keys must be strings", s.fn, [filing() | {"data": None}], {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    e = raises(TypeError, "Can't extract `str` to `Vec`", s.fn, "abc")
    assert e.__notes__ == ["while processing 'points'"]
    raises(ValueError, "invalid points: invalid type: null, expected struct FundamentalPointData", s.fn,
           [filing(), filing() | {"data": None}], {"zzz": 1})
    raises(ValueError, "invalid points: missing field `period`", s.fn, [{"symbol": "A", "date": 1, "filing_date": 1}])
    raises(ValueError, 'invalid points: invalid type: string "1", expected f64', s.fn, [filing(**{s.figures[0]: "1"})])
    raises(ValueError, "points must not be empty", s.fn, [], {"zzz": 1})
    with pytest.raises(TypeError):
        s.fn()
    with pytest.raises(TypeError):
        s.fn([filing()], None, None)


@pytest.mark.parametrize("s", S, ids=repr)
def test_float_thresholds_take_integers(s):
    records = [filing(**{f: v for f, v in zip(s.figures, (12.0, 3.0, 40.0, 0.5, 7.0, 2.0, 1.0))})] * 2
    for key in s.fields[1:]:
        assert s.fn(records, {key: 3}).tolist() == s.fn(records, {key: 3.0}).tolist()


@pytest.mark.parametrize("s", S, ids=repr)
def test_empty_filings_and_extreme_counts(s):
    rng = random.Random(s.fn.__name__)
    empty = [filing(), filing(**{f: None for f in s.figures}), filing(**{f: NAN for f in s.figures}),
             filing(**{f: -INF for f in s.figures})]
    assert s.fn(empty).tolist() == [0] * 4
    assert s.fn(empty, [0, None, None]).tolist() == [1] * 4
    records = empty + [filing(**random_data(rng, s.figures)) for _ in range(50)]
    assert s.fn(records, {"minCriteriaMet": 0}).tolist() == [1] * len(records)
    for k in (4, 5, 4294967295):
        assert s.fn(records, {"minCriteriaMet": k}).tolist() == [0] * len(records)


# ---------------------------------------------------------------- rules against the references

VALUES = [0.0, -0.0, -1.0, 0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 10.0, 15.0, 20.0, 50.0, 60.0, 100.0, 150.0, 300.0,
          -500.0, 1e308, 5e-324]


def random_data(rng, figures):
    data = {}
    for key in figures:
        r = rng.random()
        if r < 0.12:
            continue
        if r < 0.17:
            data[key] = rng.choice([None, NAN, INF])
        else:
            data[key] = rng.choice(VALUES + [rng.uniform(-200, 400), rng.uniform(0, 2)])
    return data


def present(data):
    return {k: v for k, v in data.items() if v is not None and math.isfinite(v)}


def random_config(rng, s):
    config = {}
    for key in s.fields[1:]:
        if rng.random() < 0.6:
            config[key] = rng.choice([0, -0.5, 0.05, 0.1, 0.2, 1, 1.5, 2, 3, 10, 15, rng.uniform(-1, 20)])
    return config


@pytest.mark.parametrize("s", S, ids=repr)
def test_rules_against_reference(s):
    rng = random.Random("ref-" + s.fn.__name__)
    datas = [random_data(rng, s.figures) for _ in range(600)]
    records = [filing(**d) for d in datas]
    for trial in range(12):
        config = {} if trial == 0 else random_config(rng, s)
        c = dict(s.defaults(), **{k: float(v) for k, v in config.items()})
        expected_points = [s.ref(present(d), c) for d in datas]
        for k in (1, 2, 3):
            positional = [k] + [config.get(f) for f in s.fields[1:]]
            expected = [int(p >= k) for p in expected_points]
            assert s.fn(records, positional).tolist() == expected, (config, k)
        assert s.fn(records, config).tolist() == [int(p >= 2) for p in expected_points]


# ---------------------------------------------------------------- worked filings

FCF = hexlorin.free_cash_flow_analysis_strategy
EVFCF = hexlorin.ev_fcf_10yr_band_strategy
POE = hexlorin.price_to_owner_earnings_strategy
EVREV = hexlorin.ev_revenue_multiples_strategy
EVS = hexlorin.ev_sales_fair_value_strategy
PS = hexlorin.price_sales_fair_value_strategy
EVE = hexlorin.ev_ebitda_fair_value_strategy
PE = hexlorin.normal_pe_future_fair_value_strategy
DEBT = hexlorin.debt_ebitdar_stress_test_strategy
ICB = hexlorin.interest_coverage_buffer_strategy
NET = hexlorin.net_cash_position_toggle_strategy
QUICK = hexlorin.quick_ratio_stress_test_strategy
WC = hexlorin.working_capital_health_strategy
BURN = hexlorin.cash_burn_runway_strategy
WACC = hexlorin.wacc_vs_roic_spread_strategy
OCF = hexlorin.ocf_coverage_dividends_strategy
ROC = hexlorin.return_of_capital_vs_growth_strategy

# (screen, figures, configuration, points)
WORKED = [
    # cash flow
    (FCF, dict(operating_cash_flow=100.0, capital_expenditure=20.0, revenue=500.0, market_cap=1000.0), {}, 3),
    (FCF, dict(operating_cash_flow=100.0), {}, 1),
    (FCF, dict(capital_expenditure=-20.0, revenue=500.0, market_cap=1000.0), {}, 0),
    (FCF, dict(operating_cash_flow=60.0, capital_expenditure=10.0, revenue=500.0, market_cap=1000.0), {}, 1),  # 0.1, 0.05
    (FCF, dict(operating_cash_flow=100.0, revenue=0.0, market_cap=-5.0), {}, 1),
    (FCF, dict(operating_cash_flow=100.0, capital_expenditure=100.0, revenue=1.0), {"fcfMarginThreshold": -1}, 1),
    (EVFCF, dict(operating_cash_flow=100.0, enterprise_value=1000.0), {}, 3),
    (EVFCF, dict(operating_cash_flow=100.0, enterprise_value=1500.0), {}, 1),  # multiple exactly 15
    (EVFCF, dict(operating_cash_flow=100.0, capital_expenditure=20.0, enterprise_value=-400.0), {}, 2),
    (EVFCF, dict(operating_cash_flow=10.0, capital_expenditure=20.0, enterprise_value=-400.0), {}, 0),
    (EVFCF, dict(operating_cash_flow=10.0, capital_expenditure=20.0), {"fcfThreshold": -50}, 1),
    (EVFCF, dict(operating_cash_flow=20.0, capital_expenditure=20.0, enterprise_value=0.0), {"fcfThreshold": -1}, 1),
    (EVFCF, dict(operating_cash_flow=100.0, enterprise_value=0.0), {}, 2),  # multiple 0: below, not in band
    (POE, dict(operating_cash_flow=100.0, market_cap=100.0), {}, 0),  # no capex: nothing counts
    (POE, dict(operating_cash_flow=30.0, capital_expenditure=20.0, market_cap=400.0), {}, 2),  # ratio 40
    (POE, dict(operating_cash_flow=30.0, capital_expenditure=20.0, market_cap=100.0), {}, 3),
    (POE, dict(operating_cash_flow=30.0, capital_expenditure=20.0, market_cap=150.0), {}, 2),  # exactly 15
    (POE, dict(operating_cash_flow=30.0, capital_expenditure=20.0), {}, 1),
    (POE, dict(operating_cash_flow=30.0, capital_expenditure=20.0, market_cap=0.0), {}, 2),
    (POE, dict(operating_cash_flow=30.0, capital_expenditure=20.0, market_cap=-5.0), {}, 2),
    (POE, dict(operating_cash_flow=30.0, capital_expenditure=0.0, market_cap=300.0), {"ownerEarningsThreshold": 50}, 2),
    (POE, dict(operating_cash_flow=20.0, capital_expenditure=20.0, market_cap=300.0), {"ownerEarningsThreshold": -1}, 1),
    # revenue multiples
    (EVREV, dict(revenue=100.0, enterprise_value=250.0), {}, 3),
    (EVREV, dict(revenue=100.0, enterprise_value=300.0), {}, 1),
    (EVREV, dict(revenue=100.0, enterprise_value=-50.0), {}, 2),
    (EVREV, dict(revenue=100.0), {}, 1),
    (EVREV, dict(revenue=0.0, enterprise_value=-50.0), {}, 0),
    (EVREV, dict(revenue=-100.0, enterprise_value=50.0), {}, 0),
    (EVS, dict(revenue=100.0, cost_and_expenses=90.0), {}, 1),
    (EVS, dict(revenue=100.0, cost_and_expenses=96.0), {}, 0),
    (EVS, dict(revenue=100.0, enterprise_value=150.0), {}, 3),
    (EVS, dict(revenue=100.0, enterprise_value=200.0, cost_and_expenses=1.0), {}, 1),  # exactly 2
    (EVS, dict(revenue=100.0, cost_and_expenses=100.0), {"salesGrowthThreshold": 0}, 0),  # equal: no
    (EVS, dict(revenue=100.0, cost_and_expenses=120.0), {"salesGrowthThreshold": -0.2}, 1),  # 100 > 96
    (EVS, dict(revenue=100.0, cost_and_expenses=125.0), {"salesGrowthThreshold": -0.2}, 0),  # 100 = 100
    (EVS, dict(revenue=0.0, enterprise_value=1.0), {}, 0),
    (PS, dict(revenue=100.0, market_cap=120.0), {}, 3),
    (PS, dict(revenue=100.0, market_cap=150.0), {}, 1),
    (PS, dict(revenue=100.0, market_cap=-1.0, enterprise_value=120.0), {}, 2),
    # earnings multiples
    (EVE, dict(enterprise_value=800.0, ebitda=100.0, revenue=500.0), {}, 3),
    (EVE, dict(enterprise_value=1000.0, ebitda=100.0), {}, 0),
    (EVE, dict(operating_income=60.0, revenue=500.0, enterprise_value=100.0), {}, 1),
    (EVE, dict(ebitda=-10.0, operating_income=60.0, revenue=500.0, enterprise_value=100.0), {}, 0),
    (EVE, dict(ebitda=-100.0, revenue=-500.0), {}, 1),
    (EVE, dict(ebitda=100.0, revenue=0.0, enterprise_value=500.0), {}, 2),
    (EVE, dict(ebitda=50.0, revenue=500.0), {}, 0),  # margin exactly 0.1
    (EVE, dict(enterprise_value=-200.0, ebitda=100.0, revenue=500.0), {}, 2),
    (EVE, dict(enterprise_value=-200.0, ebitda=100.0, revenue=2000.0), {}, 1),
    (EVE, dict(enterprise_value=200.0, ebitda=0.0, operating_income=90.0, revenue=100.0), {}, 0),
    (PE, dict(market_cap=1500.0, net_income=100.0, eps=2.0), {}, 3),
    (PE, dict(market_cap=1500.0, net_income=-100.0, eps=1.0), {}, 2),
    (PE, dict(market_cap=2000.0, net_income=100.0), {}, 0),  # exactly 20
    (PE, dict(market_cap=1500.0, net_income=0.0, eps=1.0), {}, 1),
    (PE, dict(net_income=10.0, eps=1.0), {}, 1),
    (PE, dict(market_cap=0.0, net_income=10.0, eps=0.0), {}, 1),
    # balance-sheet stress
    (DEBT, dict(total_debt=100.0, ebitda=0.0, interest_expense=1.0, operating_income=10.0), {}, 1),
    (DEBT, dict(total_debt=100.0, ebitda=-5.0), {}, 0),
    (DEBT, dict(total_debt=0.0, ebitda=5.0), {}, 2),
    (DEBT, dict(total_debt=400.0, ebitda=100.0), {}, 1),  # 4.0 exactly; stressed 5.0
    (DEBT, dict(total_debt=500.0, ebitda=100.0), {}, 0),  # stressed 6.25
    (DEBT, dict(total_debt=300.0, ebitda=100.0), {"stressEbitdarReduction": 0.5}, 1),  # stressed exactly 6.0
    (DEBT, dict(interest_expense=10.0, operating_income=30.0), {}, 0),  # coverage exactly 3
    (DEBT, dict(interest_expense=-10.0, operating_income=-31.0), {}, 1),
    (DEBT, dict(interest_expense=0.0, operating_income=30.0), {}, 0),
    (DEBT, dict(total_debt=100.0, ebitda=100.0), {"stressEbitdarReduction": 1}, 1),  # infinite stressed
    (DEBT, dict(total_debt=0.0, ebitda=100.0), {"stressEbitdarReduction": 1}, 1),  # 0 / 0
    (DEBT, dict(total_debt=900.0, ebitda=100.0), {"stressEbitdarReduction": 1.5, "maxDebtEbitdar": 10}, 2),
    (ICB, dict(interest_expense=10.0, operating_income=30.0), {}, 0),
    (ICB, dict(interest_expense=10.0, operating_income=30.000001), {}, 2),
    (ICB, dict(interest_expense=10.0, operating_income=45.0), {}, 2),  # buffer exactly 4.5
    (ICB, dict(interest_expense=10.0, operating_income=46.0), {}, 3),
    (ICB, dict(interest_expense=0.0, operating_income=30.0), {}, 0),
    (ICB, dict(interest_expense=-10.0, operating_income=50.0), {}, 0),
    (ICB, dict(interest_expense=10.0), {}, 0),
    (ICB, dict(interest_expense=10.0, operating_income=50.0), {"bufferMultiplier": 2.0}, 2),
    (ICB, dict(interest_expense=10.0, operating_income=61.0), {"bufferMultiplier": 2.0}, 3),
    (ICB, dict(interest_expense=10.0, operating_income=20.0), {"bufferMultiplier": 0.5}, 1),
    (NET, dict(cash_and_equivalents=10.0, total_liabilities=50.0, shareholders_equity=100.0), {}, 1),
    (NET, dict(cash_and_equivalents=50.0, total_debt=50.0), {}, 0),  # net cash exactly 0
    (NET, dict(cash_and_equivalents=50.0, total_debt=50.0, total_liabilities=100.0, shareholders_equity=100.0), {}, 0),
    (NET, dict(cash_and_equivalents=51.0, total_debt=50.0, total_liabilities=900.0, shareholders_equity=1.0), {}, 1),
    (NET, dict(total_liabilities=50.0, shareholders_equity=0.0), {}, 0),
    (NET, dict(total_liabilities=50.0, shareholders_equity=-100.0), {}, 1),
    (NET, dict(cash_and_equivalents=10.0, total_assets=0.0), {}, 0),
    (NET, dict(cash_and_equivalents=10.0, total_assets=100.0), {}, 0),  # exactly 0.1
    (NET, dict(cash_and_equivalents=11.0, total_assets=100.0, total_debt=0.0), {}, 2),
    (NET, dict(interest_expense=10.0, operating_income=50.0), {}, 0),  # exactly 5
    (NET, dict(interest_expense=10.0, operating_income=51.0), {}, 1),
    (NET, dict(cash_and_equivalents=10.0, total_debt=20.0), {"minNetCash": -10.5}, 1),
    (QUICK, dict(current_assets=125.0, current_liabilities=100.0), {}, 1),  # stressed exactly 1.0
    (QUICK, dict(current_assets=200.0, current_liabilities=100.0), {}, 2),
    (QUICK, dict(current_assets=120.0, current_liabilities=100.0), {}, 0),  # exactly 1.2
    (QUICK, dict(current_assets=200.0, current_liabilities=0.0, cash_and_equivalents=10.0), {}, 0),
    (QUICK, dict(current_assets=-200.0, current_liabilities=-100.0, cash_and_equivalents=-100.0), {}, 0),
    (QUICK, dict(current_liabilities=100.0, cash_and_equivalents=50.0), {}, 0),  # exactly 0.5
    (QUICK, dict(current_liabilities=100.0, cash_and_equivalents=51.0), {}, 1),
    (QUICK, dict(current_assets=500.0, current_liabilities=100.0), {"stressReduction": 1}, 1),
    (QUICK, dict(current_assets=500.0, current_liabilities=100.0), {"stressReduction": 1.5}, 1),
    (WC, dict(current_assets=100.0, current_liabilities=100.0, total_assets=1000.0), {}, 0),
    (WC, dict(current_assets=100.0, current_liabilities=100.0), {"minCurrentRatio": 0.99}, 1),
    (WC, dict(current_assets=100.0, current_liabilities=-50.0), {}, 1),  # negative ratio
    (WC, dict(current_assets=150.0, current_liabilities=100.0, total_assets=500.0), {}, 1),  # 1.5 and 0.1 exactly
    (WC, dict(current_assets=151.0, current_liabilities=100.0, total_assets=500.0), {}, 3),
    (WC, dict(current_assets=151.0, current_liabilities=0.0, total_assets=0.0), {}, 1),
    (WC, dict(current_assets=151.0, total_assets=10.0), {}, 0),
    (BURN, dict(cash_and_equivalents=0.0), {}, 0),
    (BURN, dict(cash_and_equivalents=-1.0), {}, 0),
    (BURN, dict(cash_and_equivalents=5e-324), {}, 3),
    (BURN, dict(cash_and_equivalents=1.0, current_assets=-1e9), {"minRunwayMonths": 1e9, "minCashToBurnRatio": 1e9}, 3),
    # returns and payout
    (WACC, dict(net_income=12.0, shareholders_equity=100.0), {}, 1),
    (WACC, dict(net_income=12.0, shareholders_equity=100.0, interest_expense=3.0, total_debt=50.0), {}, 3),
    (WACC, dict(net_income=12.0, shareholders_equity=100.0, interest_expense=3.0), {}, 3),  # wacc 0
    (WACC, dict(net_income=4.0, shareholders_equity=100.0, interest_expense=3.0), {}, 1),  # roic 0.04 > 0
    (WACC, dict(net_income=12.0, shareholders_equity=100.0, interest_expense=3.0, total_debt=-100.0), {}, 3),
    (WACC, dict(net_income=12.0, shareholders_equity=0.0, interest_expense=3.0, total_debt=50.0), {}, 0),
    (WACC, dict(net_income=-12.0, shareholders_equity=-100.0, interest_expense=3.0), {}, 3),
    (WACC, dict(net_income=10.0, shareholders_equity=100.0), {}, 0),  # roic exactly 0.1
    (WACC, dict(net_income=10.0, shareholders_equity=100.0, interest_expense=0.0), {}, 2),  # spread 0.1 > 0.05
    (WACC, dict(net_income=10.0, shareholders_equity=100.0, interest_expense=50.0, total_debt=900.0), {}, 1),  # spread exactly 0.05
    (OCF, dict(operating_cash_flow=150.0, dividends_paid=100.0), {}, 1),  # coverage exactly 1.5
    (OCF, dict(operating_cash_flow=151.0, dividends_paid=100.0), {}, 2),
    (OCF, dict(dividend_yield=0.02), {}, 0),
    (OCF, dict(dividend_yield=0.021), {}, 1),
    (OCF, dict(operating_cash_flow=-500.0, dividends_paid=-100.0, dividend_yield=0.05), {}, 1),
    (OCF, dict(operating_cash_flow=500.0, dividends_paid=0.0), {}, 0),
    (ROC, dict(dividends_paid=60.0, net_income=100.0), {}, 0),  # exactly 0.6
    (ROC, dict(dividends_paid=59.0, net_income=100.0), {}, 1),
    (ROC, dict(dividends_paid=-60.0, net_income=100.0, eps=1.0), {}, 2),
    (ROC, dict(dividends_paid=10.0, net_income=0.0, eps=0.0), {}, 0),
    (ROC, dict(dividends_paid=10.0, net_income=-100.0, dividend_yield=0.02), {}, 0),
    (ROC, dict(dividend_yield=0.03, eps=0.01), {}, 2),
]


@pytest.mark.parametrize("fn, data, config, points", WORKED,
                         ids=[f"{w[0].__name__}-{i}" for i, w in enumerate(WORKED)])
def test_worked_filings(fn, data, config, points):
    assert points_of(fn, data, config) == points
    assert points == BY_NAME[fn.__name__].ref(data, dict(BY_NAME[fn.__name__].defaults(), **config))
    assert fn([filing(**data)], config).tolist() == [int(points >= 2)]


@pytest.mark.parametrize("fn, key", [(EVREV, "revenueGrowthThreshold"), (PE, "earningsGrowthThreshold"),
                                     (BURN, "minRunwayMonths"), (BURN, "minCashToBurnRatio")])
def test_keys_without_effect(fn, key):
    rng = random.Random(key)
    records = [filing(**random_data(rng, BY_NAME[fn.__name__].figures)) for _ in range(200)]
    base = fn(records).tolist()
    for value in (0, -1e300, 1e300, 0.5, 12):
        assert fn(records, {key: value}).tolist() == base
    snake = "".join("_" + ch.lower() if ch.isupper() else ch for ch in key)
    raises(ValueError, 'invalid config: invalid type: string "a", expected f64', fn, records, {snake: "a"})


def test_positional_configuration():
    data = dict(operating_cash_flow=100.0, capital_expenditure=20.0, revenue=500.0, market_cap=1000.0)
    assert FCF([filing(**data)], [3, 0.2, 0.1]).tolist() == [0]  # margin 0.16 fails 0.2
    assert FCF([filing(**data)], [3, 0.15, 0.07]).tolist() == [1]
    assert DEBT([filing(total_debt=100.0, ebitda=100.0)], [3, 4.0, 0.2]).tolist() == [0]
    assert DEBT([filing(total_debt=100.0, ebitda=100.0)], [2, 4.0, 0.2]).tolist() == [1]
    assert WACC([filing(net_income=12.0, shareholders_equity=100.0)], [1, 0.15, 0.05]).tolist() == [0]
    assert WACC([filing(net_income=12.0, shareholders_equity=100.0)], [1, 0.1, 0.05]).tolist() == [1]


def test_order_and_independence_of_records():
    good = filing(operating_cash_flow=100.0, capital_expenditure=20.0, revenue=500.0, market_cap=1000.0)
    bad = filing(operating_cash_flow=100.0)
    other = good | {"symbol": "ZZZ", "date": -5.0}
    assert FCF([bad, good, other, bad, good]).tolist() == [0, 1, 1, 0, 1]


def test_overflowing_figures_compare_as_infinity():
    # 1e308 - (-1e308) overflows to infinity: positive free cash flow, margin and yield 0 (not above).
    data = dict(operating_cash_flow=1e308, capital_expenditure=-1e308, revenue=1.0, market_cap=1.0)
    assert points_of(FCF, data) == 3
    # An enterprise value over an infinite free cash flow is 0: below the maximum, not in the band.
    assert points_of(EVFCF, dict(operating_cash_flow=1e308, capital_expenditure=-1e308, enterprise_value=5.0)) == 2


# ---------------------------------------------------------------- metadata and defaults records

@pytest.mark.parametrize("s", S, ids=repr)
def test_metadata_record(s):
    record = hexlorin.strategy_metadata(s.fn.__name__)
    ident, title, description = s.metadata
    assert list(record) == ["category", "default_timeframes", "description", "id", "name"]
    assert record == {"category": "fundamental", "default_timeframes": ["1d", "1w"], "description": description,
                      "id": ident, "name": title}


@pytest.mark.parametrize("s", S, ids=repr)
def test_defaults_record(s):
    record = hexlorin.strategy_defaults(s.fn.__name__)
    assert list(record) == ["optimization_bounds", "params"]
    bounds = record["optimization_bounds"]
    assert isinstance(bounds, np.ndarray) and bounds.dtype == np.float64 and bounds.size == 0
    params = record["params"]
    assert list(params) == sorted(params) == sorted(s.fields)
    assert params == s.params
    # Whole numbers stay integers and other numbers floats, as published.
    assert {k: type(v) for k, v in params.items()} == {k: type(v) for k, v in s.params.items()}


@pytest.mark.parametrize("name", ["cash_burn_runway", "Cash_burn_runway_strategy", "ev_fcf_10yr_band_strategy_defaults",
                                  "wacc_vs_roic_spread_strategy_metadata"])
def test_lookup_is_exact(name):
    raises(ValueError, "Unknown strategy: " + name, hexlorin.strategy_metadata, name)
    raises(ValueError, "Unknown strategy: " + name, hexlorin.strategy_defaults, name)
