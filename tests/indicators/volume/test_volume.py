"""Checks that run across several volume indicators: the cumulative lines (on-balance volume,
volume-price trend, negative volume index) against their loops, and the argument handling of
the four-series and the volume functions.

Results are compared bit for bit with plain loops written from the definitions (IEEE arithmetic
through NumPy scalars, so a division by zero gives an infinity or NaN as it does in the module).
"""
import numpy as np
import pytest

import hexlorin
from checks import identical, raises
from reference import change, nvi_ref, scalars
from samples import volume_bars, with_gaps

NAN = float("nan")
INF = float("inf")
f64 = np.float64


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


def vpt_ref(c, v):
    c, v = scalars(c, v)
    out = [f64(0.0)]
    with np.errstate(all="ignore"):
        for i in range(1, len(c)):
            out.append(out[-1] + change(c, i) * v[i])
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


# ---------------------------------------------------------------- argument handling shared by every function

ARRAYS = {
    "force_index": ["closings", "volumes"], "fi": ["closings", "volumes"],
    "ease_of_movement": ["highs", "lows", "volumes"], "emv": ["highs", "lows", "volumes"],
    "mfi": ["highs", "lows", "closings", "volumes"], "money_flow_index": ["highs", "lows", "closings", "volumes"],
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
    fn = getattr(hexlorin, name)
    h, l, c, v = volume_bars(40, 5)
    arrays = {"highs": h, "lows": l, "closings": c, "volumes": v}
    given = [arrays[a] for a in ARRAYS[name]]
    expected = fn(*given)
    copies = [a.copy() for a in given]
    # Lists, negative-stride views, integer volumes and keywords give the same values.
    identical(fn(*[list(a) for a in given]), expected)
    identical(fn(*[a[::-1].copy()[::-1] for a in given]), expected)
    identical(fn(**dict(zip(ARRAYS[name], given))), expected)
    identical(fn(*given[:-1], v.astype(np.int64)), expected)
    for a, b in zip(given, copies):
        identical(a, b)


@pytest.mark.parametrize("name", ["mfi", "money_flow_index", "force_index", "fi"])
def test_configuration_steps_come_in_call_order(name):
    fn, k = getattr(hexlorin, name), len(ARRAYS[name])
    good = [1.0, 2.0, 3.0]
    # The configuration is converted before the arrays are checked ...
    e = raises(ValueError, "dict keys must be strings", fn, *([[]] * k), {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    e = raises(ValueError, "unsupported Python object; expected a JSON-compatible value", fn, *([good] * k), object())
    assert e.__notes__ == ["while processing 'config'"]
    # ... and checked for a zero period, then read, after them.
    raises(ValueError, f"{ARRAYS[name][-1]} has length 2, expected 3", fn, *([good] * (k - 1)), good[:2],
           {"period": 0, "x": 1})
    raises(ValueError, "period must be greater than zero", fn, *([good] * k), {"x": 1, "period": 0})
    # Of two keys that normalise alike, the one that sorts later counts, for the check and the reading.
    raises(ValueError, "period must be greater than zero", fn, *([good] * k), {"period": 7, "period_": 0})
    identical(fn(*([good] * k), {"period_": 2, "period": 0}), fn(*([good] * k), {"period": 2}))
    raises(ValueError, "invalid config: unknown field `Period`, expected " +
           ("`period` or `priceSource`" if k == 4 else "`period`"), fn, *([good] * k), {"_period": 0})
    # A tuple is read by position.
    identical(fn(*([good] * k), (2,) + (None,) * (k == 4)), fn(*([good] * k), {"period": 2}))


# ---------------------------------------------------------------- shared by the four-series functions

@pytest.mark.parametrize("fn, extra", [
    ("chaikin_oscillator", [{"bogus": 1}]), ("cmo", [{"fast_period": 0}]),
    ("accumulation_distribution", []), ("ad", []),
    ("chaikin_money_flow", [0]), ("cmf", [0]),
])
def test_four_series_validation_order(fn, extra):
    fn = getattr(hexlorin, fn)
    good = [1.0] * 5
    raises(ValueError, "highs must not be empty", fn, [], [], [], [], *extra)
    raises(ValueError, "lows has length 6, expected 5", fn, good, good + [1.0], [], [], *extra)
    raises(ValueError, "closings must not be empty", fn, good, good, [], [], *extra)
    raises(ValueError, "volumes has length 3, expected 5", fn, good, good, good, good[:3], *extra)
    e = raises(ValueError, "could not convert string to float: 'x'", fn, good, good, good, ["x"], *extra)
    assert e.__notes__ == ["while processing 'volumes'"]
