"""Plain reference loops for the moving averages and window functions, written from their
definitions in the order the computations are defined (running sums add the entering value
before subtracting the leaving one; window sums add from 0.0, oldest value first), so results
must agree bit for bit. They share no code with the module.

The sections after the primitives hold the loops of indicators whose tests are spread over
several files (a family's own file and the tables across its domain)."""
import math
from fractions import Fraction

import numpy as np

NAN = float("nan")
INF = float("inf")


def add_in_order(terms):
    """Plain left-to-right addition from 0.0 (the built-in sum may compensate its rounding)."""
    s = 0.0
    for t in terms:
        s = s + t
    return s


def sma(v, p):
    """Running sum; a NaN is counted instead of summed and its windows give NaN."""
    n = len(v)
    out = [NAN] * n
    if p == 0 or p > n:
        return out
    s, nans = 0.0, 0
    for b in range(n):
        if math.isnan(v[b]):
            nans += 1
        else:
            s = s + v[b]
        if b >= p:
            if math.isnan(v[b - p]):
                nans -= 1
            else:
                s = s - v[b - p]
        if b >= p - 1 and nans == 0:
            out[b] = s / p
    return out


def ema(v, p):
    """Seeded with the mean of the first p values, then prev * (1 - a) + x * a."""
    out = [NAN] * len(v)
    if p > len(v):
        return out
    out[p - 1] = add_in_order(v[:p]) / p
    a = 2 / (p + 1)
    for i in range(p, len(v)):
        out[i] = out[i - 1] * (1 - a) + v[i] * a
    return out


def smma(v, p):
    """Seeded like the EMA, then (prev * (p - 1) + x) / p."""
    out = [NAN] * len(v)
    if p > len(v):
        return out
    out[p - 1] = add_in_order(v[:p]) / p
    for i in range(p, len(v)):
        out[i] = (out[i - 1] * (p - 1) + v[i]) / p
    return out


def wilder(v, p):
    """Cumulative mean for the first p values, then (prev * (p - 1) + x) / p."""
    out, s = [], 0.0
    for i, x in enumerate(v):
        if i < p:
            s = s + x
            out.append(s / (i + 1))
        else:
            out.append((out[-1] * (p - 1) + x) / p)
    return out


