"""On-balance volume, volume-price trend, negative volume index, money flow index, force index
and ease of movement.

Results are compared bit for bit with plain loops written here from the definitions (IEEE
arithmetic through NumPy scalars, so a division by zero gives an infinity or NaN as it does in
the module); they share no code with the module.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference

NAN = float("nan")
INF = float("inf")
f64 = np.float64


# ---------------------------------------------------------------- data and helpers

def volume_bars(n, seed, decimals=1):
    """Random highs, lows, closes and volumes; rounding makes ties and flat stretches common,
    and about one volume in ten is zero."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    volumes = np.round(rng.uniform(0, 50, n)) * 100
    volumes[rng.uniform(size=n) < 0.1] = 0.0
    return highs, lows, closes, volumes


def with_gaps(values, positions, gap=NAN):
    out = np.array(values, dtype=float)
    out[list(positions)] = gap
    return out


def identical(actual, expected):
    actual = np.asarray(actual)
    assert actual.dtype == np.float64
    np.testing.assert_array_equal(actual, np.asarray(expected, dtype=float))


def raises(exc, text, fn, *args, **kwargs):
    with pytest.raises(exc) as info:
        fn(*args, **kwargs)
    assert str(info.value) == text
    return info.value


def scalars(*series):
    """Each series as a list of NumPy float64 scalars: IEEE division by zero, no exception."""
    return [[f64(x) for x in s] for s in series]


# ---------------------------------------------------------------- reference loops

def obv_ref(c, v):
    out, total = [0.0], 0.0
    for i in range(1, len(c)):
        if c[i] > c[i - 1]:
            total = total + v[i]
        elif c[i] < c[i - 1]:
            total = total - v[i]
        out.append(total)
    return out


def change(c, i):
    return (c[i] - c[i - 1]) / c[i - 1]


def vpt_ref(c, v):
    c, v = scalars(c, v)
    out = [f64(0.0)]
    with np.errstate(all="ignore"):
        for i in range(1, len(c)):
            out.append(out[-1] + change(c, i) * v[i])
    return out


def nvi_ref(c, v, start=1000.0):
    c, v = scalars(c, v)
    out = [f64(start)]
    with np.errstate(all="ignore"):
        for i in range(1, len(c)):
            prev = out[-1]
            out.append(prev if v[i] > v[i - 1] else prev + change(c, i) * prev)
    return out


# ---------------------------------------------------------------- on-balance volume, volume-price trend, NVI

CUMULATIVE = [("obv", obv_ref), ("on_balance_volume", obv_ref), ("volume_price_trend", vpt_ref),
              ("vpt", vpt_ref), ("negative_volume_index", nvi_ref), ("nvi", nvi_ref)]


@pytest.mark.parametrize("name, ref", CUMULATIVE)
@pytest.mark.parametrize("gaps", [(), (0,), (5, 6), (40,)])
def test_cumulative_lines_match_their_loops(name, ref, gaps):
    _, _, c, v = volume_bars(300, 7)
    # NaN closes and volumes at the same and at different bars; the loops carry them as defined.
    c, v = with_gaps(c, gaps), with_gaps(v, [g + 1 for g in gaps] + [120])
    identical(getattr(hexlorin, name)(c, v), ref(c, v))


@pytest.mark.parametrize("close, volume", [(5.0, 7.0), (NAN, NAN), (0.0, 0.0), (INF, -3.0)])
def test_one_bar_is_the_starting_value(close, volume):
    identical(hexlorin.obv([close], [volume]), [0.0])
    identical(hexlorin.vpt([close], [volume]), [0.0])
    identical(hexlorin.nvi([close], [volume]), [1000.0])
    identical(hexlorin.nvi([close], [volume], 2.5), [2.5])


def test_on_balance_volume_worked_cases():
    c = [10.0, 11.0, 11.0, 9.0, NAN, 12.0, 13.0, 12.0]
    v = [1.0, 2.0, 4.0, 8.0, 16.0, 32.0, NAN, 128.0]
    # Up, equal, down; the NaN close and the bar after it leave the total; a NaN volume on a bar
    # whose close rose makes every later value NaN.
    identical(hexlorin.obv(c, v), [0.0, 2.0, 2.0, -6.0, -6.0, -6.0, NAN, NAN])
    # A NaN volume on a bar whose close did not move is never read.
    identical(hexlorin.obv([1.0, 1.0, 2.0], [1.0, NAN, 3.0]), [0.0, 0.0, 3.0])


def test_volume_price_trend_worked_cases():
    identical(hexlorin.vpt([10.0, 11.0, 11.0, 8.8], [5.0, 10.0, 20.0, 10.0]),
              [0.0, (11.0 - 10.0) / 10.0 * 10.0, 1.0, 1.0 + (8.8 - 11.0) / 11.0 * 10.0])
    identical(hexlorin.vpt([NAN, 1.0, 2.0], [1.0, 1.0, 1.0]), [0.0, NAN, NAN])  # NaN from bar 1 on
    identical(hexlorin.vpt([1.0, 0.0, 2.0, 3.0], [1.0, 1.0, 1.0, 1.0]), [0.0, -1.0, INF, INF])
    identical(hexlorin.vpt([1.0, 0.0, 0.0, 3.0], [1.0, 1.0, 1.0, 1.0]), [0.0, -1.0, NAN, NAN])


