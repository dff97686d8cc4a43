"""Shared pieces of the tests of the pattern strategies that detect their own formation (broadening,
channels, rectangle, bump-and-run, island reversal): the runner, the defaults and each strategy's
rules written as plain loops (lines fitted through swing highs and swing lows). The least-squares
sums are taken in bar order, as the rules fix them, so the results agree bit for bit; they share no
code with the module."""
import math

import numpy as np

import hexlorin
import reference


NAN = float("nan")
INF = float("inf")


DEFAULTS = {
    "broadening_breakout": {"minPoints": 3, "tolerance": 0.0005, "lookback": 120},
    "channels_breakout": {"minPoints": 3, "minSlope": 0.0005, "parallelismTolerance": 0.5, "lookback": 120},
    "rectangle_breakout": {"minPoints": 3, "slopeTolerance": 0.0002, "minSpread": 0.01, "lookback": 120,
                           "trendBars": 30, "minTrend": 0.03},
    "bump_and_run_reversal": {"leadInBars": 20, "minSlope": 0.001, "bumpThreshold": 0.03, "lookback": 80},
    "island_reversal": {"minIslandBars": 2, "maxIslandBars": 15},
}


def run(id_, input_, config=None):
    signals = hexlorin.run_strategy(id_, input_, config)
    assert signals.dtype == np.int8 and signals.ndim == 1
    return signals.tolist()


def resolved(id_, config):
    values = dict(DEFAULTS[id_])
    values.update({k: v for k, v in (config or {}).items() if v is not None})
    return values


def series(input_):
    c = list(input_["closes"])
    return input_.get("highs", c), input_.get("lows", c), c


# ---------------------------------------------------------------- reference detection

def peaks(v):
    """Bars 1..n-2 whose value no neighbour reaches (a comparison with NaN never disqualifies)."""
    return [j for j in range(1, len(v) - 1) if not v[j - 1] >= v[j] and not v[j + 1] >= v[j]]


def troughs(v):
    return [j for j in range(1, len(v) - 1) if not v[j - 1] <= v[j] and not v[j + 1] <= v[j]]


least_squares = reference.least_squares


def fit(indices, v):
    slope, intercept = least_squares([float(i) for i in indices], [v[i] for i in indices])
    s = 0.0
    for i in indices:
        s = s + v[i]
    mean = s / len(indices) if indices else NAN
    return slope, intercept, mean


def usable(line, count):
    slope, intercept, mean = line
    return math.isfinite(slope) and math.isfinite(intercept) and (count == 0 or math.isfinite(mean))


def div(a, b):
    """IEEE division: a zero divisor gives an infinity or NaN instead of an exception."""
    if b == 0.0:
        if a == 0.0 or math.isnan(a):
            return NAN
        return math.copysign(INF, a) * math.copysign(1.0, b)
    return a / b


def line_breakouts(input_, config, kind):
    """The per-bar window scan of the three line-fit strategies, written out from their rules."""
    cfg = resolved(kind, config)
    h, lo, c = series(input_)
    n = len(c)
    out = [0] * n
    lookback, m = cfg["lookback"], cfg["minPoints"]
    first = lookback + (cfg["trendBars"] if kind == "rectangle_breakout" else 0)
    if n < first + 5:
        return out
    ps, ts = peaks(h), troughs(lo)
    if len(ps) < m or len(ts) < m:
        return out
    for i in range(max(first, 1), n):
        wp = [p for p in ps if i - lookback < p < i]
        wt = [t for t in ts if i - lookback < t < i]
        if len(wp) < m or len(wt) < m:
            continue
        up, low = fit(wp, h), fit(wt, lo)
        if not usable(up, len(wp)) or not usable(low, len(wt)):
            continue  # missing data never makes a pattern
        qu, ql = div(up[0], up[2]), div(low[0], low[2])
        u, l = up[0] * float(i) + up[1], low[0] * float(i) + low[1]
        prev, cur = c[i - 1], c[i]
        breaks_up = prev <= u and cur > u
        breaks_down = prev >= l and cur < l
        if kind == "broadening_breakout":
            t = cfg["tolerance"]
            if not (qu > t and ql < -t):
                continue
            out[i] = 1 if breaks_up else -1 if breaks_down else 0
        elif kind == "channels_breakout":
            s, k = cfg["minSlope"], cfg["parallelismTolerance"]
            rising, falling = qu > s and ql > s, qu < -s and ql < -s
            if not rising and not falling:
                continue
            if abs(qu - ql) > k * max(abs(qu), abs(ql)):
                continue
            out[i] = 1 if rising and breaks_up else -1 if falling and breaks_down else 0
        else:
            e = cfg["slopeTolerance"]
            if abs(qu) > e or abs(ql) > e:
                continue
            if cfg["minSpread"] > div(u - l, l):
                continue
            s0 = i - lookback
            trend = div(c[s0] - c[s0 - cfg["trendBars"]], c[s0 - cfg["trendBars"]])
            if trend > cfg["minTrend"] and breaks_up:
                out[i] = 1
            elif trend < -cfg["minTrend"] and breaks_down:
                out[i] = -1
    return out


def bump_and_run(input_, config=None):
    cfg = resolved("bump_and_run_reversal", config)
    c = list(input_["closes"])
    n, k, l = len(c), cfg["lookback"], cfg["leadInBars"]
    out = [0] * n
    if n < k + 5 or l + 5 >= k:
        return out
    for i in range(k, n):
        s = i - k
        xs = [float(j) for j in range(s, s + l)]
        a, b = least_squares(xs, [c[j] for j in range(s, s + l)])
        total = 0.0
        for j in range(s, s + l):
            total = total + c[j]
        mu = total / l if l else NAN
        steep = div(a, mu)
        if cfg["minSlope"] > abs(steep):
            continue
        bump = 0.0
        for j in range(s + l, i):
            d = abs(c[j] - (a * float(j) + b))
            if d > bump:
                bump = d
        if cfg["bumpThreshold"] > div(bump, mu):
            continue
        before, now = a * float(i - 1) + b, a * float(i) + b
        if steep > 0 and c[i - 1] > before and c[i] < now:
            out[i] = -1
        elif steep < 0 and c[i - 1] < before and c[i] > now:
            out[i] = 1
    return out


def island(input_, config=None):
    cfg = resolved("island_reversal", config)
    h, lo, c = series(input_)
    n = len(c)
    out = [0] * n
    if n < 3:
        return out
    up = down = None
    for j in range(1, n):
        if lo[j - 1] > h[j]:
            if up is not None and cfg["minIslandBars"] <= j - up[0] - 1 <= cfg["maxIslandBars"] and up[1] > h[j]:
                out[j] = -1
            down = (j, h[j - 1])
        if lo[j] > h[j - 1]:
            if down is not None and cfg["minIslandBars"] <= j - down[0] - 1 <= cfg["maxIslandBars"] \
                    and lo[j] > down[1]:
                out[j] = 1
            up = (j, lo[j - 1])
    return out


def expected(id_, input_, config=None):
    if id_ == "bump_and_run_reversal":
        return bump_and_run(input_, config)
    if id_ == "island_reversal":
        return island(input_, config)
    return line_breakouts(input_, config, id_)
