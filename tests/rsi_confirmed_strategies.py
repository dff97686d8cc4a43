"""Shared pieces of the tests of the RSI-confirmed composite strategies (ADX, Bollinger bands and
moving average with RSI): random bars, the runner and the crossing tests written from their
definition."""
import numpy as np

import hexlorin


def bars(n, seed, drift=0.0, decimals=1):
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(drift, 1, n)), decimals)
    highs = np.round(closes + rng.uniform(0, 1.5, n), decimals)
    lows = np.round(closes - rng.uniform(0, 1.5, n), decimals)
    return highs, lows, closes


def run(id_, input_, config=None):
    signals = hexlorin.run_strategy(id_, input_, config)
    assert signals.dtype == np.int8
    return signals.tolist()


def crosses_above(a, b, i):
    return a[i - 1] <= b[i - 1] and a[i] > b[i]


def crosses_below(a, b, i):
    return a[i - 1] >= b[i - 1] and a[i] < b[i]


def closes(n):
    return [100.0 + (i % 7) for i in range(n)]
