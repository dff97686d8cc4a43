"""Shared pieces of the volatility- and statistics-strategy tests: the runner, the error text,
random walks with ties, flat stretches and jumps, the crossing tests written from their definition,
the volatility strategies' defaults and the exact comparison of JSON values."""
import numpy as np
import pytest

import hexlorin


def run(id_, input_, config=None):
    return hexlorin.run_strategy(id_, input_, config)


def error(id_, input_, config=None):
    with pytest.raises(ValueError) as info:
        run(id_, input_, config)
    return str(info.value)


def bars(n, seed=0, step=1.0, spread=2.0, jumps=False):
    """Random walk rounded to one decimal (ties and a flat stretch), highs above and lows below;
    with `jumps`, a jump of 8 steps every 23 bars."""
    rng = np.random.default_rng(seed)
    moves = rng.normal(0, step, n)
    if jumps:
        moves[::23] += 8 * step * rng.choice([-1, 1], len(moves[::23]))
    closes = np.round(200 + np.cumsum(moves), 1)
    closes[n // 3: n // 3 + 6] = closes[n // 3]
    highs = closes + np.round(rng.uniform(0, spread, n), 1)
    lows = closes - np.round(rng.uniform(0, spread, n), 1)
    return {"closes": closes, "highs": highs, "lows": lows}


def same(a, b):
    """Equal values of equal JSON types (an int is not a float), key order included."""
    if isinstance(a, dict):
        return isinstance(b, dict) and list(a) == list(b) and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return type(a) is type(b) and a == b


def bounds(*rows):
    return [{"max": mx, "min": mn, "param_name": name, "step": st} for name, mn, mx, st in rows]


def above(a, b, i):
    return i >= 1 and a[i - 1] <= b[i - 1] and a[i] > b[i]


def below(a, b, i):
    return i >= 1 and a[i - 1] >= b[i - 1] and a[i] < b[i]


def level(s, v):
    return [v] * len(s)


def signal(buy, sell):
    return 1 if buy else (-1 if sell else 0)


# ---------------------------------------------------------------- descriptors and defaults

P = ("period", 5.0, 50.0, 1.0)
DEFAULTS = {
    "acceleration_bands": (bounds(P, ("multiplier", 1.0, 5.0, 0.1)), {"multiplier": 4.0, "period": 20}),
    "bollinger_bands": (bounds(P, ("stdDev", 1.0, 3.0, 0.1)), {"period": 20, "stdDev": 2.0}),
    "bollinger_bands_mean_reversion": (bounds(P, ("stdDev", 1.0, 3.0, 0.1)), {"period": 20, "stdDev": 2.0}),
    "donchian_breakout": (bounds(P), {"period": 20}),
    "donchian_reversion": (bounds(P), {"period": 20}),
    "keltner_channel_breakout": (bounds(P), {"period": 20}),
    "keltner_channel_reversion": (bounds(P), {"period": 20}),
    "keltner_volatility_breakout": (bounds(P), {"period": 20}),
    "opening_range_breakout": (bounds(("lookback", 5.0, 20.0, 1.0), ("thresholdPct", 0.005, 0.05, 0.005)),
                               {"lookback": 10, "thresholdPct": 0.02}),
    "atr_threshold": (bounds(P, ("multiplier", 1.0, 5.0, 0.1)), {"multiplier": 2.0, "period": 14}),
    "atr_volatility_threshold": (bounds(P, ("volatilityThreshold", 0.4, 4.0, 0.05)),
                                 {"period": 14, "volatilityThreshold": 1.2}),
    "standard_deviation": (bounds(P, ("threshold", 1.0, 5.0, 0.1)), {"period": 14, "threshold": 2.0}),
    "variance_stop": (bounds(P, ("multiplier", 1.0, 5.0, 0.1)), {"multiplier": 2.0, "period": 14}),
    "volatility_adjusted": (bounds(P, ("targetVolatility", 0.05, 0.5, 0.01)), {"period": 20, "targetVolatility": 0.15}),
    "z_score_breakout": (bounds(("meanPeriod", 5.0, 50.0, 1.0), ("stdPeriod", 5.0, 50.0, 1.0), ("threshold", 1.0, 3.0, 0.1)),
                         {"meanPeriod": 20, "stdPeriod": 20, "threshold": 2.0}),
    "z_score_reversion": (bounds(P, ("threshold", 0.1, 5.0, 0.1)), {"period": 20, "threshold": 2.0}),
    "mad_reversion": (bounds(P, ("deviationMultiplier", 1.0, 3.0, 0.1)), {"deviationMultiplier": 2.0, "period": 20}),
    "projection_oscillator": (bounds(("period", 5.0, 30.0, 1.0), ("smooth", 2.0, 10.0, 1.0)), {"period": 14, "smooth": 3}),
    "pairs_trading": (bounds(("period", 20.0, 200.0, 10.0), ("entryThreshold", 1.0, 3.0, 0.1), ("exitThreshold", 0.1, 1.0, 0.1)),
                      {"entryThreshold": 2.0, "exitThreshold": 0.5, "period": 100}),
    "oskren_ribbons_strategy": (
        bounds(P, ("atrPeriod", 5.0, 50.0, 1.0), ("midlineForgivenessPct", 0.0, 50.0, 5.0),
               ("maxConsecutiveFlips", 1.0, 5.0, 1.0), ("cooldownBars", 0.0, 20.0, 1.0)),
        {"atrPeriod": 14, "cooldownBars": 5, "exitFlatOnCooldown": True, "maxConsecutiveFlips": 3,
         "midlineForgivenessPct": 0.0, "period": 20, "s1Mult": 1.5, "s2Mult": 2.5, "s3Mult": 3.5}),
}


def key_list(keys):
    quoted = [f"`{k}`" for k in keys]
    if len(quoted) == 1:
        return quoted[0]
    if len(quoted) == 2:
        return " or ".join(quoted)
    return "one of " + ", ".join(quoted)
