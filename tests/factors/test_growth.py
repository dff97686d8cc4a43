"""Growth and multi-filing factors. Expected values are worked by hand or by the plain loops in this
file; groups (symbols) come in order of first appearance."""
import math
import random
from datetime import datetime, timezone

import numpy as np
import pytest

from factor_points import DAY, U32_MAX, filing, points, stable


YEAR = 31557600000.0
MIN_GAP, MAX_GAP = 28965600000.0, 34149600000.0


def ms(y, m, d):
    return datetime(y, m, d, tzinfo=timezone.utc).timestamp() * 1000.0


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


# ---- groups, sizes and errors ----------------------------------------------------------------

def test_groups_in_order_of_first_appearance():
    fs = []
    for sym in ["z", "a", "m", "A", "a "]:
        fs += series(sym, [1.0, 2.0])
    want = [(1.0, s, 1.0) for s in ["z", "a", "m", "A", "a "]]
    for name in ["eps_growth_qo_q", "growth_eps"]:
        assert stable(name, fs) == want
