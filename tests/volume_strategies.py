"""Shared pieces of the volume-strategy tests: running a strategy, random bars with ties, flat
stretches and idle (zero-volume) bars, the crossing tests written from their definition, and the OBV
and zero-line rules that several strategies read."""
import numpy as np
import pytest

import hexlorin


NAN = float("nan")


def run(id_, input_, config=None):
    return hexlorin.run_strategy(id_, input_, config)


def error_text(id_, input_, config=None):
    with pytest.raises(ValueError) as info:
        run(id_, input_, config)
    return str(info.value)


def bars(n, seed, idle=True):
    """Highs, lows, closes and volumes of n bars: prices on a 0.5 grid (ties), a flat stretch,
    and a few bars without volume."""
    rng = np.random.default_rng(seed)
    closes = np.round((100 + np.cumsum(rng.normal(0, 1, n))) * 2) / 2
    if n > 40:
        closes[n // 3:n // 3 + 6] = closes[n // 3]
    highs = closes + np.round(rng.uniform(0, 2, n) * 2) / 2
    lows = closes - np.round(rng.uniform(0, 2, n) * 2) / 2
    volumes = np.round(rng.uniform(0, 1000, n))
    if idle and n > 40:
        volumes[n // 2:n // 2 + 3] = 0.0
    return {"highs": highs, "lows": lows, "closes": closes, "volumes": volumes}


def above_level(s, level, i):
    return 0 < i < len(s) and s[i - 1] <= level and s[i] > level


def below_level(s, level, i):
    return 0 < i < len(s) and s[i - 1] >= level and s[i] < level


def above(a, b, i):
    return 0 < i < len(a) and i < len(b) and a[i - 1] <= b[i - 1] and a[i] > b[i]


def below(a, b, i):
    return 0 < i < len(a) and i < len(b) and a[i - 1] >= b[i - 1] and a[i] < b[i]


def signals(n, warm_up, buy, sell):
    """0 before `warm_up`; then 1 where buy(i), else -1 where sell(i), else 0."""
    return [0 if i < warm_up else 1 if buy(i) else -1 if sell(i) else 0 for i in range(n)]


def zero_cross_signals(series, n, p):
    return signals(n, p, lambda i: above_level(series, 0.0, i), lambda i: below_level(series, 0.0, i))


CLOSES_AND_VOLUMES = "Validation error: Closes and volumes must have equal length"


def obv_plain(closes, volumes):
    out = [0.0]
    for i in range(1, len(closes)):
        if closes[i] > closes[i - 1]:
            out.append(out[-1] + volumes[i])
        elif closes[i] < closes[i - 1]:
            out.append(out[-1] - volumes[i])
        else:
            out.append(out[-1])
    return out
