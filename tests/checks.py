"""Assertions the indicator tests share."""
import math
import os

import numpy as np
import pytest

NAN = float("nan")


def identical(actual, expected):
    """A float64 array equal to the expected values, NaN where they hold NaN."""
    actual = np.asarray(actual)
    assert actual.dtype == np.float64
    np.testing.assert_array_equal(actual, np.asarray(expected, dtype=float))


def raises(exc, text, fn, *args, **kwargs):
    """fn(*args, **kwargs) raises exc with exactly this text; the exception is returned."""
    with pytest.raises(exc) as info:
        fn(*args, **kwargs)
    assert str(info.value) == text
    return info.value


# Under the address sanitizer a failed allocation aborts instead of raising MemoryError.
UNDER_SANITIZER = "asan" in os.environ.get("LD_PRELOAD", "")


def identical_dicts(actual, expected):
    """A result record: its keys in sorted order, each series identical to the expected one."""
    assert list(actual) == sorted(expected)
    for key in expected:
        identical(actual[key], expected[key])


def assert_exact(got, expected):
    """A one-dimensional float64 array equal to the expected values, NaN where they hold NaN."""
    assert isinstance(got, np.ndarray) and got.dtype == np.float64 and got.ndim == 1
    np.testing.assert_array_equal(got, np.asarray(expected, dtype=float))


def assert_matches(got, expected, rtol=1e-9):
    # for values worked out by hand along another road than the computation's
    assert isinstance(got, np.ndarray) and got.dtype == np.float64 and got.ndim == 1
    np.testing.assert_allclose(got, np.asarray(expected, dtype=float), rtol=rtol, atol=1e-9, equal_nan=True)


def close_enough(actual, expected, rtol=1e-12):
    """A float64 array within a relative 1e-12 (or the given rtol) of the expected values, for
    results reached along another road than the computation's."""
    actual = np.asarray(actual, dtype=float)
    assert actual.dtype == np.float64
    np.testing.assert_allclose(actual, np.asarray(expected, dtype=float), rtol=rtol, atol=1e-9, equal_nan=True)


def same_values(a, b):
    """Equal lengths and values, NaN where the other holds NaN."""
    return len(a) == len(b) and all((math.isnan(x) and math.isnan(y)) or x == y for x, y in zip(a, b))


def as_python(values):
    """Non-finite values as NaN, the way a result record reaches Python."""
    return [x if math.isfinite(x) else NAN for x in values]


def as_record(values):
    """A series as it comes back inside a dict: infinities as NaN."""
    return [NAN if math.isinf(v) else v for v in values]


def notes(e):
    return getattr(e, "__notes__", [])
