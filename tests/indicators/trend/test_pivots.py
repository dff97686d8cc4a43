"""Pivot points and the Fibonacci and Camarilla pivot levels, against their formulas."""
import math

import numpy as np
import pytest

import hexlorin
from checks import notes, raises

NAN = float("nan")
INF = float("inf")


# ---------------------------------------------------------------- pivot levels

def pivots_ref(h, l, c):
    p = ((h + l) + c) / 3
    return {"pivot": p, "r1": (p + p) - l, "r2": p + (h - l), "r3": ((p - l) + (p - l)) + h,
            "s1": (p + p) - h, "s2": p - (h - l), "s3": l - ((h - p) + (h - p))}


def fibonacci_ref(h, l, c):
    p, r = ((h + l) + c) / 3, h - l
    out = {"pivot": p}
    for k, f in enumerate([0.382, 0.618, 1.0, 1.618, 2.618], 1):
        out[f"r{k}"] = p + r if f == 1.0 else p + f * r
        out[f"s{k}"] = p - r if f == 1.0 else p - f * r
    return out


def camarilla_ref(h, l, c):
    r = h - l
    out = {"pivot": c}
    for k, f in enumerate([0.0916, 0.183, 0.275], 1):
        out[f"r{k}"], out[f"s{k}"] = c + f * r, c - f * r
    return out


def finite_or_none(d):
    return {k: (v if math.isfinite(v) else None) for k, v in d.items()}


@pytest.mark.parametrize("fn, ref", [("pivot_points", pivots_ref),
                                     ("fibonacci_pivot_points", fibonacci_ref),
                                     ("camarilla_pivot_points", camarilla_ref)])
@pytest.mark.parametrize("h, l, c", [(110.0, 90.0, 100.0), (101.37, 99.12, 100.4), (90.0, 110.0, 95.0),
                                     (5.0, 5.0, 5.0), (110.0, 90.0, NAN), (INF, 90.0, 100.0)])
def test_pivot_levels_match_their_formulas(fn, ref, h, l, c):
    got = getattr(hexlorin, fn)(h, l, c)
    expected = finite_or_none(ref(h, l, c))
    assert list(got) == sorted(expected)
    assert got == expected
    assert all(v is None or type(v) is float for v in got.values())


def test_pivot_levels_worked_examples_and_argument_kinds():
    assert hexlorin.pivot_points(110, 90, 100) == {"pivot": 100.0, "r1": 110.0, "r2": 120.0, "r3": 130.0,
                                                   "s1": 90.0, "s2": 80.0, "s3": 70.0}
    assert hexlorin.camarilla_pivot_points(high=110, low=90, close=np.float32(100))["r3"] == 105.5
    assert hexlorin.fibonacci_pivot_points(110.0, 90.0, 100.0)["s5"] == pytest.approx(47.64)
    e = raises(TypeError, "must be real number, not NoneType", hexlorin.pivot_points, None, "x", 1.0)
    assert notes(e) == ["while processing 'high'"]
    e = raises(TypeError, "must be real number, not list", hexlorin.fibonacci_pivot_points, 1.0, 2.0, [1.0])
    assert notes(e) == ["while processing 'close'"]
