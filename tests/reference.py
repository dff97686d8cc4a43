"""Plain reference loops for the moving averages and window functions, written from their
definitions in the order the computations are defined (running sums add the entering value
before subtracting the leaving one; window sums add from 0.0, oldest value first), so results
must agree bit for bit. They share no code with the module."""
import math

NAN = float("nan")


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
