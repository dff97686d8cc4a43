"""Speed of hexlorin's indicators beside the C libraries a caller would otherwise use, on the
same float64 data: TA-Lib, tulip indicators (tulipy) and bottleneck.

Run after `pip install ".[bench]"`:  python bench/run.py
The first table gives ns per element at 1,000,000 points and microseconds per call at 100
points, for ours and every installed peer that has the function (a dash where it has none),
and the ratio ours / best peer at each size. numpy.copy of the input is the floor. The second
table shows how the cost of the window functions grows with the period, ours beside the best
peer. A third times the factor functions over record lists beside the same computation in
pandas, and the screens beside a factor over the same filings. A fourth times run_strategy
beside the indicator or copy it builds on, at 100 to 1,000,000 bars, and the peak memory of one
call.
"""
import argparse
import os
import time

# NumPy's BLAS threads are not used here; keep them from spinning beside the measurements.
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import numpy as np

import hexlorin


def _optional(name):
    try:
        return __import__(name)
    except ImportError:  # pragma: no cover - the peer's columns then show dashes
        return None


talib = _optional("talib")
ti = _optional("tulipy")
bn = _optional("bottleneck")
pd = _optional("pandas")

# The peers, in column order: a short column label and the module (None when not installed).
PEERS = [("ta", talib), ("ti", ti), ("bn", bn)]

# Where our result is fixed to a per-window sum and a peer keeps a running one, the two do
# different amounts of work; the table says so beside the ratio.
PER_WINDOW = "per-window sums fixed (peers: running sums)"
# The running sum adds the entering value and then subtracts the leaving one: two dependent
# additions per bar, an order that fixes every rounding.
ADD_THEN_SUBTRACT = "add-then-subtract order fixed: two dependent additions per bar"
# Wilder's average as specified: each step waits on its own division.
DIVIDE_CHAIN = "(prev * (p - 1) + value) / p fixed: a multiply, add and divide chained per bar"
# One pass over the inputs into a new array: the time is the memory traffic, as for the peers;
# the ratio moves by a few percent either way from run to run.
MEMORY_BOUND = "memory-bound, like the peers: ratio within run-to-run noise"


def data(n, seed=42):
    rng = np.random.default_rng(seed)
    close = 100.0 + np.cumsum(rng.normal(0.0, 1.0, n))
    spread = np.abs(rng.normal(0.0, 0.5, n))
    high = close + spread
    low = close - spread
    opens = close + rng.normal(0.0, 0.3, n)
    volume = rng.uniform(1_000.0, 100_000.0, n).round()
    return {"c": close, "h": high, "l": low, "o": opens, "v": volume}


def row(label, ours, note="", ta=None, tu=None, bo=None):
    """One table row: our call and each peer's call on the same data dict (None: the peer has
    no such function)."""
    return label, ours, {"ta": ta, "ti": tu, "bn": bo}, note


