"""Shared pieces of the tests of the moving-average trend strategies (typical price, balance of
power, APO, MA and MACD crossovers, ALMA, HMA, WMA and VWMA): random bars with ties, flat stretches
and a window without volume, the runner, the averages computed from their definitions
(tests/reference.py and the loops below) and each strategy's rule written as a loop; they share no
code with the module."""
import math

import numpy as np

import hexlorin
import reference


NAN = float("nan")


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, decimals=1):
    """Random opens, highs, lows, closes and volumes; rounding makes ties and flat stretches
    common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    closes[n // 3:n // 3 + 12] = closes[n // 3]  # a flat stretch
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    opens = np.round(lows + rng.uniform(0, 1, n) * spread, decimals)
    volumes = np.round(rng.uniform(0, 1000, n), 0)
    volumes[n // 2:n // 2 + 25] = 0.0  # a window without volume
    return {"opens": opens, "highs": highs, "lows": lows, "closes": closes, "volumes": volumes}


def run(id_, input_, config=None):
    signals = hexlorin.run_strategy(id_, input_, config)
    assert signals.dtype == np.int8 and signals.ndim == 1
    return signals.tolist()


def closes_only(values):
    return {"closes": [float(v) for v in values]}


# ---------------------------------------------------------------- reference averages

def ema(v, p):
    return reference.ema(list(v), p)


def sma(v, p):
    return reference.sma(list(v), p)


def wma(v, p):
    return reference.wma(list(v), p)


def hma(v, p):
    """Weighted average over floor(sqrt(p)) bars of 2 * WMA(p // 2) - WMA(p)."""
    half, full = wma(v, p // 2), wma(v, p)
    diff = [NAN if math.isnan(a) or math.isnan(b) else 2.0 * a - b for a, b in zip(half, full)]
    return wma(diff, math.isqrt(p))


def alma(v, p, offset, sigma=6.0):
    """Gaussian weights centred at offset * (p - 1), normalised to sum 1; oldest value first."""
    n = len(v)
    out = [NAN] * n
    if n < p:
        return out
    m = offset * (p - 1)
    s = p / sigma
    d = (s + s) * s
    w = [math.exp(-(k - m) * (k - m) / d) for k in range(p)]
    total = reference.add_in_order(w)
    w = [x / total for x in w]
    for t in range(p - 1, n):
        out[t] = reference.add_in_order(w[k] * v[t - p + 1 + k] for k in range(p))
    return out


def vwma(closes, volumes, p):
    """Sum of close * volume over the sum of volume of the up-to-p last bars, both kept as
    running sums; 0 where the window holds no volume."""
    weighted = reference.moving_sum([c * v for c, v in zip(closes, volumes)], p)
    total = reference.moving_sum(list(volumes), p)
    out = []
    for t in range(len(closes)):
        window = volumes[max(0, t - p + 1):t + 1]
        out.append(0.0 if all(x == 0 for x in window) or total[t] == 0 else weighted[t] / total[t])
    return out


def macd_lines(v, f, s, g):
    fast, slow = ema(v, f), ema(v, s)
    line = [NAN if math.isnan(a) or math.isnan(b) else a - b for a, b in zip(fast, slow)]
    start = next((i for i, x in enumerate(line) if not math.isnan(x)), len(line))
    signal = [NAN] * start + ema(line[start:], g)
    return line, signal


# ---------------------------------------------------------------- reference rules

def crossing(a, b, first):
    """1 where a crosses above b, else -1 where it crosses below; 0 before `first` and at 0."""
    out = []
    for t in range(len(a)):
        s = 0
        if t >= max(first, 1):
            if a[t - 1] <= b[t - 1] and a[t] > b[t]:
                s = 1
            elif a[t - 1] >= b[t - 1] and a[t] < b[t]:
                s = -1
        out.append(s)
    return out


def change(series, threshold, first):
    """1 where the bar-to-bar change exceeds threshold, -1 where it is below -threshold."""
    out = []
    for t in range(len(series)):
        s = 0
        if t >= max(first, 1):
            c = series[t] - series[t - 1]
            s = 1 if c > threshold else -1 if c < -threshold else 0
        out.append(s)
    return out


def expected_signals(id_, data, cfg):
    c = list(data["closes"])
    n = len(c)
    if id_ == "typical_price":
        tp = [(h + l + x) / 3 for h, l, x in zip(data["highs"], data["lows"], c)]
        return [1 if x > y else -1 if x < y else 0 for x, y in zip(c, tp)]
    if id_ == "balance_of_power":
        bop = [(x - o) / (h - l) if abs(h - l) > 1e-10 else 0.0
               for o, h, l, x in zip(data["opens"], data["highs"], data["lows"], c)]
        return crossing(bop, [0.0] * n, 0)
    if id_ == "absolute_price_oscillator":
        f, s = cfg.get("fastPeriod", 10), cfg.get("slowPeriod", 20)
        apo = [a - b for a, b in zip(ema(c, f), ema(c, s))]
        return crossing(apo, [0.0] * n, s)
    if id_ == "ma_crossover":
        f, s = cfg.get("fastPeriod", 5), cfg.get("slowPeriod", 20)
        return crossing(sma(c, f), sma(c, s), s)
    if id_ in ("macd", "macd_crossover"):
        f, s, g = cfg.get("fastPeriod", 12), cfg.get("slowPeriod", 26), cfg.get("signalPeriod", 9)
        return crossing(*macd_lines(c, f, s, g), s + g)
    if id_ == "alma_crossover":
        f, s, o = cfg.get("fastPeriod", 9), cfg.get("slowPeriod", 21), cfg.get("offset", 0.85)
        return crossing(alma(c, f, o), alma(c, s, o), s)
    if id_ == "alma_hma_divergence":
        f, s = cfg.get("fastPeriod", 9), cfg.get("slowPeriod", 21)
        o, th = cfg.get("offset", 0.85), cfg.get("divergenceThreshold", 0.01)
        d = [a - h for a, h in zip(alma(c, f, o), hma(c, s))]
        return [0 if t < s else 1 if d[t] > th else -1 if d[t] < -th else 0 for t in range(n)]
    if id_ == "hma_trend":
        p = cfg.get("period", 21)
        return change(hma(c, p), 0.0, p)
    if id_ == "wma_momentum":
        p = cfg.get("period", 14)
        return change(wma(c, p), 0.0, p)
    if id_ == "wma_confirmation":
        p, th = cfg.get("period", 20), cfg.get("threshold", 0.001)
        return change(wma(c, p), th, p)
    if id_ == "vwma":
        p = cfg.get("period", 20)
        v = list(data["volumes"]) if "volumes" in data else c
        return crossing(c, vwma(c, v, p), p)
    raise AssertionError(id_)
