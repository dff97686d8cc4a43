"""Quality screens: the calling frame for every screen, and the metadata and defaults records.

The rules themselves are checked in test_quality_rules.py.
"""
import numpy as np
import pytest

import hexlorin
from checks import raises

NAN = float("nan")
INF = float("inf")


def factor(value, symbol="AAA", date=1.0):
    return {"symbol": symbol, "date": date, "value": value}


def filing(**data):
    return {"symbol": "AAA", "date": 1.0, "filing_date": 2.0, "period": "Q1", "data": data}


# Each screen: its configuration record's name and keys in declared order, which keys are
# unsigned and which floats.
U, F = "u32", "f64"
SCREENS = {
    "quality_strategy": ("QualityConfig", [("roeThreshold", F), ("periods", U)]),
    "charlie_munger_strategy": ("QualityChecklistConfig", [("minCriteriaMet", U)]),
    "philip_fisher_strategy": ("QualityChecklistConfig", [("minCriteriaMet", U)]),
    "dupont_roe_strategy": ("DupontRoeConfig", [("minRoe", F), ("minNetMargin", F), ("minAssetTurnover", F),
                                                ("maxEquityMultiplier", F), ("minCriteriaMet", U)]),
    "return_on_capital_strategy": ("ReturnOnCapitalConfig", [("roeThreshold", F), ("roaThreshold", F),
                                                             ("roicThreshold", F), ("minCriteriaMet", U)]),
    "roic_durability_sweep_strategy": ("RoicDurabilityConfig", [("minCriteriaMet", U), ("minRoicThreshold", F),
                                                                ("volatilityThreshold", F), ("trendThreshold", F)]),
    "cash_conversion_cycle_analysis_strategy": ("CccAnalysisConfig", [("minCriteriaMet", U), ("cccThreshold", F),
                                                                      ("improvingPeriods", U)]),
    "cash_conversion_cycle_check_strategy": ("CccCheckConfig", [("minCriteriaMet", U), ("maxCashConversionCycle", F),
                                                                ("minImprovement", F)]),
    "working_capital_efficiency_strategy": ("WorkingCapitalEfficiencyConfig", [
        ("minCriteriaMet", U), ("currentRatioThreshold", F), ("workingCapitalThreshold", F),
        ("turnoverThreshold", F)]),
    "operating_margin_strategy": ("MarginChecklistConfig", [("minCriteriaMet", U), ("marginThreshold", F),
                                                            ("increasingPeriods", U)]),
    "ebitda_margin_strategy": ("EbitdaMarginConfig", [("minCriteriaMet", U), ("marginThreshold", F),
                                                      ("increasingPeriods", U)]),
    "gross_profit_analysis_strategy": ("GrossProfitConfig", [("minCriteriaMet", U), ("marginThreshold", F),
                                                             ("stabilityPeriod", U), ("variance", F)]),
    "five_year_margin_expansion_strategy": ("MarginExpansionConfig", [("minCriteriaMet", U),
                                                                      ("marginExpansionThreshold", F), ("periods", U)]),
    "expense_surprise_detector_strategy": ("ExpenseSurpriseConfig", [("minCriteriaMet", U),
                                                                     ("expenseBeatThreshold", F),
                                                                     ("marginExpansionThreshold", F)]),
    "ebitda_growth_vs_competition_strategy": ("EbitdaGrowthVsCompetitionConfig", [("minCriteriaMet", U),
                                                                                  ("growthPremium", F), ("period", U)]),
    "capex_discipline_strategy": ("CapexDisciplineConfig", [("minCriteriaMet", U), ("maxCapexToRevenue", F),
                                                            ("capexEfficiencyThreshold", F)]),
    "earnings_quality_analysis_strategy": ("EarningsQualityConfig", [("minCriteriaMet", U), ("sloanMaxRatio", F),
                                                                     ("cashFlowCoverage", F)]),
    "operating_cashflow_analysis_strategy": ("OcfAnalysisConfig", [("minCriteriaMet", U), ("ocfMarginThreshold", F),
                                                                   ("growthPeriods", U)]),
    "eps_vs_fcf_divergence_strategy": ("EpsVsFcfDivergenceConfig", [("minCriteriaMet", U), ("maxDivergence", F),
                                                                    ("fcfThreshold", F)]),
    "operating_leverage_trend_strategy": ("OperatingLeverageConfig", [("minCriteriaMet", U),
                                                                      ("minOperatingLeverage", F),
                                                                      ("improvingPeriods", U)]),
    "revenue_assets_efficiency_strategy": ("RevenueAssetsEfficiencyConfig", [("minCriteriaMet", U),
                                                                             ("revenueToAssetsThreshold", F),
                                                                             ("improvingPeriods", U)]),
    "revenue_diversification_proxy_strategy": ("RevenueDiversificationConfig", [("minCriteriaMet", U),
                                                                                ("maxRevenueConcentration", F),
                                                                                ("minCustomerCount", F)]),
    "revenue_per_employee_strategy": ("RevenuePerEmployeeConfig", [("minCriteriaMet", U),
                                                                   ("revenuePerEmployeeThreshold", F),
                                                                   ("improvingPeriods", U)]),
    "rnd_intensity_tracker_strategy": ("RndIntensityConfig", [("minCriteriaMet", U), ("minRndIntensity", F),
                                                              ("maxRndIntensity", F)]),
}
NAMES = list(SCREENS)
FIELDS = [(n, k, kind) for n, (_, fields) in SCREENS.items() for k, kind in fields]