def pairs():
    P = 30
    return [
        row("SMA", lambda d: hexlorin.sma(d["c"], P), ADD_THEN_SUBTRACT,
            ta=lambda d: talib.SMA(d["c"], P), tu=lambda d: ti.sma(d["c"], P),
            bo=lambda d: bn.move_mean(d["c"], P)),
        row("EMA", lambda d: hexlorin.ema(d["c"], P), "",
            ta=lambda d: talib.EMA(d["c"], P), tu=lambda d: ti.ema(d["c"], P)),
        row("WMA", lambda d: hexlorin.wma(d["c"], P), PER_WINDOW,
            ta=lambda d: talib.WMA(d["c"], P), tu=lambda d: ti.wma(d["c"], P)),
        row("SUM", lambda d: hexlorin.moving_sum(d["c"], P), ADD_THEN_SUBTRACT,
            ta=lambda d: talib.SUM(d["c"], P), tu=lambda d: ti.sum(d["c"], P),
            bo=lambda d: bn.move_sum(d["c"], P)),
        row("MAX", lambda d: hexlorin.moving_max(d["c"], P), "",
            ta=lambda d: talib.MAX(d["c"], P), tu=lambda d: ti.max(d["c"], P),
            bo=lambda d: bn.move_max(d["c"], P)),
        row("MIN", lambda d: hexlorin.moving_min(d["c"], P), "",
            ta=lambda d: talib.MIN(d["c"], P), tu=lambda d: ti.min(d["c"], P),
            bo=lambda d: bn.move_min(d["c"], P)),
        row("KAMA", lambda d: hexlorin.kama(d["c"], {"period": 10}),
            "efficiency-ratio path summed per window (peers: running)",
            ta=lambda d: talib.KAMA(d["c"], 10), tu=lambda d: ti.kama(d["c"], 10)),
        row("DEMA", lambda d: hexlorin.dema(d["c"], P), "",
            ta=lambda d: talib.DEMA(d["c"], P), tu=lambda d: ti.dema(d["c"], P)),
        row("TEMA", lambda d: hexlorin.tema(d["c"], P), "",
            ta=lambda d: talib.TEMA(d["c"], P), tu=lambda d: ti.tema(d["c"], P)),
        row("TRIX", lambda d: hexlorin.trix(d["c"], P), "",
            ta=lambda d: talib.TRIX(d["c"], P), tu=lambda d: ti.trix(d["c"], P)),
        row("RMA", lambda d: hexlorin.rma(d["c"], P), DIVIDE_CHAIN,
            ta=None, tu=lambda d: ti.wilders(d["c"], P)),
        row("HMA", lambda d: hexlorin.hma(d["c"], P), PER_WINDOW + ": three weighted averages, each window afresh",
            tu=lambda d: ti.hma(d["c"], P)),
        row("VWMA", lambda d: hexlorin.vwma(d["c"], d["v"], P),
            ADD_THEN_SUBTRACT + " on both sums; windows of zero volumes told exactly",
            tu=lambda d: ti.vwma(d["c"], d["v"], P)),
        row("LINEARREG", lambda d: hexlorin.linreg(d["c"], {"period": 14}), PER_WINDOW,
            ta=lambda d: talib.LINEARREG(d["c"], 14), tu=lambda d: ti.linreg(d["c"], 14)),
        row("ADX", lambda d: hexlorin.adx(d["h"], d["l"], d["c"], {"period": 14}),
            "four Wilder averages, " + DIVIDE_CHAIN + " (the four overlap); returns three series",
            ta=lambda d: talib.ADX(d["h"], d["l"], d["c"], 14), tu=lambda d: ti.adx(d["h"], d["l"], d["c"], 14)),
        row("AROON", lambda d: hexlorin.aroon(d["h"], d["l"], {"period": 14}), "",
            ta=lambda d: talib.AROON(d["h"], d["l"], 14), tu=lambda d: ti.aroon(d["h"], d["l"], 14)),
        row("CCI", lambda d: hexlorin.cci(d["h"], d["l"], d["c"], {"period": 14}),
            "window mean and deviation per window (all)",
            ta=lambda d: talib.CCI(d["h"], d["l"], d["c"], 14), tu=lambda d: ti.cci(d["h"], d["l"], d["c"], 14)),
        row("SAR", lambda d: hexlorin.parabolic_sar(d["h"], d["l"], d["c"]),
            "also returns the trend series (two arrays)",
            ta=lambda d: talib.SAR(d["h"], d["l"]), tu=lambda d: ti.psar(d["h"], d["l"], 0.02, 0.2)),
        row("APO", lambda d: hexlorin.absolute_price_oscillator(d["c"], 12, 26), "exponential averages on both sides",
            ta=lambda d: talib.APO(d["c"], 12, 26, matype=1), tu=lambda d: ti.apo(d["c"], 12, 26)),
        row("TRIMA", lambda d: hexlorin.tma(d["c"], P),
            "a simple average of a simple average, both running sums in the fixed order",
            ta=lambda d: talib.TRIMA(d["c"], P), tu=lambda d: ti.trima(d["c"], P)),
        row("BOP", lambda d: hexlorin.balance_of_power(d["o"], d["h"], d["l"], d["c"]), MEMORY_BOUND,
            ta=lambda d: talib.BOP(d["o"], d["h"], d["l"], d["c"]),
            tu=lambda d: ti.bop(d["o"], d["h"], d["l"], d["c"])),
        row("TYPPRICE", lambda d: hexlorin.typical_price(d["h"], d["l"], d["c"]), MEMORY_BOUND,
            ta=lambda d: talib.TYPPRICE(d["h"], d["l"], d["c"]), tu=lambda d: ti.typprice(d["h"], d["l"], d["c"])),
        row("CORREL", lambda d: hexlorin.correlation(d["h"], d["l"], {"period": P}),
            "window sums afresh in index order fixed (peer: running sums)",
            ta=lambda d: talib.CORREL(d["h"], d["l"], P)),
        row("STDDEV", lambda d: hexlorin.mstd(d["c"], {"period": P}),
            "Welford's recurrence per window fixed (peers: running sums): a division per value per window, "
            "four windows to one division instruction",
            ta=lambda d: talib.STDDEV(d["c"], P), tu=lambda d: ti.stddev(d["c"], P),
            bo=lambda d: bn.move_std(d["c"], P)),
        row("VAR", lambda d: hexlorin.variance(d["c"], {"period": P}), PER_WINDOW,
            ta=lambda d: talib.VAR(d["c"], P), tu=lambda d: ti.var(d["c"], P),
            bo=lambda d: bn.move_var(d["c"], P)),
        row("MD", lambda d: hexlorin.dev(d["c"], {"period": P}), "window mean and deviation per window (all)",
            tu=lambda d: ti.md(d["c"], P)),
        row("ATR", lambda d: hexlorin.atr(d["h"], d["l"], d["c"], {"period": 14}),
            "(prev * (p - 1) + tr) / p fixed: a multiply, add and divide chained per bar; running-mean seed "
            "(peers: mean seed, warm-up cut); also returns the true range",
            ta=lambda d: talib.ATR(d["h"], d["l"], d["c"], 14), tu=lambda d: ti.atr(d["h"], d["l"], d["c"], 14)),
        row("TRANGE", lambda d: hexlorin.true_range(d["h"], d["l"], d["c"]), MEMORY_BOUND,
            ta=lambda d: talib.TRANGE(d["h"], d["l"], d["c"]), tu=lambda d: ti.tr(d["h"], d["l"], d["c"])),
        row("OBV", lambda d: hexlorin.obv(d["c"], d["v"]), "",
            ta=lambda d: talib.OBV(d["c"], d["v"]), tu=lambda d: ti.obv(d["c"], d["v"])),
        row("NVI", lambda d: hexlorin.nvi(d["c"], d["v"]), "",
            tu=lambda d: ti.nvi(d["c"], d["v"])),
        row("MFI", lambda d: hexlorin.mfi(d["h"], d["l"], d["c"], d["v"], {"period": 14}),
            "flow sums kept as running sums in the fixed add-then-subtract order",
            ta=lambda d: talib.MFI(d["h"], d["l"], d["c"], d["v"], 14),
            tu=lambda d: ti.mfi(d["h"], d["l"], d["c"], d["v"], 14)),
        row("AD", lambda d: hexlorin.ad(d["h"], d["l"], d["c"], d["v"]), MEMORY_BOUND,
            ta=lambda d: talib.AD(d["h"], d["l"], d["c"], d["v"]), tu=lambda d: ti.ad(d["h"], d["l"], d["c"], d["v"])),
        row("ADOSC", lambda d: hexlorin.chaikin_oscillator(d["h"], d["l"], d["c"], d["v"]),
            "EMA steps fixed (two products and a sum, each rounded): a latency-bound chain; "
            "also returns the A/D line, both series scanned for infinities as a record",
            ta=lambda d: talib.ADOSC(d["h"], d["l"], d["c"], d["v"], 3, 10),
            tu=lambda d: ti.adosc(d["h"], d["l"], d["c"], d["v"], 3, 10)),
        row("AO", lambda d: hexlorin.awesome_oscillator(d["h"], d["l"]),
            ADD_THEN_SUBTRACT + " on both sums; each mean a division (fixed rounding)",
            tu=lambda d: ti.ao(d["h"], d["l"])),
        row("MASS", lambda d: hexlorin.mass_index(d["h"], d["l"], 9, 25), "",
            tu=lambda d: ti.mass(d["h"], d["l"], 25)),
        row("QSTICK", lambda d: hexlorin.qstick(d["o"], d["c"], {"period": 14}), ADD_THEN_SUBTRACT,
            tu=lambda d: ti.qstick(d["o"], d["c"], 14)),
        row("RSI", lambda d: hexlorin.rsi(d["c"], {"period": 14}), "",
            ta=lambda d: talib.RSI(d["c"], 14), tu=lambda d: ti.rsi(d["c"], 14)),
        row("MACD", lambda d: hexlorin.macd(d["c"]),
            "three recurrences overlapped in one pass, which also checks the values and its results",
            ta=lambda d: talib.MACD(d["c"], 12, 26, 9), tu=lambda d: ti.macd(d["c"], 12, 26, 9)),
        row("PPO", lambda d: hexlorin.percentage_price_oscillator(d["c"]),
            "ours also returns the signal and histogram (three arrays against one); MACD's one pass, "
            "with a division per bar",
            ta=lambda d: talib.PPO(d["c"], 12, 26, matype=1), tu=lambda d: ti.ppo(d["c"], 12, 26)),
        row("BBANDS", lambda d: hexlorin.bb(d["c"], {"period": 20}),
            "deviation by Welford's update over each window, fixed (peers: running sums); "
            "costs what our mstd and sma cost together",
            ta=lambda d: talib.BBANDS(d["c"], 20, 2.0, 2.0, 0), tu=lambda d: ti.bbands(d["c"], 20, 2.0)),
        row("DONCHIAN", lambda d: hexlorin.dc(d["c"], P),
            "peers: moving max and min (two arrays); ours also checks finiteness and fills a third array, "
            "the middle: the three arrays alone (the closes copied into each) take 1.8 ns per element, "
            "two 1.1, and in this table's turns the third grows the heap on every call (about 90 page "
            "faults a call, the peers' none); both extremes and the middle come from one pass",
            ta=lambda d: (talib.MAX(d["c"], P), talib.MIN(d["c"], P)),
            tu=lambda d: (ti.max(d["c"], P), ti.min(d["c"], P)),
            bo=lambda d: (bn.move_max(d["c"], P), bn.move_min(d["c"], P))),
        row("STOCHF", lambda d: hexlorin.stochastic_oscillator(d["h"], d["l"], d["c"], {"kPeriod": 14, "dPeriod": 3}),
            ADD_THEN_SUBTRACT + " (%D)",
            ta=lambda d: talib.STOCHF(d["h"], d["l"], d["c"], 14, 3, 0),
            tu=lambda d: ti.stoch(d["h"], d["l"], d["c"], 14, 1, 3)),
        row("WILLR", lambda d: hexlorin.williams_r(d["h"], d["l"], d["c"], {"period": 14}), "",
            ta=lambda d: talib.WILLR(d["h"], d["l"], d["c"], 14), tu=lambda d: ti.willr(d["h"], d["l"], d["c"], 14)),
        row("ULTOSC", lambda d: hexlorin.ultimate_oscillator(d["h"], d["l"], d["c"]),
            "ten divisions per bar fixed (six window means, three ratios, /7; peers: three): 5.8 to 6.4 ns "
            "per bar alone, as a plain vector loop over the six sums; exact-zero windows",
            ta=lambda d: talib.ULTOSC(d["h"], d["l"], d["c"], 7, 14, 28),
            tu=lambda d: ti.ultosc(d["h"], d["l"], d["c"], 7, 14, 28)),
        row("ROC", lambda d: hexlorin.price_rate_of_change(d["c"], {"period": 10}), MEMORY_BOUND,
            ta=lambda d: talib.ROC(d["c"], 10), tu=lambda d: ti.roc(d["c"], 10)),
        row("MOM", lambda d: hexlorin.momentum_index(d["c"], {"period": 11}),
            "ours with period 11: its window of 11 values looks 10 back",
            ta=lambda d: talib.MOM(d["c"], 10), tu=lambda d: ti.mom(d["c"], 10)),
    ]


