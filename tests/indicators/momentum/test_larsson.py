"""Larsson, against plain loops: smoothed averages of the median price over 15, 19, 25 and 29
bars, and the state their order gives."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import as_python, identical, raises
from samples import hlc_bars as bars

NAN = float("nan")
INF = float("inf")


# ---------------------------------------------------------------- Larsson reference

def larsson_ref(h, l):
    m = [(a + b) * 0.5 for a, b in zip(h, l)]
    a15, a19, a25, a29 = (reference.smma(m, p) for p in (15, 19, 25, 29))
    states = []
    for i in range(len(m)):
        lines = (a15[i], a19[i], a25[i], a29[i])
        if any(math.isnan(x) for x in lines):
            states.append("P1")
            continue
        held = [a15[i] < a19[i], a15[i] < a29[i], a25[i] < a29[i]]
        states.append("P3" if all(held) else "P1" if not any(held) else "P2")
    return {"signal": states, "v1": a15, "v2": a29}


def check_larsson(got, expected):
    assert list(got) == ["signal", "v1", "v2"]
    assert got["signal"] == expected["signal"]
    identical(got["v1"], as_python(expected["v1"]))
    identical(got["v2"], as_python(expected["v2"]))


# ---------------------------------------------------------------- Larsson

@pytest.mark.parametrize("n, seed", [(300, 2), (300, 3), (60, 3)])
def test_larsson_matches_plain_loops(n, seed):
    h, l, _ = bars(n, seed)
    expected = larsson_ref(h, l)
    assert n < 300 or {"P1", "P2", "P3"} <= set(expected["signal"][28:])
    check_larsson(hexlorin.larsson(h, l), expected)


@pytest.mark.parametrize("n", [1, 14, 15, 28])
def test_larsson_short_series(n):
    h, l, _ = bars(n, 4)
    got = hexlorin.larsson(h, l)
    assert got["signal"] == ["P1"] * n and np.isnan(got["v2"]).all()
    assert np.isnan(got["v1"][:14]).all() and not np.isnan(got["v1"][14:]).any()
    check_larsson(got, larsson_ref(h, l))


@pytest.mark.parametrize("series, state", [
    (100.0 + np.arange(60.0), "P1"),  # rising: faster lines above
    (100.0 - np.arange(60.0), "P3"),  # falling: faster lines below
])
def test_larsson_trends(series, state):
    got = hexlorin.larsson(series + 1, series - 1)
    assert got["signal"] == ["P1"] * 28 + [state] * 32


def test_larsson_turn_passes_through_p2():
    up = list(100.0 + np.arange(60.0))
    series = np.array(up + [up[-1] - 3 * k for k in range(1, 30)])
    got = hexlorin.larsson(series, series)
    assert "P2" in got["signal"] and got["signal"][-1] == "P3"
    check_larsson(got, larsson_ref(series, series))


@pytest.mark.parametrize("price", [100.0, 0.1, 0.3, 1.1, 99.7, -2.35])
def test_larsson_flat_prices_are_p1(price):
    # The lines of a flat price are that price. For most prices the seed's sum and the
    # smoothing's division round differently on each line, which would order them.
    flat = [price] * 40
    got = hexlorin.larsson(flat, flat)
    assert got["signal"] == ["P1"] * 40
    identical(got["v1"], [NAN] * 14 + [price] * 26)
    identical(got["v2"], [NAN] * 28 + [price] * 12)
    if price == 0.1:
        assert larsson_ref(flat, flat)["signal"][28:] == ["P3"] * 12  # what the rounding would give


def test_larsson_lines_leave_a_flat_start_from_the_price():
    series = [0.1] * 30 + [0.2, 0.15]
    got = hexlorin.larsson(series, series)
    for key, p in (("v1", 15), ("v2", 29)):
        after = (0.1 * (p - 1) + 0.2) / p
        identical(got[key][30:], [after, (after * (p - 1) + 0.15) / p])
    assert got["signal"][:30] == ["P1"] * 30


def test_larsson_nan_and_infinity():
    h, l, _ = bars(80, 6)
    h[50] = NAN
    got = hexlorin.larsson(h, l)
    assert np.isnan(got["v1"][50:]).all() and np.isnan(got["v2"][50:]).all()
    assert not np.isnan(got["v1"][14:50]).any()
    assert got["signal"][50:] == ["P1"] * 30
    check_larsson(got, larsson_ref(h, l))
    h[50] = INF
    got = hexlorin.larsson(h, l)
    assert np.isnan(got["v1"][50:]).all()  # infinite lines come back as NaN
    check_larsson(got, larsson_ref(h, l))


def test_larsson_arguments():
    raises(ValueError, "lows has length 3, expected 4", hexlorin.larsson, [1.0] * 4, [1.0] * 3)
    raises(ValueError, "highs must not be empty", hexlorin.larsson, [], [1.0])
    raises(ValueError, "lows must not be empty", hexlorin.larsson, [1.0], [])
    with pytest.raises(TypeError):
        hexlorin.larsson([1.0], [1.0], None)
    h, l, _ = bars(40, 8)
    check_larsson(hexlorin.larsson(lows=l, highs=list(h)), larsson_ref(h, l))
