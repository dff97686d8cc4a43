"""Shared pieces of the tests of the chart-pattern strategies on the detectors: random bars, the
runner, the error texts and the conversion of a detector's marks into signals."""
import numpy as np
import pytest

import hexlorin


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, vol=1.0, step=0.1):
    """Random opens, highs, lows and closes rounded to `step`, so ties and flat bars occur."""
    rng = np.random.default_rng(seed)
    r = lambda x: np.round(x / step) * step
    closes = r(100 + np.cumsum(rng.normal(0, vol, n)))
    spread = r(rng.uniform(0, 2, n))
    highs = r(closes + rng.uniform(0, 1, n) * spread)
    lows = r(highs - spread)
    opens = r(lows + rng.uniform(0, 1, n) * spread)
    return {"opens": opens, "highs": highs, "lows": lows, "closes": closes}


def ohlc(data):
    c = data["closes"]
    return [data.get(k, c) if data.get(k) is not None else c for k in ("opens", "highs", "lows")] + [c]


def run(id_, input_, config=None):
    signals = hexlorin.run_strategy(id_, input_, config)
    assert signals.dtype == np.int8 and signals.ndim == 1
    return signals.tolist()


def error(id_, input_, config=None):
    with pytest.raises(ValueError) as info:
        hexlorin.run_strategy(id_, input_, config)
    return str(info.value)


def to_signal(d):
    """The common conversion: 1 above 0.5, -1 below -0.5, else 0 (NaN too)."""
    return 1 if d > 0.5 else -1 if d < -0.5 else 0


def mismatch(index, length, expected):
    return f"Arrays must have equal length: Array at index {index} has length {length}, expected {expected}"