def test_negative_volume_index_worked_cases():
    c = [10.0, 11.0, 12.1, 11.0, 22.0, 11.0, 5.5]
    v = [100.0, 100.0, 150.0, 90.0, NAN, 80.0, 120.0]
    # Equal volume updates, a rise keeps, a fall updates; a NaN volume updates its own bar and
    # the bar after it; a rise after that keeps again.
    got = hexlorin.nvi(c, v)
    identical(got, nvi_ref(c, v))
    assert got[1] == 1100.0 and got[2] == got[1] and got[3] != got[2]
    assert got[4] == 2 * got[3] and got[5] == got[4] / 2 and got[6] == got[5]
    # A start of 0 stays 0 while the closes are finite and non-zero.
    identical(hexlorin.nvi([3.0, 6.0, 2.0, 9.0], [3.0, 2.0, 1.0, 1.0], start=0.0), [0.0] * 4)
    # A previous close of 0 on a bar that updates: infinite, then NaN once the infinity is
    # multiplied by a zero change; on a bar that keeps, nothing happens.
    identical(hexlorin.nvi([1.0, 0.0, 2.0, 2.0], [4.0, 3.0, 2.0, 1.0], start=1.0), [1.0, 0.0, NAN, NAN])
    identical(hexlorin.nvi([1.0, 0.0, 2.0], [4.0, 3.0, 5.0], start=1.0), [1.0, 0.0, 0.0])


def test_negative_volume_index_start_argument():
    _, _, c, v = volume_bars(50, 3)
    default = hexlorin.nvi(c, v)
    identical(hexlorin.negative_volume_index(c, v, None), default)
    identical(hexlorin.nvi(closings=c, volumes=v, start=1000), default)
    identical(hexlorin.nvi(c, v, True), nvi_ref(c, v, 1.0))
    identical(hexlorin.nvi(c, v, np.float32(0.5)), nvi_ref(c, v, 0.5))
    identical(hexlorin.nvi(c, v, -INF)[:1], [-INF])
    for bad in ("1", [1.0], object()):
        with pytest.raises(TypeError) as info:
            hexlorin.nvi(c, v, bad)
        assert info.value.__notes__ == ["while processing 'start'"]


# ---------------------------------------------------------------- argument handling shared by every function

ARRAYS = {
    "obv": ["closings", "volumes"], "on_balance_volume": ["closings", "volumes"],
    "volume_price_trend": ["closings", "volumes"], "vpt": ["closings", "volumes"],
    "negative_volume_index": ["closings", "volumes"], "nvi": ["closings", "volumes"],
}


@pytest.mark.parametrize("name", sorted(ARRAYS))
def test_arrays_are_validated_in_parameter_order(name):
    fn, names = getattr(hexlorin, name), ARRAYS[name]
    good = [1.0, 2.0, 3.0, 4.0, 5.0]
    for k, arg in enumerate(names):
        arrays = [good] * len(names)
        raises(ValueError, f"{arg} must not be empty", fn, *arrays[:k], [], *arrays[k + 1:])
        if k:
            raises(ValueError, f"{arg} has length 4, expected 5", fn, *arrays[:k], good[:4], *arrays[k + 1:])
            raises(ValueError, f"{arg} has length 6, expected 5", fn, *arrays[:k], good + [6.0], *arrays[k + 1:])
        # Conversion failures carry the argument's name and come before any length check.
        e = raises(ValueError, "could not convert string to float: 'x'", fn, *([[]] * k), "x", *arrays[k + 1:])
        assert e.__notes__ == [f"while processing '{arg}'"]
        with pytest.raises(TypeError) as info:
            fn(*([[]] * k), [[1.0, 2.0]], *arrays[k + 1:])
        assert info.value.__notes__ == [f"while processing '{arg}'"]
    # An empty first array is named first even when a later one is empty too.
    raises(ValueError, f"{names[0]} must not be empty", fn, *([[]] * len(names)))
    with pytest.raises(TypeError):
        fn(*([good] * (len(names) - 1)))


@pytest.mark.parametrize("name", sorted(ARRAYS))
def test_array_likes_are_read_in_index_order_and_never_written(name):
    fn, k = getattr(hexlorin, name), len(ARRAYS[name])
    h, l, c, v = volume_bars(40, 5)
    arrays = {"highs": h, "lows": l, "closings": c, "volumes": v}
    given = [arrays[a] for a in ARRAYS[name]]
    expected = fn(*given)
    copies = [a.copy() for a in given]
    # Lists, reversed views of reversed copies, integer volumes and keywords give the same values.
    identical(fn(*[list(a) for a in given]), expected)
    identical(fn(*[a[::-1].copy()[::-1] for a in given]), expected)
    identical(fn(**dict(zip(ARRAYS[name], given))), expected)
    identical(fn(*given[:-1], v.astype(np.int64)), expected)
    for a, b in zip(given, copies):
        identical(a, b)
    assert k == len(given)
