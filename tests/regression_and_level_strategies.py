"""Shared pieces of the tests of the linear regression, SMA-VWAP, Larsson, KDJ, Chande forecast,
pivot point and Fibonacci strategies: random bars with ties and flat stretches, the runner, the
error text and the crossing rule written from its definition."""
import numpy as np
import pytest

import hexlorin


NAN = float("nan")


def run(id_, input_, config=None):
    return hexlorin.run_strategy(id_, input_, config)


def error(id_, input_, config=None):
    with pytest.raises(ValueError) as info:
        run(id_, input_, config)
    return str(info.value)


def bars(n, seed=0, step=1.0):
    """Random walk rounded to one decimal (ties and flat stretches), highs above and lows below."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, step, n)), 1)
    closes[n // 3: n // 3 + 6] = closes[n // 3]  # a flat stretch
    highs = closes + np.round(rng.uniform(0, 2, n), 1)
    lows = closes - np.round(rng.uniform(0, 2, n), 1)
    volumes = np.round(rng.uniform(1, 1000, n))
    return {"closes": closes, "highs": highs, "lows": lows, "volumes": volumes}


def crossing_signals(a, b, first):
    """1 where a crosses above b, -1 where it crosses below, from bar `first` on."""
    out = [0] * len(a)
    for i in range(max(first, 1), len(a)):
        if a[i - 1] <= b[i - 1] and a[i] > b[i]:
            out[i] = 1
        elif a[i - 1] >= b[i - 1] and a[i] < b[i]:
            out[i] = -1
    return out
