"""Growth, multi-filing, composite and alternative-data factors. Expected values are worked by
hand or by the plain loops in this file; groups (symbols, markets) come in order of first
appearance."""
import math
import random
from datetime import datetime, timezone

import numpy as np
import pytest

import hexlorin

DAY = 86400000.0
YEAR = 31557600000.0
MIN_GAP, MAX_GAP = 28965600000.0, 34149600000.0
U32_MAX = 4294967295


def ms(y, m, d):
    return datetime(y, m, d, tzinfo=timezone.utc).timestamp() * 1000.0


def filing(data=None, symbol="AAA", date=1.0, filing_date=2.0, period="Q1"):
    return {"symbol": symbol, "date": date, "filing_date": filing_date, "period": period, "data": data or {}}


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


def series(symbol, values, figure="eps", start=0.0, step=1.0):
    """Filings of one symbol with one figure (None: absent), filing dates start, start+step..."""
    return [filing({figure: v} if v is not None else {}, symbol=symbol, filing_date=start + i * step,
                   date=start + i * step) for i, v in enumerate(values)]


# ---- year over year ------------------------------------------------------------------------

def test_year_over_year_worked_cases():
    a = filing({"revenue": 100}, date=ms(2021, 3, 31), filing_date=11.0)
    b = filing({"revenue": 120}, date=ms(2022, 3, 31), filing_date=22.0)
    assert stable("revenue_growth_yo_y", [a, b]) == [(22.0, "AAA", pytest.approx(0.2))]
    old = filing({"revenue": 100}, date=ms(2020, 3, 31), filing_date=5.0)
    assert points("revenue_growth_yo_y", [old, b]) == []
    c = filing({"revenue": 150}, date=ms(2023, 3, 31), filing_date=33.0)
    assert points("revenue_growth_yo_y", [c, old, b]) == [(33.0, "AAA", pytest.approx(0.25))]


@pytest.mark.parametrize("gap, hit", [
    (MIN_GAP, True), (MAX_GAP, True), (MIN_GAP - 1, False), (MAX_GAP + 1, False), (0.0, False),
])
def test_year_over_year_window_bounds(gap, hit):
    a = filing({"eps": 2.0}, date=1000.0, filing_date=1.0)
    b = filing({"eps": 3.0}, date=1000.0 + gap, filing_date=2.0)
    assert points("epsgrowth", [a, b]) == ([(2.0, "AAA", 0.5)] if hit else [])


def test_year_over_year_labels_order_and_signs():
    y = 365.25 * DAY
    fs = [
        filing({"eps": -1.0}, date=y, filing_date=1.0, period="Q1"),     # later date, earlier filing date
        filing({"eps": -2.0}, date=0.0, filing_date=9.0, period="Q1"),
        filing({"eps": 5.0}, date=y, filing_date=3.0, period="Q2"),      # no Q2 partner
        filing({"eps": 5.0}, date=0.0, filing_date=4.0, period="q1"),    # "q1" is not "Q1"
        filing({"eps": 0.0}, date=0.0, filing_date=5.0, period="Q3"),
        filing({"eps": 4.0}, date=y, filing_date=6.0, period="Q3"),      # previous 0: nothing
        filing({"eps": 1.0}, date=0.0, symbol="B", filing_date=7.0),
        filing({}, date=y, symbol="B", filing_date=8.0),                 # absent: nothing
    ]
    # From -2 to -1 is +0.5, stamped with the filing date of the filing with the later date.
    assert stable("epsgrowth", fs) == [(1.0, "AAA", 0.5)]


def test_year_over_year_equal_dates_and_metric_names():
    y = 365.25 * DAY
    fs = [filing({"cost_and_expenses": 10.0}, date=0.0, filing_date=1.0),
          filing({"cost_and_expenses": 20.0}, date=0.0, filing_date=2.0),
          filing({"cost_and_expenses": 30.0}, date=y, filing_date=3.0)]
    # The equal-date pair has gap 0; the later of them in the input precedes the third filing.
    assert points("cost_growth_yo_y", fs) == [(3.0, "AAA", 0.5)]
    # Each figure is its own: revenue and eps do not see the cost figure.
    assert points("revenue_growth_yo_y", fs) == [] and points("epsgrowth", fs) == []


