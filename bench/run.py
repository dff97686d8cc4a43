"""Speed of hexlorin's indicators beside TA-Lib's on the same float64 data.

Run after `pip install ".[bench]"`:  python bench/run.py
Prints one table: ns per element at 1,000,000 points, microseconds per call at 100 points, and
the ratio ours/TA-Lib for both. numpy.copy of the input is the floor. A second table times the
factor functions over record lists beside the same computation in pandas.
"""
import argparse
import os
import time

# NumPy's BLAS threads are not used here; keep them from spinning beside the measurements.
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import numpy as np

import hexlorin

try:
    import talib
except ImportError:  # pragma: no cover - the table then shows our side only
    talib = None

try:
    import pandas as pd
except ImportError:  # pragma: no cover - the record-list section then shows our side only
    pd = None

# Where our result is fixed to a per-window sum and TA-Lib keeps a running one, the two do
# different amounts of work; the table says so beside the ratio.
PER_WINDOW = "per-window sums fixed (TA-Lib: running sums)"
# The running sum adds the entering value and then subtracts the leaving one: two dependent
# additions per bar, an order that fixes every rounding.
ADD_THEN_SUBTRACT = "add-then-subtract order fixed: two dependent additions per bar"


def data(n, seed=42):
    rng = np.random.default_rng(seed)
    close = 100.0 + np.cumsum(rng.normal(0.0, 1.0, n))
    spread = np.abs(rng.normal(0.0, 0.5, n))
    high = close + spread
    low = close - spread
    opens = close + rng.normal(0.0, 0.3, n)
    volume = rng.uniform(1_000.0, 100_000.0, n).round()
    return {"c": close, "h": high, "l": low, "o": opens, "v": volume}