def window_rows(p):
    """The window functions with a peer, at window length p, for the cost-against-period table."""
    return [
        row("SMA", lambda d: hexlorin.sma(d["c"], p),
            ta=lambda d: talib.SMA(d["c"], p), tu=lambda d: ti.sma(d["c"], p), bo=lambda d: bn.move_mean(d["c"], p)),
        row("WMA", lambda d: hexlorin.wma(d["c"], p),
            ta=lambda d: talib.WMA(d["c"], p), tu=lambda d: ti.wma(d["c"], p)),
        row("SUM", lambda d: hexlorin.moving_sum(d["c"], p),
            ta=lambda d: talib.SUM(d["c"], p), tu=lambda d: ti.sum(d["c"], p), bo=lambda d: bn.move_sum(d["c"], p)),
        row("MAX", lambda d: hexlorin.moving_max(d["c"], p),
            ta=lambda d: talib.MAX(d["c"], p), tu=lambda d: ti.max(d["c"], p), bo=lambda d: bn.move_max(d["c"], p)),
        row("MIN", lambda d: hexlorin.moving_min(d["c"], p),
            ta=lambda d: talib.MIN(d["c"], p), tu=lambda d: ti.min(d["c"], p), bo=lambda d: bn.move_min(d["c"], p)),
        row("KAMA", lambda d: hexlorin.kama(d["c"], {"period": p}),
            ta=lambda d: talib.KAMA(d["c"], p), tu=lambda d: ti.kama(d["c"], p)),
        row("LINEARREG", lambda d: hexlorin.linreg(d["c"], {"period": p}),
            ta=lambda d: talib.LINEARREG(d["c"], p), tu=lambda d: ti.linreg(d["c"], p)),
        row("CCI", lambda d: hexlorin.cci(d["h"], d["l"], d["c"], {"period": p}),
            ta=lambda d: talib.CCI(d["h"], d["l"], d["c"], p), tu=lambda d: ti.cci(d["h"], d["l"], d["c"], p)),
        row("HMA", lambda d: hexlorin.hma(d["c"], p), tu=lambda d: ti.hma(d["c"], p)),
        row("VWMA", lambda d: hexlorin.vwma(d["c"], d["v"], p), tu=lambda d: ti.vwma(d["c"], d["v"], p)),
        row("TRIMA", lambda d: hexlorin.tma(d["c"], p),
            ta=lambda d: talib.TRIMA(d["c"], p), tu=lambda d: ti.trima(d["c"], p)),
        row("AROON", lambda d: hexlorin.aroon(d["h"], d["l"], {"period": p}),
            ta=lambda d: talib.AROON(d["h"], d["l"], p), tu=lambda d: ti.aroon(d["h"], d["l"], p)),
        row("CORREL", lambda d: hexlorin.correlation(d["h"], d["l"], {"period": p}),
            ta=lambda d: talib.CORREL(d["h"], d["l"], p)),
        row("STDDEV", lambda d: hexlorin.mstd(d["c"], {"period": p}),
            ta=lambda d: talib.STDDEV(d["c"], p), tu=lambda d: ti.stddev(d["c"], p), bo=lambda d: bn.move_std(d["c"], p)),
        row("VAR", lambda d: hexlorin.variance(d["c"], {"period": p}),
            ta=lambda d: talib.VAR(d["c"], p), tu=lambda d: ti.var(d["c"], p), bo=lambda d: bn.move_var(d["c"], p)),
        row("MD", lambda d: hexlorin.dev(d["c"], {"period": p}), tu=lambda d: ti.md(d["c"], p)),
        row("BBANDS", lambda d: hexlorin.bb(d["c"], {"period": p}),
            ta=lambda d: talib.BBANDS(d["c"], p, 2.0, 2.0, 0), tu=lambda d: ti.bbands(d["c"], p, 2.0)),
        row("DONCHIAN", lambda d: hexlorin.dc(d["c"], p),
            ta=lambda d: (talib.MAX(d["c"], p), talib.MIN(d["c"], p)),
            tu=lambda d: (ti.max(d["c"], p), ti.min(d["c"], p)),
            bo=lambda d: (bn.move_max(d["c"], p), bn.move_min(d["c"], p))),
        row("WILLR", lambda d: hexlorin.williams_r(d["h"], d["l"], d["c"], {"period": p}),
            ta=lambda d: talib.WILLR(d["h"], d["l"], d["c"], p), tu=lambda d: ti.willr(d["h"], d["l"], d["c"], p)),
        row("MFI", lambda d: hexlorin.mfi(d["h"], d["l"], d["c"], d["v"], {"period": p}),
            ta=lambda d: talib.MFI(d["h"], d["l"], d["c"], d["v"], p),
            tu=lambda d: ti.mfi(d["h"], d["l"], d["c"], d["v"], p)),
        row("MASS", lambda d: hexlorin.mass_index(d["h"], d["l"], 9, p), tu=lambda d: ti.mass(d["h"], d["l"], p)),
        row("QSTICK", lambda d: hexlorin.qstick(d["o"], d["c"], {"period": p}),
            tu=lambda d: ti.qstick(d["o"], d["c"], p)),
    ]