def yoy_reference(filings, figure):
    out = []
    for sym in dict.fromkeys(f["symbol"] for f in filings):
        group = sorted((f for f in filings if f["symbol"] == sym), key=lambda f: f["date"])
        for label in dict.fromkeys(f["period"] for f in group):
            run = [f for f in group if f["period"] == label]
            for prev, cur in zip(run, run[1:]):
                gap = cur["date"] - prev["date"]
                a, b = prev["data"].get(figure), cur["data"].get(figure)
                if MIN_GAP <= gap <= MAX_GAP and a is not None and b is not None and a != 0:
                    out.append((cur["filing_date"], sym, (b - a) / abs(a)))
    return out


def test_year_over_year_against_reference():
    rng = random.Random(5)
    fs = [filing({"revenue": rng.choice([None, 0.0, -3.0, 10.0, 12.5, 40.0])}, symbol=rng.choice("xyz"),
                 period=rng.choice(["Q1", "Q2"]), date=rng.randint(0, 6) * YEAR + rng.choice([0, 1, -1]) * 40 * DAY,
                 filing_date=float(rng.randint(0, 1000))) for _ in range(200)]
    want = yoy_reference(fs, "revenue")
    assert want
    assert stable("revenue_growth_yo_y", fs) == want


# ---- sequential growth -----------------------------------------------------------------------

@pytest.mark.parametrize("name", ["eps_growth_qo_q", "growth_eps"])
def test_sequential_eps(name):
    fs = series("S", [1.0, None, 2.0, 4.0], step=5 * YEAR)
    assert stable(name, fs) == [(15 * YEAR, "S", 1.0)]
    # Filings a day or years apart, in any input order and any label, are neighbours alike.
    fs = [filing({"eps": 4.0}, filing_date=10.0, period="Q3"), filing({"eps": -2.0}, filing_date=9.0, period="X"),
          filing({"eps": 8.0}, filing_date=10.0 + 5 * YEAR, period="Q1"),
          filing({"eps": 1.0}, symbol="T", filing_date=3.0), filing({"eps": 0.0}, symbol="T", filing_date=2.0)]
    assert stable(name, fs) == [(10.0, "AAA", 3.0), (10.0 + 5 * YEAR, "AAA", 1.0)]


def test_sequential_ties_keep_input_order():
    fs = [filing({"eps": 2.0}, filing_date=1.0), filing({"eps": 3.0}, filing_date=1.0)]
    assert points("eps_growth_qo_q", fs) == [(1.0, "AAA", 0.5)]
    assert points("eps_growth_qo_q", fs[::-1]) == [(1.0, "AAA", -1 / 3)]


def test_free_cash_flow_growth():
    prev = filing({"operating_cash_flow": 100.0, "capital_expenditure": 20.0}, filing_date=1.0)
    cur = filing({"operating_cash_flow": 150.0}, filing_date=2.0)
    assert stable("free_cash_flow_growth", [cur, prev]) == [(2.0, "AAA", 0.875)]
    zero = filing({"operating_cash_flow": 20.0, "capital_expenditure": 20.0}, filing_date=1.0)
    assert points("free_cash_flow_growth", [zero, cur]) == []
    assert points("free_cash_flow_growth", [prev, filing({"capital_expenditure": 1.0}, filing_date=2.0)]) == []
    # A negative capital expenditure is subtracted as it is.
    neg = filing({"operating_cash_flow": 50.0, "capital_expenditure": -50.0}, filing_date=3.0)
    assert points("free_cash_flow_growth", [prev, neg]) == [(3.0, "AAA", 0.25)]


def test_single_filings_give_the_empty_result():
    fs = [filing({"eps": 1.0}, symbol=s) for s in "abc"]
    for name in ["eps_growth_qo_q", "growth_eps", "epsgrowth", "eps_growth_10_year", "piotroski_f_score"]:
        assert points(name, fs) == []


# ---- whole history and fixed lag --------------------------------------------------------------

def test_whole_history():
    fs = series("S", [1.0, 9.0, None, 2.0], step=2 * YEAR / 3)
    assert stable("eps_growth_10_year", fs[::-1]) == [(2 * YEAR, "S", pytest.approx(math.sqrt(2) - 1))]
    shares = series("S", [100.0, 121.0], figure="shares_outstanding", step=2 * YEAR)
    assert points("share_count_growth", shares) == [(2 * YEAR, "S", pytest.approx(0.1))]
    assert points("eps_growth_10_year", series("S", [None, 1.0, 2.0])) == []
    assert points("eps_growth_10_year", series("S", [0.0, 1.0, 2.0])) == []
    assert points("eps_growth_10_year", series("S", [1.0, 0.0], step=YEAR)) == [(YEAR, "S", -1.0)]
    assert points("eps_growth_10_year", series("S", [1.0, 2.0], step=0.0)) == []