def fn_of(name):
    return getattr(hexlorin, name)


def list_name(name):
    return "factors" if name == "quality_strategy" else "points"


def sample(name):
    """Two valid records that score differently under the defaults somewhere in the table."""
    if name == "quality_strategy":
        return [factor(0.2), factor(0.1)]
    rich = filing(revenue=1e6, operating_income=3e5, net_income=2e5, operating_cash_flow=2.5e5, ebitda=4e5,
                  capital_expenditure=2e4, total_assets=8e5, current_assets=5e5, current_liabilities=1e5,
                  shareholders_equity=6e5, total_liabilities=2e5, eps=2.0, shares_outstanding=1e5,
                  asset_turnover=1.25, gross_profit=5e5, cost_of_revenue=5e5, market_cap=4e6,
                  research_and_development_expenses=1e5, cost_and_expenses=7e5, total_debt=1e5,
                  interest_expense=1e4)
    return [rich, filing()]


def snake(key):
    return "".join("_" + ch.lower() if ch.isupper() else ch for ch in key)


def expected_fields(fields):
    quoted = [f"`{k}`" for k, _ in fields]
    if len(quoted) == 1:
        return quoted[0]
    if len(quoted) == 2:
        return " or ".join(quoted)
    return "one of " + ", ".join(quoted)


def test_table_holds_every_screen_in_signature_order():
    with open(__file__.rsplit("/", 2)[0] + "/data/signatures.txt") as f:
        order = [line.split("(")[0] for line in f]
    exported = [n for n in hexlorin.__all__ if n in SCREENS]
    assert sorted(exported) == sorted(NAMES)
    assert exported == [n for n in order if n in SCREENS]
    for name in NAMES:
        assert fn_of(name).__text_signature__ == f"({list_name(name)}, config=None)"


# ---------------------------------------------------------------- the calling frame

@pytest.mark.parametrize("name", NAMES)
def test_result_is_one_int8_per_record(name):
    fn = fn_of(name)
    out = fn(sample(name) * 3)
    assert isinstance(out, np.ndarray) and out.dtype == np.int8 and out.shape == (6,)
    assert set(out.tolist()) <= {0, 1}
    assert fn(tuple(sample(name))).tolist() == fn(sample(name)).tolist()
    assert fn(config=None, **{list_name(name): sample(name)}).tolist() == fn(sample(name)).tolist()
    with pytest.raises(TypeError):
        fn(sample(name), None, None)
    with pytest.raises(TypeError):
        fn()