def wma(v, p):
    """Each window weighted afresh, p on the oldest value down to 1 on the newest."""
    n = len(v)
    out = [NAN] * n
    if p == 0 or p > n:
        return out
    for t in range(p - 1, n):
        window = v[t - p + 1:t + 1]
        out[t] = add_in_order((p - k) * x for k, x in enumerate(window)) / (p * (p + 1) // 2)
    return out


def moving_sum(v, p):
    """Sum of the up to p values ending at each position, kept as a running sum."""
    out, s = [], 0.0
    for i, x in enumerate(v):
        s = s + x
        if i >= p:
            s = s - v[i - p]
        out.append(s)
    return out


def window_extreme(v, p, better):
    """Start from the value itself, take an older value of the up-to-p window only when strictly
    better: a NaN at the bar gives NaN, other NaNs are passed over."""
    out = []
    for i, x in enumerate(v):
        b = x
        for k in range(max(0, i - max(p, 1) + 1), i + 1):
            if better(v[k], b):
                b = v[k]
        out.append(b)
    return out


def efficiency_ratio(v, p):
    """Net change over the path length, the path summed afresh per position; 0 for no path."""
    out = [NAN] * len(v)
    for i in range(p, len(v)):
        path = add_in_order(abs(v[j] - v[j - 1]) for j in range(i - p + 1, i + 1))
        out[i] = abs(v[i] - v[i - p]) / path if path != 0 else 0.0
    return out


def span_level(values, best):
    """A pattern level from a span of bars: its extreme (best is max or min) with NaN passed
    over, or None when no value is finite: a span of NaN and infinities has no level."""
    kept = [v for v in values if not math.isnan(v)]
    return best(kept) if any(math.isfinite(v) for v in kept) else None


def least_squares(xs, ys):
    """Least-squares (slope, intercept) by the normal equations, the sums added in point order:
    (0, 0) for fewer than two points; slope 0 for points on one vertical line (and then the mean
    y); the flat line through them for points at one finite height."""
    n = len(xs)
    if n < 2:
        return 0.0, 0.0
    if len(set(ys)) == 1 and math.isfinite(ys[0]):
        return 0.0, float(ys[0])
    sx = sy = sxy = sxx = 0.0
    for x, y in zip(xs, ys):
        sx = sx + x
        sy = sy + y
        sxy = sxy + x * y
        sxx = sxx + x * x
    den = n * sxx - sx * sx
    slope = (n * sxy - sy * sx) / den if len(set(xs)) > 1 and abs(den) > 1e-10 else 0.0
    return slope, (sy - sx * slope) / n


# ---------------------------------------------------------------- building blocks

def exact_zero(values):
    """All finite and adding up to exactly 0 (as fractions, free of rounding)."""
    return all(math.isfinite(x) for x in values) and sum(Fraction(x) for x in values) == 0


def windows(v, p):
    """(position, window) for every full window."""
    return [(i, list(v[i - p + 1:i + 1])) for i in range(p - 1, len(v))] if 0 < p <= len(v) else []


def from_first_number(f, x, p):
    """f applied from the first number of x on, NaN before it."""
    first = next((i for i, y in enumerate(x) if not math.isnan(y)), None)
    if first is None:
        return [NAN] * len(x)
    return [NAN] * first + f(x[first:], p)


# ---------------------------------------------------------------- trend

def triple_ema_ref(v, p):
    e1 = ema(v, p)
    e2 = from_first_number(ema, e1, p)
    e3 = from_first_number(ema, e2, p)
    return e1, e2, e3


def tema_ref(v, p):
    e1, e2, e3 = triple_ema_ref(v, p)
    return [(3 * a - 3 * b) + c for a, b, c in zip(e1, e2, e3)]


def tma_ref(v, p):
    return sma(sma(v, p // 2 + 1), p - p // 2)


def trix_ref(v, p):
    e3 = triple_ema_ref(v, p)[2]
    out = [NAN] * len(v)
    for i in range(1, len(v)):
        if not (math.isnan(e3[i]) or math.isnan(e3[i - 1])):
            out[i] = 0.0 if e3[i - 1] == 0 else (e3[i] - e3[i - 1]) / e3[i - 1]
    return out


def apo_ref(v, f, s):
    return [NAN if math.isnan(b) else a - b for a, b in zip(ema(v, f), ema(v, s))]


def alma_ref(v, period=9, offset=0.85, sigma=6.0):
    n, p = len(v), period
    out = [NAN] * n
    if n < p:
        return out
    centre = offset * (p - 1)
    width = p / sigma
    d = (width + width) * width
    w = [math.exp((-(k - centre)) * (k - centre) / d) for k in range(p)]
    total = add_in_order(w)
    w = [x / total for x in w]
    for t in range(p - 1, n):
        out[t] = add_in_order(w[k] * v[t - p + 1 + k] for k in range(p))
    return out


def kama_ref(v, period=10, fast=2, slow=30):
    n, p = len(v), period
    out = [NAN] * n
    if n <= p:
        return out
    k = add_in_order(v[1:p + 1]) / p  # positions 1 ... p
    out[p] = k
    fast_sc, slow_sc = 2 / (fast + 1), 2 / (slow + 1)
    for i in range(p + 1, n):
        path = add_in_order(abs(v[j] - v[j - 1]) for j in range(i - p + 1, i + 1))
        er = abs(v[i] - v[i - p]) / path if path != 0 else 0.0
        c = er * (fast_sc - slow_sc) + slow_sc
        k = k + (v[i] - k) * (c * c)
        out[i] = k
    return out


def linreg_ref(v, period=14, offset=0):
    # least squares over x = p-1 ... 0 (newest value at x = 0), read at x = p-1-offset
    n, p = len(v), period
    out = [NAN] * n
    for t in range(p - 1, n):
        sx = sy = sxy = sxx = 0.0
        for k in range(p):
            x, y = float(p - 1 - k), v[t - p + 1 + k]
            sx, sy, sxy, sxx = sx + x, sy + y, sxy + x * y, sxx + x * x
        d = sxx * p - sx * sx
        if abs(d) > 1e-10:
            b = (sxy * p - sy * sx) / d
            a = (sy - sx * b) / p
            out[t] = a + b * (p - 1 - offset)
    return out


def largest(*candidates):
    """Largest candidate, NaN candidates passed over; NaN only when all are NaN."""
    best = NAN
    for c in candidates:
        if not math.isnan(c) and (math.isnan(best) or c > best):
            best = c
    return best


def runs_unchanged(values):
    """For each bar, how many bars in a row before it hold the same value."""
    out = []
    for i, x in enumerate(values):
        out.append(out[-1] + 1 if i and x == values[i - 1] else 0)
    return out


# ---------------------------------------------------------------- momentum

def exact_seed_ema(v, p, exact_zero_seed=False):
    """The exponential average; with exact_zero_seed a seed window that sums to exactly 0 seeds
    0.0 (the ordered sum may leave a residue there)."""
    v = list(v)
    if exact_zero_seed and 1 <= p <= len(v) and exact_zero(v[:p]):
        v[:p] = [0.0] * p
    return ema(v, p)


def signal_of(line, g):
    """NaN up to the line's first number, the exponential average of the rest from there."""
    k = next((i for i, x in enumerate(line) if not math.isnan(x)), len(line))
    return [NAN] * k + exact_seed_ema(line[k:], g)


def oscillator_ref(v, f, s, g, line_of, exact_zero_seed=False):
    """A line of the fast and slow exponential averages, its signal average and their
    difference (the shape of MACD and the percentage oscillators)."""
    v = [float(x) for x in v]
    fast, slow = exact_seed_ema(v, f), exact_seed_ema(v, s, exact_zero_seed)
    line = [line_of(a, b) for a, b in zip(fast, slow)]
    signal = signal_of(line, g)
    return line, signal, [x - y for x, y in zip(line, signal)]


def macd_ref(v, f=12, s=26, g=9):
    m, sig, h = oscillator_ref(v, f, s, g, lambda a, b: a - b)
    return {"macd": m, "signal": sig, "histogram": h}


def ppo_ref(v, f=12, s=26, g=9):
    def line(a, b):
        if math.isnan(a) or math.isnan(b):
            return NAN
        return 0.0 if b == 0.0 else ((a - b) / b) * 100

    p, sig, h = oscillator_ref(v, f, s, g, line, exact_zero_seed=True)
    return {"ppo_result": p, "signal": sig, "histogram": h}


def pvo_ref(v, f=12, s=26, g=9):
    def line(a, b):
        if b == 0.0:
            return 0.0
        return NAN if math.isnan(a) or math.isnan(b) else ((a - b) / b) * 100

    p, sig, h = oscillator_ref(v, f, s, g, line, exact_zero_seed=True)
    return {"pvo_result": p, "signal_period": sig, "histogram": h}


def rsi_ref(v, p=14):
    v = [float(x) for x in v]
    n = len(v)
    out = [NAN] * n
    if p < 2 or n <= p:
        return out
    gains, losses = [0.0] * n, [0.0] * n
    for i in range(1, n):
        d = v[i] - v[i - 1]
        if d > 0:
            gains[i] = d
        elif d < 0:
            losses[i] = -d
    avg_gain = add_in_order(gains[1:p + 1]) / p
    avg_loss = add_in_order(losses[1:p + 1]) / p
    a = 1.0 / p
    b = 1.0 - a
    for i in range(p - 1, n):
        avg_gain = avg_gain * b + gains[i] * a
        avg_loss = avg_loss * b + losses[i] * a
        out[i] = 99.00990099009901 if avg_loss == 0.0 else 100 - 100 / (avg_gain / avg_loss + 1)
    return out


def momentum_ref(v, p):
    if p == 0 or len(v) < p:
        return [NAN] * len(v)
    return [NAN] * (p - 1) + [v[j] - v[j - p + 1] for j in range(p - 1, len(v))]


# ---------------------------------------------------------------- volatility

def welford_sd(v, p):
    """Population deviation of each full window, Welford's update from scratch per window."""
    out = [NAN] * len(v)
    if p == 0 or p > len(v):
        return out
    for i in range(p - 1, len(v)):
        mean = m2 = 0.0
        for k, x in enumerate(v[i - p + 1:i + 1], start=1):
            d = x - mean
            mean = d / k + mean
            m2 = m2 + (x - mean) * d
        if not math.isnan(mean):
            out[i] = math.sqrt(m2 / p)
    return out


def dev_ref(v, p):
    out = [NAN] * len(v)
    for i, w in windows(v, p):
        m = add_in_order(w) / p
        out[i] = add_in_order(abs(x - m) for x in w) / p
    return out


def window_mean(v, p):
    """The running-sum mean, but 0.0 where the window's values add up to exactly 0, and the
    value itself for a window of one value."""
    if p == 1:
        return list(v)
    out = sma(v, p)
    for i in range(p - 1, len(v)):
        if exact_zero(v[i - p + 1:i + 1]):
            out[i] = 0.0
    return out


def bands_ref(v, p=20, k=2.0):
    v = [float(x) for x in v]
    sd, mid = welford_sd(v, p), window_mean(v, p)
    upper, lower = [NAN] * len(v), [NAN] * len(v)
    for i, (d, m) in enumerate(zip(sd, mid)):
        if not (math.isnan(d) or math.isnan(m)):
            upper[i], lower[i] = d * k + m, m - d * k
    return {"upper": upper, "middle": mid, "lower": lower}


def true_range(h, l, c):
    def floored(x):
        return x if x > 0 else 0.0  # a NaN difference counts as 0
    out = [h[0] - l[0]]
    for i in range(1, len(h)):
        hl, a, b = h[i] - l[i], floored(h[i] - c[i - 1]), floored(c[i - 1] - l[i])
        m = hl if hl > a else a
        out.append(m if m > b else b)
    return out


def keltner_ref(h, l, c, p=20):
    h, l, c = list(h), list(l), list(c)
    mid = ema(c, p)
    atr = wilder(true_range(h, l, c), p)
    upper, lower = [NAN] * len(c), [NAN] * len(c)
    for i, (m, a) in enumerate(zip(mid, atr)):
        if not (math.isnan(m) or math.isnan(a)):
            upper[i], lower[i] = m + 2 * a, m - 2 * a
    return {"upper": upper, "middle": mid, "lower": lower}


def fold(v, p, better, start):
    """Extreme of the window growing from the first bar: a fold from `start` that takes a
    value only when it is strictly better (NaN never is)."""
    out = []
    for i in range(len(v)):
        b = start
        for x in v[max(0, i + 1 - p):i + 1]:
            if better(x, b):
                b = x
        out.append(b)
    return out


def highest(v, p):
    return fold(v, p, lambda x, b: x > b, -INF)


def lowest(v, p):
    return fold(v, p, lambda x, b: x < b, INF)


# ---------------------------------------------------------------- volume

f64 = np.float64


def scalars(*series):
    """Each series as a list of NumPy float64 scalars: IEEE division by zero, no exception."""
    return [[f64(x) for x in s] for s in series]


def change(c, i):
    return (c[i] - c[i - 1]) / c[i - 1]


def nvi_ref(c, v, start=1000.0):
    c, v = scalars(c, v)
    out = [f64(start)]
    with np.errstate(all="ignore"):
        for i in range(1, len(c)):
            prev = out[-1]
            out.append(prev if v[i] > v[i - 1] else prev + change(c, i) * prev)
    return out


def money_flow_multiplier(h, l, c):
    r = h - l
    return ((c - l) - (h - c)) / r if abs(r) > 1e-10 else 0.0  # a NaN range fails the comparison


def ad_ref(h, l, c, v):
    out, total = [], 0.0
    for i in range(len(h)):
        total = total + money_flow_multiplier(h[i], l[i], c[i]) * v[i]
        out.append(total)
    return out


# ---------------------------------------------------------------- chart patterns

def pivots_ref(v, k, peak):
    beats = (lambda o, x: o >= x) if peak else (lambda o, x: o <= x)
    n = len(v)
    return [j for j in range(k, n - k)
            if not any(beats(v[j - d], v[j]) or beats(v[j + d], v[j]) for d in range(1, k + 1))]


def zig_zag_ref(v, dev):
    if not v:
        return []
    out, p = [v[0]], 0
    for i in range(1, len(v)):
        with np.errstate(all="ignore"):
            change = abs(np.float64(v[i] - v[p]) / np.float64(v[p]))
        if change >= dev:
            p = i
        out.append(v[p])
    return out


def fit_ref(xs, ys):
    return least_squares([float(x) for x in xs], list(ys))


def ratio(a, b):
    with np.errstate(all="ignore"):
        return float(np.float64(a) / np.float64(b))