def test_five_year_revenue_per_share():
    def f(i, rev, shares=10.0):
        return filing({"revenue": rev, "shares_outstanding": shares}, filing_date=float(i))
    base = [f(0, 10.0)] + [f(i, 1.0) for i in range(1, 5)]
    assert points("five_y_revenue_growth_per_share", base) == []
    six = base + [f(5, 320.0)]
    assert stable("five_y_revenue_growth_per_share", six[::-1]) == [(5.0, "AAA", pytest.approx(1.0))]
    seven = six + [f(6, 32.0)]  # against position 1: (3.2 / 0.1) ** 0.2 - 1 = 1
    assert points("five_y_revenue_growth_per_share", seven) == [(5.0, "AAA", pytest.approx(1.0)),
                                                                (6.0, "AAA", pytest.approx(1.0))]
    seven[0]["data"]["shares_outstanding"] = 0.0
    assert points("five_y_revenue_growth_per_share", seven) == [(6.0, "AAA", pytest.approx(1.0))]


def lag_reference(filings, figure, lag):
    out = []
    for sym in dict.fromkeys(f["symbol"] for f in filings):
        group = sorted((f for f in filings if f["symbol"] == sym), key=lambda f: f["filing_date"])
        for k in range(lag, len(group)):
            c, b = group[k]["data"].get(figure), group[k - lag]["data"].get(figure)
            if c is not None and b is not None and b > 0:
                with np.errstate(invalid="ignore"):
                    v = float(np.float64(c / b) ** (1.0 / lag) - 1.0)
                out.append((group[k]["filing_date"], sym, None if math.isnan(v) else v))
    return out


@pytest.mark.parametrize("name, figure", [("eps_growth_cagr", "eps"), ("revenue_growth_cagr", "revenue")])
def test_fixed_lag(name, figure):
    assert points(name, series("S", [1.0] * 5, figure=figure)) == []
    assert points(name, series("S", [1.0] * 5 + [32.0], figure=figure)) == [(5.0, "S", pytest.approx(1.0))]
    assert points(name, series("S", [1.0, 7.0, 1.21], figure=figure), 2) == [(2.0, "S", pytest.approx(0.1))]
    assert points(name, series("S", [0.0, None, 4.0, 8.0], figure=figure), period=1) == [(3.0, "S", 1.0)]
    # A lag of 0: every filing with a positive figure against itself gives 0.
    assert points(name, series("S", [2.0, 0.0, None, -1.0], figure=figure) + series("T", [5.0], figure=figure),
                  period=0) == [(0.0, "S", 0.0), (0.0, "T", 0.0)]
    assert points(name, series("S", [1.0] * 8, figure=figure), U32_MAX) == []
    rng = random.Random(len(name))
    fs = [filing({figure: rng.choice([None, -1.0, 0.0, 1.0, 2.0, 3.5])}, symbol=rng.choice("pq"),
                 filing_date=float(rng.randint(0, 50))) for _ in range(120)]
    for lag in (1, 3):
        got = stable(name, fs, period=lag)
        want = lag_reference(fs, figure, lag)
        assert [g[:2] for g in got] == [w[:2] for w in want]
        assert [g[2] is None for g in got] == [w[2] is None for w in want]
        assert [g[2] for g in got if g[2] is not None] == pytest.approx([w[2] for w in want if w[2] is not None])


# ---- rolling windows -------------------------------------------------------------------------

def test_eps_avg():
    fs = series("S", [1.0, None, 3.0, 5.0, 7.0])
    assert stable("eps_avg", fs[::-1]) == [(3.0, "S", 3.0), (4.0, "S", 5.0)]
    assert points("eps_avg", fs, periods=2) == [(1.0, "S", 1.0), (2.0, "S", 3.0), (3.0, "S", 4.0), (4.0, "S", 6.0)]
    assert points("eps_avg", series("S", [None, None, 1.0]), 2) == [(2.0, "S", 1.0)]
    for periods in (0, 6, U32_MAX):
        assert points("eps_avg", fs, periods) == []


