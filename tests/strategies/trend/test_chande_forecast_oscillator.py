"""The Chande forecast oscillator strategy, checked against a plain loop written from its rule.

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_regression_and_levels.py."""
from fractions import Fraction

import pytest

from regression_and_level_strategies import bars, run


def cfo_reference(closes, p):
    """The forecast refitted from scratch for every bar (exact arithmetic), then the oscillator."""
    out = []
    for i, c in enumerate(closes):
        pts = [(Fraction(x), Fraction(float(closes[x]))) for x in range(max(0, i - p), i + 1)]
        m = len(pts)
        sx = sum(x for x, _ in pts)
        sy = sum(y for _, y in pts)
        sxx = sum(x * x for x, _ in pts)
        sxy = sum(x * y for x, y in pts)
        den = m * sxx - sx * sx
        if m < 2 or den == 0:
            f = Fraction(float(c))
        else:
            slope = (m * sxy - sx * sy) / den
            f = (sy - slope * sx) / m + slope * i
        out.append(0.0 if c == 0 else float((Fraction(float(c)) - f) / Fraction(float(c)) * 100))
    return out


def level_signals(series, first, buy, sell):
    out = [0] * len(series)
    for i in range(max(first, 1), len(series)):
        if buy(series[i - 1], series[i]):
            out[i] = 1
        elif sell(series[i - 1], series[i]):
            out[i] = -1
    return out


def cfo_signals(closes, p=14, overbought=70.0, oversold=30.0):
    cfo = cfo_reference(closes, p)
    return level_signals(cfo, p, lambda a, b: a >= oversold and b < oversold,
                         lambda a, b: a <= overbought and b > overbought)


@pytest.mark.parametrize(
    "config, kwargs",
    [
        (None, {}),
        ({"overbought": 2.0, "oversold": -2.0}, {"overbought": 2.0, "oversold": -2.0}),
        ({"period": 2, "overbought": 0.5, "oversold": 0.2}, {"p": 2, "overbought": 0.5, "oversold": 0.2}),
        ({"period": 5, "overbought": -1.0, "oversold": 1.0}, {"p": 5, "overbought": -1.0, "oversold": 1.0}),
    ],
)
def test_chande_forecast_oscillator_against_reference(config, kwargs):
    closes = bars(300, seed=41, step=2.0)["closes"]
    signals = run("chande_forecast_oscillator", {"closes": closes}, config).tolist()
    assert signals == cfo_signals(closes, **kwargs)
    assert config is None or (1 in signals and -1 in signals)


def test_chande_forecast_oscillator_edges():
    # a straight line is its own forecast: the oscillator stays at 0 (within rounding)
    line = [3.0 + 2.0 * i for i in range(60)]
    assert run("chande_forecast_oscillator", {"closes": line}, {"overbought": 1e-9, "oversold": -1e-9}).tolist() == [0] * 60
    assert run("chande_forecast_oscillator", {"closes": line[:14]}).tolist() == [0] * 14
    # a close of 0 gives an oscillator of 0: the fall from 50 to 0 crosses below 30 and buys
    closes = [100.0] * 20 + [0.0, 100.0]
    cfo = cfo_reference(closes, 14)
    assert cfo[20] == 0.0
    assert run("chande_forecast_oscillator", {"closes": closes}, {"oversold": 1.0}).tolist() == cfo_signals(
        closes, oversold=1.0)