def record_lists(n_filings=100_000, n_symbols=100, n_bars=1_000_000, seed=7):
    """Filings of many symbols and one bar list, as the Python lists of dicts a caller holds."""
    rng = np.random.default_rng(seed)
    times = (1.6e12 + np.arange(n_bars) * 60_000.0).tolist()
    closes = (100.0 + np.cumsum(rng.normal(0.0, 1.0, n_bars))).tolist()
    bars = [{"time": t, "open": c, "high": c + 1.0, "low": c - 1.0, "close": c, "volume": 1000.0}
            for t, c in zip(times, closes)]
    dates = rng.uniform(times[0] - 1e9, times[-1] + 1e9, n_filings).tolist()
    eps = rng.normal(1.0, 1.0, n_filings).tolist()
    filings = [{"symbol": f"S{i % n_symbols}", "date": d - 1e6, "filing_date": d, "period": "Q1",
                "data": {"eps": e, "revenue": 100.0, "market_cap": 1e6}}
               for i, (d, e) in enumerate(zip(dates, eps))]
    return {"filings": filings, "bars": bars}


# The 39 figures of a filing, in the record's declared order.
FIGURES = (
    "revenue cost_of_revenue gross_profit net_income eps total_assets current_assets current_liabilities "
    "total_liabilities total_debt shareholders_equity retained_earnings operating_income cost_and_expenses "
    "research_and_development_expenses operating_cash_flow capital_expenditure interest_expense "
    "shares_outstanding common_stock market_cap enterprise_value ebitda dividends_per_share dividends_paid "
    "share_repurchases cash_and_equivalents property_plant_equipment analyst_target_price rating "
    "asset_turnover dcf ffo_per_share affo_per_share payout_ratio_ffo forward_annual_dividend_rate "
    "dividend_yield dividend_growth_3y dividend_growth_5y"
).split()


