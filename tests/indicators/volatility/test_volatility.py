"""Checks that run across several volatility indicators: the dispersion measures (mean
absolute deviation, moving standard deviation, rolling variance, z-score) against window loops,
and the validation shared by the three-array band functions and by the true range and ATR.

Results are compared bit for bit with plain loops: every window summed afresh from 0.0, oldest
value first; Welford's recurrence per window. They share no code with the module.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, identical_dicts as identical_dict, raises
from reference import dev_ref, welford_sd as welford_std_ref, windows
from samples import walk

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"
add = reference.add_in_order
DISPERSION = ["mean_absolute_deviation", "dev", "moving_standard_deviation", "mstd", "variance",
              "rolling_variance", "z_score"]
RECORDS = {"mean_absolute_deviation": "MeanAbsoluteDeviationConfig", "dev": "MeanAbsoluteDeviationConfig",
           "moving_standard_deviation": "MSTDConfig", "mstd": "MSTDConfig", "variance": "VarianceConfig",
           "rolling_variance": "VarianceConfig", "z_score": "ZScoreConfig"}
DEFAULT_PERIOD = {"mean_absolute_deviation": 14, "dev": 14, "moving_standard_deviation": 4, "mstd": 4,
                  "variance": 14, "rolling_variance": 14, "z_score": 20}


def variance_ref(v, p):
    out = [NAN] * len(v)
    for i, w in windows(v, p):
        sxx, sx = add(x * x for x in w), add(w)
        out[i] = sxx / p - (sx / p) * (sx / p)
    return out


def z_score_ref(v, p):
    v = list(v)
    mean, sd = reference.sma(v, p), welford_std_ref(v, p)
    return [(x - m) / s if not (math.isnan(m) or math.isnan(s)) and s > 0 else 0.0 for x, m, s in zip(v, mean, sd)]


REFERENCE = {"mean_absolute_deviation": dev_ref, "dev": dev_ref, "moving_standard_deviation": welford_std_ref,
             "mstd": welford_std_ref, "variance": variance_ref, "rolling_variance": variance_ref,
             "z_score": z_score_ref}


# ---------------------------------------------------------------- dispersion measures

@pytest.mark.parametrize("fn, config, values, expected", [
    ("dev", {"period": 8}, [2, 4, 4, 4, 5, 5, 7, 9], [NAN] * 7 + [1.5]),
    ("mstd", {"period": 8}, [2, 4, 4, 4, 5, 5, 7, 9], [NAN] * 7 + [2.0]),
    ("variance", {"period": 8}, [2, 4, 4, 4, 5, 5, 7, 9], [NAN] * 7 + [4.0]),
    ("z_score", {"period": 2}, [1, 2, 3, 4], [0.0, 1.0, 1.0, 1.0]),
    ("variance", [3], [0.1] * 3, [NAN, NAN, -1.734723475976807e-18]),  # raw moments, not clamped
    ("mstd", [3], [0.1] * 3, [NAN, NAN, 0.0]),
    ("z_score", [3], [0.1] * 3, [0.0, 0.0, 0.0]),
])
def test_dispersion_worked_examples(fn, config, values, expected):
    identical(getattr(hexlorin, fn)(values, config), expected)


# 53 values: batches of 16 and 4 windows side by side with a remainder, and periods that leave
# fewer than 4 windows.
@pytest.mark.parametrize("period", [1, 2, 3, 7, 16, 33, 50, 51, 53])
@pytest.mark.parametrize("fn", DISPERSION)
def test_dispersion_matches_window_loops(fn, period):
    for values in (walk(53, period), walk(53, 7, decimals=3, start=1e6)):
        identical(getattr(hexlorin, fn)(values, {"period": period}), REFERENCE[fn](values, period))


@pytest.mark.parametrize("fn", DISPERSION)
def test_dispersion_default_periods_and_aliases(fn):
    values = walk(300, 5)
    got = getattr(hexlorin, fn)(values)
    identical(got, REFERENCE[fn](values, DEFAULT_PERIOD[fn]))
    for same in (None, {}, {"period": None}, [None]):
        identical(getattr(hexlorin, fn)(values, same), got)
    twin = {"dev": "mean_absolute_deviation", "mstd": "moving_standard_deviation",
            "rolling_variance": "variance"}.get(fn)
    if twin:
        identical(getattr(hexlorin, twin)(values=values, config={"period": 9}),
                  getattr(hexlorin, fn)(values, [9]))


def test_flat_windows_after_large_values_keep_their_exact_results():
    """A window of equal values after a large one: a running sum would still carry a residue of
    the large value, and a deviation from it would be tiny but not 0."""
    values = [1e6, 3e5, 0.1, 0.1, 0.1, 0.1, 0.1]
    running_mean = reference.sma(values, 3)[4]
    assert running_mean != 0.1  # the literal running sum leaves residue here
    identical(hexlorin.z_score(values, {"period": 3}), z_score_ref(values, 3))
    identical(hexlorin.z_score(values, {"period": 3})[4:], [0.0] * 3)
    identical(hexlorin.mstd(values, {"period": 3})[4:], [0.0] * 3)
    # Each window on its own: the same results as the isolated window of three 0.1.
    identical(hexlorin.variance(values, {"period": 3})[4:], [variance_ref([0.1] * 3, 3)[2]] * 3)
    identical(hexlorin.dev(values, {"period": 3})[4:], [dev_ref([0.1] * 3, 3)[2]] * 3)


@pytest.mark.parametrize("fn", ["dev", "mstd", "variance"])
def test_period_one_gives_zero_and_long_periods_give_nan(fn):
    values = walk(10, 1)
    identical(getattr(hexlorin, fn)(values, {"period": 1}), [0.0] * 10)
    identical(getattr(hexlorin, fn)(values, {"period": 11}), [NAN] * 10)
    identical(getattr(hexlorin, fn)(values, {"period": 4294967295}), [NAN] * 10)
    at_length = getattr(hexlorin, fn)(values, {"period": 10})
    assert np.isnan(at_length[:9]).all() and not math.isnan(at_length[9])


@pytest.mark.parametrize("fn", ["mstd", "variance", "z_score"])
@pytest.mark.parametrize("bad", [NAN, INF, -INF])
def test_non_finite_values_are_refused(fn, bad):
    values = walk(30, 2)
    values[17] = bad
    raises(ValueError, NON_FINITE, getattr(hexlorin, fn), values, {"period": 3})
    raises(ValueError, PERIOD_ZERO, getattr(hexlorin, fn), values, {"period": 0})  # the period first
    raises(ValueError, NON_FINITE, getattr(hexlorin, fn), [1.0, None, 3.0], [1])


@pytest.mark.parametrize("fn", DISPERSION)
def test_dispersion_failures(fn):
    f, record = getattr(hexlorin, fn), RECORDS[fn]
    good = walk(30, 3)
    raises(ValueError, PERIOD_ZERO, f, good, {"period": 0})
    raises(ValueError, PERIOD_ZERO, f, good, [0])
    raises(ValueError, "invalid config: unknown field `window`, expected `period`", f, good, {"window": 3})
    raises(ValueError, "invalid config: invalid type: floating point `3.5`, expected u32", f, good, {"period": 3.5})
    raises(ValueError, "invalid config: invalid value: integer `-3`, expected u32", f, good, {"period": -3})
    raises(ValueError, f"invalid config: invalid length 0, expected struct {record} with 1 element", f, good, [])
    raises(ValueError, "invalid config: invalid length 2, expected fewer elements in array", f, good, [3, 4])
    raises(ValueError, f"invalid config: invalid type: string \"3\", expected struct {record}", f, good, "3")
    # Emptiness wins over an unreadable configuration; a configuration that does not convert wins over it.
    raises(ValueError, "values must not be empty", f, [], {"window": 3})
    raises(ValueError, "values must not be empty", f, np.array([]), {"period": 0})
    e = raises(ValueError, "dict keys must be strings", f, [], {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    raises(TypeError, f"{fn}() missing 1 required positional argument: 'values'", f)
    e = raises(ValueError, "could not convert string to float: 'x'", f, ["x"])
    assert e.__notes__ == ["while processing 'values'"]


# ---------------------------------------------------------------- shared by the three-array band functions

@pytest.mark.parametrize("fn", ["acceleration_bands", "ab", "keltner_channel", "kc", "chandelier_exit", "ce"])
def test_three_array_validation_and_periods(fn):
    fn = getattr(hexlorin, fn)
    good = [1.0, 2.0, 3.0]
    raises(ValueError, "highs must not be empty", fn, [], good, good, 0)
    raises(ValueError, "lows has length 2, expected 3", fn, good, good[1:], good, 0)
    raises(ValueError, "closings must not be empty", fn, good, good, [], 0)
    raises(ValueError, "closings has length 4, expected 3", fn, good, good, good + [1.0], 0)
    raises(ValueError, PERIOD_ZERO, fn, good, good, good, 0)
    e = raises(OverflowError, "out of range integral type conversion attempted", fn, [], good, good, -1)
    assert e.__notes__ == ["while processing 'period'"]  # converted before the arrays are checked
    e = raises(ValueError, "could not convert string to float: 'x'", fn, good, "x", good)
    assert e.__notes__ == ["while processing 'lows'"]
    identical_dict(fn(good, good, good, True), fn(highs=good, lows=good, closings=good, period=1))


@pytest.mark.parametrize("fn", ["atr", "average_true_range", "tr", "true_range"])
def test_validation_and_check_order(fn):
    call = getattr(hexlorin, fn)
    extra = ({"nope": 1},) if fn in ("atr", "average_true_range") else ()
    five, three = [1.0] * 5, [1.0] * 3
    raises(ValueError, "highs must not be empty", call, [], five, five, *extra)
    raises(ValueError, "lows has length 3, expected 5", call, five, three, five, *extra)
    raises(ValueError, "closings must not be empty", call, five, five, [], *extra)
    raises(ValueError, "closings has length 6, expected 5", call, five, five, [NAN] * 6, *extra)
    e = raises(ValueError, "could not convert string to float: 'x'", call, five, five, ["x"], *extra)
    assert e.__notes__ == ["while processing 'closings'"]
    raises(TypeError, f"{fn}() missing 1 required positional argument: 'closings'", call, five, five)