def pairs():
    P = 30
    return [
        ("SMA", lambda d: hexlorin.sma(d["c"], P), lambda d: talib.SMA(d["c"], P), ADD_THEN_SUBTRACT),
        ("EMA", lambda d: hexlorin.ema(d["c"], P), lambda d: talib.EMA(d["c"], P), ""),
        ("WMA", lambda d: hexlorin.wma(d["c"], P), lambda d: talib.WMA(d["c"], P), PER_WINDOW),
        ("SUM", lambda d: hexlorin.moving_sum(d["c"], P), lambda d: talib.SUM(d["c"], P), ADD_THEN_SUBTRACT),
        ("MAX", lambda d: hexlorin.moving_max(d["c"], P), lambda d: talib.MAX(d["c"], P), ""),
        ("MIN", lambda d: hexlorin.moving_min(d["c"], P), lambda d: talib.MIN(d["c"], P), ""),
        ("KAMA", lambda d: hexlorin.kama(d["c"], {"period": 10}), lambda d: talib.KAMA(d["c"], 10),
         "efficiency-ratio path summed per window (TA-Lib: running)"),
        ("DEMA", lambda d: hexlorin.dema(d["c"], P), lambda d: talib.DEMA(d["c"], P), ""),
        ("TEMA", lambda d: hexlorin.tema(d["c"], P), lambda d: talib.TEMA(d["c"], P), ""),
        ("TRIX", lambda d: hexlorin.trix(d["c"], P), lambda d: talib.TRIX(d["c"], P),
         ""),
        ("LINEARREG", lambda d: hexlorin.linreg(d["c"], {"period": 14}), lambda d: talib.LINEARREG(d["c"], 14),
         PER_WINDOW),
        ("ADX", lambda d: hexlorin.adx(d["h"], d["l"], d["c"], {"period": 14}),
         lambda d: talib.ADX(d["h"], d["l"], d["c"], 14),
         "returns three series"),
        ("AROON", lambda d: hexlorin.aroon(d["h"], d["l"], {"period": 14}),
         lambda d: talib.AROON(d["h"], d["l"], 14), ""),
        ("CCI", lambda d: hexlorin.cci(d["h"], d["l"], d["c"], {"period": 14}),
         lambda d: talib.CCI(d["h"], d["l"], d["c"], 14), "window mean and deviation per window (both)"),
        ("SAR", lambda d: hexlorin.parabolic_sar(d["h"], d["l"], d["c"]), lambda d: talib.SAR(d["h"], d["l"]),
         "also returns the trend series (two arrays)"),
        ("APO", lambda d: hexlorin.absolute_price_oscillator(d["c"], 12, 26),
         lambda d: talib.APO(d["c"], 12, 26, matype=1), "exponential averages on both sides"),
        ("TRIMA", lambda d: hexlorin.tma(d["c"], P), lambda d: talib.TRIMA(d["c"], P),
         "a simple average of a simple average, both running sums in the fixed order"),
        ("BOP", lambda d: hexlorin.balance_of_power(d["o"], d["h"], d["l"], d["c"]),
         lambda d: talib.BOP(d["o"], d["h"], d["l"], d["c"]), ""),
        ("TYPPRICE", lambda d: hexlorin.typical_price(d["h"], d["l"], d["c"]),
         lambda d: talib.TYPPRICE(d["h"], d["l"], d["c"]), ""),
        ("CORREL", lambda d: hexlorin.correlation(d["h"], d["l"], {"period": P}),
         lambda d: talib.CORREL(d["h"], d["l"], P), "window sums afresh in index order fixed (TA-Lib: running sums)"),
        ("STDDEV", lambda d: hexlorin.mstd(d["c"], {"period": P}), lambda d: talib.STDDEV(d["c"], P),
         "Welford's recurrence per window fixed (TA-Lib: running sums)"),
        ("VAR", lambda d: hexlorin.variance(d["c"], {"period": P}), lambda d: talib.VAR(d["c"], P), PER_WINDOW),
        ("ATR", lambda d: hexlorin.atr(d["h"], d["l"], d["c"], {"period": 14}),
         lambda d: talib.ATR(d["h"], d["l"], d["c"], 14),
         "(prev * (p - 1) + tr) / p fixed: a multiply, add and divide chained per bar; running-mean seed "
         "(TA-Lib: mean seed, warm-up NaN); also returns the true range"),
        ("TRANGE", lambda d: hexlorin.true_range(d["h"], d["l"], d["c"]),
         lambda d: talib.TRANGE(d["h"], d["l"], d["c"]), ""),
        ("OBV", lambda d: hexlorin.obv(d["c"], d["v"]), lambda d: talib.OBV(d["c"], d["v"]), ""),
        ("MFI", lambda d: hexlorin.mfi(d["h"], d["l"], d["c"], d["v"], {"period": 14}),
         lambda d: talib.MFI(d["h"], d["l"], d["c"], d["v"], 14),
         "flow sums kept as running sums in the fixed add-then-subtract order"),
        ("AD", lambda d: hexlorin.ad(d["h"], d["l"], d["c"], d["v"]),
         lambda d: talib.AD(d["h"], d["l"], d["c"], d["v"]), ""),
        ("ADOSC", lambda d: hexlorin.chaikin_oscillator(d["h"], d["l"], d["c"], d["v"]),
         lambda d: talib.ADOSC(d["h"], d["l"], d["c"], d["v"], 3, 10),
         "EMA steps fixed (two products and a sum, each rounded): a latency-bound chain; "
         "also returns the A/D line, both series scanned for infinities as a record"),
        ("RSI", lambda d: hexlorin.rsi(d["c"], {"period": 14}), lambda d: talib.RSI(d["c"], 14), ""),
        ("MACD", lambda d: hexlorin.macd(d["c"]), lambda d: talib.MACD(d["c"], 12, 26, 9),
         "three recurrences, each step's product and sum rounded apart (fixed; TA-Lib fuses them); "
         "values checked finite"),
        ("PPO", lambda d: hexlorin.percentage_price_oscillator(d["c"]),
         lambda d: talib.PPO(d["c"], 12, 26, matype=1),
         "ours also returns the signal and histogram (three arrays against one)"),
        ("BBANDS", lambda d: hexlorin.bb(d["c"], {"period": 20}), lambda d: talib.BBANDS(d["c"], 20, 2.0, 2.0, 0),
         "deviation by Welford's update over each window, fixed (TA-Lib: running sums)"),
        ("DONCHIAN", lambda d: hexlorin.dc(d["c"], P), lambda d: (talib.MAX(d["c"], P), talib.MIN(d["c"], P)),
         "TA-Lib side: MAX and MIN (two arrays); ours also checks finiteness and fills a third array, the middle"),
        ("STOCHF", lambda d: hexlorin.stochastic_oscillator(d["h"], d["l"], d["c"], {"kPeriod": 14, "dPeriod": 3}),
         lambda d: talib.STOCHF(d["h"], d["l"], d["c"], 14, 3, 0), ADD_THEN_SUBTRACT + " (%D)"),
        ("WILLR", lambda d: hexlorin.williams_r(d["h"], d["l"], d["c"], {"period": 14}),
         lambda d: talib.WILLR(d["h"], d["l"], d["c"], 14), ""),
        ("ULTOSC", lambda d: hexlorin.ultimate_oscillator(d["h"], d["l"], d["c"]),
         lambda d: talib.ULTOSC(d["h"], d["l"], d["c"], 7, 14, 28),
         "ten divisions per bar fixed (six window means, three ratios, /7; TA-Lib: three); exact-zero windows"),
        ("ROC", lambda d: hexlorin.price_rate_of_change(d["c"], {"period": 10}), lambda d: talib.ROC(d["c"], 10), ""),
        ("MOM", lambda d: hexlorin.momentum_index(d["c"], {"period": 11}), lambda d: talib.MOM(d["c"], 10),
         "ours with period 11: its window of 11 values looks 10 back"),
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


def record_list_pairs():
    return [
        ("PE lists", lambda L: hexlorin.price_to_earnings(L["filings"], L["bars"]), pandas_price_to_earnings,
         "price_to_earnings, 100,000 filings of 100 symbols over 1,000,000 bars, from lists of dicts to points"),
    ]


def record_list_section(args):
    rows = [r for r in record_list_pairs() if args.only is None or r[0] in args.only]
    if not rows:
        return
    lists = record_lists()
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


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--repeats", type=int, default=7)
    ap.add_argument("--large", type=int, default=1_000_000)
    ap.add_argument("--small", type=int, default=100)
    ap.add_argument("--only", nargs="*", default=None, help="labels of the rows to run (default: all)")
    args = ap.parse_args()
    big, small = data(args.large), data(args.small)
    small_calls = 2000

    head = f"{'indicator':<10} {'ours ns/el':>11} {'ta ns/el':>9} {'ratio':>6}   {'ours us/call':>12} {'ta us/call':>10} {'ratio':>6}  note"
    print(f"n = {args.large:,} and {args.small} points, best of {args.repeats}")
    print(head)
    print("-" * len(head))
    floor = lambda d: np.copy(d["c"])
    fl_big = best_ns([floor], big, 1, args.repeats)[0] / args.large
    fl_small = best_ns([floor], small, small_calls, args.repeats)[0] / 1000
    print(f"{'numpy.copy':<10} {fl_big:>11.2f} {'':>9} {'':>6}   {fl_small:>12.3f}")
    for label, ours, theirs, note in pairs():
        if args.only is not None and label not in args.only:
            continue
        if not available(ours, small):
            print(f"{label:<10} (not built)")
            continue
        fns = [ours] if talib is None else [ours, theirs]
        big_ns = [t / args.large for t in best_ns(fns, big, 1, args.repeats)]
        small_us = [t / 1000 for t in best_ns(fns, small, small_calls, args.repeats)]
        if talib is None:
            print(f"{label:<10} {big_ns[0]:>11.2f} {'-':>9} {'-':>6}   {small_us[0]:>12.3f} {'-':>10} {'-':>6}  {note}")
            continue
        (o_big, t_big), (o_small, t_small) = big_ns, small_us
        print(f"{label:<10} {o_big:>11.2f} {t_big:>9.2f} {o_big / t_big:>6.2f}   "
              f"{o_small:>12.3f} {t_small:>10.3f} {o_small / t_small:>6.2f}  {note}")
    record_list_section(args)


if __name__ == "__main__":
    main()