def full_filings(n_symbols=5_000, n_quarters=40, seed=11):
    """Quarterly filings of many symbols with all 39 figures, as the tests write them: one dict
    per filing with its figures in a nested dict."""
    rng = np.random.default_rng(seed)
    n = n_symbols * n_quarters
    # Figures spread over signs and sizes so that every criterion passes for some filings.
    scale = 10.0 ** rng.integers(-2, 10, (n, len(FIGURES)))
    figures = (rng.uniform(-0.2, 1.0, (n, len(FIGURES))) * scale).tolist()
    quarter = 91.0 * 86_400_000.0
    return [{"symbol": f"S{i // n_quarters}", "date": 1.3e12 + (i % n_quarters) * quarter,
             "filing_date": 1.3e12 + (i % n_quarters) * quarter + 30 * 86_400_000.0,
             "period": f"Q{i % 4 + 1}", "data": dict(zip(FIGURES, row))}
            for i, row in enumerate(figures)]


def pandas_price_to_earnings(lists):
    """The same points in pandas: frames from the lists, the first bar at or after each filing
    date by merge_asof, close / eps, back in filing order."""
    f = pd.DataFrame(lists["filings"])
    f["eps"] = pd.DataFrame(f["data"].tolist())["eps"]
    b = pd.DataFrame(lists["bars"])
    f = f[f["eps"] > 0].reset_index().sort_values("filing_date", kind="stable")
    b = b.sort_values("time", kind="stable")
    m = pd.merge_asof(f, b[["time", "close"]], left_on="filing_date", right_on="time", direction="forward")
    m = m.dropna(subset=["close"]).sort_values("index", kind="stable")
    m["value"] = m["close"] / m["eps"]
    return m


