"""Shared pieces of the statistics-strategy tests: the strategies' defaults and the signal rules
written again as plain loops over the indicator lines, which their own tests check."""
import hexlorin
from volatility_strategies import above, below, bounds, level, signal


NAN = float("nan")


DEFAULTS = {
    "cointegration_pair_trading": (
        bounds(("period", 10.0, 50.0, 1.0), ("betaPeriod", 20.0, 100.0, 5.0), ("entryThreshold", 1.0, 3.0, 0.1)),
        {"betaPeriod": 60, "entryThreshold": 2.0, "period": 20, "secondCloses": []}),
    "correlation_pair_trading": (
        bounds(("period", 10.0, 50.0, 1.0), ("entryThreshold", 0.1, 0.9, 0.05), ("exitThreshold", 0.1, 0.9, 0.05)),
        {"entryThreshold": 0.7, "exitThreshold": 0.3, "period": 20, "secondCloses": [], "spreadMethod": "ratio"}),
    "correlation_mean_reversion": (
        bounds(("period", 10.0, 50.0, 1.0), ("reversionThreshold", 0.1, 0.5, 0.05), ("holdingPeriod", 1.0, 20.0, 1.0)),
        {"holdingPeriod": 5, "period": 20, "reversionThreshold": 0.2, "secondCloses": []}),
    "percent_rank_ranking": (
        bounds(("period", 10.0, 50.0, 1.0), ("entryPercentile", 50.0, 95.0, 5.0), ("exitPercentile", 5.0, 50.0, 5.0)),
        {"entryPercentile": 80.0, "exitPercentile": 50.0, "period": 20}),
}


def flat_windows(x, y, p):
    """Whether each window of p bars holds a flat run in either series (no correlation there)."""
    return [i >= p - 1 and (len(set(x[i - p + 1:i + 1])) == 1 or len(set(y[i - p + 1:i + 1])) == 1)
            for i in range(len(x))]


def correlation_readings(x, y, p):
    """The mean reversion's reading of the correlation: NaN (no reading) over a flat window."""
    r = list(hexlorin.correlation(x, y, {"period": p}))
    flat = flat_windows(list(x), list(y), p)
    return [NAN if f else v for v, f in zip(r, flat)]


def reference(id_, closes, second, cfg):
    n = len(closes)
    if id_ == "cointegration_pair_trading":
        z = list(hexlorin.cointegration(closes, second, {"period": cfg["period"], "beta_period": cfg["betaPeriod"]}))
        e, w = cfg["entryThreshold"], max(cfg["period"], cfg["betaPeriod"])
        return [0 if i < w else signal(below(z, level(z, -e), i), above(z, level(z, e), i)) for i in range(n)]
    if id_ == "correlation_pair_trading":
        r, p = list(hexlorin.correlation(closes, second, {"period": cfg["period"]})), cfg["period"]
        return [0 if i < p else signal(above(r, level(r, cfg["entryThreshold"]), i), below(r, level(r, cfg["exitThreshold"]), i))
                for i in range(n)]
    if id_ == "correlation_mean_reversion":
        r, p, t = correlation_readings(closes, second, cfg["period"]), cfg["period"], cfg["reversionThreshold"]
        return [0 if i < p else signal(r[i] < t, r[i] > 1.5 * t) for i in range(n)]
    pr, p = list(hexlorin.percent_rank(closes, {"period": cfg["period"]})), cfg["period"]
    return [0 if i < p else signal(above(pr, level(pr, cfg["entryPercentile"]), i), below(pr, level(pr, cfg["exitPercentile"]), i))
            for i in range(n)]