def test_eps_positive_count():
    fs = series("S", [1.0, 2.0, 0.0, -1.0, 3.0]) + series("T", [None, None, None])
    assert stable("eps_positive_count", fs, periods=3) == [(2.0, "S", 2.0), (3.0, "S", 1.0), (4.0, "S", 1.0),
                                                           (2.0, "T", 0.0)]
    assert points("eps_positive_count", series("S", [1.0] * 10)) == [(9.0, "S", 10.0)]
    assert points("eps_positive_count", series("S", [1.0] * 9)) == []
    for periods in (0, U32_MAX):
        assert points("eps_positive_count", fs, periods=periods) == []


def window_reference(filings, width):
    out = []
    for sym in dict.fromkeys(f["symbol"] for f in filings):
        group = sorted((f for f in filings if f["symbol"] == sym), key=lambda f: f["filing_date"])
        for e in range(width - 1, len(group)):
            vals = [f["data"]["eps"] for f in group[e - width + 1:e + 1] if "eps" in f["data"]]
            if vals:
                total = 0.0
                for v in vals:
                    total += v
                out.append((group[e]["filing_date"], sym, total / len(vals)))
    return out


def test_eps_avg_against_reference():
    rng = random.Random(11)
    fs = [filing({"eps": rng.uniform(-3, 3)} if rng.random() < 0.6 else {}, symbol=rng.choice(["a", "A", "a "]),
                 filing_date=float(rng.randint(0, 80))) for _ in range(150)]
    for width in (1, 4, 7):
        assert stable("eps_avg", fs, periods=width) == window_reference(fs, width)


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


# ---- on-chain metrics ------------------------------------------------------------------------

def chain(time, metric, value):
    return {"time": time, "metric": metric, "value": value}


def test_paired_ratios():
    data = [chain(3000, "transactionVolume", 0), chain(3000, "marketCap", 7),
            chain(2000, "marketCap", 400), chain(2000, "marketCap", 600), chain(2000, "transactionVolume", 100),
            chain(1000.4, "marketCap", 500), chain(1000.9, "transactionVolume", 100),
            chain(-5.7, "marketCap", 0), chain(-5.2, "transactionVolume", 2),
            chain(4000, "marketCap", 1), chain(4000, "MarketCap", 9)]
    assert stable("nvt_ratio", data) == [(-5.0, "", 0.0), (1000.0, "", 5.0), (2000.0, "", 6.0)]
    assert points("nvt_ratio", [chain(1000, "marketCap", 500)]) == []
    staked = [chain(1, "stakedSupply", 30), chain(1, "totalSupply", 100), chain(2, "stakedsupply", 1),
              chain(2, "totalSupply", 5)]
    assert points("staking_ratio", staked) == [(1.0, "", 0.3)]


def test_time_key_saturates():
    data = [chain(1e300, "marketCap", 4), chain(1e301, "transactionVolume", 2),
            chain(-1e300, "marketCap", 9), chain(-1e299, "transactionVolume", 3)]
    assert points("nvt_ratio", data) == [(-2.0 ** 63, "", 3.0), (2.0 ** 63, "", 2.0)]


def test_active_address_growth():
    two = [chain(10 * DAY, "activeAddresses", 120), chain(0, "activeAddresses", 100)]
    assert stable("active_address_growth", two) == [(10 * DAY, "", pytest.approx(0.2))]
    assert points("active_address_growth", two, 5) == []
    assert points("active_address_growth", two, period=math.inf) == [(10 * DAY, "", pytest.approx(0.2))]
    assert points("active_address_growth", two[:1]) == []
    days = [chain(d * DAY, "activeAddresses", v) for d, v in [(60, 50), (0, 100), (20, 150)]]
    assert points("active_address_growth", days) == [(20 * DAY, "", 0.5)]
    zero = [chain(0, "activeAddresses", 0), chain(1, "activeAddresses", 5), chain(2, "activeAddresses", 10)]
    assert points("active_address_growth", zero, 0.0) == []
    assert points("active_address_growth", zero) == [(2.0, "", 1.0)]


def test_exchange_flow_momentum():
    data = [chain(2 * DAY, "exchangeNetflow", -25), chain(DAY, "exchangeNetflow", -50),
            chain(3 * DAY, "exchangeNetflow", 0), chain(4 * DAY, "exchangeNetflow", 10),
            chain(4 * DAY, "activeAddresses", 10)]
    assert stable("exchange_flow_momentum", data) == [(2 * DAY, "", 0.5), (3 * DAY, "", 1.0)]
    assert points("exchange_flow_momentum", data, -1) == []
    assert points("exchange_flow_momentum", data, math.nan) == []
    same = [chain(5, "exchangeNetflow", 2), chain(5, "exchangeNetflow", 3)]
    assert points("exchange_flow_momentum", same, 0) == [(5.0, "", 0.5)]
    far = [chain(0, "exchangeNetflow", 1), chain(31 * DAY, "exchangeNetflow", 2)]
    assert points("exchange_flow_momentum", far) == [] and points("exchange_flow_momentum", far, None) == []
    assert points("exchange_flow_momentum", far, 31) == [(31 * DAY, "", 1.0)]


