"""Shared pieces of the tests of the ADX/DMI, Aroon, vortex, SuperTrend, parabolic SAR and KAMA
strategies: random highs, lows and closes with ties, the runner and the error text."""
import numpy as np
import pytest

import hexlorin


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, decimals=1):
    """Random highs, lows and closes; rounding makes ties and flat stretches common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    return highs, lows, closes


def hlc(n, seed, decimals=1):
    h, l, c = bars(n, seed, decimals)
    return {"highs": h, "lows": l, "closes": c}


def run(id_, input_, config=None):
    signals = hexlorin.run_strategy(id_, input_, config)
    assert signals.dtype == np.int8 and signals.ndim == 1
    return signals.tolist()


def error(id_, input_, config=None):
    with pytest.raises(ValueError) as info:
        hexlorin.run_strategy(id_, input_, config)
    return str(info.value)


def nonzero(signals):
    return sum(1 for s in signals if s != 0)


LENGTH = "Arrays must have equal length: Array at index {} has length {}, expected {}"
