"""Shared pieces of the momentum-strategy tests: random bars, the runner, the level rules (leaving
and entering an extreme zone) written as plain loops, and the oscillator lines from the module's own
indicator functions (tested in their own files)."""
import math

import numpy as np

import hexlorin
from checks import raises


NAN = math.nan


# ---------------------------------------------------------------- data and rules

def bars(n, seed, decimals=1):
    """Random highs, lows, closes; rounding makes ties and flat stretches common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    highs = np.round(closes + rng.uniform(0, 1.5, n), decimals)
    lows = np.round(closes - rng.uniform(0, 1.5, n), decimals)
    return highs, lows, closes


def run(id_, input_, config=None):
    signals = hexlorin.run_strategy(id_, input_, config)
    assert signals.dtype == np.int8
    return signals.tolist()


def fails(id_, input_, config, text):
    raises(ValueError, text, hexlorin.run_strategy, id_, input_, config)


def above(s, i, level):
    return s[i - 1] <= level and s[i] > level


def below(s, i, level):
    return s[i - 1] >= level and s[i] < level


def leaving(osc, oversold, overbought):
    """1 where the oscillator crosses up through oversold, else -1 down through overbought."""
    out = [0] * len(osc)
    for i in range(1, len(osc)):
        out[i] = 1 if above(osc, i, oversold) else -1 if below(osc, i, overbought) else 0
    return out


def entering(osc, oversold, overbought, first=1):
    """The contrarian reading: 1 where it crosses down through oversold, else -1 up through overbought."""
    out = [0] * len(osc)
    for i in range(max(first, 1), len(osc)):
        out[i] = 1 if below(osc, i, oversold) else -1 if above(osc, i, overbought) else 0
    return out


def hlc(n, seed):
    h, l, c = bars(n, seed)
    return {"highs": h, "lows": l, "closes": c}


def roc_line(d, c):
    line = hexlorin.price_rate_of_change(d["closes"], {"period": c["period"]}).copy()
    line[: c["period"]] = NAN  # no earlier close to compare with yet
    return line


def cci_line(d, c):
    return hexlorin.cci(d["highs"], d["lows"], d["closes"], {"period": c["period"]})


# ---------------------------------------------------------------- inputs of the checks

def closes(n):
    return [100.0 + (i % 7) for i in range(n)]


def series(n_closes, n_highs=None, n_lows=None):
    d = {"closes": closes(n_closes)}
    if n_highs is not None:
        d["highs"] = [110.0] * n_highs
    if n_lows is not None:
        d["lows"] = [90.0] * n_lows
    return d