@pytest.mark.parametrize("name", NAMES)
def test_failures_in_step_order(name):
    fn, lst = fn_of(name), list_name(name)
    if name == "quality_strategy":
        bad_item, bad_text = {"symbol": "A", "date": 1.0, "value": None}, "invalid factors: invalid type: null, expected f64"
    else:
        bad_item, bad_text = filing() | {"data": None}, \
            "invalid points: invalid type: null, expected struct FundamentalPointData"
    e = raises(ValueError, "dict keys must be strings", fn, [bad_item, {1: 2}], {"zzz": 1})
    assert e.__notes__ == [f"while processing '{lst}'"]
    e = raises(ValueError, "dict keys must be strings", fn, [bad_item], {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    raises(ValueError, bad_text, fn, [bad_item], {"zzz": 1})
    raises(ValueError, f"{lst} must not be empty", fn, [], {"zzz": 1})
    raises(ValueError, f"{lst} must not be empty", fn, (), "x")
    for bad in ("abc", {"a": 1}, {1}, 5, None, (r for r in sample(name))):
        with pytest.raises(TypeError) as info:
            fn(bad)
        assert info.value.__notes__ == [f"while processing '{lst}'"]


@pytest.mark.parametrize("name", NAMES)
def test_configuration_reader_messages(name):
    record, fields = SCREENS[name]
    fn, records, n = fn_of(name), sample(name), len(fields)
    elements = "1 element" if n == 1 else f"{n} elements"
    cases = [
        (NAN, f"invalid type: null, expected struct {record}"),
        ("x", f'invalid type: string "x", expected struct {record}'),
        (5, f"invalid type: integer `5`, expected struct {record}"),
        (2.5, f"invalid type: floating point `2.5`, expected struct {record}"),
        (False, f"invalid type: boolean `false`, expected struct {record}"),
        ([], f"invalid length 0, expected struct {record} with {elements}"),
        ([None] * (n - 1), f"invalid length {n - 1}, expected struct {record} with {elements}"),
        ([None] * (n + 1), f"invalid length {n + 1}, expected fewer elements in array"),
        ({"zzz": 1}, f"unknown field `zzz`, expected {expected_fields(fields)}"),
        ({fields[0][0][0].upper() + fields[0][0][1:]: 1},
         f"unknown field `{fields[0][0][0].upper() + fields[0][0][1:]}`, expected {expected_fields(fields)}"),
    ]
    if n == 1:
        del cases[6]  # a list one short of one item is the empty list
    # A list is read item by item: a bad first item of a too-long list is reported first.
    cases.append((["x"] + [None] * n, f'invalid type: string "x", expected {fields[0][1]}'))
    for config, message in cases:
        raises(ValueError, "invalid config: " + message, fn, records, config)


@pytest.mark.parametrize("name", NAMES)
def test_absent_configurations_agree(name):
    _, fields = SCREENS[name]
    fn, records = fn_of(name), sample(name) * 2
    expected = fn(records).tolist()
    for config in ({}, {k: None for k, _ in fields}, [None] * len(fields), {fields[0][0]: NAN},
                   {fields[-1][0]: INF}, {snake(k): None for k, _ in fields}):
        assert fn(records, config).tolist() == expected
    # The published defaults passed back give the same signals.
    assert fn(records, hexlorin.strategy_defaults(name)["params"]).tolist() == expected


@pytest.mark.parametrize("name, key, kind", FIELDS)
def test_field_types(name, key, kind):
    fn, records = fn_of(name), sample(name)
    if kind == U:
        cases = [(4.5, "invalid type: floating point `4.5`, expected u32"),
                 (7.0, "invalid type: floating point `7.0`, expected u32"),
                 (-1, "invalid value: integer `-1`, expected u32"),
                 (4294967296, "invalid value: integer `4294967296`, expected u32"),
                 ("3", 'invalid type: string "3", expected u32'),
                 (True, "invalid type: boolean `true`, expected u32")]
        fn(records, {snake(key): 4294967295})
        fn(records, {key: 0})
    else:
        cases = [("1", 'invalid type: string "1", expected f64'),
                 ([1], "invalid type: sequence, expected f64"),
                 ({}, "invalid type: map, expected f64"),
                 (False, "invalid type: boolean `false`, expected f64")]
        assert fn(records, {key: 1}).tolist() == fn(records, {snake(key): 1.0}).tolist()
    for value, message in cases:
        raises(ValueError, "invalid config: " + message, fn, records, {key: value})
        raises(ValueError, "invalid config: " + message, fn, records, {snake(key): value})


@pytest.mark.parametrize("name", NAMES)
def test_keys_are_read_in_ascending_order(name):
    _, fields = SCREENS[name]
    first = min(fields)[0]
    bad = "x"
    # "aaa" sorts before every key and is reported first; a bad value in the first key in
    # ascending order is reported before the unknown "zzz".
    raises(ValueError, f"invalid config: unknown field `aaa`, expected {expected_fields(fields)}",
           fn_of(name), sample(name), {"aaa": 1, first: bad})
    raises(ValueError, "invalid config: invalid type: string \"x\", expected "
           + ("u32" if dict(fields)[first] == U else "f64"), fn_of(name), sample(name), {"zzz": 1, first: bad})


def test_quality_config_examples():
    fn = hexlorin.quality_strategy
    records = [factor(0.15), factor(0.1500000001), factor(0.1), factor(-1.0)]
    assert fn(records).tolist() == [0, 1, 0, 0]
    assert fn(records, [0.1, None]).tolist() == [1, 1, 0, 0]
    assert fn(records, {"roe_threshold": 0.1, "periods": 4294967295}).tolist() == [1, 1, 0, 0]
    assert fn(records, {"roeThreshold": NAN}).tolist() == [0, 1, 0, 0]
    raises(ValueError, "invalid config: invalid length 1, expected struct QualityConfig with 2 elements", fn, records,
           [0.1])
    raises(ValueError, "invalid config: invalid length 3, expected fewer elements in array", fn, records, [0.1, 1, 2])
    raises(ValueError, "invalid config: unknown field `x`, expected `roeThreshold` or `periods`", fn, records, {"x": 1})
    raises(ValueError, "invalid config: invalid value: integer `-1`, expected u32", fn, records,
           {"zzz": 1, "periods": -1})
    # Items as sequences, extra keys, repeated symbols and any date order.
    mixed = [["A", 3.0, 0.2], factor(0.3, "A", 1.0) | {"extra": [1, {"k": None}]}, factor(0.1, "A", 2.0)]
    assert fn(mixed).tolist() == [1, 1, 0]
    raises(ValueError, "invalid factors: invalid type: null, expected f64", fn, [factor(NAN)])


# ---------------------------------------------------------------- metadata and defaults records

METADATA = {
    "quality_strategy": ("quality-investing", "Quality Investing Fundamental",
                         "Quality investing strategy focusing on high ROE"),
    "charlie_munger_strategy": ("charlie-munger-quality", "Charlie Munger Quality at Fair Price",
                                "8-criteria checklist"),
    "philip_fisher_strategy": ("philip-fisher-growth", "Philip Fisher Growth", "8-criteria growth checklist"),
    "dupont_roe_strategy": ("dupont-roe-analysis", "DuPont ROE Analysis",
                            "ROE breakdown: profitability, efficiency, leverage"),
    "return_on_capital_strategy": ("return-on-capital-metrics", "Return on Capital Metrics", "ROE, ROA, ROIC threshold"),
    "roic_durability_sweep_strategy": ("roic-durability-sweep", "ROIC Durability Sweep", "ROIC consistency and trend",
                                       ["1m", "1y"]),
    "cash_conversion_cycle_analysis_strategy": ("cash-conversion-cycle-analysis", "Cash Conversion Cycle Analysis",
                                                "CCC threshold, receivables efficiency"),
    "cash_conversion_cycle_check_strategy": ("cash-conversion-cycle-check", "Cash Conversion Cycle Check",
                                             "CCC below threshold, improving, positive"),
    "working_capital_efficiency_strategy": ("working-capital-efficiency", "Working Capital Efficiency",
                                            "Working capital management quality"),
    "operating_margin_strategy": ("operating-margin-analysis", "Operating Margin Analysis",
                                  "Operating margin quality and trend"),
    "ebitda_margin_strategy": ("ebitda-margin-analysis", "EBITDA Margin Analysis", "EBITDA margin quality"),
    "gross_profit_analysis_strategy": ("gross-profit-analysis", "Gross Profit Analysis",
                                       "Gross margin threshold and stability"),
    "five_year_margin_expansion_strategy": ("five-year-margin-expansion", "Five-Year Margin Expansion",
                                            "Net margin expansion over 5 years"),
    "expense_surprise_detector_strategy": ("expense-surprise-detector", "Expense Surprise Detector",
                                           "Expense beat expectations", ["1m", "3m"]),
    "ebitda_growth_vs_competition_strategy": ("ebitda-growth-vs-competition", "EBITDA Growth vs. Competitors",
                                              "EBITDA growth exceeds peers"),
    "capex_discipline_strategy": ("capex-discipline", "CapEx Discipline", "Capital allocation efficiency"),
    "earnings_quality_analysis_strategy": ("earnings-quality-analysis", "Earnings Quality Analysis",
                                           "Sloan Ratio, Cash Flow Coverage, Earnings Persistence"),
    "operating_cashflow_analysis_strategy": ("operating-cashflow-analysis", "Operating Cashflow Analysis",
                                             "OCF margin, growth, positivity"),
    "eps_vs_fcf_divergence_strategy": ("eps-vs-fcf-divergence", "EPS vs. FCF Per-Share Divergence",
                                       "Earnings quality via EPS/FCF alignment"),
    "operating_leverage_trend_strategy": ("operating-leverage-trend", "Operating Leverage Trend",
                                          "Operating leverage level"),
    "revenue_assets_efficiency_strategy": ("revenue-assets-efficiency", "Revenue-to-Assets Efficiency",
                                           "Asset utilization efficiency"),
    "revenue_diversification_proxy_strategy": ("revenue-diversification-proxy", "Revenue Diversification Proxy",
                                               "Revenue concentration and diversification"),
    "revenue_per_employee_strategy": ("revenue-per-employee", "Revenue per Employee Productivity",
                                      "Workforce productivity"),
    "rnd_intensity_tracker_strategy": ("rnd-intensity-tracker", "R&D Intensity Tracker",
                                       "Innovation investment analysis"),
}

PARAMS = {
    "quality_strategy": {"periods": 4, "roeThreshold": 0.15},
    "charlie_munger_strategy": {"minCriteriaMet": 7},
    "philip_fisher_strategy": {"minCriteriaMet": 7},
    "dupont_roe_strategy": {"maxEquityMultiplier": 3, "minAssetTurnover": 0.7, "minCriteriaMet": 3,
                            "minNetMargin": 0.05, "minRoe": 0.15},
    "return_on_capital_strategy": {"minCriteriaMet": 2, "roaThreshold": 0.05, "roeThreshold": 0.15,
                                   "roicThreshold": 0.1},
    "roic_durability_sweep_strategy": {"minCriteriaMet": 3, "minRoicThreshold": 0.08, "trendThreshold": 0.01,
                                       "volatilityThreshold": 0.02},
    "cash_conversion_cycle_analysis_strategy": {"cccThreshold": 30, "improvingPeriods": 4, "minCriteriaMet": 2},
    "cash_conversion_cycle_check_strategy": {"maxCashConversionCycle": 60, "minCriteriaMet": 2, "minImprovement": 5},
    "working_capital_efficiency_strategy": {"currentRatioThreshold": 1.5, "minCriteriaMet": 2, "turnoverThreshold": 2,
                                            "workingCapitalThreshold": 0},
    "operating_margin_strategy": {"increasingPeriods": 4, "marginThreshold": 0.15, "minCriteriaMet": 3},
    "ebitda_margin_strategy": {"increasingPeriods": 4, "marginThreshold": 0.2, "minCriteriaMet": 3},
    "gross_profit_analysis_strategy": {"marginThreshold": 0.2, "minCriteriaMet": 2, "stabilityPeriod": 4,
                                       "variance": 0.05},
    "five_year_margin_expansion_strategy": {"marginExpansionThreshold": 0.05, "minCriteriaMet": 2, "periods": 20},
    "expense_surprise_detector_strategy": {"expenseBeatThreshold": 0.05, "marginExpansionThreshold": 0.02,
                                           "minCriteriaMet": 2},
    "ebitda_growth_vs_competition_strategy": {"growthPremium": 0.05, "minCriteriaMet": 2, "period": 5},
    "capex_discipline_strategy": {"capexEfficiencyThreshold": 1.5, "maxCapexToRevenue": 0.1, "minCriteriaMet": 2},
    "earnings_quality_analysis_strategy": {"cashFlowCoverage": 1.2, "minCriteriaMet": 2, "sloanMaxRatio": 0.1},
    "operating_cashflow_analysis_strategy": {"growthPeriods": 4, "minCriteriaMet": 2, "ocfMarginThreshold": 0.1},
    "eps_vs_fcf_divergence_strategy": {"fcfThreshold": 0, "maxDivergence": 0.2, "minCriteriaMet": 2},
    "operating_leverage_trend_strategy": {"improvingPeriods": 4, "minCriteriaMet": 2, "minOperatingLeverage": 1.5},
    "revenue_assets_efficiency_strategy": {"improvingPeriods": 4, "minCriteriaMet": 2,
                                           "revenueToAssetsThreshold": 0.5},
    "revenue_diversification_proxy_strategy": {"maxRevenueConcentration": 0.3, "minCriteriaMet": 2,
                                               "minCustomerCount": 1000},
    "revenue_per_employee_strategy": {"improvingPeriods": 4, "minCriteriaMet": 2,
                                      "revenuePerEmployeeThreshold": 200000},
    "rnd_intensity_tracker_strategy": {"maxRndIntensity": 0.2, "minCriteriaMet": 2, "minRndIntensity": 0.05},
}


@pytest.mark.parametrize("name", NAMES)
def test_metadata_record(name):
    ident, title, description, *timeframes = METADATA[name]
    record = hexlorin.strategy_metadata(name)
    assert list(record) == ["category", "default_timeframes", "description", "id", "name"]
    assert record == {"category": "fundamental", "default_timeframes": (timeframes or [["1d", "1w"]])[0],
                      "description": description, "id": ident, "name": title}
    assert hexlorin.strategy_metadata(name) is not record


@pytest.mark.parametrize("name", NAMES)
def test_defaults_record(name):
    record = hexlorin.strategy_defaults(name)
    assert list(record) == ["optimization_bounds", "params"]
    bounds = record["optimization_bounds"]
    assert isinstance(bounds, np.ndarray) and bounds.dtype == np.float64 and bounds.size == 0
    params = record["params"]
    assert list(params) == sorted(params) and params == PARAMS[name]
    assert {k: type(v) for k, v in params.items()} == {k: type(v) for k, v in PARAMS[name].items()}
    # Every configuration key is published.
    assert sorted(params) == sorted(k for k, _ in SCREENS[name][1])


@pytest.mark.parametrize("name", ["Quality_strategy", "quality", "charlie_munger_strategy ", "QUALITY_STRATEGY"])
def test_lookup_is_exact(name):
    raises(ValueError, "Unknown strategy: " + name, hexlorin.strategy_metadata, name)
    raises(ValueError, "Unknown strategy: " + name, hexlorin.strategy_defaults, name)
