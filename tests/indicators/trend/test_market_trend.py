"""Market-trend classification, against the rules on the dispersion of returns."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import notes, raises

seq_sum = reference.add_in_order


# ---------------------------------------------------------------- market-trend classification

def trend_ref(closes, trailing=None):
    fixed = {"change": 0.0, "confidence": 0.3, "intensity": 0.5, "regime": "sideways-medium",
             "trend": "sideways", "volatility": "medium"}
    n = len(closes)
    if n < 10:
        return fixed

    def dispersion(c):
        r = [(c[i + 1] - c[i]) / c[i] for i in range(len(c) - 1)]
        m = seq_sum(r) / len(r)
        return seq_sum((x - m) * (x - m) for x in r) / len(r)

    v = dispersion(closes)
    sigma = math.sqrt(v)
    change = (closes[-1] - closes[0]) / closes[0]
    s = math.sqrt(n) * sigma
    t = change / (0.0001 if s == 0 else s)
    if abs(t) < 1:
        trend, strength = "sideways", 1 - abs(t)
    else:
        trend, strength = ("bullish" if t > 0 else "bearish"), min((abs(t) - 1) * 0.25 + 0.5, 1)
    w = trailing if trailing is not None else max(n // 4, 10)
    length = min(w, n)
    if length < 2:
        return fixed
    rho = 0.0 if v == 0 else math.sqrt(dispersion(closes[n - length:])) / sigma
    if rho < 0.7:
        vol, cap = "low", min(1 - rho, 1) * 2
    elif rho < 1.3:
        vol, cap = "medium", 0.8
    else:
        vol, cap = "high", min(0.5 * rho, 1)
    return {"change": change, "confidence": min(strength, cap), "intensity": min(max((rho - 0.1) / 2.9, 0.0), 1.0),
            "regime": f"{trend}-{vol}", "trend": trend, "volatility": vol}


def as_bars(closes):
    return [{"open": c, "high": c, "low": c, "close": c} for c in closes]


def check_trend(got, expected):
    assert list(got) == ["change", "confidence", "intensity", "regime", "trend", "volatility"]
    for key, value in expected.items():
        if isinstance(value, str):
            assert got[key] == value
        else:
            assert type(got[key]) is float and got[key] == pytest.approx(value, rel=1e-12, abs=1e-15)


@pytest.mark.parametrize("seed, n, trailing", [(1, 10, None), (2, 43, None), (3, 44, None), (4, 200, None),
                                               (5, 60, 5), (6, 60, 2), (7, 30, 1000), (8, 120, 0)])
def test_classify_market_trend_matches_return_dispersion_rules(seed, n, trailing):
    rng = np.random.default_rng(seed)
    closes = list(100 * np.cumprod(1 + rng.normal(0.002, 0.02, n) * np.linspace(0.2, 2.5, n)))
    check_trend(hexlorin.classify_market_trend(as_bars(closes), trailing), trend_ref(closes, trailing))


def falling_strength():
    """Trend strength of the closes 20, 19, ..., 1 worked out by hand: the change over the
    population deviation of the returns scaled by the square root of the bar count."""
    c = [float(x) for x in range(20, 0, -1)]
    r = [(c[i + 1] - c[i]) / c[i] for i in range(len(c) - 1)]
    mean = sum(r) / len(r)
    sigma = math.sqrt(sum((x - mean) ** 2 for x in r) / len(r))
    t = ((c[-1] - c[0]) / c[0]) / (math.sqrt(len(c)) * sigma)
    return min((abs(t) - 1) * 0.25 + 0.5, 1.0)


@pytest.mark.parametrize("closes, trailing, regime, confidence", [
    ([100.0] * 9, None, "sideways-medium", 0.3),
    ([100.0] * 12, None, "sideways-low", 1.0),
    (list(range(1, 21)), None, "bullish-low", 1.0),
    (list(range(1, 21)), 100, "bullish-medium", 0.8),
    (list(range(1, 21)), 1, "sideways-medium", 0.3),
    (list(range(20, 0, -1)), None, "bearish-medium", falling_strength()),  # below the medium cap 0.8
])
def test_classify_market_trend_worked_examples(closes, trailing, regime, confidence):
    got = hexlorin.classify_market_trend(as_bars(closes), trailing_period_length=trailing)
    assert got["regime"] == regime and got["confidence"] == pytest.approx(confidence)
    check_trend(got, trend_ref([float(c) for c in closes], trailing))


def test_classify_market_trend_reads_positional_bars_and_reports_non_finite_as_none():
    rows = [(None, 1.0, 1.0, 1.0, c, None) for c in [0.0] + [1.0] * 11]
    got = hexlorin.classify_market_trend(rows)
    assert got["change"] is None and isinstance(got["trend"], str)


@pytest.mark.parametrize("data, trailing, exc, text, note", [
    ([], None, ValueError, "market_data must not be empty", None),
    ([{"open": 1, "high": 1, "low": 1}], None, ValueError, "invalid market_data: missing field `close`", None),
    ([{"close": 1}], None, ValueError, "invalid market_data: missing field `open`", None),
    ([[1, 1, 1, 1]], None, ValueError, "invalid market_data: invalid length 4, expected struct Bar with 6 elements",
     None),
    ([None], None, ValueError, "invalid market_data: invalid type: null, expected struct Bar", None),
    ("abc", None, TypeError, "Can't extract `str` to `Vec`", "market_data"),
    ({"a": 1}, None, TypeError, "'dict' object is not an instance of 'Sequence'", "market_data"),
    ([{"open": 1, "high": 1, "low": 1, "close": 1}], -1, OverflowError,
     "out of range integral type conversion attempted", "trailing_period_length"),
    ([{"close": "x"}], 1.5, TypeError, "'float' object cannot be interpreted as an integer", "trailing_period_length"),
])
def test_classify_market_trend_failures(data, trailing, exc, text, note):
    e = raises(exc, text, hexlorin.classify_market_trend, data, trailing)
    assert notes(e) == ([f"while processing '{note}'"] if note else [])