# ---- prediction markets ----------------------------------------------------------------------

def quote(time, market, price):
    return {"time": time, "market_id": market, "price": price, "volume": 1.0}


def test_prediction_market_odds():
    data = [quote(3, "m", 0.3), quote(1, "n", 0.9), quote(1, "m", 0.1), quote(2, "m", 0.2), quote(1, "M", 0.0)]
    assert stable("prediction_market_odds", data) == [(1.0, "", 0.1), (2.0, "", 0.2), (3.0, "", 0.3),
                                                      (1.0, "", 0.9), (1.0, "", 0.0)]


@pytest.mark.parametrize("period, want", [
    (None, [(2.0, "", 0.5), (3.0, "", -0.5)]),
    (1, [(2.0, "", 0.5), (3.0, "", -0.5)]),
    (2, [(3.0, "", -0.25)]),
    (3, []),
    (U32_MAX, []),
    (0, [(1.0, "", 0.0), (2.0, "", 0.0), (3.0, "", 0.0)]),
])
def test_odds_momentum(period, want):
    data = [quote(3, "m", 0.375), quote(1, "m", 0.5), quote(2, "m", 0.75)]
    assert stable("odds_momentum", data, period) == want


def test_odds_momentum_markets_and_zero_prices():
    data = [quote(1, "a", 0.0), quote(5, "b", 0.4), quote(2, "a", 0.5), quote(3, "a", 0.25), quote(6, "b", 0.2)]
    assert stable("odds_momentum", data) == [(3.0, "", -0.5), (6.0, "", -0.5)]


# ---- earnings and ratings --------------------------------------------------------------------

def test_earnings_surprise():
    def report(date, sym, actual, est):
        return {"date": date, "symbol": sym, "eps_actual": actual, "eps_estimated": est}
    reports = [report(5, "B", 1.5, 1.0), report(1, "A", 0.5, -1.0), report(3, "A", 1.0, 0.0), report(5, "B", 1.5, 1.0)]
    assert stable("earnings_surprise", reports) == [(5.0, "B", 0.5), (1.0, "A", 1.5), (5.0, "B", 0.5)]


def test_analyst_rating_momentum():
    fs = [filing({"rating": r} if r is not None else {}, symbol="R", filing_date=float(i))
          for i, r in enumerate([3.0, 4.0, None, 5.0])]
    assert stable("analyst_rating_momentum", fs, 2) == [(3.0, "R", 1.0)]
    assert points("analyst_rating_momentum", fs[::-1], period=2) == [(3.0, "R", 1.0)]
    assert points("analyst_rating_momentum", fs, 1) == [(1.0, "R", 1.0)]
    assert points("analyst_rating_momentum", fs, 0) == []
    assert points("analyst_rating_momentum", fs, U32_MAX) == []
    many = [filing({"rating": float(i % 3)}, symbol="M", filing_date=float(i)) for i in range(91)]
    assert points("analyst_rating_momentum", many[:90]) == []
    assert points("analyst_rating_momentum", many) == [(90.0, "M", 0.0 - 90.0 / 90.0)]
    assert points("analyst_rating_momentum", many, None) == points("analyst_rating_momentum", many)


def test_rating_window_without_ratings():
    fs = [filing({}, symbol="R", filing_date=0.0), filing({"rating": 2.0}, symbol="R", filing_date=1.0),
          filing({"rating": 1.0}, symbol="Q", filing_date=0.0), filing({"rating": 4.0}, symbol="Q", filing_date=1.0)]
    assert stable("analyst_rating_momentum", fs, 1) == [(1.0, "Q", 3.0)]


# ---- groups, sizes and errors ----------------------------------------------------------------

def test_groups_in_order_of_first_appearance():
    fs = []
    for sym in ["z", "a", "m", "A", "a "]:
        fs += series(sym, [1.0, 2.0])
    want = [(1.0, s, 1.0) for s in ["z", "a", "m", "A", "a "]]
    for name in ["eps_growth_qo_q", "growth_eps"]:
        assert stable(name, fs) == want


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
