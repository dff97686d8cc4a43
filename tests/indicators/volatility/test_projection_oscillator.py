"""Projection oscillator, against least-squares fits and band extremes found by brute force."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from samples import hlc_bars as bars

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"


def least_squares_ref(period, xs, ys):
    out = []
    for i in range(len(ys)):
        s = max(0, i - (period - 1))
        sx = sy = sxy = sxx = 0.0
        for j in range(s, i + 1):
            x = float(xs[j])
            sx, sy, sxy, sxx = sx + x, sy + ys[j], sxy + x * ys[j], sxx + x * x
        m = float(i - s + 1)
        den = m * sxx - sx * sx
        if abs(den) > 1e-10 and len(set(ys[s:i + 1])) == 1 and math.isfinite(ys[i]):
            out.append((0.0, ys[i]))  # one repeated value: the flat line through it
        elif abs(den) > 1e-10:
            slope = (m * sxy - sx * sy) / den
            out.append((slope, (sy - sx * slope) / m))
        else:
            out.append((0.0, 0.0))
    return out


def projection_ref(h, l, c, period=14, smooth=3):
    """The oscillator as the caller sees it: non-finite values of either line come back as NaN."""
    h, l, c = [list(map(float, a)) for a in (h, l, c)]
    n = len(h)
    xs = list(range(n))
    up = [s * i + y for i, ((s, _), y) in enumerate(zip(least_squares_ref(period, xs, h), h))]
    down = [s * i + y for i, ((s, _), y) in enumerate(zip(least_squares_ref(period, xs, l), l))]
    po = []
    for i in range(n):
        window = range(max(0, i + 1 - period), i + 1)
        highs = [up[k] for k in window if not math.isnan(up[k])]
        lows = [down[k] for k in window if not math.isnan(down[k])]
        upper, lower = max(highs, default=-INF), min(lows, default=INF)
        width = upper - lower
        po.append((c[i] - lower) * 100 / width if abs(width) > 1e-10 else 0.0)
    spo = reference.ema(po, smooth)
    finite = lambda a: [x if math.isfinite(x) else NAN for x in a]
    return {"po_result": finite(po), "spo_result": finite(spo)}


# ---------------------------------------------------------------- projection oscillator

WORKED = ([10, 11, 12, 11.5, 13, 12.5], [9, 9.5, 10.5, 10, 11.5, 11], [9.5, 10.5, 11.5, 10.5, 12.5, 11.5])


@pytest.mark.parametrize("fn", ["projection_oscillator", "po"])
def test_projection_oscillator_worked_example(fn):
    got = getattr(hexlorin, fn)(*WORKED, 3, 2)
    assert list(got) == ["po_result", "spo_result"]
    identical(got["po_result"], [50, 50, 50, 12.5, 41.1764705882353, 17.647058823529413])
    identical(got["spo_result"], [NAN, 50, 50, 25, 35.7843137254902, 23.692810457516345])
    # The bars' absolute positions count: one bar in front changes the former third bar.
    h, l, c = ([first] + list(a) for first, a in zip((5, 4, 4.5), WORKED))
    assert getattr(hexlorin, fn)(h, l, c, 3, 2)["po_result"][3] == -29.41176470588235


@pytest.mark.parametrize("period, smooth", [(None, None), (1, 1), (2, 3), (3, 2), (14, 5), (40, 1), (80, 3),
                                            (81, 81), (4294967295, 4294967295), (5, 82)])
def test_projection_oscillator_matches_fits_and_band_loops(period, smooth):
    h, l, c = bars(80, 12)
    got = hexlorin.po(h, l, c, period, smooth)
    expected = projection_ref(h, l, c, period or 14, smooth or 3)
    for key in ("po_result", "spo_result"):
        identical(got[key], expected[key])


@pytest.mark.parametrize("period", [5, 1030])
def test_projection_oscillator_over_many_chunks_of_windows(period):
    h, l, c = bars(2100, period)
    got = hexlorin.po(h, l, c, period, 4)
    expected = projection_ref(h, l, c, period, 4)
    for key in ("po_result", "spo_result"):
        identical(got[key], expected[key])


def test_projection_oscillator_period_one_and_flat_bars():
    h, l, c = bars(30, 3)
    h[[4, 11]] = l[[4, 11]]  # bars with high equal to low
    got = hexlorin.projection_oscillator(h, l, c, period=1, smooth=1)
    with np.errstate(all="ignore"):
        expected = np.where(np.abs(h - l) > 1e-10, (c - l) * 100 / (h - l), 0.0)
    identical(got["po_result"], expected)
    identical(got["spo_result"], expected)
    one = hexlorin.po([12.0], [10.0], [11.5])
    identical(one["po_result"], [75.0])
    identical(one["spo_result"], [NAN])


def test_projection_oscillator_lets_nan_flow_through_fits_and_band():
    h, l, c = bars(40, 8)
    h[10], l[20], c[30] = NAN, NAN, NAN
    got = hexlorin.po(h, l, c, 4, 3)
    expected = projection_ref(h, l, c, 4, 3)
    for key in ("po_result", "spo_result"):
        identical(got[key], expected[key])
    # A NaN close gives NaN at its bar; a NaN low makes the slopes of the 4 windows holding it NaN,
    # and at bar 23 the whole band window of lows is NaN (lower edge +inf, so NaN).
    assert list(np.flatnonzero(np.isnan(got["po_result"]))) == [23, 30]
    # A window without a high: the upper edge is -inf, so 50 / -inf.
    nan_bar = hexlorin.po([NAN, 2.0], [1.0, 1.0], [1.5, 1.5], 1, 1)["po_result"]
    identical(nan_bar, [-0.0, 50.0])
    assert math.copysign(1.0, nan_bar[0]) == -1.0


def test_projection_oscillator_failures():
    good = [1.0, 2.0, 3.0]
    for fn in ("po", "projection_oscillator"):
        f = getattr(hexlorin, fn)
        raises(ValueError, "highs must not be empty", f, [], good, good, 0, 0)
        raises(ValueError, "lows has length 2, expected 3", f, good, good[:2], good, 0)
        raises(ValueError, "closings has length 4, expected 3", f, good, good, good + [4.0])
        raises(ValueError, PERIOD_ZERO, f, good, good, good, 0)
        raises(ValueError, PERIOD_ZERO, f, good, good, good, 5, 0)
        raises(TypeError, f"{fn}() missing 1 required positional argument: 'closings'", f, good, good)
        for name, args, exc in [("period", (-1,), OverflowError), ("smooth", (3, 2.0), TypeError),
                                ("closings", ("abc",), ValueError)]:
            call = (good, good, "abc") if name == "closings" else (good, good, good, *args)
            with pytest.raises(exc) as info:
                f(*call)
            assert info.value.__notes__ == [f"while processing '{name}'"]
