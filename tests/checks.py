"""Assertions the indicator tests share."""
import os

import numpy as np
import pytest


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