def pandas_current_ratio(lists):
    """The same points in pandas: frames from the filings and their figures, current assets over
    current liabilities where both are given and the liabilities are not zero."""
    f = pd.DataFrame(lists["full"])
    d = pd.DataFrame(f["data"].tolist())
    assets, liabilities = d["current_assets"], d["current_liabilities"]
    ok = assets.notna() & liabilities.notna() & (liabilities != 0)
    return pd.DataFrame({"symbol": f["symbol"][ok], "date": f["filing_date"][ok], "value": (assets / liabilities)[ok]})


FULL_NOTE = "200,000 filings (5,000 symbols x 40 quarters, 39 figures each)"


def record_list_pairs():
    return [
        ("PE lists", lambda L: hexlorin.price_to_earnings(L["filings"], L["bars"]), pandas_price_to_earnings,
         "price_to_earnings, 100,000 filings of 100 symbols over 1,000,000 bars, from lists of dicts to points"),
        ("CR filings", lambda L: hexlorin.current_ratio(L["full"]), pandas_current_ratio,
         f"current_ratio, {FULL_NOTE}, from the list of dicts to points"),
    ]


def screens():
    """The screens over one list of filings: every function "<rule>_strategy(points, config=None)"."""
    return [name for name in hexlorin.__all__
            if name.endswith("_strategy") and getattr(hexlorin, name).__text_signature__ == "(points, config=None)"]


def screen_table(lists, args):
    """Every screen over the filings of the CR row, beside the factor current_ratio on the same
    list: both read the list the same way, so a screen should cost about what the factor does."""
    names = screens()
    if not names:
        return
    repeats = min(args.repeats, 3)
    factor = lambda L: hexlorin.current_ratio(L["full"])
    calls = [factor] + [(lambda fn: lambda L: fn(L["full"]))(getattr(hexlorin, n)) for n in names]
    ms = [t / 1e6 for t in best_ns(calls, lists, 1, repeats)]
    by_name = dict(zip(names, ms[1:]))
    slowest = max(by_name, key=by_name.get)
    print()
    print(f"{len(names)} screens over the {FULL_NOTE} of the CR row, best of {repeats}; "
          f"ratio = screen / the factor current_ratio")
    head = f"{'':<44} {'ms':>9} {'ratio':>6}"
    print(head)
    print("-" * len(head))
    rows = [("current_ratio (factor)", ms[0]),
            (f"median of the {len(names)} screens", float(np.median(list(by_name.values())))),
            (f"slowest: {slowest}", by_name[slowest])]
    if "benjamin_graham_strategy" in by_name:
        rows.append(("benjamin_graham_strategy", by_name["benjamin_graham_strategy"]))
    for label, t in rows:
        print(f"{label:<44} {t:>9.1f} {t / ms[0]:>6.2f}")


def record_list_section(args):
    rows = [r for r in record_list_pairs() if args.only is None or r[0] in args.only]
    with_screens = args.only is None or "screens" in args.only
    if not rows and not with_screens:
        return
    lists = record_lists()
    lists["full"] = full_filings()
    if rows:
        print()
        head = f"{'record lists':<12} {'ours ms':>9} {'pandas ms':>10} {'ratio':>6}  note"
        print(head)
        print("-" * len(head))
    for label, ours, theirs, note in rows:
        try:
            ours(lists)
        except AttributeError:  # not built yet
            print(f"{label:<12} (not built)")
            continue
        fns = [ours] if pd is None else [ours, theirs]
        ms = [t / 1e6 for t in best_ns(fns, lists, 1, args.repeats)]
        if pd is None:
            print(f"{label:<12} {ms[0]:>9.1f} {'-':>10} {'-':>6}  {note}")
        else:
            print(f"{label:<12} {ms[0]:>9.1f} {ms[1]:>10.1f} {ms[0] / ms[1]:>6.2f}  {note}")
    if with_screens:
        screen_table(lists, args)


# ---- run_strategy ----

