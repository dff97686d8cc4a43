"""Shared pieces of the price-aligned multi-factor strategy tests: price bars, the as-of lookup of a
filing series and a random wave of closes."""
import numpy as np


def bars(closes, times=None):
    times = list(range(len(closes))) if times is None else times
    return [{"time": float(t), "open": c, "high": c, "low": c, "close": float(c), "volume": 1.0}
            for t, c in zip(times, closes)]


def as_of(series, t, fallback):
    best = None
    for date, v in series:
        if date <= t and (best is None or date >= best[0]):
            best = (date, v)
    return fallback if best is None else best[1]


def wave(n, seed):
    rng = np.random.default_rng(seed)
    return (100 + 3 * np.sin(np.arange(n) / 6.0) + rng.normal(scale=0.4, size=n).cumsum()).tolist()