def strategy_rows():
    """(label, run_strategy call, the baseline it is measured against, target ratio or None) on
    the same data dict: the strategy's cost beyond its input is what the ratio shows. With four
    series, the three that rsi does not use are still checked for NaN and infinities."""
    four = lambda d: {"closes": d["c"], "highs": d["h"], "lows": d["l"], "volumes": d["v"]}
    return [
        ("buy_and_hold", lambda d: hexlorin.run_strategy("buy_and_hold", {"closes": d["c"]}),
         ("c.copy()", lambda d: d["c"].copy()), 3.0),
        ("buy_and_hold 4", lambda d: hexlorin.run_strategy("buy_and_hold", four(d)),
         ("copy of the four", lambda d: [d[k].copy() for k in "chlv"]), 3.0),
        ("rsi", lambda d: hexlorin.run_strategy("rsi", {"closes": d["c"]}),
         ("rsi(c)", lambda d: hexlorin.rsi(d["c"])), 2.0),
        ("rsi 4", lambda d: hexlorin.run_strategy("rsi", four(d)),
         ("rsi(c)", lambda d: hexlorin.rsi(d["c"])), None),
        ("correlation pair", lambda d: hexlorin.run_strategy("correlation_pair_trading", {"closes": d["c"]},
                                                             {"secondCloses": d["o"]}),
         ("correlation(c, o)", lambda d: hexlorin.correlation(d["c"], d["o"], {"period": 20})), 2.5),
    ]


STRATEGY_SIZES = (100, 10_000, 1_000_000)

# A child process runs one call on n bars and reports the growth of its peak resident memory
# over what it held just before, in series' worth (n float64 values). The peak is reset after
# the data is made (/proc/self/clear_refs), so earlier temporaries do not hide the call's own.
PEAK_CHILD = r"""
import sys, numpy as np, hexlorin
n, four = int(sys.argv[1]), sys.argv[2] == "4"
rng = np.random.default_rng(1)
c = 100.0 + np.cumsum(rng.normal(0.0, 1.0, n))
inp = {"closes": c}
if four:
    inp.update(highs=c + 1.0, lows=c - 1.0, volumes=np.full(n, 1000.0))
def status(key):
    for line in open("/proc/self/status"):
        if line.startswith(key):
            return int(line.split()[1]) * 1024
with open("/proc/self/clear_refs", "w") as f:
    f.write("5")
before = status("VmRSS:")
hexlorin.run_strategy("buy_and_hold", inp)
print((status("VmHWM:") - before) / (8.0 * n))
"""


def peak_series(n, four):
    import subprocess
    import sys
    run = subprocess.run([sys.executable, "-c", PEAK_CHILD, str(n), "4" if four else "1"],
                         capture_output=True, text=True)
    return float(run.stdout) if run.returncode == 0 else float("nan")


def strategy_section(args):
    rows = [r for r in strategy_rows() if args.only is None or r[0] in args.only]
    if rows:
        print()
        print(f"run_strategy beside its baseline: us per call, best of {args.repeats}; ratio = run_strategy / "
              f"baseline; the target applies at {STRATEGY_SIZES[-1]:,} bars")
        head = f"{'strategy':<17}" + "".join(f"{'n=' + format(n, ','):>27}" for n in STRATEGY_SIZES) + \
               f"  {'target':>6}  baseline"
        print(head)
        print("-" * len(head))
        for label, ours, (base_label, base), target in rows:
            parts = []
            for n in STRATEGY_SIZES:
                d = data(n)
                calls = max(1, 200_000 // n)
                o, b = (t / 1000 for t in best_ns([ours, base], d, calls, args.repeats))
                parts.append(f"{o:>10.2f} {b:>10.2f} {o / b:>5.2f}")
            goal = f"{target:>6.1f}" if target is not None else f"{'-':>6}"
            print(f"{label:<17}" + "".join(f"{p:>27}" for p in parts) + f"  {goal}  {base_label}")
    if args.only is None or "peak" in args.only:
        n = 10_000_000
        print(f"peak memory growth of one buy_and_hold call at {n:,} bars, in series' worth "
              f"({8 * n // 1_000_000} MB each; target at most 6 with four series): "
              f"closes only {peak_series(n, False):.2f}, four series {peak_series(n, True):.2f}")


def once_ns(fn, d, calls):
    t0 = time.perf_counter_ns()
    for _ in range(calls):
        fn(d)
    return (time.perf_counter_ns() - t0) / calls


def best_ns(fns, d, calls, repeats):
    """Best time per call of each function; the functions take turns in every repeat, so a
    shared machine's slow moments fall on all of them alike."""
    best = [float("inf")] * len(fns)
    for _ in range(repeats):
        for k, fn in enumerate(fns):
            best[k] = min(best[k], once_ns(fn, d, calls))
    return best


def available(fn, d):
    try:
        fn(d)
        return True
    except AttributeError:  # not built yet
        return False


def installed(peers):
    """The (column, call) pairs of the peers that are installed and have the function."""
    return [(name, peers[name]) for name, module in PEERS if module is not None and peers[name] is not None]


def timed(ours, peers, d, calls, repeats, scale):
    """Our time and a {column: time} map for the installed peers, interleaved in every repeat,
    each divided by scale."""
    have = installed(peers)
    times = [t / scale for t in best_ns([ours] + [fn for _, fn in have], d, calls, repeats)]
    return times[0], {name: t for (name, _), t in zip(have, times[1:])}


def cells(ours, theirs, width, digits):
    """Our column, a column per peer (a dash where none), and ours / best peer."""
    out = [f"{ours:>{width}.{digits}f}"]
    out += [f"{theirs[name]:>{width}.{digits}f}" if name in theirs else f"{'-':>{width}}" for name, _ in PEERS]
    out.append(f"{ours / min(theirs.values()):>6.2f}" if theirs else f"{'-':>6}")
    return " ".join(out)


# Rows whose cost is also set beside our own functions that compute the same parts: the label
# of that baseline and its calls.
OWN_BASELINES = {
    "BBANDS": ("mstd + sma, period 20",
               lambda d: (hexlorin.mstd(d["c"], {"period": 20}), hexlorin.sma(d["c"], 20))),
}


def main_table(args):
    big, small = data(args.large), data(args.small)
    small_calls = 2000
    w = 7
    cols = " ".join(f"{name:>{w}}" for name, _ in PEERS)
    left = f"{'ours':>{w}} {cols} {'ratio':>6}"
    print(f"n = {args.large:,} and {args.small} points, best of {args.repeats}; "
          f"peers: {', '.join(name for name, m in PEERS if m is not None) or 'none installed'}; "
          f"ratio = ours / best peer")
    print(f"{'':<10} {'ns per element at ' + format(args.large, ','):<{len(left)}}   "
          f"{'us per call at ' + str(args.small):<{len(left)}}")
    head = f"{'indicator':<10} {left}   {left}  note"
    print(head)
    print("-" * len(head))
    floor = lambda d: np.copy(d["c"])
    fl_big = best_ns([floor], big, 1, args.repeats)[0] / args.large
    fl_small = best_ns([floor], small, small_calls, args.repeats)[0] / 1000
    print(f"{'numpy.copy':<10} {fl_big:>{w}.2f} {'':<{len(left) - w}}   {fl_small:>{w}.3f}")
    for label, ours, peers, note in pairs():
        if args.only is not None and label not in args.only:
            continue
        if not available(ours, small):
            print(f"{label:<10} (not built)")
            continue
        o_big, t_big = timed(ours, peers, big, 1, args.repeats, args.large)
        o_small, t_small = timed(ours, peers, small, small_calls, args.repeats, 1000)
        print(f"{label:<10} {cells(o_big, t_big, w, 2)}   {cells(o_small, t_small, w, 3)}  {note}")
        if label in OWN_BASELINES:
            own_label, own = OWN_BASELINES[label]
            o, b = (t / args.large for t in best_ns([ours, own], big, 1, args.repeats))
            print(f"{'':<10} {o:>{w}.2f} beside our own {own_label}: {b:.2f} ns per element, ratio {o / b:.2f}")


PERIODS = (10, 30, 100, 200)


def period_table(args):
    """How the cost grows with the window: ours beside the best installed peer at each period."""
    labels = [label for label, *_ in window_rows(PERIODS[0])]
    labels = [label for label in labels if args.only is None or label in args.only]
    if not labels:
        return
    big = data(args.large)
    print()
    print(f"cost against the period: ns per element at {args.large:,}, ours, the best peer (its column) "
          f"and ours / best")
    head = f"{'indicator':<10} " + "  ".join(f"{'p=' + str(p):^20}" for p in PERIODS)
    print(head)
    print("-" * len(head))
    for label in labels:
        parts = []
        for p in PERIODS:
            _, ours, peers, _ = next(r for r in window_rows(p) if r[0] == label)
            o, theirs = timed(ours, peers, big, 1, args.repeats, args.large)
            if theirs:
                name = min(theirs, key=theirs.get)
                parts.append(f"{o:>6.2f} {theirs[name]:>6.2f} {name:<2} {o / theirs[name]:>4.2f}")
            else:
                parts.append(f"{o:>6.2f} {'-':>6} {'':<2} {'-':>4}")
        print(f"{label:<10} " + "  ".join(parts))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--repeats", type=int, default=7)
    ap.add_argument("--large", type=int, default=1_000_000)
    ap.add_argument("--small", type=int, default=100)
    ap.add_argument("--only", nargs="*", default=None, help="labels of the rows to run (default: all)")
    ap.add_argument("--sections", nargs="*", default=["table", "periods", "lists", "strategies"],
                    choices=["table", "periods", "lists", "strategies"], help="which sections to print (default: all)")
    args = ap.parse_args()
    if "table" in args.sections:
        main_table(args)
    if "periods" in args.sections:
        period_table(args)
    if "lists" in args.sections:
        record_list_section(args)
    if "strategies" in args.sections:
        strategy_section(args)


if __name__ == "__main__":
    main()
